// The input and collection phases: analysis, TOC reading, collection of
// business rules, supplements and modules, and parsing.
#include <set>

#include "brex/brex.h"
#include "dataset/data_set.h"
#include "fundel/files.h"
#include "input/file_list.h"
#include "library/pub_text.h"
#include "messages/helpers.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "pressel/toc_entry_toc.h"
#include "run/main_struct.h"
#include "run/named_steps.h"
#include "run/subsystem_steps.h"
#include "run/unreadable_inputs.h"
#include "toc/toc_file.h"

using pressel::sJoinPath;

namespace {
CPubMain& rInputRun() { return static_cast<CPubMain&>(*gpCPubMain); }
}  // namespace

namespace pressel_run_input {
// The module of an entry's input file, made and registered by the run's data set.
CMod* pCAddModule(CFileHead& head, CTocEntryDM& entry) {
  CPubDataSet* dataSet = gpCPubMain->pCGetDataSet();
  return dataSet != nullptr ? dataSet->pCAddModule(&head, &entry) : nullptr;
}
}  // namespace pressel_run_input

namespace pressel::steps {
void DoAnalyse(SMainStruct& context) {
  CMessage& hub = rCGetMsgInst();
  CPubMain& run = rInputRun();
  CPubSettings& settings = *run.pCGetPubSetsNotConst();
  hub.Write(MSG_SUBSTEP, 36020);
  context.sTempPath = sJoinPath(run.rsAddBasePath(settings.rCGetIniPath().rsGetBaseOut(), ePubPathOut), L"__Tmp");
  CreatePathLogged(context.sTempPath);
  const std::wstring module = run.rsGetPathInModule();
  const std::wstring workXml = sJoinPath(run.rsGetPathWork(), L"XML");
  const CIniTOC& toc = settings.rCGetIniTOC();
  CFileList& list = *run.pCGetFileList();
  if (run.oIsCrea_Part()) {
    for (const std::wstring& file : settings.rCGetIniPath().rvsGetInFiles()) {
      if (oFileExist(sJoinPath(module, file)))
        list.AddFileHead(sJoinPath(module, file));
      else if (oFileExist(sJoinPath(workXml, file)))
        list.AddFileHead(sJoinPath(workXml, file));
      else
        hub.Write(MSG_ERROR, 39014, file);
    }
  } else {
    list.FillList(module, toc.oIsTocStructTOCLIST());
    list.FillList(workXml, false);
    list.FillList(sJoinPath(settings.rCGetIniMain().rsGetDTDCatalog(), L"BREX"), false);
    if (toc.oIsTocStructTOC()) {
      const std::wstring tocFolder = run.rsAddBasePath(toc.rsGetTocPath(), ePubPathIn);
      if (tocFolder != module) list.FillList(tocFolder, false);
    }
  }
  list.Analyse(run.pCGetDataSet(), true);
  const DWORD analysed = static_cast<DWORD>(list.rvGetFiles().size());
  if (analysed == 0)
    hub.Write(MSG_WARN, 36366);
  else
    hub.Write(MSG_INFO, 36046, std::to_wstring(analysed));
  CheckPubDllStop();
}

void DoTOCRead(SMainStruct& context) {
  CMessage& hub = rCGetMsgInst();
  CPubMain& run = rInputRun();
  const CIniTOC& toc = run.pCGetPubSets()->rCGetIniTOC();
  switch (toc.eGetTocStruct()) {
    case TOCSTRUCT_NONE:
    case TOCSTRUCT_TOCLIST: TocReadFL(); break;
    case TOCSTRUCT_TOC:
      hub.Write(MSG_SUBSTEP, 36080);
      if (toc.rsGetTocFile().empty()) hub.Write(MSG_CRITICAL, 36238);
      TocRead(toc.rsGetTocFile(), !context.oFullRun && !run.oIsCreaFM());
      if (toc.oIsBreak() && oTocRootHasErrors()) hub.Write(MSG_CRITICAL, 36242);
      break;
    case TOCSTRUCT_TOCCODE: break;
  }
  CheckPubDllStop();
}

void DoCollectSuppl(SMainStruct& context) {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_SUBSTEP, 36077);
  const DWORD suppls = uDataSetSupplCount();
  if (suppls == 0) {
    hub.Write(MSG_INFO, 36365);
    return;
  }
  hub.Write(MSG_INFO, 36047, std::to_wstring(suppls));
  DataSetParseSuppls();
  context.uSuppls = suppls;
  context.uAttachments = uDataSetAttachmentCount();
}

void DoCollect(SMainStruct& context) {
  CMessage& hub = rCGetMsgInst();
  CPubMain& run = rInputRun();
  hub.Write(MSG_STEP, 36642);
  hub.Write(MSG_SUBSTEP, 36433);
  DWORD number = 0;
  for (const CFileHead* brex : run.pCGetFileList()->rvGetBREXFiles()) {
    ++number;
    hub.Write(MSG_POOL_PROGRESS, 39035, std::to_wstring(number));
    if (brex->oIsSystemFile()) {
      hub.Write(MSG_FILE, 36449, brex->rsGetFile());
      hub.Write(MSG_CORRECTION, 36847, brex->rsGetFile());
    } else {
      hub.Write(MSG_FILE, 36434, brex->rsGetFile());
    }
    DataSetAddBrex(*brex);
  }
  if (uDataSetBrexCount() > 0) {
    hub.Write(MSG_SUBSTEP, 36435);
    hub.Write(MSG_INFO, 36436, std::to_wstring(uDataSetBrexCount()));
    DataSetLinkBrexes();
  } else {
    eMessageType type = MSG_INFO;
    if (run.oIsMandantPLV())
      type = run.oIsEnvironZERAN() || !run.oIsServerEnvProd() ? MSG_MAJOR : MSG_CRITICAL;
    else if (run.oIsTocPM())
      type = MSG_WARN;
    hub.Write(type, 36437, run.rsGetMandator());
    WriteBrexNotCollectedNote(*run.pCGetFileList(), sJoinPath(run.rsGetDTDCatalog(), L"BREX"));
  }
  context.uSuppls = 0;
  context.uAttachments = 0;
  DoCollectSuppl(context);

  hub.Write(MSG_SUBSTEP, 36005);
  const std::vector<CTocEntry*> modules = vTocBuildVector(16);
  if (modules.empty())
    hub.Write(MSG_INFO, 36367);
  else
    hub.Write(MSG_INFO, 36052, std::to_wstring(modules.size()));
  context.uMissingModules = run.uBuildModules(modules);
  const bool noModule = uDataSetModuleCount() == 0;
  bool none = false;
  if (run.oIsCreaPrvwHTML() || run.oIsCreaPrvwIETD())
    none = uDataSetBrexCount() == 0 && uDataSetSupplCount() == 0 && noModule;
  else
    none = (run.oIsRefPursuit() && noModule) || run.pCGetToc() == nullptr || !run.pCGetToc()->oHasMods();
  if (none) hub.Write(MSG_CRITICAL, 36177, std::to_wstring(modules.size()));

  context.tocMap.clear();
  for (CTocEntry* entry : vTocBuildVector(64 + 128 + 512))
    if (oTocEntryFlagBit0(entry)) context.tocMap[sTocEntryCode(entry)] = static_cast<CTocEntryTOC*>(entry);
  const CTOCFile* toc = run.pCGetToc();
  if (toc != nullptr && toc->pGetMainTocEntry() != nullptr)
    context.tocMap[toc->rsGetCode()] = run.pCGetTocNotConst()->pGetMainTocEntryNotConst();
  context.uTocs = static_cast<DWORD>(context.tocMap.size());
  CheckPubDllStop();
}

void DoParse(SMainStruct& context) {
  CMessage& hub = rCGetMsgInst();
  {
    CUnreadableUnusedAhead unused(*rInputRun().pCGetFileList());
    DataSetParseModules();
    unused.Warn();
  }
  context.uModules = uDataSetModuleCount();
  hub.Write(MSG_STEP, 36073);
  DataSetParseGraphics();
  DataSetParseMultimedia();
  context.uGraphics = uDataSetGraphicsCount();
  CheckPubDllStop();
}
}  // namespace pressel::steps

DWORD CPubMainBase::uBuildModules(const std::vector<CTocEntry*>& entries) {
  CMessage& hub = rCGetMsgInst();
  DWORD failures = 0;
  std::set<DWORD> profiles;
  CFileList* list = pCGetFileList();
  for (CTocEntry* entry : entries) {
    auto* module = dynamic_cast<CTocEntryDM*>(entry);
    if (module == nullptr) continue;
    CFileHead* head = list != nullptr ? list->pCFindByTocEntryNotConst(module) : nullptr;
    if (head == nullptr) {
      ++failures;
      // A module the job lacks is taken as one that cannot be read: the
      // placeholder with its code and the title the publication gives it.
      if (list == nullptr || !pressel::steps::oReportBadCited(*list, module->rsGetDMC()))
        hub.Write(MSG_MAJOR, 36567, module->rsGetDMC(), module->sGetCitedTitle());
      module->SetUnreadable();
      if (mpDataSet != nullptr)
        mpDataSet->AddUnreadableCited(module->rsGetDMC(), module->rsGetTechname(), module->rsGetInfoname());
      continue;
    }
    module->SetFlagExist();
    if (oIsMandantAUTO() && head->uGetIdxMandator() > 1) profiles.insert(head->uGetIdxMandator());
    if (CMod* created = pressel_run_input::pCAddModule(*head, *module)) {
      module->SetMod(created);
      head->SetUsed(true);
    } else if (head->eGetType() != CFileHead::FT_IO &&
               !(mpDataSet != nullptr && mpDataSet->oFindNotPrinted(head->rsGetDMC()))) {
      ++failures;  // a module of a type not printed has its placeholder instead
    }
  }
  if (oIsMandantAUTO() && list != nullptr)
    for (const CFileHead* head : list->rvGetFiles())
      if (head->eGetType() == CFileHead::FT_IO && head->uGetIdxMandator() > 1) profiles.insert(head->uGetIdxMandator());
  if (failures > 0) hub.Write(oIsCreaPrvwHTML() ? MSG_CRITICAL : MSG_ERROR, 36217, std::to_wstring(failures));
  if (oIsMandantAUTO()) {
    CPubSettings* settings = pCGetPubSetsNotConst();
    if (profiles.size() == 1 && settings != nullptr) {
      const std::wstring name = settings->rCGetIniTOC().rsGetMandator(*profiles.begin());
      settings->SetMandator(name);
      hub.Write(MSG_INFO, 36740, name);
    } else {
      if (settings != nullptr) settings->SetMandator(L"NONE");
      hub.Write(MSG_WARN, profiles.empty() ? 36741 : 36742);
    }
  }
  CheckPubDllStop();
  return failures;
}
