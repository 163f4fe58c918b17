// Functions exported to host programs for part publications: the TOC level
// check, the parts list PubInfo_Parts.xml and the job-file operations they
// use. Results are 0 or the id of the failure.
#pragma once

#include <string>

#include "win/types.h"

class CDBCoreW;
class CPartAssignMap;

// Whether the job runs as a whole (whole true) or is divided; when divided,
// writes PubInfo_Parts.xml without file lists and marks PubInfo.xml as a
// part job.
DWORD uCheckTocLevel(const std::wstring& jobFolder, DWORD& parts, bool& whole, const std::wstring& inputFolder);
// The same on a connected publication database: the configuration is not
// read and the connection is the caller's.
DWORD uCheckTocLevel(const std::wstring& jobFolder, DWORD& parts, bool& whole, const std::wstring& inputFolder,
                     CDBCoreW& core);
// Assigns the job's input files to their publications and writes
// PubInfo_Parts.xml with the files of every part.
DWORD uWritePartsList(const std::wstring& jobFolder, DWORD& parts, const std::wstring& inputFolder);

// The action word and the texts of pubFolder, mainToc, TocCode, TocLang and
// TocIssno of PubInfo.xml; false when the file does not load.
bool oGetPubInfoValues(const std::wstring& path, std::wstring& type, std::wstring& pubFolder, std::wstring& mainToc,
                       std::wstring& tocCode, std::wstring& tocLang, std::wstring& tocIssno);
// Sets the job's type to "part"; false when the file does not load or save.
bool oWriteTypeToPubInfo(const std::wstring& path);
// Writes the parts of the map (keys TOC code "_" language) with or without
// their files; markup characters escaped, characters above 127 as character
// references. 0, or the result of the error 36773.
DWORD uWritePubInfoParts(const std::wstring& path, const CPartAssignMap& map, bool withFiles);
