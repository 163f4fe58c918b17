// The in-memory host: its objects by handle, the console and alerts, the
// registered client and what the host records for tests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fdk/client.h"
#include "fdk/host_control.h"
#include "fdk/types.h"

struct SFdkObject {
  int iType = 0;
  std::string sName;  // named objects
  std::map<int, int> mInts;
  std::map<int, std::string> mStrings;
  std::map<int, std::vector<std::string>> mStringLists;
  std::map<int, FdkObj> mIds;
  std::vector<SFdkTextItem> vItems;         // a flow's text
  std::vector<std::string> vInstructions;   // a document's kept instructions
  std::vector<FdkObj> vChildren;            // a menu's menus and commands, a document's named objects
  std::vector<SFdkAttribute> vAttributes;   // an element's
  bool oOwned = false;                      // a named object of a document
};

struct SScriptedFailure {
  int iNativeError = 0;
  std::vector<int> vBits;
};

struct SFdkHostState {
  std::map<FdkObj, SFdkObject> mObjects;
  FdkObj uNext = 1;
  std::function<void(const std::string&)> consoleSink;
  std::function<void(int, const std::string&)> alertSink;
  std::string sConsole;
  std::vector<SFdkAlert> vAlerts;
  SFdkClientEntries client;
  std::string sRulesFile, sDtdFile, sProgramPath;
  std::map<std::string, SScriptedFailure> mFailures;
  CFdkScript vLastOpen, vLastSave;
  std::vector<std::string> vCallLog;
  std::string sNewComponentName;
  int iLastError = 0;
  int iImportFailure = 0;
};

SFdkHostState& rHostState();
// The object of a handle, null when there is none (0 is the host).
SFdkObject* pFdkObject(FdkObj object);
FdkObj uFdkNewObject(int type, const std::string& name);
void FdkDeleteObject(FdkObj object);
void FdkRecordCall(const std::string& line);
// Every object a document holds (its own first), following id properties
// and named objects.
std::vector<FdkObj> vFdkDocumentObjects(FdkObj document);
// A document read from a file (0 when it cannot be read), without the
// open's script and status; the component links before each component.
FdkObj uFdkLoadDocument(const std::string& path);
void FdkRelinkComponents(FdkObj book);
// The open document of that file name, 0 when none.
FdkObj uFdkFindOpenDocument(const std::string& path);
