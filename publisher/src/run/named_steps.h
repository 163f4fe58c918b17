// The phases of a run, and steps whose work belongs to components not built
// yet: each of those writes the warning "<name>: not built yet" and gives the
// empty result.
#pragma once

#include <string>

#include "win/types.h"

struct SMainStruct;
class CPubMain;

namespace pressel::steps {
// Writes the warning of a step that is not built yet.
void NotBuiltYet(const wchar_t* name);

// Phases of a run (phases_input.cpp, phases_output.cpp).
void DoDelete(SMainStruct& context);
void DoAnalyse(SMainStruct& context);
void DoTOCRead(SMainStruct& context);
void DoInit(SMainStruct& context);
void DoCollect(SMainStruct& context);
void DoParse(SMainStruct& context);
void DoCheck(SMainStruct& context);
void DoWrite(SMainStruct& context);
void DoStats();
void DoCollectSuppl(SMainStruct& context);
void DoCompletePrvwIETD(SMainStruct& context);
bool oDoFillDBAndCopy(SMainStruct& context);
// Data set, file list and database writer.
bool oHasDataSetSuppls();
bool oHasApplicCfgs();
void DataSetCheckPDFs();
void DataSetCheckSuppls();
void DataSetWriteCsvFileSuppl(const std::wstring& folder);
void DataSetWriteSuppls();
bool oDataSetCheckCfgs();
void DataSetWriteCsvFileSuspend(const std::wstring& folder);
void DataSetWriteFM();
void DataSetClear();
}  // namespace pressel::steps
