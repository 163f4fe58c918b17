// The OK and Cancel row of the client's small dialogs.
#pragma once

class CDialogVX;
class QBoxLayout;
class QPushButton;

// Appends OK (the default button, control 1) and "Abbrechen" / "Cancel"
// (control 2) at the right, wired to the dialog's OnOK and OnCancel; returns OK.
QPushButton* pAddOkCancelRow(CDialogVX* dialog, QBoxLayout* layout);
