#include "named_steps.h"

#include "pressel/data_set.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "run/main_struct.h"

namespace pressel::steps {
void NotBuiltYet(const wchar_t* name) {
  rCGetMsgInst().Write(MSG_WARN, 39035, std::wstring(name) + L": not built yet");
}

bool oHasDataSetSuppls() {
  NotBuiltYet(L"CPubDataSet::GetValidSuppls");
  return false;
}
bool oHasApplicCfgs() {
  NotBuiltYet(L"CPubDataSet::GetUsedCfgs");
  return false;
}
void DataSetCheckPDFs() { gpCPubMain->pCGetDataSet()->CheckPDFs(); }
void DataSetCheckSuppls() { gpCPubMain->pCGetDataSet()->CheckSuppls(); }
void DataSetWriteCsvFileSuppl(const std::wstring& folder) { gpCPubMain->pCGetDataSet()->WriteCsvFileSuppl(folder); }
void DataSetWriteSuppls() { gpCPubMain->pCGetDataSet()->WriteSuppls(); }
bool oDataSetCheckCfgs() {
  NotBuiltYet(L"CPubDataSet::oCheckCfgs");
  return false;
}
void DataSetWriteCsvFileSuspend(const std::wstring&) { NotBuiltYet(L"CPubDataSet::WriteCsvFileSuspend"); }
void DataSetWriteFM() { gpCPubMain->pCGetDataSet()->WriteFM(); }
void DataSetClear() { gpCPubMain->pCGetDataSet()->Clear(); }
}  // namespace pressel::steps
