// The application's "Open With" chooser: the desktop's open-with dialog.
#include "quillon/operations/open_with.h"

#include "fenestra/shell_dialogs.h"

namespace {

// Asks the user for a program through whichever chooser is installed, by default the dialog;
// Cancel and an empty choice in the dialog both give false.
constexpr unsigned long kOpenWithIcon = 353;
constexpr unsigned long kOpenWithHelp = 99;

class CDialogChooser : public IOpenWithChooser {
 public:
  bool oChooseProgram(const std::wstring&, std::wstring& program) override { return oChooseProgramInDialog(program); }
};

CDialogChooser gDialogChooser;
IOpenWithChooser* gpChooser = nullptr;

}  // namespace

bool oChooseProgramInDialog(std::wstring& program) {
  CDlgOpenWith dialog(kOpenWithIcon, kOpenWithHelp);
  if (dialog.DoModal() != IDOK) return false;
  program = dialog.rsGetAppl();
  return !program.empty();
}

IOpenWithChooser& rOpenWithChooser() { return gpChooser != nullptr ? *gpChooser : gDialogChooser; }
// Null brings the dialog back; the chooser is not owned here and must stay alive while it is set.
void SetOpenWithChooser(IOpenWithChooser* chooser) { gpChooser = chooser; }
