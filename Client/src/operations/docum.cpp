#include "quillon/operations/docum.h"

#include "../cache/cache_paths.h"
#include "quillon/cache/cache_entry.h"
#include "rpcmain/codec.h"

CDocum::CDocum(const SFileStatus& record)
    : miDocID(record.miFileId),
      miDocListID(record.miNumber2),
      miLanguage(record.miNumber3),
      miCheckedOut(record.miNumber4),
      miCheckOutUser(record.miNumber5),
      miCheckOutBits(record.miNumber6),
      miVersion(record.miNumber7),
      miSize(record.miNumber8),
      miNote(record.miNumber9),
      miStatus(record.miNumber10),
      mdDate(record.mdDate1),
      mdDate2(record.mdDate2),
      msFileName(rpcmain::sTextOf(record.mpwFileName)),
      miFolderID(record.miValue1),
      msFolderPath(rpcmain::sTextOf(record.mpwText1)),
      msActivityName(rpcmain::sTextOf(record.mpwText2)),
      msActivityColors(rpcmain::sTextOf(record.mpwText3)),
      miActivityState(record.miKind),
      msUserName(rpcmain::sTextOf(record.mpwText4)),
      msEditorName(rpcmain::sTextOf(record.mpwText5)),
      msLabels(rpcmain::sTextOf(record.mpwText6)),
      msProjectName(rpcmain::sTextOf(record.mpwText7)),
      miProjectID(record.miProjectId),
      mbIsDocument(record.mbFlag1),
      mbIsCurrentVersion(record.mbFlag2),
      mbIsDeactivated(record.mbFlag3),
      mbFlag4(record.mbFlag4),
      miAttachments(record.miValue2) {
  if (record.mpTexts)
    for (std::int32_t i = 0; i < record.mpTexts->miCount; ++i) mvMetaValues.push_back(rpcmain::sTextOf(record.mpTexts->pItems()[i]));
}

std::wstring CDocumAction::sGetCachePath(int copy, const std::wstring& projectFolder) const {
  // A name from the server that is not one file name never forms a path.
  if (projectFolder.empty() || !oIsCacheFileName(msFileName)) return {};
  const auto id = static_cast<DWORD>(miDocID);
  const std::wstring sub = mbIsDocument ? L"Docs" : L"Imgs";
  switch (copy) {
    case 0: return cache::sVersionPath(projectFolder, sub, msFileName, id);
    case 1:
      return mbIsDocument ? cache::sInFolder(cache::sReadFolder(projectFolder, id), msFileName)
                          : cache::sVersionPath(projectFolder, sub, msFileName, id);
    case 2:
    case 3: return cache::sInFolder(cache::sLangFolder(projectFolder, static_cast<DWORD>(miLanguage)), msFileName);
    default: return {};
  }
}
