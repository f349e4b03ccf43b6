// What a keyboard or screen-reader user needs of a window, checked on the
// window as it is shown: Tab and Shift+Tab reach every enabled control and
// come back where they started (no control keeps the Tab key); every control
// has a name a screen reader can say and every caption label leads to the
// control it names; every push button and menu item has a mnemonic, none
// used twice in its window or menu; every file edit opens its chooser from
// the keyboard. Each check returns the faults it found,
// one line each, empty when the window is sound.
#pragma once

#include <QStringList>

class QWidget;

namespace keyboardtest {

// Presses Tab (or Shift+Tab) from the window's focus until the focus comes
// back to where it started.
QStringList TabFaults(QWidget *window);
// Controls without an accessible name, caption labels without their buddy.
QStringList NameFaults(QWidget *window);
// File edits whose chooser (the button inside the edit, which Tab never
// reaches) does not open on Alt+Down and on F4 in the edit, or whose tooltip
// and accessible description do not say so.
QStringList ChooserKeyFaults(QWidget *window);
// Push buttons, check boxes, radio buttons, tabs, tool buttons with a word
// on their face (outside a tool bar) and caption labels of a control without
// a mnemonic; a caption label whose mnemonic does not take the focus to its
// control, a mnemonic on a label that leads nowhere; menu items without a
// mnemonic; and mnemonics used twice within a window (its menu bar
// included) or a menu.
QStringList MnemonicFaults(QWidget *window);
// What a screen reader is told: a name with a line break or with blanks at
// either end; two buttons of one name; a grid that tells of a column or a row
// it does not show, or of a focused cell while the focus is elsewhere; a
// control the Tab key reaches told as mere text (a link as a "label"); a
// window whose first focus is not a named control one can type into or press
// (a tab bar, an empty label).
QStringList AccessibleFaults(QWidget *window);
// Menus the keyboard cannot open: Shift+F10 on a control with a context
// menu, Down, F4 and Alt+Down on a button whose menu drops from an arrow.
QStringList MenuKeyFaults(QWidget *window);

// The letter after a single "&" of a caption, lower-cased; a null character
// when it has none ("&&" is a plain "&").
QChar MnemonicOf(const QString &caption);

} // namespace keyboardtest
