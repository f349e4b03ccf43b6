// What a screen reader is told of a link of the windows: the role "link"
// (not "label"), named by its caption as read, pressed as Return presses it.
// A link is a label marked as one (the windows' own click links), or a label
// of rich text whose links the keyboard reaches.
#pragma once

class QLabel;

// The label is a link to screen readers: Return (or the screen reader's
// press) does what its click does, which the label or its window handles.
void MarkAsLink(QLabel *label);

// Tells every link of the windows through its own interface; MarkAsLink
// calls it, and so does the main window for the rich-text ones.
void InstallAccessibleLinks();
