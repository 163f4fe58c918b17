#include "named_steps.h"

#include "dataset/data_set.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "run/main_struct.h"

namespace pressel::steps {
void NotBuiltYet(const wchar_t* name) {
  rCGetMsgInst().Write(MSG_WARN, pressel_msg::kStepNotBuilt, std::wstring(name));
}

bool oHasDataSetSuppls() { return gpCPubMain->pCGetDataSet()->oHasSuppl(); }
bool oHasApplicCfgs() { return gpCPubMain->pCGetDataSet()->oHasCfgs(); }
void DataSetCheckPDFs() { gpCPubMain->pCGetDataSet()->CheckPDFs(); }
void DataSetCheckSuppls() { gpCPubMain->pCGetDataSet()->CheckSuppls(); }
void DataSetWriteCsvFileSuppl(const std::wstring& folder) { gpCPubMain->pCGetDataSet()->WriteCsvFileSuppl(folder); }
void DataSetWriteSuppls() { gpCPubMain->pCGetDataSet()->WriteSuppls(); }
bool oDataSetCheckCfgs() { return gpCPubMain->pCGetDataSet()->oCheckCfgs(); }
void DataSetWriteCsvFileSuspend(const std::wstring& folder) { gpCPubMain->pCGetDataSet()->WriteCsvFileSuspend(folder); }
void DataSetWriteFM() { gpCPubMain->pCGetDataSet()->WriteFM(); }
void DataSetClear() { gpCPubMain->pCGetDataSet()->Clear(); }
}  // namespace pressel::steps
