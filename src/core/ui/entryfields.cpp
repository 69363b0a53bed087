#include "core/ui/entryfields.h"

#include "platform/dialogs.h"
#include "platform/windows1252.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

namespace core {

namespace {
// Kept as a child of the control it belongs to.
class EnterTarget : public QObject
{
public:
    EnterTarget(QWidget* from, std::function<QWidget*()> next) : QObject(from), next(std::move(next))
    {
        setObjectName(name());
    }
    std::function<QWidget*()> next;

    static QString name() { return QStringLiteral("enterTarget"); }
    // A plain class has no meta-object of its own, so it is found by name and checked by type.
    static EnterTarget* of(QWidget* from)
    {
        return dynamic_cast<EnterTarget*>(from->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly));
    }
};

class EnteringWatch : public QObject
{
public:
    EnteringWatch(QWidget* control, std::function<void()> entered) : QObject(control), m_entered(std::move(entered))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && LeaveCheck::enabled()) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_entered();
        }
        return false;
    }

private:
    std::function<void()> m_entered;
};

// The characters of `text`, a surrogate pair as one and a lone surrogate on its own.
QStringList characters(QStringView text)
{
    QStringList all;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        all << text.sliced(i, length).toString();
        i += length - 1;
    }
    return all;
}

// A character as a message shows it: in quotes, or by its code when it has no visible shape of
// its own (a control, a lone surrogate, a combining accent).
QString shown(const QString& ch)
{
    const char32_t c = ch.size() == 2 ? QChar::surrogateToUcs4(ch[0], ch[1]) : ch[0].unicode();
    const auto category = QChar::category(c);
    if (QChar::isPrint(c) && !QChar::isSpace(c) && category != QChar::Mark_NonSpacing &&
        category != QChar::Mark_SpacingCombining && category != QChar::Mark_Enclosing)
        return QLatin1Char('"') + ch + QLatin1Char('"');
    return QStringLiteral("U+") + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

bool isReadOnly(const QWidget* box)
{
    if (auto* line = qobject_cast<const QLineEdit*>(box))
        return line->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->isReadOnly();
    if (auto* rich = qobject_cast<const QTextEdit*>(box))
        return rich->isReadOnly();
    return true;
}

// Kept as a child of the box it guards.
class StorableTextGuard : public QObject
{
public:
    explicit StorableTextGuard(QWidget* box) : QObject(box), m_box(box)
    {
        setObjectName(name());
        box->installEventFilter(this);
        // A text area takes drops on its viewport.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
            area->viewport()->installEventFilter(this);
        // Whatever reaches a line box without a key press of its own (the context menu's
        // paste, the line box of an editable choice, which gets its keys passed on directly).
        if (auto* line = qobject_cast<QLineEdit*>(box))
            connect(line, &QLineEdit::textEdited, this, [this, line] { cleanUp(line); });
    }

    static QString name() { return QStringLiteral("storableTextGuard"); }
    static bool guards(QWidget* box)
    {
        return dynamic_cast<StorableTextGuard*>(box->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        QString incoming;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            incoming = key->matches(QKeySequence::Paste) ? QGuiApplication::clipboard()->text() : key->text();
            break;
        }
        case QEvent::InputMethod:
            incoming = static_cast<QInputMethodEvent*>(event)->commitString();
            break;
        case QEvent::Drop: {
            const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
            if (data && data->hasText())
                incoming = data->text();
            break;
        }
        default:
            return false;
        }
        if (incoming.isEmpty() || isReadOnly(m_box))
            return false;
        const QString warning = UnstorableTextWarning(incoming);
        if (warning.isEmpty())
            return false;
        refuse(warning);
        return true; // the box stays as it was
    }

private:
    void cleanUp(QLineEdit* line)
    {
        const QString text = line->text();
        const QString warning = UnstorableTextWarning(text);
        if (warning.isEmpty())
            return;
        QString kept;
        int cursor = line->cursorPosition();
        qsizetype at = 0;
        for (const QString& ch : characters(text)) {
            if (platform::Windows1252::canEncode(ch))
                kept += ch;
            else if (at < cursor)
                cursor -= int(ch.size());
            at += ch.size();
        }
        {
            LeaveCheck::Pause pause;
            line->setText(kept);
            line->setCursorPosition(cursor);
        }
        refuse(warning);
    }

    void refuse(const QString& warning)
    {
        // The message steals the focus; no leave or entering check may run for that.
        LeaveCheck::Pause pause;
        platform::Dialogs::refuse(warning);
        if (m_box)
            m_box->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QWidget> m_box;
};

bool canTakeFocus(QWidget* w, QWidget* window)
{
    return w && w->isEnabled() && w->isVisibleTo(window) && (w->focusPolicy() & Qt::TabFocus);
}
} // namespace

void EnterMovesFocus::setNext(QWidget* from, std::function<QWidget*()> next)
{
    delete EnterTarget::of(from);
    new EnterTarget(from, std::move(next));
}

void OnEntering(QWidget* control, std::function<void()> entered)
{
    new EnteringWatch(control, std::move(entered));
}

QString UnstorableTextWarning(const QString& text)
{
    const QString unstorable = platform::Windows1252::unencodable(text);
    if (unstorable.isEmpty())
        return {};
    QStringList names;
    for (const QString& ch : characters(unstorable))
        names << shown(ch);
    if (names.size() == 1)
        return QStringLiteral("The character ") + names.first() +
               QStringLiteral(" cannot be stored.  Type it without its accent, or choose another character.");
    const QString last = names.takeLast();
    return QStringLiteral("The characters ") + names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last +
           QStringLiteral(" cannot be stored.  Type them without their accents, or choose other characters.");
}

void GuardStorableText(QWidget* box)
{
    if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QPlainTextEdit*>(box) && !qobject_cast<QTextEdit*>(box))
        return;
    if (!StorableTextGuard::guards(box))
        new StorableTextGuard(box);
}

void EnterMovesFocus::install(QWidget* panel)
{
    auto* filter = new EnterMovesFocus(panel);
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(filter);
        GuardStorableText(w);
    }
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    if (auto* target = EnterTarget::of(widget)) {
        QWidget* chosen = target->next ? target->next() : nullptr;
        if (canTakeFocus(chosen, widget->window())) {
            chosen->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // QWidget::focusNextChild is protected; the window's chain is the same one Tab walks.
    // A part that hands its focus back (the line edit of an editable choice) is not a next control.
    const auto handsBack = [widget](QWidget* w) {
        while (w->focusProxy())
            w = w->focusProxy();
        return w == widget;
    };
    QWidget* next = widget->nextInFocusChain();
    while (next && next != widget && (!canTakeFocus(next, widget->window()) || handsBack(next)))
        next = next->nextInFocusChain();
    if (next)
        next->setFocus(Qt::TabFocusReason);
    return true;
}

void RefuseEntry(QLineEdit* box, const QString& warning)
{
    {
        LeaveCheck::Pause pause;
        if (warning.isEmpty())
            platform::Dialogs::beepOnce();
        else
            platform::Dialogs::refuse(warning);
        box->clear();
    }
    box->setFocus(Qt::OtherFocusReason);
}

LeaveCheck::LeaveCheck(QLineEdit* box, Check check, Accepted accepted)
    : QObject(box), m_box(box), m_check(std::move(check)), m_accepted(std::move(accepted))
{
    box->installEventFilter(this);
    GuardStorableText(box);
}

LeaveCheck* LeaveCheck::attach(QLineEdit* box, Check check, Accepted accepted)
{
    return new LeaveCheck(box, std::move(check), std::move(accepted));
}

bool LeaveCheck::run()
{
    if (!m_box)
        return true;
    const QString text = m_box->text();
    const QString warning = m_check ? m_check(text) : QString();
    if (!warning.isEmpty()) {
        RefuseEntry(m_box, warning);
        return false;
    }
    if (m_accepted)
        m_accepted(text);
    return true;
}

bool LeaveCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box && event->type() == QEvent::FocusOut && s_enabled) {
        // A focus change to another window (a message box, a menu) is not leaving the box.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            run();
    }
    return false;
}

} // namespace core
