// The keys of a page inside a dialog: Enter is the dialog's OK, Escape its
// Cancel (the page itself never closes).
#pragma once

class QKeyEvent;
class QWidget;

// True when the key was handed to the page's dialog.
bool oRelayPageKey(QWidget& page, QKeyEvent* event);
