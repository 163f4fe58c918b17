// Steps of a run whose work belongs to components not built yet. Each writes
// the warning "<name>: not built yet" and gives the empty result.
#pragma once

#include <string>

#include "win/types.h"

struct SMainStruct;
class CPubMain;

namespace pressel::steps {
// Writes the warning of a step that is not built yet.
void NotBuiltYet(const wchar_t* name);

// Input store for re-publication and output folders.
void CheckSuspendMarker(SMainStruct& context);
void RemoveUnusedData(SMainStruct& context);
void RenameStateFolder(SMainStruct& context);
void SaveRePubInput(const std::wstring& logFolder, DWORD lifeCycle);
// SGML input conversion: false, no file converted.
bool ConvertSgmlInput(const std::wstring& inFolder, const std::wstring& xmlFolder, const std::wstring& catalog,
                      HWND window);
// Phases.
void DoDelete(SMainStruct& context);
void DoAnalyse(SMainStruct& context);
void DoTOCRead(SMainStruct& context);
void DoInit(SMainStruct& context);
void DoCollect(SMainStruct& context);
void DoParse(SMainStruct& context);
void DoCheck(SMainStruct& context);
void DoWrite(SMainStruct& context);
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
void FileListClear();
}  // namespace pressel::steps
