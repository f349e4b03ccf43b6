// The keys that open a menu from the keyboard, everywhere in the windows:
// Shift+F10 opens the focused control's context menu, as the Menu key does
// (the desktop sends that one; Shift+F10 is the program's to serve), and
// Down, F4 or Alt+Down opens the menu of a focused button whose menu drops
// from an arrow beside its face (the face itself does what the button does).
#pragma once

class QObject;
class QEvent;

// Serves those keys for the whole program; a second call does nothing.
void InstallKeyboardMenus();
// The filter's work on one event: true when it opened a menu.
bool OpenMenuByKey(QObject *watched, QEvent *event);
