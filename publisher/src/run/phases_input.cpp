// The input and collection phases: analysis, TOC reading, collection of
// business rules, supplements and modules, and parsing.
#include <set>

#include "brex/brex.h"
#include "dataset/data_set.h"
#include "dataset/pdf_edition.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "messages/helpers.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "pressel/toc_entry_toc.h"
#include "run/main_struct.h"
#include "run/run_context.h"
#include "run/named_steps.h"
#include "run/subsystem_steps.h"
#include "run/unreadable_inputs.h"
#include "toc/toc_file.h"

using pressel::sJoinPath;

namespace pressel::steps {
// Builds the run's file list, then has it analysed with the data set's input callback. A part run
// adds the files its settings name; other runs add folders: the modules, the work folder's XML,
// the business rules and, where a TOC file is read, the TOC's own folder. The list must be filled
// before Analyse, and the count is taken after it.
void DoAnalyse(const SRunContext& runContext, SMainStruct& context) {
  CMessage& hub = runContext.sink;
  CPubMain& run = runContext.main;
  const CPubSettings& settings = runContext.settings;
  hub.Write(MSG_SUBSTEP, pressel_msg::kAnalyseXMLFiles);
  context.sTempPath = sJoinPath(run.rsAddBasePath(settings.rCGetIniPath().rsGetBaseOut(), ePubPathOut), L"__Tmp");
  CreatePathLogged(context.sTempPath);
  const std::wstring module = run.rsGetPathInModule();
  const std::wstring workXml = sJoinPath(runContext.sPathWork, L"XML");
  const CIniTOC& toc = settings.rCGetIniTOC();
  CFileList& list = *run.pCGetFileList();
  if (run.oIsCrea_Part()) {
    // The module folder wins: a name that exists both there and in the work folder's XML is added
    // from the module folder alone. A name found in neither writes an error in place of an entry.
    for (const std::wstring& file : settings.rCGetIniPath().rvsGetInFiles()) {
      if (oFileExist(sJoinPath(module, file)))
        list.AddFileHead(sJoinPath(module, file));
      else if (oFileExist(sJoinPath(workXml, file)))
        list.AddFileHead(sJoinPath(workXml, file));
      else
        hub.Write(MSG_ERROR, fundel_msg::kFileNotFound, file);
    }
  } else {
    list.FillList(module, toc.oIsTocStructTOCLIST());
    list.FillList(workXml, false);
    list.FillList(sJoinPath(settings.rCGetIniMain().rsGetDTDCatalog(), L"BREX"), false);
    if (toc.oIsTocStructTOC()) {
      const std::wstring tocFolder = run.rsAddBasePath(toc.rsGetTocPath(), ePubPathIn);
      // The module folder is already filled in above, so a TOC that lies in it must not add the
      // same folder a second time. The comparison is of the path text.
      if (tocFolder != module) list.FillList(tocFolder, false);
    }
  }
  list.Analyse(runContext.dataSet.fnAddInputFile(), true, run.oIsDebug() && !run.oIsUTest());
  // The business rules' documents load on the idle cores while the TOC is
  // read and the database initialised.
  if (oRunCollects(runContext, context)) runContext.dataSet.LoadBrexesAhead();
  const DWORD analysed = static_cast<DWORD>(list.rvGetFiles().size());
  // An empty list is a warning at this point; whether the run has too little to go on is decided
  // in DoCollect, once rules, supplements and modules are counted.
  if (analysed == 0)
    hub.Write(MSG_WARN, pressel_msg::kPublicationContainsNoFilesAnalyse);
  else
    hub.Write(MSG_INFO, pressel_msg::kNumberAnalysedFiles, std::to_wstring(analysed));
  CheckPubDllStop();
}

void DoTOCRead(const SRunContext& runContext, SMainStruct& context) {
  CMessage& hub = runContext.sink;
  CPubMain& run = runContext.main;
  const CIniTOC& toc = runContext.settings.rCGetIniTOC();
  // NONE and TOCLIST share a reader that takes no file name. TOCCODE reads nothing in this phase
  // and goes straight to the stop check.
  switch (toc.eGetTocStruct()) {
    case TOCSTRUCT_NONE:
    case TOCSTRUCT_TOCLIST: TocReadFL(); break;
    case TOCSTRUCT_TOC:
      hub.Write(MSG_SUBSTEP, pressel_msg::kReadTOCFile);
      if (toc.rsGetTocFile().empty()) hub.Write(MSG_CRITICAL, pressel_msg::kNoTOCFileGiven);
      // The second argument is true for a run that is neither a full run nor an FM creation;
      // either of the two makes it false.
      TocRead(toc.rsGetTocFile(), !context.oFullRun && !run.oIsCreaFM());
      // The root's errors are looked at when the TOC settings ask for a break; without that
      // setting this phase writes nothing about them.
      if (toc.oIsBreak() && oTocRootHasErrors()) hub.Write(MSG_CRITICAL, pressel_msg::kTOCFileErrors);
      break;
    case TOCSTRUCT_TOCCODE: break;
  }
  CheckPubDllStop();
}

// Parses the supplements and records their numbers in the context. With no supplements it returns
// before touching the context, so the caller's values stay: DoCollect sets both counts to 0
// beforehand.
void DoCollectSuppl(const SRunContext& runContext, SMainStruct& context) {
  CMessage& hub = runContext.sink;
  hub.Write(MSG_SUBSTEP, pressel_msg::kReadSupplements);
  const DWORD suppls = uDataSetSupplCount(runContext.dataSet);
  if (suppls == 0) {
    hub.Write(MSG_INFO, pressel_msg::kPublicationContainsNoSupplements);
    return;
  }
  hub.Write(MSG_INFO, pressel_msg::kNumberSupplements, std::to_wstring(suppls));
  runContext.dataSet.ParseSuppls();
  context.uSuppls = suppls;
  // Attachments are counted after ParseSuppls, whereas the number of supplements is the one taken
  // before it.
  context.uAttachments = uDataSetAttachmentCount(runContext.dataSet);
}

namespace {
// The heads of the modules the table of contents cites, each once, as the
// collection finds them. What the walk of the TOC writes (the comparisons of
// its sub-TOCs) is the collection's own walk's to write: here it is held and
// forgotten, so that it comes once, where it did.
std::vector<const CFileHead*> vCitedModuleHeads(CMessage& hub, const CFileList& list) {
  // The order of these two matters: the hold refers to the held messages, so it is declared second
  // and ends first when the function returns.
  CMessage::CHeld forgotten(hub);
  const CMessage::CHold hold(forgotten);
  std::vector<const CFileHead*> heads;
  std::set<const CFileHead*> seen;
  // The same selection as in DoCollect, so both walks see the same kind of entries. A module cited
  // three times gives one head, at the place of its first citation; an entry without a file in the
  // list gives none.
  for (const CTocEntry* entry : vTocBuildVector(16))
    if (const auto* module = dynamic_cast<const CTocEntryDM*>(entry))
      if (const CFileHead* head = list.pCFindByTocEntry(module); head != nullptr && seen.insert(head).second)
        heads.push_back(head);
  return heads;
}
}  // namespace

void StartModuleLoadsAhead(const SRunContext& runContext, const SMainStruct& context) {
  CPubMain& run = runContext.main;
  if (oRunCollects(runContext, context) && run.uGetUsedCores() > 1)
    runContext.dataSet.LoadModulesAhead(vCitedModuleHeads(runContext.sink, *run.pCGetFileList()));
}

// State-only overrides everything else: a full run with oStateOnly set still does not collect.
// DoAnalyse already asks this, so oStateOnly and oFullRun must be settled before the analysis.
bool oRunCollects(const SRunContext& runContext, const SMainStruct& context) {
  const CPubMain& run = runContext.main;
  return !context.oStateOnly &&
         (context.oFullRun || run.oIsCreaPrvwHTML() || run.oIsCreaPrvwIETD() || run.oIsCreaFM());
}

bool oCollectsBesideInit(const SRunContext& runContext, const SMainStruct& context) {
  // Of what the check and the database's initialisation give, the collection
  // reads the database server's environment alone (which rules a missing
  // business-rules module breaks, whether business rules are checked), and
  // that only for the PLV profiles and in the KORLA environment; a profile
  // the modules name is set at the collection's end.
  const CPubMain& run = runContext.main;
  return oRunCollects(runContext, context) && !run.oIsMandantPLV() && !run.oIsEnvironKORLA();
}

// Collects in a fixed order: business rules and their links, supplements, then the modules the TOC
// cites. The check for an empty publication needs the counts of all three, so it follows them; the
// map of sub-TOCs is built last.
void DoCollect(const SRunContext& runContext, SMainStruct& context) {
  CMessage& hub = runContext.sink;
  CPubMain& run = runContext.main;
  hub.Write(MSG_STEP, pressel_msg::kCollectInputData);
  hub.Write(MSG_SUBSTEP, pressel_msg::kParseBREXModules);
  DWORD number = 0;
  runContext.dataSet.AddBrexes(run.pCGetFileList()->rvGetBREXFiles(), [&hub, &number](const CFileHead* brex) {
    ++number;
    hub.Write(MSG_POOL_PROGRESS, pressel_msg::kProgressText, std::to_wstring(number));
    if (brex->oIsSystemFile()) {
      hub.Write(MSG_FILE, pressel_msg::kParseBREXModuleSystem, brex->rsGetFile());
      hub.Write(MSG_CORRECTION, pressel_msg::kBREXAddedSystem, brex->rsGetFile());
    } else {
      hub.Write(MSG_FILE, pressel_msg::kParseBREXModule, brex->rsGetFile());
    }
  });
  if (uDataSetBrexCount(runContext.dataSet) > 0) {
    hub.Write(MSG_SUBSTEP, pressel_msg::kLinkBREXModules);
    hub.Write(MSG_INFO, pressel_msg::kNumberExistingBREXModulesPublication, std::to_wstring(uDataSetBrexCount(runContext.dataSet)));
    runContext.dataSet.LinkBrexes();
  } else {
    // How serious missing business rules are depends on the run. For PLV it is critical on a
    // production server outside ZERAN, and major otherwise, so ZERAN gives major whatever the
    // server. Any other mandator gets a warning if the TOC is a PM, else plain information.
    eMessageType type = MSG_INFO;
    if (run.oIsMandantPLV())
      type = run.oIsEnvironZERAN() || !run.oIsServerEnvProd() ? MSG_MAJOR : MSG_CRITICAL;
    else if (run.oIsTocPM())
      type = MSG_WARN;
    hub.Write(type, pressel_msg::kPublicationContainsNoBREXModules, run.rsGetMandator());
    WriteBrexNotCollectedNote(&run, *run.pCGetFileList(), sJoinPath(run.rsGetDTDCatalog(), L"BREX"));
  }
  // The context starts with 0xFFFFFFFF in both counts, and DoCollectSuppl leaves them alone when
  // there are no supplements; without these zeros that start value would remain.
  context.uSuppls = 0;
  context.uAttachments = 0;
  DoCollectSuppl(runContext, context);

  hub.Write(MSG_SUBSTEP, pressel_msg::kCollectDataModules);
  const std::vector<CTocEntry*> modules = vTocBuildVector(16);
  if (modules.empty())
    hub.Write(MSG_INFO, pressel_msg::kPublicationContainsNoDataModules);
  else
    hub.Write(MSG_INFO, pressel_msg::kNumberDataModulesReferencedTOC, std::to_wstring(modules.size()));
  context.uMissingModules = run.uBuildModules(modules);
  // Read after uBuildModules, which adds the modules to the data set; before that call the answer
  // would miss them.
  const bool noModule = uDataSetModuleCount(runContext.dataSet) == 0;
  // A preview goes on with any one kind of object: no rules, one supplement and no modules is
  // enough. Other runs need a TOC that has modules and, with reference pursuit, at least one
  // module in the data set as well.
  bool none = false;
  if (run.oIsCreaPrvwHTML() || run.oIsCreaPrvwIETD())
    none = uDataSetBrexCount(runContext.dataSet) == 0 && uDataSetSupplCount(runContext.dataSet) == 0 && noModule;
  else
    none = (run.oIsRefPursuit() && noModule) || run.pCGetToc() == nullptr || !run.pCGetToc()->oHasMods();
  if (none) hub.Write(MSG_CRITICAL, pressel_msg::kNoObjectsCouldCreatedData, std::to_wstring(modules.size()));

  context.tocMap.clear();
  // A later entry with the same code replaces an earlier one, and the main entry is stored last
  // under the TOC's own code, so it wins there. The count is thus of different codes: two flagged
  // entries sharing a code plus a main entry with another give 2. The cast is unchecked: the
  // selection and the flag must yield CTocEntryTOC objects. The map does not own them.
  for (CTocEntry* entry : vTocBuildVector(64 + 128 + 512))
    if (oTocEntryFlagBit0(entry)) context.tocMap[sTocEntryCode(entry)] = static_cast<CTocEntryTOC*>(entry);
  const CTOCFile* toc = run.pCGetToc();
  if (toc != nullptr && toc->pGetMainTocEntry() != nullptr)
    context.tocMap[toc->rsGetCode()] = run.pCGetTocNotConst()->pGetMainTocEntryNotConst();
  context.uTocs = static_cast<DWORD>(context.tocMap.size());
  CheckPubDllStop();
}

// Parses the modules first, then graphics and multimedia, and takes each count after the parsing
// it belongs to.
void DoParse(const SRunContext& runContext, SMainStruct& context) {
  CMessage& hub = runContext.sink;
  {
    // Created before the parse and asked for its warnings after it, so that they follow the
    // parse's own messages. The block ends its life before the graphics are parsed.
    CUnreadableUnusedAhead unused(*runContext.main.pCGetFileList());
    // The print edition's style sheet is compiled beside the parse and the
    // checks: its copies are ready when the modules are transformed.
    if (runContext.pPdfEdition != nullptr)
      pressel_dataset::StartPdfEditionAhead(*runContext.pPdfEdition, &runContext.main,
                                            runContext.dataSet.rvGetMods());
    runContext.dataSet.ParseModules();
    unused.Warn();
  }
  context.uModules = uDataSetModuleCount(runContext.dataSet);
  hub.Write(MSG_STEP, pressel_msg::kParseGraphicsMultimedia);
  runContext.dataSet.ParseGraphics();
  runContext.dataSet.ParseMultimedia();
  context.uGraphics = uDataSetGraphicsCount(runContext.dataSet);
  CheckPubDllStop();
}
}  // namespace pressel::steps

// Creates a module in the data set for each data module entry that has a file in the list, and
// returns how many failed; DoCollect keeps that number as the missing modules. For the AUTO
// mandator it also gathers the profiles the files name and sets the run's mandator from them.
DWORD CPubMainBase::uBuildModules(const std::vector<CTocEntry*>& entries) {
  CMessage& hub = rCGetMsgInst();
  DWORD failures = 0;
  std::set<DWORD> profiles;
  CFileList* list = pCGetFileList();
  for (CTocEntry* entry : entries) {
    auto* module = dynamic_cast<CTocEntryDM*>(entry);
    // Entries of other kinds are passed over and do not count as failures.
    if (module == nullptr) continue;
    // Without a file list every cited module is treated as missing.
    CFileHead* head = list != nullptr ? list->pCFindByTocEntryNotConst(module) : nullptr;
    if (head == nullptr) {
      ++failures;
      // A module the job lacks is taken as one that cannot be read: the
      // placeholder with its code and the title the publication gives it.
      if (list == nullptr || !pressel::steps::oReportBadCited(*list, module->rsGetDMC()))
        hub.Write(MSG_MAJOR, pressel_msg::kDataModuleCitedPublicationBut, module->rsGetDMC(), module->sGetCitedTitle());
      module->SetUnreadable();
      if (mpDataSet != nullptr)
        mpDataSet->AddUnreadableCited(module->rsGetDMC(), module->rsGetTechname(), module->rsGetInfoname());
      continue;
    }
    // Set as soon as the file is found, even if no module is created from it below; the head is
    // marked used only when one is.
    module->SetFlagExist();
    // Indexes 0 and 1 never count as a profile.
    if (oIsMandantAUTO() && head->uGetIdxMandator() > 1) profiles.insert(head->uGetIdxMandator());
    // Without a data set nothing is created, and each entry counts as a failure unless its file is
    // of type FT_IO.
    if (CMod* created = mpDataSet != nullptr ? mpDataSet->pCAddModule(head, module) : nullptr) {
      module->SetMod(created);
      head->SetUsed(true);
    } else if (head->eGetType() != CFileHead::FT_IO &&
               !(mpDataSet != nullptr && mpDataSet->oFindNotPrinted(head->rsGetDMC()))) {
      ++failures;  // a module of a type not printed has its placeholder instead
    }
  }
  // FT_IO files add their profiles whether or not the TOC cites them, since this goes through the
  // whole file list and not the entries.
  if (oIsMandantAUTO() && list != nullptr)
    for (const CFileHead* head : list->rvGetFiles())
      if (head->eGetType() == CFileHead::FT_IO && head->uGetIdxMandator() > 1) profiles.insert(head->uGetIdxMandator());
  // One summary for all failures; it is critical for the HTML preview and an error for other runs,
  // the IETD preview included.
  if (failures > 0) hub.Write(oIsCreaPrvwHTML() ? MSG_CRITICAL : MSG_ERROR, pressel_msg::kDataModulesMissingFromInput, std::to_wstring(failures));
  if (oIsMandantAUTO()) {
    CPubSettings* settings = pCGetPubSetsNotConst();
    // Exactly one profile decides the mandator: indexes 3, 3 and 1 leave the set {3}, and the name
    // for 3 is used. Indexes 3 and 4 give NONE with the warning about different mandators; 0 and 1
    // alone leave the set empty and give NONE with the warning that none was detected.
    if (profiles.size() == 1 && settings != nullptr) {
      const std::wstring name = settings->rCGetIniTOC().rsGetMandator(*profiles.begin());
      settings->SetMandator(name);
      hub.Write(MSG_INFO, pressel_msg::kFollowingMandatorDetected, name);
    } else {
      if (settings != nullptr) settings->SetMandator(L"NONE");
      hub.Write(MSG_WARN, profiles.empty() ? pressel_msg::kMandatorCouldNotDetected : pressel_msg::kDifferentMandatorsDetectedNoMandator);
    }
  }
  CheckPubDllStop();
  return failures;
}
