#pragma once

#include <QString>

class QButtonGroup;
class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace core {

// A push button with its object name, the name tests and the screenshot tour find it by.
QPushButton* NamedButton(const QString& text, const QString& objectName, QWidget* parent);

// The bold heading at the top of a panel (object name "heading").
QLabel* PanelHeading(const QString& text, QWidget* parent);

// A box that shows a value and takes no focus (object name for tests); `maximumWidth` 0 leaves
// its width to the layout.
QLineEdit* DisplayBox(const QString& objectName, QWidget* parent, int maximumWidth = 0);

// `box` held at `width`, for boxes that line up in columns whatever room the layout has.
QLineEdit* FixedWidth(QLineEdit* box, int width);

// A box the operator types into, with its object name; `maximumWidth` and `maxLength` 0 leave
// the width to the layout and the length open.
QLineEdit* EntryBox(const QString& objectName, QWidget* parent, int maximumWidth = 0, int maxLength = 0);

// Unchecks every button of an exclusive group (Qt keeps one checked otherwise).
void UncheckAll(QButtonGroup* group);

// The fixed-width font of lists whose lines are laid out in columns of characters.
QFont ColumnListFont();

// Says in the status bar of the window holding `from` what a save just stored, so a save that
// only empties its boxes is seen to have worked; the line goes after a while.
void ShowSaved(QWidget* from, const QString& text);
constexpr int SavedMessageMs = 15000;

} // namespace core
