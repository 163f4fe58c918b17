// The document record filled from the server's file status record.
#include "quillon/operations/docum.h"

#include "junctor/names.h"

namespace {

std::wstring sRecordText(const wchar_t* text) { return text != nullptr ? std::wstring(text) : std::wstring(); }

}  // namespace

void CDocum::Assign(const SFileStatus& r) {
  miFileID = r.miFileId;
  miOriginalID = r.miNumber2;
  miLanguage = r.miNumber3;
  miCheckedOut = r.miNumber4;
  miCheckOutUser = r.miNumber5;
  muCheckOutFlags = static_cast<std::uint32_t>(r.miNumber6);
  miVersion = r.miNumber7;
  miSize = r.miNumber8;
  miNote = r.miNumber9;
  muStatus = static_cast<std::uint32_t>(r.miNumber10);
  mdDate = r.mdDate1;
  mdCheckOutDate = r.mdDate2;
  msFileName = sRecordText(r.mpwFileName);
  miFolderID = r.miValue1;
  msFolder = sRecordText(r.mpwText1);
  msActivity = sRecordText(r.mpwText2);
  msActivityColors = sRecordText(r.mpwText3);
  miKind = r.miKind;
  msUser = sRecordText(r.mpwText4);
  msEditor = sRecordText(r.mpwText5);
  msLabels = sRecordText(r.mpwText6);
  msProject = sRecordText(r.mpwText7);
  miProjectID = r.miProjectId;
  moIsDocument = r.mbFlag1;
  moIsCurrent = r.mbFlag2;
  moIsDeactivated = r.mbFlag3;
  moFlag4 = r.mbFlag4;
  miAttachments = r.miValue2;
  mvsMetaValues.clear();
  if (r.mpTexts != nullptr)
    for (std::int32_t i = 0; i < r.mpTexts->miCount; ++i) mvsMetaValues.push_back(sRecordText(r.mpTexts->pItems()[i]));
  msStoragePath.clear();
}

const std::wstring& CDocum::rsGetStoragePath() {
  if (msStoragePath.empty())
    msStoragePath = sGetProjPath(msFileName, static_cast<DWORD>(miProjectID), moIsDocument ? L"Docs" : L"Imgs",
                                 static_cast<DWORD>(miFileID));
  return msStoragePath;
}
