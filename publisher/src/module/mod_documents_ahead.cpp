/*
 * Loads module documents on worker threads and hands each to the parse at most once. The
 * constructor makes one slot per head and starts the threads, which draw slots through
 * pNextToLoad, get the schemas from SchemasOf and store the finished document in its slot. The
 * slots' results, the schema entries and the window counters are shared under mLock, while the
 * slow lookups and loads run outside it. The parse is expected to call StopLoading, then
 * WriteSchemaMessages, then oTake for each module. A slot that was never filled simply makes oTake
 * return false.
 */
#include "module/mod_documents_ahead.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "fundel/threads.h"
#include "helpers/output_helpers.h"
#include "input/file_head.h"
#include "module/mod_blanks.h"
#include "pressel/messages.h"

namespace pressel_mod {
namespace {
const wchar_t kSelectionNamespaces[] =
    L"xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
    L"xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
    L"xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
    L"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

// Does not own the object: whoever publishes it must keep it alive until the guard has gone.
std::atomic<CModuleDocumentsAhead*> gpPublished{nullptr};
}  // namespace

bool oLoadModuleDocument(const CFileHead& head, const CXmlSchemaCollection& schemas, CXmlDocument& document) {
  document = CXmlDocument::create();
  document.SetAsync(false);
  document.SetSchemas(schemas);
  document.SetProhibitDTD(false);
  // Loaded with its blanks, of which those of the file's layout go after the load: the
  // blank between two inline elements is text ("(pressure) HPS1").
  document.SetPreserveWhiteSpace(true);
  document.SetSelectionNamespaces(kSelectionNamespaces);
  SetMultipleErrorMessages(document);
  const bool loaded =
      head.rsGetText().empty() ? document.load(head.rsGetFileComplete()) : document.loadXML(head.rsGetText());
  // The document is left as the failed load made it, so that the caller can still read its parse
  // error.
  if (!loaded) return false;
  if (const CXmlNode root = document.documentElement()) RemoveLayoutBlanks(root);
  document.SetPreserveWhiteSpace(false);
  return true;
}

// A schema file's lookup: its collection once done (null: failed), with what
// it wrote held back, and the first module that asked for it.
struct CModuleDocumentsAhead::SSchema {
  explicit SSchema(std::size_t first) : uFirst(first) {}
  std::size_t uFirst;
  bool oDone = false;
  CXmlSchemaCollection schemas;
  std::unique_ptr<CMessage::CHeld> pHeld;
};

// Held by pointer, so its address stays the same while mvSlots grows; mwSlotOfHead and the loading
// threads rely on that.
struct CModuleDocumentsAhead::SSlot {
  SModule module;
  std::size_t uIndex = 0;
  bool oReady = false;   // loaded ahead, with oLoaded and document
  bool oLoaded = false;
  bool oTaken = false;
  CXmlDocument document;
};

// One object serves all the threads. It has no state besides its owner, and each thread keeps
// drawing slots until pNextToLoad returns null.
struct CModuleDocumentsAhead::SLoading final : IRunnable {
  explicit SLoading(CModuleDocumentsAhead& owner) : rOwner(owner) {}
  CModuleDocumentsAhead& rOwner;
  DWORD uRun() override {
    while (SSlot* slot = rOwner.pNextToLoad()) rOwner.Load(*slot);
    return 0;
  }
};

CModuleDocumentsAhead::CModuleDocumentsAhead(std::vector<SModule> modules, std::size_t threads, SWindow window)
    : mWindow(window) {
  for (SModule& module : modules) {
    if (module.pHead == nullptr || mwSlotOfHead.count(module.pHead) != 0) continue;
    auto slot = std::make_unique<SSlot>();
    slot->module = module;
    slot->uIndex = mvSlots.size();
    mwSlotOfHead.emplace(module.pHead, slot.get());
    mvSlots.push_back(std::move(slot));
  }
  // The slots exist even without a window, but none becomes ready, so oTake returns false for each
  // of them.
  if (window.uDocuments == 0) return;
  mpLoading = std::make_unique<SLoading>(*this);
  // More threads than documents to load would find nothing to do: 8 threads with a window of 3
  // documents and 10 slots become 3. All slots are in place before the first thread starts, so the
  // list itself needs no lock later.
  threads = std::min(threads, std::min(window.uDocuments, mvSlots.size()));
  for (std::size_t i = 0; i < threads; ++i)
    // A thread that cannot start leaves its share to the others or the parse.
    if (const HANDLE thread = CThread(mpLoading.get()).hStart(); thread != nullptr) mvThreads.push_back(thread);
}

CModuleDocumentsAhead::~CModuleDocumentsAhead() { StopLoading(); }

void CModuleDocumentsAhead::StopLoading() {
  {
    // The lock is released before the wait. Threads still loading need it to store their result,
    // so waiting while holding it would never end.
    std::lock_guard lock(mLock);
    moStopped = true;
  }
  WaitUntilLoaded();
}

void CModuleDocumentsAhead::WaitUntilLoaded() {
  if (mvThreads.empty()) return;
  WaitForThreads(mvThreads.size(), mvThreads.data(), true, INFINITE_WAIT);
  for (const HANDLE thread : mvThreads) CloseThreadHandle(thread);
  // Emptying the list lets a second call return at once, as when the destructor follows an
  // explicit StopLoading. The list is not locked, so only one thread may stop or wait at a time.
  mvThreads.clear();
}

// The window limits the total handed out, not what is loading at one moment: no share is returned
// when a load ends or fails. With 100 bytes and modules of 60, 50 and 30, the first is taken, the
// second passed over (110) and the third taken (90). A module passed over is not considered again.
CModuleDocumentsAhead::SSlot* CModuleDocumentsAhead::pNextToLoad() {
  std::lock_guard lock(mLock);
  while (!moStopped && muNext < mvSlots.size() && muStarted < mWindow.uDocuments) {
    SSlot& slot = *mvSlots[muNext++];
    // Too large for what the window has left: a smaller one later may fit.
    if (muStarted > 0 && muBytes + slot.module.uBytes > mWindow.uBytes) continue;
    ++muStarted;
    muBytes += slot.module.uBytes;
    return &slot;
  }
  return nullptr;
}

CXmlSchemaCollection CModuleDocumentsAhead::SchemasOf(const CFileHead& head, std::size_t index) {
  const std::wstring path = head.sGetXmlDomSchemaPath();
  if (path.empty()) return {};  // the parse says that the module names none
  std::unique_lock lock(mLock);
  auto [found, fresh] = mwSchemas.try_emplace(path);
  if (!fresh) {
    SSchema& schema = *found->second;
    // Waiting releases mLock, so the thread doing the lookup can get in to store its result.
    mSchemaDone.wait(lock, [&schema] { return schema.oDone; });
    return schema.schemas;
  }
  // Filled under the same lock that inserted the key, so no other thread finds the entry null. The
  // reference taken next stays valid after unlocking, as other insertions do not move the entry.
  found->second = std::make_unique<SSchema>(index);
  SSchema& schema = *found->second;
  lock.unlock();
  auto held = std::make_unique<CMessage::CHeld>(rCGetMsgInst());
  CXmlSchemaCollection schemas;
  try {
    const CMessage::CHold hold(*held);
    schemas = head.pGetXmlDomSchema(false);
  } catch (...) {
    // The exception must end here: if it left the function, oDone would stay false and the threads
    // waiting for this schema would never wake.
    schemas = CXmlSchemaCollection();
  }
  lock.lock();
  schema.schemas = schemas;
  // A lookup that failed filled no cache: the parse looks up again and says why.
  if (schemas) schema.pHeld = std::move(held);
  schema.oDone = true;
  mSchemaDone.notify_all();
  return schemas;
}

void CModuleDocumentsAhead::Load(SSlot& slot) {
  const CFileHead& head = *slot.module.pHead;
  const CXmlSchemaCollection schemas = SchemasOf(head, slot.uIndex);
  if (!schemas) return;  // left to the parse
  CXmlDocument document;
  bool loaded = false;
  try {
    loaded = oLoadModuleDocument(head, schemas, document);
  } catch (...) {
    return;  // left to the parse, which says why
  }
  // The document is built without the lock and only moved in under it. A document that failed to
  // load is marked ready too, so that its parse error reaches the parse; after an exception the
  // slot stays unready.
  std::lock_guard lock(mLock);
  slot.document = std::move(document);
  slot.oLoaded = loaded;
  slot.oReady = true;
}

void CModuleDocumentsAhead::WriteSchemaMessages() {
  std::vector<SSchema*> written;
  {
    std::lock_guard lock(mLock);
    if (moSchemaMessagesWritten) return;
    moSchemaMessagesWritten = true;
    for (auto& entry : mwSchemas)
      if (entry.second->pHeld) written.push_back(entry.second.get());
  }
  // The map is ordered by schema path, not by module. If a.xsd was first asked for by module 4 and
  // b.xsd by module 0, the messages of b.xsd come first.
  std::sort(written.begin(), written.end(), [](const SSchema* a, const SSchema* b) { return a->uFirst < b->uFirst; });
  for (SSchema* schema : written) schema->pHeld->WriteOut();
}

// The result says whether a document was handed over, not whether it is usable: a failed load
// returns true with loaded set to false, and the parse must check both.
bool CModuleDocumentsAhead::oTake(const CFileHead* head, CXmlDocument& document, bool& loaded) {
  std::lock_guard lock(mLock);
  const auto found = mwSlotOfHead.find(head);
  if (found == mwSlotOfHead.end()) return false;
  SSlot& slot = *found->second;
  if (!slot.oReady || slot.oTaken) return false;
  // The document is moved out, so a second call for the same head must not find it; the caller
  // then loads the module itself.
  slot.oTaken = true;
  document = std::move(slot.document);
  loaded = slot.oLoaded;
  return true;
}

std::size_t CModuleDocumentsAhead::uGetLoaded() const {
  std::lock_guard lock(mLock);
  return static_cast<std::size_t>(
      std::count_if(mvSlots.begin(), mvSlots.end(), [](const std::unique_ptr<SSlot>& slot) { return slot->oReady; }));
}

CModuleDocumentsAhead* CModuleDocumentsAhead::pGetPublished() { return gpPublished.load(); }

CModuleDocumentsAhead::CPublished::CPublished(CModuleDocumentsAhead* documents) { gpPublished.store(documents); }

// Clears the pointer rather than restoring an earlier one, so guards must not be nested: the end
// of the inner one would leave nothing published for the outer.
CModuleDocumentsAhead::CPublished::~CPublished() { gpPublished.store(nullptr); }
}  // namespace pressel_mod
