// The run's database progress record.
#include <memory>

#include "pressel/run.h"
#include "run/main_struct.h"

void CPubMain::DbProgressEnable(SMainStruct* context, bool on) {
  if (context == nullptr || context->pDBProgress == nullptr) return;
  if (on)
    context->pDBProgress->Init();
  else
    context->pDBProgress->Disconnect();
}

void CPubMain::DbProgressFinish(SMainStruct* context) {
  if (context == nullptr || context->pDBProgress == nullptr) return;
  std::unique_ptr<CDBProgress> record(context->pDBProgress);
  context->pDBProgress = nullptr;
  if (context->progressListener.pGetDB() == record.get()) context->progressListener.SetDB(nullptr);
  record->SetProgress(100, std::wstring());
}
