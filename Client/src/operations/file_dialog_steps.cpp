#include "quillon/operations/file_dialog_steps.h"

#include <QFileDialog>

#include "quillon/server/server_calls.h"
#include "quillon/shell/globals.h"
#include "quillon/shell/not_built.h"
#include "quillon/tools/tool_texts.h"
#include "rpcmain/codec.h"
#include "rpcmain/free_value.h"

namespace {

FnNoteDialog& rNoteDialog() {
  static FnNoteDialog dialog;
  return dialog;
}

FnFilePropDialog& rFilePropDialog() {
  static FnFilePropDialog dialog;
  return dialog;
}

}  // namespace

void SetNoteDialog(FnNoteDialog dialog) { rNoteDialog() = std::move(dialog); }
void SetFilePropDialog(FnFilePropDialog dialog) { rFilePropDialog() = std::move(dialog); }

bool oRunNoteDialog(SNoteDialogRequest& request) {
  if (rNoteDialog()) return rNoteDialog()(request);
  WarnNotBuiltYet("CDlgFileNote");
  return false;
}

bool oRunFilePropDialog(SFilePropRequest& request) {
  if (rFilePropDialog()) return rFilePropDialog()(request);
  WarnNotBuiltYet("CDlgFileProp");
  return false;
}

bool oFetchUserName(std::int32_t userId, std::wstring& name) {
  wchar_t* text = nullptr;
  const bool ok = oRpcGetUserName(gSession, userId, text);
  name = rpcmain::sTextOf(text);
  RpcFreeValue(text);
  return ok;
}

namespace {

constexpr DWORD kMsgNotesExportTitle = 50584, kMsgXmlFilter = 50591;

FnChooseSavePath& rNotesExportChooser() {
  static FnChooseSavePath chooser;
  return chooser;
}

}  // namespace

void SetNotesExportChooser(FnChooseSavePath chooser) { rNotesExportChooser() = std::move(chooser); }

bool oChooseNotesExportPath(std::wstring& path) {
  if (rNotesExportChooser()) return rNotesExportChooser()(path);
  QFileDialog dialog(nullptr, qsToolText(kMsgNotesExportTitle), QString::fromStdWString(gsExportFolder),
                     qsNameFilter(sToolText(kMsgXmlFilter)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("xml"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = dialog.selectedFiles().front().toStdWString();
  return true;
}
