#include "quillon/dialogs/file_dialog_steps.h"

#include <QFileDialog>

#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/session_snapshot.h"
#include "quillon/base/tool_texts.h"
#include "quillon/dialogs/dlg_file_note.h"
#include "quillon/dialogs/dlg_file_prop.h"
#include "quillon/server/server_calls.h"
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
  quillon::CDlgFileNote dialog(request.msName, request.msTime, request.msAuthor, request.msText, request.mbReadOnly);
  if (dialog.DoModal() != IDOK) return false;
  dialog.GetNote(request.msText, request.mbDelete, request.mbMessage);
  return true;
}

bool oRunFilePropDialog(SFilePropRequest& request) {
  if (rFilePropDialog()) return rFilePropDialog()(request);
  quillon::CDlgFileProp dialog(request.mbLanguageEditable, request.mpList);
  dialog.SetProperties(request.msCaptionName, request.msFileText, request.msFolder, request.msSize, request.msCreated,
                       request.msAuthor, request.msCheckedOut, request.msCheckOutDate, request.mbMetadata,
                       request.miLanguage);
  if (dialog.DoModal() != IDOK) return false;
  int language = 0;
  if (dialog.oGetChangedState(language)) request.miLanguage = language;
  return true;
}

bool oFetchUserName(std::int32_t userId, std::wstring& name) {
  wchar_t* text = nullptr;
  const bool ok = oRpcGetUserName(rSession(), userId, text);
  name = rpcmain::sTextOf(text);
  RpcFreeValue(text);
  return ok;
}

namespace {

FnChooseSavePath& rNotesExportChooser() {
  static FnChooseSavePath chooser;
  return chooser;
}

}  // namespace

void SetNotesExportChooser(FnChooseSavePath chooser) { rNotesExportChooser() = std::move(chooser); }

bool oChooseNotesExportPath(std::wstring& path) {
  if (rNotesExportChooser()) return rNotesExportChooser()(path);
  QFileDialog dialog(nullptr, qsToolText(quillon_msg::kNotesExport), QString::fromStdWString(gsExportFolder),
                     qsNameFilter(sToolText(quillon_msg::kXMLFilesXmlXml)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("xml"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = dialog.selectedFiles().front().toStdWString();
  return true;
}
