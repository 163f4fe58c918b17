// The phase runners: one per-item operation over a vector of the data set on
// a worker pool, with the runner's messages and the run's stop check.
#include <algorithm>
#include <set>

#include "dataset/data_set.h"
#include "dataset/data_set_steps.h"
#include "library/message_ids.h"
#include "dataset/phase_pool.h"
#include "fundel/files.h"
#include "fundel/thread_pool.h"
#include "input/file_head.h"
#include "library/pub_text.h"
#include "messages/helpers.h"
#include "module/mod.h"
#include "module/mod_cross_ref_tables.h"
#include "module/mod_documents_ahead.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/toc_entry.h"

namespace pressel_dataset {
namespace {
// A size that is not positive becomes cost 0 before the cast to unsigned. The -1 of an empty path
// would otherwise turn into the largest possible cost and send an item without a file to the front
// of the queue.
std::uint64_t uFileCost(const std::wstring& path) {
  const std::int64_t size = path.empty() ? -1 : iGetFileSize(path);
  return size > 0 ? static_cast<std::uint64_t>(size) : 0;
}
}  // namespace

// The module itself must not be null; RunPhasePool gives null items the cost 0 before it would
// call this. A module without a file head also costs 0, so it is handed out after the modules
// whose file has a size.
std::uint64_t uModuleCost(const CMod* module) {
  const CFileHead* head = module->pGetFileHead();
  return head != nullptr ? uFileCost(head->rsGetFileComplete()) : 0;
}

std::uint64_t uGraphicCost(const CGraph* graphic) { return uFileCost(graphic->rsGetFileComplete()); }

// The module operations as per-item operations: each tests the stop request
// first, then runs with a message block of its own.
bool oCheckModIntern(CMod* module) { return CMod::oCheckIntern(module); }
bool oCheckModExtern(CMod* module) { return CMod::oCheckExtern(module); }
bool oWriteMod(CMod* module) {
  CheckPubDllStop();
  CMessage::CBlock block;
  return module->oWrite(block);
}

// The pointers are borrowed: the data set's unique_ptrs keep the ownership, so the result may be
// used only while the source vector keeps its elements. RunPhasePool needs this copy because it
// takes a vector of plain pointers.
std::vector<CSuppl*> vSupplPointers(const std::vector<std::unique_ptr<CSuppl>>& suppls) {
  std::vector<CSuppl*> items;
  items.reserve(suppls.size());
  for (const std::unique_ptr<CSuppl>& suppl : suppls) items.push_back(suppl.get());
  return items;
}

// The graphics that must be converted to the kind (0 SVG, 1 PNG), in order.
std::vector<CGraph*> vGraphsToConvert(const std::vector<CGraph*>& graphs, int kind) {
  std::vector<CGraph*> items;
  for (CGraph* graphic : graphs)
    if (graphic != nullptr && oMustBeConverted(*graphic, kind)) items.push_back(graphic);
  return items;
}

// The conversion of the graphics that need the kind; the Info when there are
// none. The stop request is tested in both cases.
void ConvertGraphs(const CPubMainBase* run, const std::vector<CGraph*>& graphs, int kind, DWORD noneId, const std::wstring& folder,
                   void (*setFolder)(const std::wstring&, const std::vector<CGraph*>&), bool (*operation)(CGraph*)) {
  std::vector<CGraph*> items = vGraphsToConvert(graphs, kind);
  if (items.empty()) {
    rCGetMsgInst().Write(MSG_INFO, MsgId{noneId});
    CheckPubDllStop();
    return;
  }
  // The setter gets the whole list, not just the graphics to convert, and it runs before the pool,
  // so every worker starts after the folder was set. When nothing needs the kind, the early return
  // above skips it.
  setFolder(folder, graphs);
  RunPhasePool<CGraph>(run, items, operation, nullptr, true, &uGraphicCost);
}
}  // namespace pressel_dataset

using pressel_dataset::RunPhasePool;

namespace pressel_dataset {
// The window of the modules' documents loaded ahead: per loading thread 16
// documents, of together at most 16 MB of files.
pressel_mod::CModuleDocumentsAhead::SWindow ModulesAheadWindow(std::size_t threads) {
  // The document count grows with the threads, the byte limit does not: 3 threads give 48
  // documents, but still 16 << 20 = 16777216 bytes for all of them together.
  return {16 * threads, std::uint64_t{16} << 20};
}
}  // namespace pressel_dataset

// Prepares the loader that ParseModules later takes out of mpModuleDocumentsAhead, so it has to be
// called before that. With fewer than two cores, without a run or without heads the member stays
// as it was, and ParseModules copes with an empty one. The heads must not be null, since each is
// dereferenced for its file path.
void CPubDataSet::LoadModulesAhead(const std::vector<const CFileHead*>& heads) {
  const DWORD cores = mpRun != nullptr ? mpRun->uGetUsedCores() : 1;
  if (cores < 2 || heads.empty()) return;
  // In the order the parse hands the modules out.
  std::vector<std::uint64_t> costs;
  costs.reserve(heads.size());
  for (const CFileHead* head : heads) costs.push_back(pressel_dataset::uFileCost(head->rsGetFileComplete()));
  std::vector<pressel_mod::CModuleDocumentsAhead::SModule> modules;
  modules.reserve(heads.size());
  // vLargestFirst returns indexes into the costs, which are also indexes into heads because both
  // were filled in the same order. RunPhasePool orders the modules with the same function and the
  // same file sizes, so the documents loaded first are those asked for first.
  for (const DWORD index : vLargestFirst(costs)) modules.push_back({heads[index], costs[index]});
  // The cores but the run's own and those loading the business rules ahead.
  const std::size_t brexThreads = pressel_brex_data_set::uDocumentsAheadWindow(mpRun);
  // The comparison comes before the subtraction because the values are unsigned and would wrap.
  // With 8 cores and 2 threads for the business rules, 7 > 2 leaves 5 threads; with 2 cores and 1
  // such thread, 1 > 1 fails and the minimum of 1 is used.
  const std::size_t threads = cores - 1 > brexThreads ? cores - 1 - brexThreads : 1;
  mpModuleDocumentsAhead = std::make_shared<pressel_mod::CModuleDocumentsAhead>(
      std::move(modules), threads, pressel_dataset::ModulesAheadWindow(threads));
}

void CPubDataSet::ParseModules() {
  rCGetMsgInst().Write(MSG_STEP, pressel_msg::kParseDataModules);
  {
    // Moving the pointer out empties the member, so the loader serves one parse only, and this
    // reference to it ends with the block, before the unreadable modules are dropped.
    const std::shared_ptr<pressel_mod::CModuleDocumentsAhead> ahead = std::move(mpModuleDocumentsAhead);
    if (ahead) {
      // Loading is stopped before the schema messages are written, and both happen before the pool
      // starts, so these messages come ahead of those the parse workers write.
      ahead->StopLoading();
      ahead->WriteSchemaMessages();
    }
    const pressel_mod::CModuleDocumentsAhead::CPublished published(ahead.get());
    // The cross-reference tables every products table's parse reads, read once.
    pressel_mod_products::CCrossRefTablesOnce crossRefTables(mpRun);
    // Declared after the tables, this guard is destroyed before them, so the published pointer
    // never outlives the object it points to. The pool runs inside the lifetime of both.
    const pressel_mod_products::CPublishedCrossRefTables::CGuard tablesPublished(&crossRefTables);
    RunPhasePool<CMod>(mpRun, mvMods, &CMod::oParse, &CMod::gmpCPool, true, &pressel_dataset::uModuleCost);
  }
  DropUnreadableModules();
}

// Takes the modules that could not be read out of the set once the parse pool has ended. They
// leave the two lookup registries first, then their table of contents entries are marked, and last
// they leave mvMods. The objects are not deleted: mvUnreadableMods keeps the pointers.
void CPubDataSet::DropUnreadableModules() {
  const auto unreadable = [](const CMod* module) { return module->oIsUnreadable(); };
  if (std::none_of(mvMods.begin(), mvMods.end(), unreadable)) return;
  {
    // The exclusive lock covers the two registries only and is released before the entries are
    // changed. mvMods is changed without it, which relies on no worker running over the vector at
    // this point.
    std::unique_lock lock(mModsByKeyLock);
    for (auto* registry : {&mwModsByKey, &mwModsByFile})
      std::erase_if(*registry, [&](const auto& entry) { return unreadable(entry.second); });
  }
  for (CMod* module : mvMods) {
    if (!unreadable(module)) continue;
    for (const CTocEntryFile* entry : module->rsGetTocEntries()) {
      // The entries are the run's table of contents, which the set only points to.
      auto* file = const_cast<CTocEntryFile*>(entry);
      // Only entries for a data module lose their module pointer and are noted as cited but
      // unreadable; entries of another type just get the defect flag set below.
      if (auto* dm = dynamic_cast<CTocEntryDM*>(file)) {
        dm->SetMod(nullptr);
        dm->SetUnreadable();
        AddUnreadableCited(dm->rsGetDMC(), dm->rsGetTechname(), dm->rsGetInfoname());
      }
      file->SetFlagDefect();
    }
    mvUnreadableMods.push_back(module);
  }
  // The erase has to come after the loop, which still needs the unreadable modules in mvMods to
  // mark their entries and to move them to mvUnreadableMods.
  std::erase_if(mvMods, unreadable);
}

void CPubDataSet::ParseGraphics() {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_SUBSTEP, pressel_msg::kParseGraphics);
  if (mvGraphs.empty()) {
    hub.Write(MSG_INFO, pressel_msg::kPublicationContainsNoGraphics);
    return;
  }
  hub.Write(MSG_INFO, pressel_msg::kNumberReferencedGraphics, std::to_wstring(mvGraphs.size()));
  RunPhasePool<CGraph>(mpRun, mvGraphs, &pressel_dataset::oParseGraphic, nullptr, true,
                       &pressel_dataset::uGraphicCost);
}

void CPubDataSet::ParseMultimedia() {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_SUBSTEP, pressel_msg::kParseMultimedia);
  if (mvMedias.empty()) {
    hub.Write(MSG_INFO, pressel_msg::kPublicationContainsNoMultimediaFiles);
    return;
  }
  // No pool runs here: the phase reports the count and tests the stop request. The per-item work
  // on the media is started in ConvertMultimedia.
  hub.Write(MSG_INFO, pressel_msg::kNumberReferencedMultimediaFiles, std::to_wstring(mvMedias.size()));
  CheckPubDllStop();
}

void CPubDataSet::ParseSuppls() {
  std::vector<CSuppl*> items = pressel_dataset::vSupplPointers(mvSuppls);
  if (items.empty()) return;
  // The stop check is switched off for this pool, so unlike the other phases this one returns
  // without testing the stop request at its end.
  RunPhasePool<CSuppl>(mpRun, items, &pressel_dataset::oParseSuppl, pressel_dataset::ppSupplPool(), false);
}

void CPubDataSet::CheckModulesIntern() {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_STEP, pressel_msg::kCheckDataModulesInternalErrors);
  if (!moApplClassic) hub.Write(MSG_INFO, pressel_msg::kApplicFilterSubjectReferenceLevel);
  if (oHasApplModelAll1Both()) hub.Write(MSG_WARN, pressel_msg::kReferenceLevelModelValuesDue);
  // No cost is passed, so the modules are handed out in the order of mvMods; the same holds for
  // the external check.
  RunPhasePool<CMod>(mpRun, mvMods, &pressel_dataset::oCheckModIntern, &CMod::gmpCPool, true);
}

void CPubDataSet::CheckModulesExtern() {
  rCGetMsgInst().Write(MSG_STEP, pressel_msg::kCheckDataModulesAgainstEach);
  RunPhasePool<CMod>(mpRun, mvMods, &pressel_dataset::oCheckModExtern, &CMod::gmpCPool, true);
}

void CPubDataSet::CheckSuppls() {
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_SUBSTEP, pressel_msg::kCheckSupplements);
  std::set<std::wstring> keys;
  for (const std::unique_ptr<CSuppl>& suppl : mvSuppls) {
    std::wstring code, issNo;
    pressel_dataset::GetSupplKey(*suppl, code, issNo);
    // The first supplement with a key is silent and each further one warns: three supplements with
    // the same code and issue number give two warnings. The check runs here, before the pool, so
    // the set needs no lock.
    if (!keys.insert(code + L"_" + issNo).second) hub.Write(MSG_WARN, pressel_msg::kSupplementIssNoUsedMultipleTimes, code, issNo);
  }
  std::vector<CSuppl*> items = pressel_dataset::vSupplPointers(mvSuppls);
  if (items.empty()) {
    CheckPubDllStop();
    return;
  }
  RunPhasePool<CSuppl>(mpRun, items, &pressel_dataset::oCheckSuppl, pressel_dataset::ppSupplPool(), true);
}

void CPubDataSet::ConvertGraphics() {
  if (mvGraphs.empty()) return;
  rCGetMsgInst().Write(MSG_SUBSTEP, pressel_msg::kAnalyseGraphics);
  RunPhasePool<CGraph>(mpRun, mvGraphs, &pressel_dataset::oAnalyseGraphic, nullptr, true);
}

void CPubDataSet::ConvertMultimedia() {
  if (mvMedias.empty()) return;
  rCGetMsgInst().Write(MSG_SUBSTEP, pressel_msg::kAnalyseMultimedia);
  RunPhasePool<CMedia>(mpRun, mvMedias, &pressel_dataset::oAnalyseMedia, nullptr, true);
}

void CPubDataSet::ConvertToPNG(const std::wstring& folder) {
  pressel_dataset::ConvertGraphs(mpRun, mvGraphs, 1, 36543, folder, &pressel_dataset::SetDstPathPNG,
                                 &pressel_dataset::oGraphicToPNG);
}

void CPubDataSet::ConvertToSVG(const std::wstring& folder) {
  pressel_dataset::ConvertGraphs(mpRun, mvGraphs, 0, 36542, folder, &pressel_dataset::SetDstPathSVG,
                                 &pressel_dataset::oGraphicToSVG);
}

void CPubDataSet::WriteModules() {
  rCGetMsgInst().Write(MSG_SUBSTEP, pressel_msg::kWriteDataModules);
  RunPhasePool<CMod>(mpRun, mvMods, &pressel_dataset::oWriteMod, &CMod::gmpCPool, true,
                     &pressel_dataset::uModuleCost);
}

void CPubDataSet::WriteSuppls() {
  rCGetMsgInst().Write(MSG_SUBSTEP, pressel_msg::kWriteSupplements);
  // The folder is requested before the test for an empty list, so this also happens for a
  // publication without supplements. Without a run there is no work path, and the step is left
  // out.
  if (mpRun != nullptr) CreatePathLogged(pressel::sJoinPath(mpRun->rsGetPathWork(), L"Suppl"));
  std::vector<CSuppl*> items = pressel_dataset::vSupplPointers(mvSuppls);
  if (items.empty()) {
    CheckPubDllStop();
    return;
  }
  RunPhasePool<CSuppl>(mpRun, items, &pressel_dataset::oWriteSuppl, pressel_dataset::ppSupplPool(), true);
}
