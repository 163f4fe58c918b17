// The settings in the run log.
#include "library/message_ids.h"
#include "fundel/machine.h"
#include "fundel/numbers.h"
#include "fundel/paths.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"

namespace {
const std::wstring kLogPlaceholder = L"---";
const std::wstring& rsOrPlaceholder(const std::wstring& text) { return text.empty() ? kLogPlaceholder : text; }
}  // namespace

std::wstring CPubSettings::sGetIniText(const std::wstring& text, bool absolute, ePubPath kind) {
  if (text.empty()) return kLogPlaceholder;
  return absolute ? rsAddBasePath(text, kind) : text;
}

void CPubSettings::LogInit(eCreation kind, bool extendedMessages, DWORD unitTestFlags) {
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = mpRun;
  const eLanguage language = hub.eGetMsgLang();
  auto yesNo = [&](bool value) { return sGetYesNoW(language, value); };
  auto line = [&](DWORD id, const std::wstring& text) { hub.Write(MSG_INIT, MsgId{id}, text); };
  auto open = [&](DWORD id) { hub.Write(MSG_BLOCK, MsgId{id}); };
  auto close = [&](DWORD id) { hub.Write(MSG_BLOCK_END, MsgId{id}); };
  const bool shortForm = kind == CREA_CHECK || kind == CREA_PrvwHTML || kind == CREA_PrvwIETD || kind == CREA_FM;
  const bool minimal = kind == CREA_DELETE || kind == CREA_DELETEALL;
  const bool full = !shortForm && !minimal;

  if (kind != CREA_DELETEALL) {
    open(36045);
    bool part = kind == CREA_SUPPL || kind == CREA_SUSPEND_Part || kind == CREA_RESUME_Part || kind == CREA_APPLIC;
    if (part && !mTOC.rsGetPubTocCode().empty())
      line(36790, mTOC.rsGetPubTocCode() + (mTOC.rsGetPubTocLang().empty() ? L"" : L"_" + mTOC.rsGetPubTocLang()));
    switch (mTOC.eGetTocStruct()) {
      case TOCSTRUCT_NONE: hub.Write(MSG_INIT, pressel_msg::kTOCStructureUnorderedFileList); break;
      case TOCSTRUCT_TOCLIST: hub.Write(MSG_INIT, pressel_msg::kTOCStructureUnorderedTocList); break;
      case TOCSTRUCT_TOC:
        line(36066, sGetIniText(mTOC.rsGetTocFile(), true, ePubPathIn));
        if (kind == CREA_FM) {
          const std::wstring* templates[] = {&mTOC.rsGetTocFMTmpltTitle(), &mTOC.rsGetTocFMTmpltFront(),
                                             &mTOC.rsGetTocFMTmpltIVZ(),   &mTOC.rsGetTocFMTmpltAVZ(),
                                             &mTOC.rsGetTocFMTmpltTVZ(),   &mTOC.rsGetTocFMTmpltVVZ(),
                                             &mTOC.rsGetTocFMTmpltIDX()};
          for (DWORD i = 0; i < 7; ++i)
            if (!templates[i]->empty()) line(36408 + i, *templates[i]);
          line(36415, mTOC.oIsTocFMNumAppendixA1A2A3() ? L"A1,A2,A3" : L"A,B,C");
        }
        break;
      case TOCSTRUCT_TOCCODE:
        if (!mTOC.rsGetTocCode().empty()) line(36373, mTOC.rsGetTocCode());
        if (!mTOC.rsGetTocLang().empty()) line(36374, mTOC.rsGetTocLang());
        if (!mTOC.rsGetTocIssno().empty()) line(36812, mTOC.rsGetTocIssno());
        break;
    }
    line(36639, rsOrPlaceholder(mTOC.rsGetMandator()));
    bool korla = run != nullptr && run->oIsEnvironKORLA();
    if ((kind == CREA_NEW || kind == CREA_DRAFT) && (korla || !mTOC.rsGetMIRoot().empty())) {
      line(36069, rsOrPlaceholder(mTOC.rsGetMIRoot()));
      if (!mTOC.rsGetMIDesc().empty()) line(36260, mTOC.rsGetMIDesc());
      if (!mTOC.rsGetMIRestrict().empty()) line(36245, yesNo(mTOC.rsGetMIRestrict() == L"1"));
      if (!mTOC.rsGetMIRespMail().empty()) line(36257, mTOC.rsGetMIRespMail());
    }
    close(36045);
  }

  open(36243);
  line(36024, full && run != nullptr ? run->sGetCreaText() : sGetCreationName(kind));
  line(36026, yesNo(mConfig.oIsLogTime()));
  std::wstring ignored;
  for (DWORD id : hub.rvGetIgnoreWarningList()) ignored += (ignored.empty() ? L"" : L", ") + std::to_wstring(id);
  if (!ignored.empty()) line(36613, ignored);
  if (!minimal) {
    line(36025, yesNo(extendedMessages));
    if (mConfig.oIsDelInput()) line(36377, yesNo(true));
  }
  if (full) line(36027, yesNo(mConfig.oIsCreatePDF()));
  if (!minimal) line(36441, yesNo(mConfig.oOptimizeSVG()));
  if (!shortForm) hub.Write(MSG_INIT, pressel_msg::kCreationPublicationPackages, yesNo(mConfig.oIsCreatePackages()), sGetViewerName(run != nullptr && run->oIsEnvironKORLA()));
  if (!minimal) {
    line(36538, yesNo(mConfig.oIsCreateElectric()));
    line(36307, yesNo(mConfig.oIsRefPursuit()));
  }
  if (full) line(36028, yesNo(run != nullptr && run->oIsSavePub()));
  if (!minimal) {
    line(36707, mConfig.oHasFeatFlagIcnKey() ? std::wstring(L"IcnKeyStd") : kLogPlaceholder);
    line(36241, std::to_wstring(mConfig.uGetUsedCores()));
    line(36279, std::to_wstring(mImages.uGetSymScale()) + L"%");
    if (mTOC.oIsTocStructTOC()) line(36067, yesNo(mTOC.oIsBreak()));
  }
  close(36243);

  open(36042);
  if ((unitTestFlags & CPubMainBase::kUtMachineLines) != 0) line(36058, sGetComputerNameW());
  const std::wstring& baseIn = mPath.rsGetBaseIn();
  const std::wstring& baseOut = mPath.rsGetBaseOut();
  const bool sameBase = baseIn == baseOut;
  if (!shortForm || sameBase) line(36048, baseIn);
  if (shortForm && !sameBase) line(36059, baseOut);
  if (!minimal) {
    auto folderText = [&](const std::wstring& folder) {
      std::wstring absolute = sGetIniText(folder, true, ePubPathIn);
      if (folder.empty() || (shortForm && !sameBase)) return absolute;
      return sRemoveBaseFromPath(baseIn, absolute);
    };
    line(36056, folderText(mPath.rsGetInModul()));
    line(36054, folderText(mPath.rsGetInGraphic()));
  }
  close(36042);

  open(36030);
  if (!minimal) {
    line(36053, rsOrPlaceholder(mMain.rsGetDTDCatalog()));
    if (kind != CREA_CHECK) {
      line(36050, sGetIniText(mMain.rsGetCSSPath(), true, ePubPathIni));
      line(36068, sGetIniText(mMain.rsGetTStyle(), true, ePubPathIni));
    }
  } else {
    line(36039, sGetIniText(mMain.rsGetExternIni(), true, ePubPathIn));
  }
  close(36030);

  if (full && mDatabase.oHasConnection()) {
    open(36032);
    line(36033, mDatabase.pcGetDbType());
    if (mDatabase.oIsDbFileBased())
      line(36034, sGetIniText(mDatabase.rsGetMDBTmpl(), true, ePubPathIni));
    else
      line(36035, mDatabase.sGetDbServerPortName());
    if (mDatabase.oCanMultiLineInsert()) line(36037, std::to_wstring(mDatabase.uGetMultiLIns()));
    close(36032);
  }

  if (kind != CREA_PrvwHTML && kind != CREA_CHECK) {
    open(36237);
    if (kind != CREA_FM && kind != CREA_PrvwIETD) {
      line(36041, rsOrPlaceholder(mOutput.rsGetWebServer()));
      line(36040, rsOrPlaceholder(mOutput.rsGetWebPort()));
      line(36038, rsOrPlaceholder(mOutput.rsGetNetShare()));
    }
    if (kind != CREA_DELETEALL && !mOutput.rsGetOutPath().empty()) line(36057, mOutput.rsGetOutPath());
    close(36237);
  }
}
