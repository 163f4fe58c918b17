// The application's own side of the document-list commands: message boxes
// by id, the dialogs, the progress window through the frame and the worker
// on a thread of its own.
#include "quillon/list/commands/doc_list_cmd_ui.h"

#include "fenestra/input_dialogs.h"
#include "fenestra/messages.h"
#include "fenestra/msgbox.h"
#include "fenestra/threads.h"
#include "fundel/clipboard.h"
#include "quillon/base/globals.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/worker_reports.h"
#include "quillon/dialogs/dlg_file_questions.h"
#include "quillon/operations/operation_reports.h"
#include "quillon/operations/thread_doc_list_action.h"
#include "quillon/tools/dlg_status_change.h"

namespace {

constexpr DWORD kIconZeran = 353;
constexpr DWORD kTextMaxLength = 255;

eLanguage eUiLanguage() { return static_cast<eLanguage>(rSession().miLanguage); }

// The input dialog takes a plain function; the test of the running dialog
// is kept here while it is shown (one modal dialog at a time).
const IDocListCmdUI::FnTextTest* gpTextTest = nullptr;
// Without a test any text is accepted. The dialog calls this plain function, which forwards to the
// caller's test through the pointer above.
bool oRunTextTest(const CWnd*, const std::wstring& text) { return gpTextTest == nullptr || (*gpTextTest)(text); }

// Default implementation of the interface, used until SetDocListCmdUI installs another one. The
// commands reach it only through rDocListCmdUI(), so they do not create these dialogs themselves.
class CApplicationUI : public IDocListCmdUI {
 public:
  int iAsk(DWORD id, const std::wstring& p1) override { return iErrorAsk(MsgId{id}, p1); }
  void Error(DWORD id, const std::wstring& p1, const std::wstring& p2) override { oErrorMsg(MsgId{id}, p1, p2); }
  void Warning(DWORD id, const std::wstring& p1) override { oErrorWarn(MsgId{id}, p1); }
  bool oAskOKCancelOnce(DWORD captionId, DWORD textId, DWORD iconId, bool& dontAskAgain) override {
    CDlgOKCancel box(eUiLanguage(), captionId, sOperationText(textId), iconId);
    std::set<DWORD> ticked;
    box.oDontAskAgain(textId, &ticked);
    const bool ok = box.DoModal() == IDOK;
    // The tick is reported for Cancel as well. The caller has to decide whether it counts;
    // oConfirmOpenMany stores it only after OK.
    dontAskAgain = ticked.count(textId) != 0;
    return ok;
  }
  int iChooseDeleteMode(bool documents) override {
    CDlgFileDelAsk dialog(documents, nullptr);
    // -1 stands for Cancel, so callers must test for it before they use the value as a mode.
    return dialog.DoModal() == IDOK ? dialog.iGetChoice() : -1;
  }
  bool oChooseStatus(std::int32_t current, DWORD& status) override {
    CDlgStatusChange dialog(1, static_cast<DWORD>(current));
    std::wstring labelName, labelText;
    return dialog.DoModal() == IDOK && dialog.oGetStatus(status, labelName, labelText);
  }
  bool oInputText(DWORD titleId, DWORD promptId, DWORD helpId, const FnTextTest& test, std::wstring& text) override {
    CDlgInput dialog(eUiLanguage(), kIconZeran, titleId, promptId, helpId, kTextMaxLength);
    dialog.SetOKEnabled();
    if (test) {
      // Only the address of the caller's test is kept. It is set before DoModal and cleared right
      // after it, so no pointer to a finished call remains. A second input dialog opened while
      // this one runs would replace the test.
      gpTextTest = &test;
      dialog.SetTestFctn(oRunTextTest);
    }
    const bool ok = dialog.DoModal() == IDOK;
    gpTextTest = nullptr;
    // On Cancel the caller's text keeps its earlier value.
    if (ok) text = dialog.msText;
    return ok;
  }
  bool oChooseProgram(const std::wstring&, std::wstring& program) override { return oChooseProgramInDialog(program); }
  void ShowMissingReferences(const std::vector<int>& fileIds) override {
    CDlgFileDocMissDMC dialog(fileIds, nullptr);
    dialog.DoModal();
  }
  void CopyToClipboard(const std::wstring& text) override { oClipboardCopyTo(text); }
  void OpenProgress(const SProgressRequest& request) override {
    SProgressOpen open;
    // Title id 0 means no title; looking up a text for it is skipped and the field keeps its
    // default.
    if (request.muTitleId != 0) open.msTitle = sOperationText(request.muTitleId);
    open.mbCancelAllowed = request.mbCancelAllowed;
    open.miKind = request.miKind;
    open.mpOwner = request.mpOwner;
    ReportToFrame(kReportOpenProgress, &open);
  }
  void StartWorker(CThreadDocListAction* worker) override { StartWorkerThread(worker); }
};

CApplicationUI gApplicationUI;
IDocListCmdUI* gpUI = nullptr;

}  // namespace

// Looks at gpUI on each call, so a replacement takes effect at once, and a null pointer leads back
// to the built-in object.
IDocListCmdUI& rDocListCmdUI() { return gpUI != nullptr ? *gpUI : gApplicationUI; }
void SetDocListCmdUI(IDocListCmdUI* ui) {
  // The object is not owned here: whoever sets it must keep it alive until another one or null is
  // set. The open-with chooser is switched in the same step, so that program choices and the other
  // questions go to the same place.
  gpUI = ui;
  SetOpenWithChooser(ui);
}
