/*
 * Small builders for the widgets the panels share, each setting the object name before it returns
 * the widget, plus helpers to uncheck a button group, pick a column font and post a status-bar
 * line about a save.
 */
#include "core/ui/panelparts.h"

#include <QLineEdit>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>

namespace core {

QPushButton* NamedButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    return b;
}

QLabel* PanelHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("heading"));
    QFont font = label->font();
    font.setBold(true);
    // The heading is 1.4 times the inherited size, so 10 points become 14.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    label->setFont(font);
    return label;
}

QLineEdit* DisplayBox(const QString& objectName, QWidget* parent, int maximumWidth)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    // With NoFocus the box is out of the Tab chain, so EnterMovesFocus::install puts no filter on
    // it and Enter skips over it.
    box->setFocusPolicy(Qt::NoFocus);
    // Zero or a negative width sets no limit.
    if (maximumWidth > 0)
        box->setMaximumWidth(maximumWidth);
    return box;
}

QLineEdit* FixedWidth(QLineEdit* box, int width)
{
    box->setFixedWidth(width);
    return box;
}

QLineEdit* EntryBox(const QString& objectName, QWidget* parent, int maximumWidth, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    if (maximumWidth > 0)
        box->setMaximumWidth(maximumWidth);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

void UncheckAll(QButtonGroup* group)
{
    const bool exclusive = group->exclusive();
    // An exclusive group will not uncheck its checked button, so exclusivity is turned off for the
    // loop and then restored to what it was.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(exclusive);
}

QFont ColumnListFont()
{
    // The TypeWriter hint lets font matching fall back to a fixed-pitch font when no family of
    // this name is installed.
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    return fixed;
}

void ShowSaved(QWidget* from, const QString& text)
{
    // Only a main window has a status bar, so a null `from` or a plain window shows nothing. The
    // line clears after SavedMessageMs, 15 seconds.
    if (auto* window = qobject_cast<QMainWindow*>(from ? from->window() : nullptr))
        window->statusBar()->showMessage(text, SavedMessageMs);
}

} // namespace core
