#pragma once

#include <QString>

class QDialog;
class QMenu;
class QMenuBar;
class QWidget;

namespace core {

// The README's "Getting started" section, built into the program: the steps of a first
// judging contest and shooting match with the menu item of each.
QString GettingStartedText();
// Shows the guide in a window of its own beside `parent` (not modal: the steps can be followed
// while it stays open).
QDialog* ShowGettingStarted(QWidget* parent);
// "Help" with "Getting Started" (F1) at the end of a window's menu bar.
QMenu* AddHelpMenu(QMenuBar* bar, QWidget* window);

} // namespace core
