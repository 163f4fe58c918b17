// The structure library's state: the conversion objects of the running
// import or export and the documents the default reader conversion builds.
#pragma once

#include <map>
#include <string>
#include <vector>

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
};

SFdkConversionState& rConversionState();
FdkConvObj uFdkNewConvObj(SFdkConvObject object);
SFdkConvObject* pFdkConvObject(FdkConvObj object);
// Marks a book, component, document or element as begun or ended.
void FdkBeginConvObj(FdkConvObj object);
void FdkEndConvObj(FdkConvObj object);
// Forgets every conversion object.
void FdkResetConversion();
// Hands an event to the client's hook, or to the default conversion.
FdkConvResult iFdkDeliverReaderEvent(int kind, const std::string& text, FdkConvObj object);
