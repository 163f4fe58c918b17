// Where the main view passes the keyboard focus when it receives it.
#pragma once

class QWidget;

// The active document list of the main frame (null for none) with its list
// kind, and the TOC tree: the list of kind 5 or 6 (checked-out files,
// deactivated files) always; another list when it sits in a docking pane
// that does not float; without an active list the TOC tree when its pane
// does not float. Null: the focus stays where it is.
QWidget* pGetViewFocusTarget(QWidget* activeList, int listKind, QWidget* tocTree);
