// The structure library's state: the conversion objects of the running
// import or export and the documents the default reader conversion builds.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fdk/structure_api.h"
#include "fdk/types.h"

struct SFdkConvObject {
  int iType = 0;
  FdkObj uHostObject = 0;
  std::string sPath;  // book, component or document file
  std::vector<SFdkAttribute> vAttributes;
};

struct SFdkConversionState {
  std::vector<SFdkConvObject> vObjects;  // handle n is entry n - 1
  std::map<int, std::vector<FdkConvObj>> mOpen;  // begun, not ended, by type
  std::string sExport;                           // the writer's output
  std::map<FdkObj, std::vector<FdkObj>> mElements;  // open elements by document
  SFdkImportFault fault;                            // the import's first fault
  // The files the import saved, each with the bytes it held before (none:
  // it did not exist), so that a failed import leaves them as they were.
  std::map<std::string, std::optional<std::string>> mSavedFiles;
};

SFdkConversionState& rConversionState();
FdkConvObj uFdkNewConvObj(SFdkConvObject object);
SFdkConvObject* pFdkConvObject(FdkConvObj object);
// Marks a book, component, document or element as begun or ended.
void FdkBeginConvObj(FdkConvObj object);
void FdkEndConvObj(FdkConvObj object);
// Forgets every conversion object.
void FdkResetConversion();
// Notes the first fault of the import.
void FdkNoteImportFault(eFdkImportFault kind, const std::string& file, int line, const std::string& detail);
// Puts back the files the import saved.
void FdkRestoreSavedFiles();
// Hands an event to the client's hook, or to the default conversion.
FdkConvResult iFdkDeliverReaderEvent(int kind, const std::string& text, FdkConvObj object);
