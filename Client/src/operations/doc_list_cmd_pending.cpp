// The operations of the command table that are not built yet: each warns
// "<name>: not built yet" and does nothing. Whoever builds one moves it to
// its own file and deletes it here.
#include "quillon/operations/doc_list_cmd.h"

#include "quillon/shell/not_built.h"

void CDocumListCmd::MarkInToc() {
  WarnNotBuiltYet("CDocumListCmd::MarkInToc");
}

void CDocumListCmd::RemoveTocAttachments() {
  WarnNotBuiltYet("CDocumListCmd::RemoveTocAttachments");
}

void CDocumListCmd::Export() {
  WarnNotBuiltYet("CDocumListCmd::Export");
}

void CDocumListCmd::ExportToFolder(const std::wstring& /*folder*/, std::vector<std::wstring>& /*paths*/) {
  WarnNotBuiltYet("CDocumListCmd::ExportToFolder");
}

void CDocumListCmd::Attachments() {
  WarnNotBuiltYet("CDocumListCmd::Attachments");
}

void CDocumListCmd::CompareVersions() {
  WarnNotBuiltYet("CDocumListCmd::CompareVersions");
}

void CDocumListCmd::InProcessReviews() {
  WarnNotBuiltYet("CDocumListCmd::InProcessReviews");
}

void CDocumListCmd::MarkReferenced() {
  WarnNotBuiltYet("CDocumListCmd::MarkReferenced");
}

void CDocumListCmd::NewGraphicWithICN() {
  WarnNotBuiltYet("CDocumListCmd::NewGraphicWithICN");
}

void CDocumListCmd::Purge() {
  WarnNotBuiltYet("CDocumListCmd::Purge");
}

void CDocumListCmd::CreateZeranLink() {
  WarnNotBuiltYet("CDocumListCmd::CreateZeranLink");
}

void CDocumListCmd::Translate() {
  WarnNotBuiltYet("CDocumListCmd::Translate");
}

void CDocumListCmd::SynchronizeLanguages() {
  WarnNotBuiltYet("CDocumListCmd::SynchronizeLanguages");
}

void CDocumListCmd::DataModuleView() {
  WarnNotBuiltYet("CDocumListCmd::DataModuleView");
}

void CDocumListCmd::WfAbortActivity() {
  WarnNotBuiltYet("CDocumListCmd::WfAbortActivity");
}

void CDocumListCmd::WfAcceptActivity() {
  WarnNotBuiltYet("CDocumListCmd::WfAcceptActivity");
}

void CDocumListCmd::WfCancel() {
  WarnNotBuiltYet("CDocumListCmd::WfCancel");
}

void CDocumListCmd::WfFinishActivity() {
  WarnNotBuiltYet("CDocumListCmd::WfFinishActivity");
}

void CDocumListCmd::WfStart() {
  WarnNotBuiltYet("CDocumListCmd::WfStart");
}

void CDocumListCmd::Publish() {
  WarnNotBuiltYet("CDocumListCmd::Publish");
}

void CDocumListCmd::TocReferenceList() {
  WarnNotBuiltYet("CDocumListCmd::TocReferenceList");
}

