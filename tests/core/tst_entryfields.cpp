/*
 * Tests that text boxes refuse characters that cannot be stored, and checks the warning text built
 * for them. Panel builds a line box, a plain text area and an editable combo, and attaches a
 * counting leave check to the line box. It then installs Enter-moves-focus on the panel and adds
 * one more line box with a leave check of its own. Each refusal case enters "Nguy", then the bad
 * character by one route, then "n". It expects the bad character gone, one warning with one beep,
 * no leave check run and focus still in the box.
 */
#include "core/ui/entryfields.h"
#include "panelkit.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// The expected warning whenever the text holds exactly one distinct unstorable character; the
// refusal tests compare the recorded box text against it word for word.
const QString oneAccent = QString::fromUtf8(
    "The character \"ễ\" cannot be stored.  Type it without its accent, or choose another character.");

// A panel of every kind of text box, set up the way panels set up theirs.
struct Panel
{
    // Records each box shown and each beep, so the tests can count warnings without a real dialog.
    platform::ScriptedDialogs dialogs;
    QWidget widget;
    QLineEdit* line = new QLineEdit(&widget);
    QPlainTextEdit* area = new QPlainTextEdit(&widget);
    QComboBox* choice = new QComboBox(&widget);
    QLineEdit* later = nullptr;
    // Counts calls of the line box's leave check; the refusal tests require it to stay at zero.
    int leaveChecks = 0;

    Panel()
    {
        auto* layout = new QVBoxLayout(&widget);
        line->setObjectName(QStringLiteral("line"));
        area->setObjectName(QStringLiteral("area"));
        choice->setObjectName(QStringLiteral("choice"));
        choice->setEditable(true);
        layout->addWidget(line);
        layout->addWidget(area);
        layout->addWidget(choice);
        // The check returns an empty string on every call; only the call count matters to these
        // tests.
        core::LeaveCheck::attach(line, [this](const QString&) {
            ++leaveChecks;
            return QString();
        });
        core::EnterMovesFocus::install(&widget);
        // A box a panel adds after installing, with a leave check of its own.
        later = new QLineEdit(&widget);
        later->setObjectName(QStringLiteral("later"));
        layout->addWidget(later);
        core::LeaveCheck::attach(later, [](const QString&) { return QString(); });
    }

    // Finds a box by object name; the names used here are line, area, choice and later.
    QWidget* box(const QString& name) { return widget.findChild<QWidget*>(name); }
    // Tries the box's type in turn: plain text edit, then combo (its current text, which for an
    // editable combo is its line box), then line edit.
    QString text(const QString& name)
    {
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box(name)))
            return plain->toPlainText();
        if (auto* combo = qobject_cast<QComboBox*>(box(name)))
            return combo->currentText();
        return qobject_cast<QLineEdit*>(box(name))->text();
    }
};

// Sends one press and one release that carry the whole string and no key code, so a string of
// several characters arrives as a single typed input.
void type(QWidget* w, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Types one key event per character, so each character is entered and checked on its own.
void typeAscii(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        type(w, QString(c));
}

} // namespace

class TestEntryFields : public QObject
{
    Q_OBJECT

private slots:
    void unstorableWarning_data();
    void unstorableWarning();
    void unstorableCharactersAreRefused_data();
    void unstorableCharactersAreRefused();
    void storableCharactersPass();
};

void TestEntryFields::unstorableWarning_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");
    // Characters the row treats as storable give an empty string, meaning no warning.
    QTest::newRow("code page letters") << QString::fromUtf8("Müller €5 – Œuvre ÿ") << QString();
    // A character that appears twice is named once, so the one-character wording is expected.
    QTest::newRow("one, twice") << QString::fromUtf8("Nguyễn Nguyễn") << oneAccent;
    // Three distinct characters switch to the plural wording, quoted in the order they first
    // appear and joined with commas and a final "and".
    QTest::newRow("several") << QString::fromUtf8("Łódź ễ")
                             << QString::fromUtf8("The characters \"Ł\", \"ź\" and \"ễ\" cannot be stored.  Type them "
                                                  "without their accents, or choose other characters.");
    // A character outside the basic plane is two UTF-16 units but is still quoted as one
    // character.
    QTest::newRow("outside the basic plane") << QString::fromUtf8("a\U0001F600")
                                             << QString::fromUtf8("The character \"\U0001F600\" cannot be stored.  "
                                                                  "Type it without its accent, or choose another "
                                                                  "character.");
    // A combining mark standing alone is named by its U+ code point instead of being quoted.
    QTest::newRow("combining accent by its code")
        << QString::fromUtf8("e\u0303")
        << QStringLiteral("The character U+0303 cannot be stored.  Type it without its accent, or choose another "
                          "character.");
    // A lone surrogate is also named by its U+ code point, since it cannot be shown in quotes.
    QTest::newRow("lone surrogate by its code")
        << (QStringLiteral("x") + QChar(0xD800))
        << QStringLiteral("The character U+D800 cannot be stored.  Type it without its accent, or choose another "
                          "character.");
}

void TestEntryFields::unstorableWarning()
{
    QFETCH(QString, text);
    QFETCH(QString, warning);
    QCOMPARE(core::UnstorableTextWarning(text), warning);
}

void TestEntryFields::unstorableCharactersAreRefused_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("after");
    // Each of the three plain boxes is tried by every way of entering text. For example, typing
    // "Nguy", then the refused character, then "n" must leave "Nguyn".
    for (const char* box : {"line", "area", "later"}) {
        QTest::addRow("%s typed", box) << box << "typed" << "Nguyn";
        QTest::addRow("%s pasted", box) << box << "pasted" << "Nguyn";
        QTest::addRow("%s composed", box) << box << "composed" << "Nguyn";
        QTest::addRow("%s dropped", box) << box << "dropped" << "Nguyn";
    }
    // The line box of an editable choice gets its keys handed on by the choice.
    QTest::newRow("choice typed") << "choice"
                                  << "typed"
                                  << "Nguyn";
    // A line box that already held the character takes it out at the next edit.
    QTest::newRow("line held it") << "line"
                                  << "held"
                                  << "Nguyxn";
}

void TestEntryFields::unstorableCharactersAreRefused()
{
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(QString, after);
    Panel p;
    // Focus sticks only in a shown, active window, and the test ends by checking hasFocus.
    QVERIFY(kit::showActive(&p.widget));
    QWidget* w = p.box(box);
    w->setFocus(Qt::TabFocusReason);
    // Zeroed after focus is placed, so only what the edits themselves set off is counted.
    p.leaveChecks = 0;
    const QString bad = QString::fromUtf8("ễ");
    // The text is set directly, so no check runs yet. Cursor position 4 lies between "y" and the
    // held character. Typing "x" there both inserts it and removes the held character, giving
    // "Nguyx"; typing "n" at the end then gives "Nguyxn".
    if (how == QLatin1String("held")) {
        p.line->setText(QStringLiteral("Nguy") + bad);
        p.line->setCursorPosition(4);
        typeAscii(w, QStringLiteral("x"));
        p.line->end(false);
        typeAscii(w, QStringLiteral("n"));
    } else {
        typeAscii(w, QStringLiteral("Nguy"));
        if (how == QLatin1String("typed")) {
            type(w, bad);
        } else if (how == QLatin1String("pasted")) {
            // The clipboard holds "y" plus the bad character. The expected "Nguyn" shows the whole
            // paste is refused, the "y" included.
            QGuiApplication::clipboard()->setText(QStringLiteral("y") + bad);
            // Ctrl+V is the standard paste key sequence that both box kinds handle.
            QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
            QApplication::sendEvent(w, &paste);
        } else if (how == QLatin1String("composed")) {
            // A commit string with no preedit is how an input method hands over finished text.
            QInputMethodEvent compose;
            compose.setCommitString(bad);
            QApplication::sendEvent(w, &compose);
        } else if (how == QLatin1String("dropped")) {
            QMimeData data;
            data.setText(bad);
            // A plain text edit takes drag and drop on its viewport, so the events go there; a
            // line box takes them itself.
            QWidget* target = qobject_cast<QPlainTextEdit*>(w) ? p.area->viewport() : w;
            QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            // Dragging over a box moves its cursor.
            if (auto* line = qobject_cast<QLineEdit*>(w))
                line->end(false);
            else
                p.area->moveCursor(QTextCursor::End);
        }
        typeAscii(w, QStringLiteral("n"));
    }
    QCOMPARE(p.text(box), after);
    // Exactly one warning in total, however many events the route sent.
    QCOMPARE(p.dialogs.texts(), QStringList{oneAccent});
    QCOMPARE(p.dialogs.beeps, 1);
    QCOMPARE(p.leaveChecks, 0); // the refusal is not a leave
    QVERIFY(w->hasFocus());
}

void TestEntryFields::storableCharactersPass()
{
    Panel p;
    QVERIFY(kit::showActive(&p.widget));
    const QString good = QString::fromUtf8("Müller–Œ€");
    // The same storable string goes into each box as one typed input and must arrive whole.
    for (QWidget* w : {static_cast<QWidget*>(p.line), static_cast<QWidget*>(p.area)}) {
        w->setFocus(Qt::TabFocusReason);
        type(w, good);
    }
    QCOMPARE(p.line->text(), good);
    QCOMPARE(p.area->toPlainText(), good);
    // A read-only box is left alone: nothing is typed into it, and nothing is said.
    p.line->setReadOnly(true);
    p.line->setFocus(Qt::TabFocusReason);
    // A read-only box ignores the key, and no warning may be shown for it either.
    type(p.line, QString::fromUtf8("ễ"));
    QCOMPARE(p.line->text(), good);
    QVERIFY(p.dialogs.shown.isEmpty());
}

QTEST_MAIN(TestEntryFields)
#include "tst_entryfields.moc"
