// The data set's items, identifier registries, finds and life cycle.
#include "dataset/data_set.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

#include "brex/brex.h"
#include "dataset/data_set_steps.h"
#include "library/message_ids.h"
#include "fundel/locks.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "fundel/thread_pool.h"
#include "helpers/dm_key.h"
#include "messages/helpers.h"
#include "module/mod_internal.h"
#include "module/mod_types.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "pressel/tag.h"
#include "pressel/toc_entry.h"

// Collects what a publication run consists of and answers lookups on it by key, file name or
// identifier. The adders find an item or create it while holding the lock of the published module
// pool, so concurrent workers end up with one object per key. Vectors and model maps own the
// items, and the other registries hold plain pointers to them, so both have to be emptied
// together, as CleanUpAll does. Modules by key, files by name, ICN files and ICN sequence numbers
// have locks of their own; where one is needed together with the pool lock, the pool lock is taken
// first. Some adders call other members that take the pool lock again, so it has to be re-entrant.
CThreadPoolBase* CPubDataSet::gmpCPool = nullptr;

namespace pressel_dataset {
// The lock of the published module pool; null when none runs.
CCritSectObj* pModPoolLock() { return CMod::gmpCPool != nullptr ? &CMod::gmpCPool->rGetLock() : nullptr; }

// Dereferences without a test, so the module and its head must both exist. It is handed to
// InsertByDMKey and pFindByDMKey as the way from a registered module to its head.
const CFileHead& rCHeadOfMod(const CMod* module) { return *module->pGetFileHead(); }

// Folds only a to z, whatever the locale, so a code and a file name compare equal despite dashes
// and case: "dmc-a1-00" becomes "DMCA100".
std::wstring sUpperNoDash(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text)
    if (c != L'-') out.push_back(c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c);
  return out;
}

// Base name and extension of a file name (the extension without its dot).
void SplitExt(const std::wstring& file, std::wstring& base, std::wstring& ext) {
  // The last dot decides: "fig.1.cgm" gives "fig.1" and "cgm". Without a dot the whole name is the
  // base and the extension is empty.
  const size_t dot = file.rfind(L'.');
  base = dot == std::wstring::npos ? file : file.substr(0, dot);
  ext = dot == std::wstring::npos ? std::wstring() : file.substr(dot + 1);
}

// Gives messages a visible word, in the message language, where an identifier is empty.
std::wstring sEmptyText(const std::wstring& text) {
  return text.empty() ? pressel_mod::sEmpty(rCGetMsgInst().eGetMsgLang()) : text;
}

// An empty isn counts as "00A", so both spellings reach the same entry. The tabs keep neighbouring
// parts apart: "A1" with "2" and "A" with "12" make different keys. AddCSNCSNRef and
// pCFindCSNCSNRefTagISN must both build their keys here.
std::wstring sCSNRefKey(const std::wstring& isn, const std::wstring& csn, const std::wstring& ipp) {
  return (isn.empty() ? std::wstring(L"00A") : isn) + L'\t' + csn + L'\t' + ipp;
}

// A new graphic or medium whose file exists is kept and registered under
// its file name (the registry written under its own lock too); else it is
// deleted after the message.
template <class T, class TMap>
T* pKeepIfExists(T* created, const std::wstring& file, std::vector<T*>& items, TMap& byFile,
                 std::shared_mutex& byFileLock) {
  // Holds the new object until it is registered, so the early return below deletes it.
  std::unique_ptr<T> item(created);
  if (!item || !item->oExists()) return nullptr;
  items.push_back(item.get());
  {
    // Lookups by file name take only this lock, not the pool lock, so the map may change only
    // while it is held exclusively.
    std::unique_lock lock(byFileLock);
    byFile.emplace(file, item.get());
  }
  // From here the vector's plain pointer is the owning one; DeleteItems frees the object through
  // it.
  return item.release();
}

// Takes no lock itself: the caller holds the one that guards the registry. The key must match
// exactly, case included.
template <class T>
T* pFindExact(const std::map<std::wstring, T*>& registry, const std::wstring& key) {
  auto it = registry.find(key);
  return it == registry.end() ? nullptr : it->second;
}
}  // namespace pressel_dataset

using pressel_dataset::pModPoolLock;

namespace {
// The items a data set owns, deleted in this order with the holder.
struct SOwnedItems {
  // These plain pointers are owned here, unlike those in the registries, and are freed only by the
  // destructor.
  std::vector<CMod*> vMods, vUnreadableMods;
  std::vector<CGraph*> vGraphs;
  std::vector<CMedia*> vMedias;
  std::map<std::wstring, CTagModel*> wApplModels, wInlineApplModels;
  std::vector<std::unique_ptr<CSuppl>> vSuppls;
  std::vector<std::unique_ptr<CBrex>> vBrexes;
  ~SOwnedItems() {
    for (CMod* module : vMods) delete module;
    for (CMod* module : vUnreadableMods) delete module;
    for (CGraph* graphic : vGraphs) delete graphic;
    for (CMedia* medium : vMedias) delete medium;
    for (auto& [key, model] : wApplModels) pressel_dataset::DeleteModel(model);
    for (auto& [key, model] : wInlineApplModels) pressel_dataset::DeleteModel(model);
    // Cleared by hand because members are destroyed in reverse order of declaration, which would
    // free the business rules before the supplements.
    vSuppls.clear();
    vBrexes.clear();
  }
};

// The items of a data set cleaned up whole take milliseconds to free (the
// modules' trees): a thread of their own frees them, one set at a time.
struct SLaterDeletion {
  std::mutex mutex;
  std::thread thread;
  // Destroying a std::thread that is still joinable ends the program, so the last deletion is
  // joined first.
  ~SLaterDeletion() { Wait(); }
  void Wait() {
    std::lock_guard lock(mutex);
    // Joined with the mutex held, so a second caller waits as well and cannot join the same thread
    // twice.
    if (thread.joinable()) thread.join();
  }
  void Start(std::unique_ptr<SOwnedItems> items) {
    std::lock_guard lock(mutex);
    // Assigning to a joinable std::thread would end the program; this join also limits the
    // deletions to one at a time.
    if (thread.joinable()) thread.join();
    // Released to a plain pointer so that exactly one side deletes the set: the thread if it
    // starts, else the handler below.
    SOwnedItems* owned = items.release();
    try {
      thread = std::thread([owned] { delete owned; });
    } catch (const std::system_error&) {
      // The system gave no thread, so the items are freed on the caller's thread, which only costs
      // time.
      delete owned;
    }
  }
};
SLaterDeletion& rLaterDeletion() {
  // One instance serves all data sets. It is made at the first call and joins its thread when the
  // program ends.
  static SLaterDeletion deletion;
  return deletion;
}
}  // namespace

CPubDataSet::CPubDataSet(CPubMainBase* run) : mpRun(run), mpCElectric(pressel_dataset::pCNewElectric()) {}

CPubDataSet::~CPubDataSet() { DeleteItems(); }

// Swaps the items into a holder first, so the members are empty before any deletion begins and can
// be filled again while a thread still frees the old items. The registries of modules, graphics
// and media are left to the caller, and their pointers must not be used afterwards.
void CPubDataSet::DeleteItems(bool later) {
  auto items = std::make_unique<SOwnedItems>();
  items->vMods.swap(mvMods);
  items->vUnreadableMods.swap(mvUnreadableMods);
  items->vGraphs.swap(mvGraphs);
  items->vMedias.swap(mvMedias);
  items->wApplModels.swap(mwApplModels);
  items->wInlineApplModels.swap(mwInlineApplModels);
  items->vSuppls.swap(mvSuppls);
  items->vBrexes.swap(mvBrexes);
  mwUnreadableCited.clear();
  mwNotPrinted.clear();
  // Both BREX registries point into the vector just given away.
  mwBrexByDMKey.clear();
  mwBrexByFile.clear();
  if (later) {
    rLaterDeletion().Start(std::move(items));
  } else {
    rLaterDeletion().Wait();  // a data set's end waits for the items it gave away
    items.reset();
  }
}

void CPubDataSet::Clear() {
  // Only counters and flags start again; items and registries stay. With muFlags at 0, oHasTR and
  // oHasCGM answer false until something is added that sets their bit.
  muCntCSN = 0;
  muCntTR.fill(0);
  muFlags = 0;
  muApplModelIndex = 0;
}

void CPubDataSet::CleanUp() {
  // With the reported keys gone, oInsertMissingDM answers true once more for a key that was
  // reported before.
  msMissingDMs.clear();
  msMultiTocRefs.clear();
  // Unreadable modules have left mvMods and are not reached here.
  for (CMod* module : mvMods) module->CleanUp();
}

void CPubDataSet::CleanUpAll() {
  // The items may already be dying on another thread while the registries below still point to
  // them, so no lookup may run until this method returns.
  DeleteItems(true);
  {
    // Each lock is held for its own block only, so no two of them are ever held together here.
    std::unique_lock lock(mModsByKeyLock);
    mwModsByKey.clear();
  }
  mwModsByFile.clear();
  {
    std::lock_guard lock(mICNFilesLock);
    mwICNFiles.clear();
  }
  {
    std::unique_lock lock(mFilesByNameLock);
    mwGraphsByFile.clear();
    mwMediasByFile.clear();
  }
  // Outside unit tests the sequence numbers and the PDF files survive this call; CheckICNSeqnum
  // and CheckPDFs are the steps that empty them.
  if (mpRun != nullptr && mpRun->oIsUTest()) {
    {
      std::lock_guard lock(mICNSeqnumsLock);
      mvICNSeqnumBatches.clear();
      mwICNSeqnums.clear();
    }
    mwPdfFiles.clear();
  }
  mwIPPNs.clear();
  mwIPCByCSNIPP.clear();
  mwIPPByCSN.clear();
  mwCSNRefs.clear();
  mwIdentNos.clear();
  mwNSNs.clear();
  for (auto& registry : mwTRIds) registry.clear();
  mvPdfIndexFiles.clear();
  mvPdfOutline.clear();
  mvCfgs.clear();
  // Pointed to one of the BREX objects handed over for deletion above.
  mpCBrexDef = nullptr;
  mwWarnings.clear();
  mwCautions.clear();
  mwRepositoryItems.clear();
  // The collector itself stays and is only emptied, so references from rCGetElectric remain
  // usable.
  pressel_dataset::ElectricCleanUp(*mpCElectric);
}


void CPubDataSet::AddSuppl(CFileHead* head) {
  try {
    // If the constructor throws, nothing has been appended yet and the vector is unchanged. Only
    // CVXExceptionW becomes a message; other exceptions pass to the caller.
    mvSuppls.push_back(std::make_unique<CSuppl>(head, mpRun));
  } catch (const CVXExceptionW& e) {
    CMessage& hub = rCGetMsgInst();
    const std::wstring file = head != nullptr ? head->rsGetFile() : std::wstring();
    hub.Write(MSG_ERROR, pressel_msg::kSupplementNotAdded, e.sGetMsg(eGetPubDllLanguage()), file);
  }
}

void CPubDataSet::AddInputFile(CFileHead& head) {
  switch (head.eGetType()) {
    case CFileHead::FT_DS:
      AddSuppl(&head);
      break;
    case CFileHead::FT_APPLIC_ACC:
    case CFileHead::FT_APPLIC_KAC:
      AddCfg(&head);
      break;
    case CFileHead::FT_QOR_CONFIG:
    case CFileHead::FT_QOR_NOMENC:
    case CFileHead::FT_QOR_DATADESC:
    case CFileHead::FT_QOR_DATADESC_DM:
      // The four QOR types share one call, which reads from the head which slot the file fills.
      pressel_dataset::SetElectricFile(*mpCElectric, head);
      break;
    // Files of other types are passed over without a message.
    default:
      break;
  }
}

CMod* CPubDataSet::pCAddModule(const CFileHead* head, const CTocEntryFile* entry) {
  using namespace pressel_dataset;
  if (head == nullptr) return nullptr;
  CMessage& hub = rCGetMsgInst();
  // Containment is enough, so the name may carry more than the code: "DMC-A1-00" is found in
  // "dmc-a1-00_001.xml".
  if (sUpperNoDash(head->rsGetFile()).find(sUpperNoDash(head->rsGetDMC())) == std::wstring::npos) {
    hub.Write(MSG_ERROR, pressel_msg::kDMCDoesNotMatchFile, head->rsGetDMC(), head->rsGetFile());
    return nullptr;
  }
  // Held from the lookup to the registration; otherwise two workers adding the same module could
  // both miss it and create it twice.
  CCritSect lock(pModPoolLock());
  const std::wstring key = sMakeDMKey(*head);
  CMod* registered = pFindExact(mwModsByKey, key);
  // An entry counts only if the module's head still makes the key searched for; otherwise a module
  // is created as if none were registered.
  if (registered != nullptr && sMakeDMKey(rCHeadOfMod(registered)) != key) registered = nullptr;
  if (registered == nullptr) {
    std::unique_ptr<CMod> created(CMod::pCCreate(head, entry, mpRun));
    if (!created) {
      // Refused for its type: where it is cited, a placeholder says so.
      if (head->oIsTypeDM()) {
        // A null entry or one of another class gives null here, and the titles stay empty until a
        // later citation supplies them.
        const auto* reference = dynamic_cast<const CTocEntryDM*>(entry);
        AddNotPrinted(head->rsGetDMC(), sToLower(head->rsGetModType()),
                      reference != nullptr ? reference->rsGetTechname() : std::wstring(),
                      reference != nullptr ? reference->rsGetInfoname() : std::wstring());
      }
      return nullptr;
    }
    // mvMods takes over ownership.
    CMod* module = created.release();
    mvMods.push_back(module);
    // Parsing workers look modules up by key under this lock alone, so the pool lock does not keep
    // them out during the insertion.
    std::unique_lock registry(mModsByKeyLock);
    InsertByDMKey(mwModsByKey, module, rCHeadOfMod);
    // Guarded by the pool lock only, which pCFindModuleByFile takes. A file name already present
    // keeps its first module.
    mwModsByFile.emplace(head->rsGetFile(), module);
    return module;
  }
  if (entry != nullptr) {
    registered->AddTocEntry(entry);
    // The insertion comes last in the condition, so keys are noted only in debug runs and each is
    // warned about once until CleanUp empties the set.
    if (mpRun != nullptr && mpRun->oIsDebug() && oInsertMultiTocRef(key)) hub.Write(MSG_WARN, pressel_msg::kFollowingDMCReferencedMultipleTOC, key);
  }
  // Heads are compared by address. The module stays with its first head and is returned all the
  // same.
  if (registered->pGetFileHead() != head)
    hub.Write(MSG_WARN, pressel_msg::kSameDMCDifferentFileNames, registered->pGetFileHead()->rsGetFile(), head->rsGetFile());
  return registered;
}

const CGraph* CPubDataSet::pCAddGraphic(const std::wstring& folder, const std::wstring& file,
                                        const std::wstring& user) {
  const std::wstring path = folder + L"/" + file;
  std::wstring base, ext;
  pressel_dataset::SplitExt(file, base, ext);
  // A file registered already is found under the files' reader lock alone;
  // else it is found or added under the pool lock.
  if (CGraph* registered = pCFindGraphicNotConst(file)) return registered;
  CCritSect lock(pModPoolLock());
  // Another worker may have added the file between the first lookup and the moment this thread got
  // the pool lock.
  if (CGraph* registered = pCFindGraphicNotConst(file)) return registered;
  pressel_dataset::eGraphKind kind = pressel_dataset::eGraphPlain;
  // An HTML preview run treats every graphic as plain, CGM and SVG included.
  if (mpRun == nullptr || !mpRun->oIsCreaPrvwHTML()) {
    if (oCompEqualNoCase(ext, L"cgm")) {
      kind = pressel_dataset::eGraphCGM;
      muFlags |= kHoldsCGM;
    } else if (oCompEqualNoCase(ext, L"svg")) {
      kind = pressel_dataset::eGraphSVG;
    }
  }
  CGraph* graphic =
      pressel_dataset::pKeepIfExists(pressel_dataset::pCNewGraphic(kind, path, GraphRun()), file, mvGraphs,
                                     mwGraphsByFile, mFilesByNameLock);
  // A readable PDF graphic is checked with the other PDF files.
  if (graphic != nullptr && !graphic->oIsDefect() && oCompEqualNoCase(graphic->rsGetFileExt(), L"pdf"))
    AddFilePDF(graphic->rsGetFileComplete(), *graphic);
  // A missing file is not registered, so each later call tries again; the set limits the message
  // to the first time, and only that first user is named.
  if (graphic == nullptr && msMissingGraphics.insert(file).second)
    rCGetMsgInst().Write(MSG_MAJOR, pressel_msg::kGraphicFileMissingUsed, sJobRelativePath(path), user.empty() ? std::wstring(L"-") : user);
  return graphic;
}

SGraphRun CPubDataSet::GraphRun() const {
  // Without a run the structure's defaults are returned.
  SGraphRun run;
  if (mpRun == nullptr) return run;
  run.pSettings = mpRun->pCGetPubSets();
  run.oCheck = mpRun->oIsCreaCHECK();
  run.oPreviewHTML = mpRun->oIsCreaPrvwHTML();
  run.oPreviewIETD = mpRun->oIsCreaPrvwIETD();
  run.oUnitTest = mpRun->oIsUTest();
  // Reads the modules when it is called, not now, so the data set must outlive whoever keeps this
  // function.
  run.fnModulesUsing = [this](const std::wstring& file) { return sModulesUsing(file); };
  return run;
}

std::wstring CPubDataSet::sModulesUsing(const std::wstring& file) const {
  std::vector<std::wstring> users;
  for (const CMod* module : mvMods) {
    const CFileHead* head = module->pGetFileHead();
    if (head == nullptr) continue;
    for (const auto& [name, entity] : module->rvsGetEntities())
      if (entity != nullptr && oCompEqualNoCase(entity->rsGetFile(), file)) {
        users.push_back(head->rsGetFile());
        // One matching entity is enough; going on would list the same module several times.
        break;
      }
  }
  return sJoinW(users, L", ");
}

bool CPubDataSet::oIsMissingGraphic(const std::wstring& file) const {
  CCritSect lock(pModPoolLock());
  // The bare file name is compared exactly, case included, as it was passed to pCAddGraphic.
  return msMissingGraphics.count(file) != 0;
}

const CMedia* CPubDataSet::pCAddMedia(const std::wstring& folder, const std::wstring& file) {
  const std::wstring path = folder + L"/" + file;
  if (CMedia* registered = pCFindMediaNotConst(file)) return registered;  // as for the graphics
  CCritSect lock(pModPoolLock());
  if (CMedia* registered = pCFindMediaNotConst(file)) return registered;
  const CPubSettings* settings = mpRun != nullptr ? mpRun->pCGetPubSets() : nullptr;
  const CMedia* media = pressel_dataset::pKeepIfExists(pressel_dataset::pCNewMedia(path, settings), file, mvMedias,
                                                       mwMediasByFile, mFilesByNameLock);
  // No set of missing media is kept, so every call for a missing file writes this error again.
  if (media == nullptr) rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kMultimediaFileMissing, path);
  return media;
}

CTagModel* CPubDataSet::pAddApplModel(ITagModule* module, const CXmlNode& node, const std::wstring* text,
                                      const std::wstring& key, bool isInline, bool modelFlag) {
  CCritSect lock(pModPoolLock());
  // Takes the pool lock a second time on this thread. The arguments key and isInline must select
  // the same registry here as in the assignment below.
  if (CTagModel* registered = pCFindApplModelNotConst(key, isInline)) return registered;
  CTagModel* model = pressel_dataset::pCNewModel(module, node, text, modelFlag);
  if (model == nullptr) return nullptr;
  (isInline ? mwInlineApplModels : mwApplModels)[key] = model;
  const CFileHead* head = module != nullptr ? module->pGetFileHead() : nullptr;
  if (head != nullptr) {
    // The flag is only lowered here. Schema major 2 with a reference-level model lowers it, major
    // 1 does so only for the PLV client, and major 0 never does.
    const bool reference = head->uGetSchemaMajor() >= 2 && pressel_dataset::oIsReferenceLevelModel(*model);
    const bool plv = head->uGetSchemaMajor() >= 1 && mpRun != nullptr && mpRun->oIsMandantPLV();
    if (reference || plv) moApplClassic = false;
  }
  return model;
}

void CPubDataSet::AddICN(const std::wstring& icn, const std::wstring& file) {
  using namespace pressel_dataset;
  std::lock_guard lock(mICNFilesLock);
  auto [it, inserted] = mwICNFiles.emplace(icn, file);
  // The same file again, in whatever case, is no conflict.
  if (inserted || oCompEqualNoCase(it->second, file)) return;
  if (mpRun != nullptr && mpRun->oIsEnvironKORLA()) {
    std::wstring oldBase, oldExt, newBase, newExt;
    SplitExt(it->second, oldBase, oldExt);
    SplitExt(file, newBase, newExt);
    // Here a CGM may stand beside another format of the same base name. "fig1.svg" followed by
    // "FIG1.cgm" makes the CGM the registered file; in the reverse order the CGM stays; neither is
    // reported. "fig1.svg" followed by "fig1.png" still ends in the error.
    if (oCompEqualNoCase(oldBase, newBase)) {
      if (!oCompEqualNoCase(oldExt, L"cgm") && oCompEqualNoCase(newExt, L"cgm")) it->second = file;
      // Tests the copies made above, so it does not matter that the registered name may just have
      // changed.
      if (oCompEqualNoCase(oldExt, L"cgm") || oCompEqualNoCase(newExt, L"cgm")) return;
    }
  }
  rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kICNAssignedDifferentFileNames, icn, it->second, file);
}

void CPubDataSet::AddICNSeqnum(const std::wstring& key, const std::wstring& icn) {
  std::lock_guard lock(mICNSeqnumsLock);
  // A set, so repeating a pair does not make a sequence key look shared by several ICNs.
  mwICNSeqnums[key].insert(icn);
}

void CPubDataSet::AddICNSeqnums(std::vector<std::pair<std::wstring, std::wstring>> keysAndIcns) {
  if (keysAndIcns.empty()) return;
  std::lock_guard lock(mICNSeqnumsLock);
  // Moving the whole vector keeps the lock short; the sorting into sets is left to
  // MergeICNSeqnums.
  mvICNSeqnumBatches.push_back(std::move(keysAndIcns));
}

void CPubDataSet::MergeICNSeqnums() const {
  std::lock_guard lock(mICNSeqnumsLock);
  for (const auto& batch : mvICNSeqnumBatches)
    for (const auto& [key, icn] : batch) mwICNSeqnums[key].insert(icn);
  // Merged batches are dropped, so the next merge handles only new ones.
  mvICNSeqnumBatches.clear();
}

const std::map<std::wstring, std::set<std::wstring>>& CPubDataSet::rwGetICNSeqnums() const {
  MergeICNSeqnums();
  // The reference is used after the lock is released, so no worker may still be adding pairs
  // directly or merging.
  return mwICNSeqnums;
}

void CPubDataSet::AddIPPN(const std::wstring& ipp, CModIPC* module) {
  CCritSect lock(pModPoolLock());
  mwIPPNs[ipp].insert(module);
}

void CPubDataSet::AddCSNIPP(const std::wstring& csn, const std::wstring& ipp, CModIPC* module) {
  using namespace pressel_dataset;
  CCritSect lock(pModPoolLock());
  // The first module keeps the combination; a later one is reported with the first one's DMC.
  auto [it, inserted] = mwIPCByCSNIPP.emplace(csn + L"_" + ipp, module);
  if (!inserted) {
    const std::wstring dmc = it->second != nullptr ? it->second->rsGetDMC() : std::wstring();
    rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kIPPCSNAlreadyUsedModule, sEmptyText(ipp), sEmptyText(csn), dmc);
  }
  auto [byCsn, newCsn] = mwIPPByCSN.emplace(csn, ipp);
  // A CSN used under several IPPs no longer tells its IPP. "A" then "B" gives "***", and a further
  // "A" leaves it so, because "***" differs from "A" too.
  if (!newCsn && byCsn->second != ipp) byCsn->second = L"***";
}

void CPubDataSet::AddCSNCSNRef(const CTagISN* item, const std::wstring& ipp, const std::wstring& csn,
                               const std::wstring& isn) {
  CCritSect lock(pModPoolLock());
  // The first item of a key stays; a repeated one is dropped without a message.
  mwCSNRefs.emplace(pressel_dataset::sCSNRefKey(isn, csn, ipp), item);
}

void CPubDataSet::AddCSNIdentNo(const CTagISN* item) {
  pressel_dataset::SItemKeys keys;
  // An item that yields no keys is left out of the registry.
  if (!pressel_dataset::oGetItemKeys(item, keys)) return;
  CCritSect lock(pModPoolLock());
  mwIdentNos.emplace(keys.sMfc + L'\t' + keys.sPnr, item);
}

void CPubDataSet::AddCSNNSN(const CTagISN* item) {
  pressel_dataset::SItemKeys keys;
  if (!pressel_dataset::oGetItemKeys(item, keys)) return;
  CCritSect lock(pModPoolLock());
  auto [it, inserted] = mwNSNs.emplace(keys.sNsn, item);
  if (inserted) return;
  pressel_dataset::SItemKeys registered;
  pressel_dataset::oGetItemKeys(it->second, registered);
  // The item with the smallest sCsnNsn wins, so the result does not depend on the order in which
  // workers add items with different values. On equal values the registered one stays.
  if (keys.sCsnNsn < registered.sCsnNsn) it->second = item;
}

void CPubDataSet::AddTR(eTRKind kind, const std::wstring& id, CModTechRep* module) {
  CCritSect lock(pModPoolLock());
  auto [it, inserted] = mwTRIds[kind].emplace(id, module);
  if (inserted) {
    // Set on the first identifier of any kind; oHasTR reads it.
    muFlags |= kHoldsTechRep;
    return;
  }
  rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kTechRepIDAlreadyUsedModule, id, it->second != nullptr ? it->second->rsGetDMC() : std::wstring());
}

void CPubDataSet::AddRepositoryText(std::map<std::wstring, std::wstring>& registry, unsigned element,
                                    const std::wstring& id, const std::wstring& text, const CFileHead& head) {
  CCritSect lock(pModPoolLock());
  // The first text stays. Even an identical text under the same identifier is reported.
  if (registry.emplace(id, text).second) return;
  rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kFollowingIdentNumberUsedMoreThan, CTag::rsGet(static_cast<CTag::eName>(element), &head), id);
}

void CPubDataSet::AddCaution(const std::wstring& id, const std::wstring& text, const CFileHead& head) {
  // The number only selects the tag name printed in the duplicate message; it is no part of the
  // key.
  AddRepositoryText(mwCautions, 384, id, text, head);
}

void CPubDataSet::AddWarning(const std::wstring& id, const std::wstring& text, const CFileHead& head) {
  AddRepositoryText(mwWarnings, 385, id, text, head);
}

void CPubDataSet::AddRepositoryItem(const std::wstring& reference, const std::wstring& number,
                                    const SRepositoryItem& item) {
  CCritSect lock(pModPoolLock());
  mwRepositoryItems.emplace(std::make_pair(reference, number), item);
}

const SRepositoryItem* CPubDataSet::pFindRepositoryItem(const std::wstring& reference,
                                                         const std::wstring& number) const {
  CCritSect lock(pModPoolLock());
  auto it = mwRepositoryItems.find(std::make_pair(reference, number));
  // A std::map does not move its entries, so the pointer stays valid while others are added, until
  // CleanUpAll empties the registry.
  return it == mwRepositoryItems.end() ? nullptr : &it->second;
}

bool CPubDataSet::oInsertMissingDM(const std::wstring& key) {
  CCritSect lock(pModPoolLock());
  return msMissingDMs.insert(key).second;
}

void CPubDataSet::AddUnreadableCited(const std::wstring& dmc, const std::wstring& techName,
                                     const std::wstring& infoName) {
  CCritSect lock(pModPoolLock());
  // Codes are kept in upper case and searched the same way. The first titles given stay, even if
  // they are empty.
  mwUnreadableCited.try_emplace(sToUpper(dmc), techName, infoName);
}

void CPubDataSet::AddNotPrinted(const std::wstring& dmc, const std::wstring& type, const std::wstring& techName,
                                const std::wstring& infoName) {
  CCritSect lock(pModPoolLock());
  SNotPrinted& noted = mwNotPrinted[sToUpper(dmc)];
  if (noted.sType.empty()) noted.sType = type;
  // The titles are taken as a pair, and only while both are empty, so names from two citations
  // never mix. A first call without titles notes the type, a second with "Pump" and "Removal"
  // fills both, and a third changes nothing.
  if (noted.sTechName.empty() && noted.sInfoName.empty()) {
    noted.sTechName = techName;
    noted.sInfoName = infoName;
  }
}

bool CPubDataSet::oFindNotPrinted(const std::wstring& dmc, std::wstring* type, std::wstring* techName,
                                  std::wstring* infoName) const {
  CCritSect lock(pModPoolLock());
  // An empty code is never looked up. When nothing is found, the caller's strings stay as they
  // were.
  const auto found = dmc.empty() ? mwNotPrinted.end() : mwNotPrinted.find(sToUpper(dmc));
  if (found == mwNotPrinted.end()) return false;
  if (type != nullptr) *type = found->second.sType;
  if (techName != nullptr) *techName = found->second.sTechName;
  if (infoName != nullptr) *infoName = found->second.sInfoName;
  return true;
}

bool CPubDataSet::oFindUnreadableCited(const std::wstring& dmc, std::wstring* techName, std::wstring* infoName) const {
  CCritSect lock(pModPoolLock());
  const auto found = dmc.empty() ? mwUnreadableCited.end() : mwUnreadableCited.find(sToUpper(dmc));
  if (found == mwUnreadableCited.end()) return false;
  if (techName != nullptr) *techName = found->second.first;
  if (infoName != nullptr) *infoName = found->second.second;
  return true;
}

const CMod* CPubDataSet::pCFindModuleByDMC(const std::wstring& key) const { return pCFindModuleByDMCNotConst(key); }

CMod* CPubDataSet::pCFindModuleByDMCNotConst(const std::wstring& key) const {
  // Shared, so parsing workers can resolve references at the same time; only a registration in
  // pCAddModule makes them wait.
  std::shared_lock lock(mModsByKeyLock);
  return pFindByDMKey(mwModsByKey, key, pressel_dataset::rCHeadOfMod);
}

const CMod* CPubDataSet::pCFindModuleByFile(const std::wstring& file) const {
  CCritSect lock(pModPoolLock());
  return pressel_dataset::pFindExact(mwModsByFile, file);
}

const CBrex* CPubDataSet::pCFindBrexByDMC(const std::wstring& key) const {
  return const_cast<CPubDataSet*>(this)->pCFindBrexByDMCNotConst(key);
}

CGraph* CPubDataSet::pCFindGraphicNotConst(const std::wstring& file) const {
  // Released on return. pCAddGraphic relies on that, since std::shared_mutex must not be taken
  // exclusively by a thread that still holds it shared.
  std::shared_lock lock(mFilesByNameLock);
  auto it = mwGraphsByFile.find(file);
  return it == mwGraphsByFile.end() ? nullptr : it->second;
}

const CGraph* CPubDataSet::pCFindGraphHS(const std::wstring& file) const {
  const CGraph* graphic = pCFindGraphic(file);
  // A graphic that is registered but cannot be parsed is answered like an unknown one.
  return graphic != nullptr && graphic->oIsParsable() ? graphic : nullptr;
}

CMedia* CPubDataSet::pCFindMediaNotConst(const std::wstring& file) const {
  std::shared_lock lock(mFilesByNameLock);
  auto it = mwMediasByFile.find(file);
  return it == mwMediasByFile.end() ? nullptr : it->second;
}

namespace pressel_dataset {
const std::wstring& rsFindText(const std::map<std::wstring, std::wstring>& registry, const std::wstring& key) {
  CCritSect lock(pModPoolLock());
  auto it = registry.find(key);
  // Returns a reference to a lasting string, never to a temporary. An unknown key and an empty
  // text look alike to the caller.
  return it == registry.end() ? gsPubEmpty : it->second;
}
}  // namespace pressel_dataset

const std::wstring& CPubDataSet::rsFindICNFile(const std::wstring& icn) const {
  std::lock_guard lock(mICNFilesLock);
  auto it = mwICNFiles.find(icn);
  return it == mwICNFiles.end() ? gsPubEmpty : it->second;
}
const std::wstring& CPubDataSet::rsFindCaution(const std::wstring& id) const {
  return pressel_dataset::rsFindText(mwCautions, id);
}
const std::wstring& CPubDataSet::rsFindWarning(const std::wstring& id) const {
  return pressel_dataset::rsFindText(mwWarnings, id);
}

const std::set<CModIPC*>* CPubDataSet::pvFindIPPN(const std::wstring& ipp) const {
  CCritSect lock(pModPoolLock());
  auto it = mwIPPNs.find(ipp);
  return it == mwIPPNs.end() ? nullptr : &it->second;
}

CModIPC* CPubDataSet::pCFindCSNIPPNotConst(const std::wstring& csn, std::wstring& ipp) const {
  CCritSect lock(pModPoolLock());
  // A given IPP is only read; an empty one is filled in below from the CSN.
  if (!ipp.empty()) return pressel_dataset::pFindExact(mwIPCByCSNIPP, csn + L"_" + ipp);
  auto it = mwIPPByCSN.find(csn);
  if (it == mwIPPByCSN.end()) return nullptr;
  ipp = it->second;
  // The CSN is ambiguous: the result is null, but the caller's ipp now holds "***", unlike for an
  // unknown CSN, where it stays empty.
  if (ipp == L"***") return nullptr;
  return pressel_dataset::pFindExact(mwIPCByCSNIPP, csn + L"_" + ipp);
}

const CTagISN* CPubDataSet::pCFindCSNCSNRefTagISN(const std::wstring& isn, const std::wstring& csn,
                                                  const std::wstring& ipp) const {
  CCritSect lock(pModPoolLock());
  auto it = mwCSNRefs.find(pressel_dataset::sCSNRefKey(isn, csn, ipp));
  return it == mwCSNRefs.end() ? nullptr : it->second;
}

const CTagISN* CPubDataSet::pCFindCSNIdentNoTagISN(const std::wstring& mfc, const std::wstring& pnr) const {
  CCritSect lock(pModPoolLock());
  // The maker comes first and a tab follows, exactly as AddCSNIdentNo builds the key.
  auto it = mwIdentNos.find(mfc + L'\t' + pnr);
  return it == mwIdentNos.end() ? nullptr : it->second;
}

const CTagISN* CPubDataSet::pCFindCSNNSNTagISN(const std::wstring& nsn) const {
  CCritSect lock(pModPoolLock());
  auto it = mwNSNs.find(nsn);
  return it == mwNSNs.end() ? nullptr : it->second;
}

const CModTechRep* CPubDataSet::pCFindTRID(const std::wstring& id, eTagType type) const {
  eTRKind kind = eTRCount;
  // Spelled out because the tag numbers do not follow the order of eTRKind: 50 leads to
  // eTRConsupply, which is 4, and 51 to eTRCon, which is 3. Tags 54 to 56 all search the parts,
  // and any other tag gives null before a lock is taken.
  switch (static_cast<int>(type)) {
    case 47: kind = eTRAccpnl; break;
    case 48: kind = eTREin; break;
    case 49: kind = eTRCb; break;
    case 50: kind = eTRConsupply; break;
    case 51: kind = eTRCon; break;
    case 52: kind = eTROrganization; break;
    case 54:
    case 55:
    case 56: kind = eTRPart; break;
    case 57: kind = eTRTool; break;
    case 58: kind = eTRZone; break;
    default: return nullptr;
  }
  CCritSect lock(pModPoolLock());
  return pressel_dataset::pFindExact(mwTRIds[kind], id);
}

CTagModel* CPubDataSet::pCFindApplModelNotConst(const std::wstring& key, bool isInline) const {
  CCritSect lock(pModPoolLock());
  // Inline and other models have separate registries, so the same key can stand for a different
  // model in each.
  return pressel_dataset::pFindExact(isInline ? mwInlineApplModels : mwApplModels, key);
}

void CPubDataSet::CheckIPP(std::wstring& ipp) const {
  // With no IPP or with several registered, an empty ipp stays empty, because there is no single
  // one to assume.
  if (ipp.empty() && mwIPPNs.size() == 1) ipp = mwIPPNs.begin()->first;
}

bool CPubDataSet::oHasElectric() const { return mpCElectric && pressel_dataset::oElectricHasEntries(*mpCElectric); }
