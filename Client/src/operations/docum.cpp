// The document record filled from the server's file status record.
#include "quillon/operations/docum.h"

#include "fundel/paths.h"
#include "fundel/strings.h"
#include "junctor/names.h"
#include "rpcmain/codec.h"

// Overwrites the fields with those of the record, so the object can be filled again at any time.
void CDocum::Assign(const SFileStatus& record) {
  miFileID = record.miFileId;
  miOriginalID = record.miNumber2;
  miLanguage = record.miNumber3;
  miCheckedOut = record.miNumber4;
  miCheckOutUser = record.miNumber5;
  muCheckOutFlags = record.miNumber6;
  miVersion = record.miNumber7;
  miSize = record.miNumber8;
  miNote = record.miNumber9;
  muStatus = record.miNumber10;
  mdDate = record.mdDate1;
  mdCheckOutDate = record.mdDate2;
  msFileName = rpcmain::sTextOf(record.mpwFileName);
  miFolderID = record.miValue1;
  msFolder = rpcmain::sTextOf(record.mpwText1);
  msActivity = rpcmain::sTextOf(record.mpwText2);
  msActivityColors = rpcmain::sTextOf(record.mpwText3);
  miKind = record.miKind;
  msUser = rpcmain::sTextOf(record.mpwText4);
  msEditor = rpcmain::sTextOf(record.mpwText5);
  msLabels = rpcmain::sTextOf(record.mpwText6);
  msProject = rpcmain::sTextOf(record.mpwText7);
  miProjectID = record.miProjectId;
  moIsDocument = record.mbFlag1;
  moIsCurrent = record.mbFlag2;
  moIsDeactivated = record.mbFlag3;
  moFlag4 = record.mbFlag4;
  miAttachments = record.miValue2;
  // Emptied first because the loop below appends; a second call would otherwise keep the old
  // values in front.
  mvsMetaValues.clear();
  if (record.mpTexts)
    for (std::int32_t i = 0; i < record.mpTexts->miCount; ++i)
      mvsMetaValues.push_back(rpcmain::sTextOf(record.mpTexts->pItems()[i]));
  // The cached path was built from the name, project, type and file id just replaced. Clearing it
  // makes rsGetStoragePath build it again.
  msStoragePath.clear();
}

// Built on first use, with empty meaning "not built yet". Code that changes the file name,
// project, type or id must clear msStoragePath, or the old path is returned.
const std::wstring& CDocum::rsGetStoragePath() {
  if (msStoragePath.empty())
    msStoragePath = sGetProjPath(msFileName, static_cast<DWORD>(miProjectID), moIsDocument ? L"Docs" : L"Imgs",
                               static_cast<DWORD>(miFileID));
  return msStoragePath;
}

// Copies only the CDocum part, even where a pointer refers to a derived action. The pointers must
// not be null.
std::vector<CDocum> vRecordCopies(const std::vector<CDocum*>& records) {
  std::vector<CDocum> copies;
  copies.reserve(records.size());
  for (const CDocum* record : records) copies.push_back(*record);
  return copies;
}

// Compares in lower case, so A.XML and b.xml agree. An empty list gives true with an empty
// extension; on a mismatch the extension of the first record remains in the output.
bool oSameExtension(const std::vector<CDocum*>& records, std::wstring& extension) {
  extension.clear();
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::wstring ext;
    SplitPath(records[i]->msFileName, nullptr, nullptr, &ext);
    ToLower(ext);
    if (i == 0) extension = ext;
    else if (ext != extension) return false;
  }
  return true;
}
