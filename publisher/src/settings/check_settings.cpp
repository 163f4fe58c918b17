// Settings checks and the settings of a KORLA check run.
#include "library/message_ids.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/machine.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/text_tests.h"
#include "library/pub_text.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"

std::wstring sGetViewerName(bool korla) { return korla ? L"KORLA Anzeige" : L"Veltrona\u00AE Leafscope"; }

void CPubSettings::CheckSettings(eCreation kind) {
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = mpRun;
  bool failed = false;
  auto error = [&](DWORD id, const std::wstring& p1) {
    failed = true;  // also when the hub ignores the id
    hub.Write(MSG_ERROR, MsgId{id}, p1);
  };

  if (kind == CREA_NONE) {
    hub.Write(MSG_CRITICAL, pressel_msg::kNoCreationTypeSelected);
  } else if (kind == CREA_DELETE) {
    if (!mTOC.oIsTocStructTOCCODE()) hub.Write(MSG_CRITICAL, pressel_msg::kDeletePublicationSetParameterTOCStructFlag);
    if (mTOC.rsGetTocCode().empty()) hub.Write(MSG_CRITICAL, pressel_msg::kDeletePublicationSetEitherParameter);
  } else if (kind == CREA_DELETEALL) {
  } else if (mTOC.oIsTocStructTOCCODE()) {
    if (kind == CREA_SUSPEND || kind == CREA_RESUME) {
      if (mTOC.rsGetTocCode().empty() || mTOC.rsGetTocLang().empty()) hub.Write(MSG_CRITICAL, pressel_msg::kNoPublicationCodeGivenIdentify);
    } else if (kind == CREA_SUPPL || kind == CREA_SUSPEND_Part || kind == CREA_RESUME_Part || kind == CREA_APPLIC) {
      if (mTOC.rsGetPubTocCode().empty() || mTOC.rsGetPubTocLang().empty()) hub.Write(MSG_CRITICAL, pressel_msg::kNoReferencePublicationSpecified);
    } else {
      hub.Write(MSG_CRITICAL, pressel_msg::kChosenCreationTypeNotImplemented);
    }
  } else {
    const std::wstring work = run != nullptr ? run->rsGetPathWork() : rsAddBasePath(L"__Work", ePubPathOut);
    const std::wstring temp = sNormalizeFilePath(pressel::sJoinPath(mPath.rsGetBaseOut(), L"__Tmp"));
    auto checkFolder = [&](const std::wstring& setting, const std::wstring& absolute, DWORD workId, DWORD tempId) {
      if (oCompEqualNoCase(absolute, work)) error(workId, setting);
      if (oCompEqualNoCase(absolute, temp)) error(tempId, L"__Tmp");
    };
    if (!mPath.rsGetInModul().empty())
      checkFolder(mPath.rsGetInModul(), rsAddBasePath(mPath.rsGetInModul(), ePubPathIn), 36265, 36269);
    else
      error(36528, L"");
    if (!mPath.rsGetInGraphic().empty())
      checkFolder(mPath.rsGetInGraphic(), rsAddBasePath(mPath.rsGetInGraphic(), ePubPathIn), 36266, 36270);
    if (!mTOC.rsGetTocPath().empty() && mTOC.oIsTocStructTOC())
      checkFolder(mTOC.rsGetTocPath(), rsAddBasePath(mTOC.rsGetTocPath(), ePubPathIn), 36267, 36271);
    if (mMain.rsGetCSSPath().empty() && mConfig.oIsCreatePDF()) error(36337, L"");
    if (kind != CREA_CHECK && kind != CREA_PrvwHTML) {
      const std::wstring& out = mOutput.rsGetOutPath();
      if (!out.empty() && (out[0] == L'.' || out[0] == L'\\' || out.rfind(L"//", 0) == 0)) error(36342, L"");
      if (out.empty() && mOutput.rsGetNetShare().empty()) error(36338, L"");
      if ((!mOutput.rsGetNetShare().empty() && kind != CREA_FM && kind != CREA_PrvwIETD) ||
          !mDatabase.rsGetMDBTmpl().empty()) {
        if (mOutput.rsGetWebServer().empty()) error(36339, L"");
        if (mOutput.rsGetWebPort().empty()) error(36340, L"");
      }
      if (run != nullptr && !run->oIsUTest() && run->oIsEnvironGUI() && !out.empty() &&
          !oEndsWith(out, L"PubBase", false))
        error(36336, L"");
    }
  }
  DWORD flags = run != nullptr ? run->uGetUnitTestFlags() : CPubMainBase::kAllUnitTestFlags;
  if ((flags & CPubMainBase::kUtRefPursuitCheck) != 0 && !mConfig.oIsRefPursuit() && kind != CREA_CHECK &&
      kind != CREA_PrvwHTML && kind != CREA_PrvwIETD && kind != CREA_DELETEALL)
    error(36489, sGetViewerName(run != nullptr && run->oIsEnvironKORLA()));
  mTOC.CheckTocMeta(run);
  if (failed) hub.Write(MSG_CRITICAL, pressel_msg::kInitialisationCriticalErrors);
}

void CPubSettings::InitCheck(const std::wstring& currentFolder, const std::wstring& jobFolder,
                             const std::wstring& tempFolder, const std::wstring& tocFile,
                             const std::wstring& usedCores, const std::wstring& featFlags,
                             const std::wstring& mandator) {
  Init();
  mPath.SetINIPath(currentFolder);
  mPath.SetBaseIn(jobFolder);
  mPath.SetBaseOut(tempFolder);
  mPath.SetInModul(L".");
  mPath.SetInGraphic(L".");
  std::wstring programFolder;
  SplitPath(sGetExeFilenameW(), &programFolder);
  const std::wstring first = sNormalizeFilePath(programFolder + L"/../DTDs");
  const std::wstring second = sNormalizeFilePath(currentFolder + L"/../DTDs");
  if (oDirExist(first))
    mMain.SetDTDCatalog(first);
  else if (oDirExist(second))
    mMain.SetDTDCatalog(second);
  else
    throw CVXExceptionW(fundel_msg::kFileNotFound, first + L"' / '" + second, eLogError);
  mConfig.SetDebug(false);
  mConfig.SetDelInput(false);
  mConfig.SetCreateElectric(true);
  if (!featFlags.empty()) mConfig.SetFeatFlags(uReadFeatFlags(featFlags));
  DWORD cores = usedCores.empty() ? 999 : pressel::uScanDecimal(usedCores);
  DWORD processors = uGetNumberOfProcessors() == 0 ? 1 : uGetNumberOfProcessors();
  mConfig.SetUsedCores(cores >= processors ? processors : cores);
  mTOC.AddToMandatorList(mandator);
  mTOC.SetMandator(mandator, 1);
  mTOC.SetTocPath(L"Input");
  if (!tocFile.empty()) {
    mTOC.SetTocStruct(TOCSTRUCT_TOC);
    mTOC.SetTocFile(rsAddBasePath(pressel::sJoinPath(jobFolder, tocFile), ePubPathIn));
  } else {
    mTOC.SetTocStruct(TOCSTRUCT_NONE);
  }
}
