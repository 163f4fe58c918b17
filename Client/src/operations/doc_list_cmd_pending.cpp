// The operations of the command table that are not built yet: each warns
// "<name>: not built yet" and does nothing. Whoever builds one moves it to
// its own file and deletes it here.
#include "quillon/operations/doc_list_cmd.h"

#include "quillon/shell/not_built.h"

bool CDocumListCmd::oStartAction(CThreadDocListAction* /*worker*/, DWORD /*question*/, DWORD /*progressTitle*/) {
  WarnNotBuiltYet("CDocumListCmd::oStartAction");
  return false;
}

void CDocumListCmd::Checks() {
  WarnNotBuiltYet("CDocumListCmd::Checks");
}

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

void CDocumListCmd::CheckInTempServerVersion() {
  WarnNotBuiltYet("CDocumListCmd::CheckInTempServerVersion");
}

void CDocumListCmd::LoadTemporaryVersion() {
  WarnNotBuiltYet("CDocumListCmd::LoadTemporaryVersion");
}

void CDocumListCmd::Lock() {
  WarnNotBuiltYet("CDocumListCmd::Lock");
}

void CDocumListCmd::Unlock() {
  WarnNotBuiltYet("CDocumListCmd::Unlock");
}

void CDocumListCmd::ChangeStatus() {
  WarnNotBuiltYet("CDocumListCmd::ChangeStatus");
}

void CDocumListCmd::CheckIn(bool /*bTemporary*/) {
  WarnNotBuiltYet("CDocumListCmd::CheckIn");
}

void CDocumListCmd::CheckOut() {
  WarnNotBuiltYet("CDocumListCmd::CheckOut");
}

void CDocumListCmd::CompareVersions() {
  WarnNotBuiltYet("CDocumListCmd::CompareVersions");
}

void CDocumListCmd::CopyFileNames() {
  WarnNotBuiltYet("CDocumListCmd::CopyFileNames");
}

void CDocumListCmd::WriteDMRL() {
  WarnNotBuiltYet("CDocumListCmd::WriteDMRL");
}

void CDocumListCmd::Delete(bool /*bDeactivate*/) {
  WarnNotBuiltYet("CDocumListCmd::Delete");
}

void CDocumListCmd::DeleteAsked() {
  WarnNotBuiltYet("CDocumListCmd::DeleteAsked");
}

void CDocumListCmd::MissingReferencedDMs() {
  WarnNotBuiltYet("CDocumListCmd::MissingReferencedDMs");
}

void CDocumListCmd::UpdateReferencedGraphics() {
  WarnNotBuiltYet("CDocumListCmd::UpdateReferencedGraphics");
}

void CDocumListCmd::Edit(bool /*bFromDoubleClick*/) {
  WarnNotBuiltYet("CDocumListCmd::Edit");
}

void CDocumListCmd::EditWith(std::uint32_t /*id*/) {
  WarnNotBuiltYet("CDocumListCmd::EditWith");
}

void CDocumListCmd::CreateNextIssue() {
  WarnNotBuiltYet("CDocumListCmd::CreateNextIssue");
}

void CDocumListCmd::ChangeINWORK() {
  WarnNotBuiltYet("CDocumListCmd::ChangeINWORK");
}

void CDocumListCmd::ChangeISSDATE() {
  WarnNotBuiltYet("CDocumListCmd::ChangeISSDATE");
}

void CDocumListCmd::ChangeISSNO() {
  WarnNotBuiltYet("CDocumListCmd::ChangeISSNO");
}

void CDocumListCmd::ChangeISSTYPE() {
  WarnNotBuiltYet("CDocumListCmd::ChangeISSTYPE");
}

void CDocumListCmd::CreateLabel() {
  WarnNotBuiltYet("CDocumListCmd::CreateLabel");
}

void CDocumListCmd::AnalyseLanguages() {
  WarnNotBuiltYet("CDocumListCmd::AnalyseLanguages");
}

void CDocumListCmd::MarkInMainList() {
  WarnNotBuiltYet("CDocumListCmd::MarkInMainList");
}

void CDocumListCmd::MarkReferenced() {
  WarnNotBuiltYet("CDocumListCmd::MarkReferenced");
}

void CDocumListCmd::NewGraphicWithICN() {
  WarnNotBuiltYet("CDocumListCmd::NewGraphicWithICN");
}

void CDocumListCmd::EditNote() {
  WarnNotBuiltYet("CDocumListCmd::EditNote");
}

void CDocumListCmd::DeleteNotes() {
  WarnNotBuiltYet("CDocumListCmd::DeleteNotes");
}

void CDocumListCmd::ExportNotes() {
  WarnNotBuiltYet("CDocumListCmd::ExportNotes");
}

void CDocumListCmd::NotifyAtCheckIn() {
  WarnNotBuiltYet("CDocumListCmd::NotifyAtCheckIn");
}

void CDocumListCmd::Purge() {
  WarnNotBuiltYet("CDocumListCmd::Purge");
}

void CDocumListCmd::ChangeQA() {
  WarnNotBuiltYet("CDocumListCmd::ChangeQA");
}

void CDocumListCmd::FillREFS() {
  WarnNotBuiltYet("CDocumListCmd::FillREFS");
}

void CDocumListCmd::Reactivate() {
  WarnNotBuiltYet("CDocumListCmd::Reactivate");
}

void CDocumListCmd::Read(bool /*bFromDoubleClick*/) {
  WarnNotBuiltYet("CDocumListCmd::Read");
}

void CDocumListCmd::ReadWith(std::uint32_t /*id*/) {
  WarnNotBuiltYet("CDocumListCmd::ReadWith");
}

void CDocumListCmd::ChangeTextProperty(eDocListAction /*action*/, DWORD /*title*/, DWORD /*prompt*/, DWORD /*help*/, FnTextTest /*test*/) {
  WarnNotBuiltYet("CDocumListCmd::ChangeTextProperty");
}

void CDocumListCmd::UpdateSlaves() {
  WarnNotBuiltYet("CDocumListCmd::UpdateSlaves");
}

void CDocumListCmd::StackVersions() {
  WarnNotBuiltYet("CDocumListCmd::StackVersions");
}

void CDocumListCmd::CreateZeranLink() {
  WarnNotBuiltYet("CDocumListCmd::CreateZeranLink");
}

void CDocumListCmd::Translate() {
  WarnNotBuiltYet("CDocumListCmd::Translate");
}

void CDocumListCmd::UndoCheckOut() {
  WarnNotBuiltYet("CDocumListCmd::UndoCheckOut");
}

void CDocumListCmd::UnstackVersions() {
  WarnNotBuiltYet("CDocumListCmd::UnstackVersions");
}

void CDocumListCmd::WriteCache() {
  WarnNotBuiltYet("CDocumListCmd::WriteCache");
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

void CDocumListCmd::WfHistory() {
  WarnNotBuiltYet("CDocumListCmd::WfHistory");
}

void CDocumListCmd::WfOpenActivities() {
  WarnNotBuiltYet("CDocumListCmd::WfOpenActivities");
}

void CDocumListCmd::Publish() {
  WarnNotBuiltYet("CDocumListCmd::Publish");
}

void CDocumListCmd::Metadata() {
  WarnNotBuiltYet("CDocumListCmd::Metadata");
}

void CDocumListCmd::Properties() {
  WarnNotBuiltYet("CDocumListCmd::Properties");
}

void CDocumListCmd::EditMetadata(const std::wstring& /*caption*/, std::int32_t /*language*/, QWidget* /*parent*/) {
  WarnNotBuiltYet("CDocumListCmd::EditMetadata");
}

void CDocumListCmd::SetStatusBits(std::uint32_t /*value*/, DWORD /*question*/, DWORD /*title*/) {
  WarnNotBuiltYet("CDocumListCmd::SetStatusBits");
}

void CDocumListCmd::OpenForEdit(const std::wstring* /*program*/, bool /*bFromDoubleClick*/) {
  WarnNotBuiltYet("CDocumListCmd::OpenForEdit");
}

bool CDocumListCmd::oConfirmOpenMany(const std::vector<CDocum*>& /*rows*/) {
  WarnNotBuiltYet("CDocumListCmd::oConfirmOpenMany");
  return false;
}

void StartStackVersions(IDocActionList* /*list*/) { WarnNotBuiltYet("CDocumListCmd::StackVersions"); }
