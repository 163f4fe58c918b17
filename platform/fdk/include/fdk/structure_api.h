// The structure library of the host kit: the structured application, the
// conversion objects of an import or export, the default conversions and
// the library's own entries, which the plug-in hands its host calls to.
#pragma once

#include <string>
#include <vector>

#include "fdk/types.h"

// The read/write rules file and the DTD file of the current application.
SFdkFilePath sFdkRulesFile();
SFdkFilePath sFdkDtdFile();
// The kit's conversion of a structure-library file path to a path name.
std::string sFdkPathName(const SFdkFilePath& path);

// Conversion objects: type, the host object behind (book or document),
// attributes, and the current object of a type during an import (0 none).
int iFdkConvObjType(FdkConvObj object);
FdkObj uFdkConvObjHostObject(FdkConvObj object);
std::vector<SFdkAttribute> vFdkConvObjAttributes(FdkConvObj object);
FdkConvObj uFdkCurrentConvObj(int type);

// The default conversions: the reader's builds the host book and documents,
// the writer's writes XML.
FdkConvResult iFdkDefaultReaderConversion(const SFdkEvent& event, FdkConvObj object);
FdkConvResult iFdkDefaultWriterConversion(const SFdkEvent& event, FdkConvObj object);

// What made the running or the last import fail: the first fault met. A
// file is named as the book or the command line names it; the line is that
// of a file that is not well-formed, the detail the parser's reason (or the
// system's, or the refused entity's name). Kind None while all goes well;
// known when the import's end event arrives.
enum class eFdkImportFault { None, Missing, Empty, Malformed, Refused };
struct SFdkImportFault {
  eFdkImportFault eKind = eFdkImportFault::None;
  std::string sFile;
  int iLine = 0;
  std::string sDetail;
};
SFdkImportFault FdkImportFault();

// The structure library's entries.
void FdkStructInitialize(int code);
void FdkStructCommand(int command);
void FdkStructNotify(int notification, FdkObj object, const std::string& fileName, int argument);
void FdkStructDialogEvent(int dialog, int item, int modifiers);
