// The document record filled from the server's file status record.
#include "quillon/operations/docum.h"

#include "junctor/names.h"
#include "rpcmain/codec.h"

void CDocum::Assign(const SFileStatus& record) {
  miDocID = record.miFileId;
  miDocListID = record.miNumber2;
  miLanguage = record.miNumber3;
  miCheckedOut = record.miNumber4;
  miCheckOutUser = record.miNumber5;
  miCheckOutBits = record.miNumber6;
  miVersion = record.miNumber7;
  miSize = record.miNumber8;
  miNote = record.miNumber9;
  miStatus = record.miNumber10;
  mdDate = record.mdDate1;
  mdDate2 = record.mdDate2;
  msFileName = rpcmain::sTextOf(record.mpwFileName);
  miFolderID = record.miValue1;
  msFolderPath = rpcmain::sTextOf(record.mpwText1);
  msActivityName = rpcmain::sTextOf(record.mpwText2);
  msActivityColors = rpcmain::sTextOf(record.mpwText3);
  miActivityState = record.miKind;
  msUserName = rpcmain::sTextOf(record.mpwText4);
  msEditorName = rpcmain::sTextOf(record.mpwText5);
  msLabels = rpcmain::sTextOf(record.mpwText6);
  msProjectName = rpcmain::sTextOf(record.mpwText7);
  miProjectID = record.miProjectId;
  mbIsDocument = record.mbFlag1;
  mbIsCurrentVersion = record.mbFlag2;
  mbIsDeactivated = record.mbFlag3;
  mbFlag4 = record.mbFlag4;
  miAttachments = record.miValue2;
  mvMetaValues.clear();
  if (record.mpTexts)
    for (std::int32_t i = 0; i < record.mpTexts->miCount; ++i)
      mvMetaValues.push_back(rpcmain::sTextOf(record.mpTexts->pItems()[i]));
  msLocalPath.clear();
}

const std::wstring& CDocum::rsGetStoragePath() {
  if (msLocalPath.empty())
    msLocalPath = sGetProjPath(msFileName, static_cast<DWORD>(miProjectID), mbIsDocument ? L"Docs" : L"Imgs",
                               static_cast<DWORD>(miDocID));
  return msLocalPath;
}
