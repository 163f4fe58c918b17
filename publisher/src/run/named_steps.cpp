#include "named_steps.h"

#include "pressel/messages.h"
#include "run/main_struct.h"

namespace pressel::steps {
void NotBuiltYet(const wchar_t* name) {
  rCGetMsgInst().Write(MSG_WARN, 39035, std::wstring(name) + L": not built yet");
}

void CheckSuspendMarker(SMainStruct&) { NotBuiltYet(L"CheckSuspendMarker"); }
void RemoveUnusedData(SMainStruct&) { NotBuiltYet(L"RemoveUnusedData"); }
void RenameStateFolder(SMainStruct&) { NotBuiltYet(L"RenameStateFolder"); }
void SaveRePubInput(const std::wstring&, DWORD) { NotBuiltYet(L"SaveRePubInput"); }
bool ConvertSgmlInput(const std::wstring&, const std::wstring&, const std::wstring&, HWND) {
  NotBuiltYet(L"ConvertSgmlInput");
  return false;
}
void DoDelete(SMainStruct&) { NotBuiltYet(L"CPubMain::DoDelete"); }
void DoAnalyse(SMainStruct&) { NotBuiltYet(L"CPubMain::DoAnalyse"); }
void DoTOCRead(SMainStruct&) { NotBuiltYet(L"CPubMain::DoTOCRead"); }
void DoInit(SMainStruct&) { NotBuiltYet(L"CPubMain::DoInit"); }
void DoCollect(SMainStruct&) { NotBuiltYet(L"CPubMain::DoCollect"); }
void DoParse(SMainStruct&) { NotBuiltYet(L"CPubMain::DoParse"); }
void DoCheck(SMainStruct&) { NotBuiltYet(L"CPubMain::DoCheck"); }
void DoWrite(SMainStruct&) { NotBuiltYet(L"CPubMain::DoWrite"); }
void DoCollectSuppl(SMainStruct&) { NotBuiltYet(L"CPubMain::DoCollectSuppl"); }
void DoCompletePrvwIETD(SMainStruct&) { NotBuiltYet(L"CPubMain::DoCompletePrvwIETD"); }
bool oDoFillDBAndCopy(SMainStruct&) {
  NotBuiltYet(L"CPubMain::oDoFillDBAndCopy");
  return false;
}
bool oHasDataSetSuppls() {
  NotBuiltYet(L"CPubDataSet::GetValidSuppls");
  return false;
}
bool oHasApplicCfgs() {
  NotBuiltYet(L"CPubDataSet::GetUsedCfgs");
  return false;
}
void DataSetCheckPDFs() { NotBuiltYet(L"CPubDataSet::CheckPDFs"); }
void DataSetCheckSuppls() { NotBuiltYet(L"CPubDataSet::CheckSuppls"); }
void DataSetWriteCsvFileSuppl(const std::wstring&) { NotBuiltYet(L"CPubDataSet::WriteCsvFileSuppl"); }
void DataSetWriteSuppls() { NotBuiltYet(L"CPubDataSet::WriteSuppls"); }
bool oDataSetCheckCfgs() {
  NotBuiltYet(L"CPubDataSet::oCheckCfgs");
  return false;
}
void DataSetWriteCsvFileSuspend(const std::wstring&) { NotBuiltYet(L"CPubDataSet::WriteCsvFileSuspend"); }
void DataSetWriteFM() { NotBuiltYet(L"CPubDataSet::WriteFM"); }
void DataSetClear() { NotBuiltYet(L"CPubDataSet::Clear"); }
void FileListClear() { NotBuiltYet(L"CFileList::Clear"); }
}  // namespace pressel::steps
