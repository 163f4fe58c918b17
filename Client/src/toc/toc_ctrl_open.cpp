// The TOC commands that choose another TOC: a new one, one of the project's
// list (after a document language was chosen), and the list of the TOCs that
// use the active one as a sub-TOC.
#include "fenestra/input_dialogs.h"
#include "fenestra/messages.h"
#include "quillon/base/frame_services.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/dialogs/dlg_file_lang_sel.h"
#include "quillon/toc/dlg_toc_open.h"
#include "quillon/toc/toc_ctrl.h"

namespace quillon {

namespace {

constexpr DWORD kIconNewToc = 353;
constexpr DWORD kHelpNewToc = 74, kNewTocMaxChars = 255;
constexpr int kModeOpen = 0, kModeParents = 2;

}  // namespace

void CTocCtrl::NewToc() {
  if (!mEditor.oSaveModified(true)) return;
  CDlgInput2 input(eGetUserLanguage(), kIconNewToc, quillon_msg::kCreateNewTOC, quillon_msg::kTOCName, quillon_msg::kDescription50496, kHelpNewToc,
                   kNewTocMaxChars, kNewTocMaxChars);
  if (input.DoModal() != IDOK) return;
  mEditor.oCreateToc(input.msName, input.msDescription);
}

void CTocCtrl::OpenToc() {
  if (iDocLanguage() == 0) {
    oErrorMsg(quillon_msg::kTOCsCannotLanguageNeutralSelect);
    CDlgFileLangSel dialog(false);
    dialog.SetLanguage(iDocLanguage());
    std::int32_t language = 0;
    if (dialog.DoModal() != IDOK || !dialog.oGetLanguage(&language) || language == 0) return;
    rFrameServices().ChangeDocLanguage(language);
    mEditor.LoadToc(true);
    return;
  }
  if (!mEditor.oSaveModified(true)) return;
  CDlgTocOpen dialog(mEditor.iGetActiveToc(), this, kModeOpen);
  unsigned tocId = 0;
  if (dialog.DoModal() != IDOK || !dialog.oGetTocID(tocId) || tocId == 0) return;
  mEditor.SetToc(static_cast<int>(tocId), false);
  mEditor.LoadToc(false);
}

void CTocCtrl::ShowParentTocs() {
  if (!mEditor.oSaveModified(true)) return;
  CDlgTocOpen dialog(mEditor.iGetActiveToc(), this, kModeParents);
  dialog.msCaptionName = mEditor.rsGetTocName();
  dialog.DoModal();
}

}  // namespace quillon
