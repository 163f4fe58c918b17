#include "brex/brex_documents_ahead.h"

#include <algorithm>
#include <utility>

#include "fundel/threads.h"
#include "pressel/messages.h"

namespace pressel_brex {
struct CDocumentsAhead::SLoad final : IRunnable {
  FLoadBrexDocument load = nullptr;
  FLookUpSchemas lookUp = nullptr;  // null: the schemas are given
  const CFileHead* pHead = nullptr;
  std::wstring sPath;
  CXmlSchemaCollection schemas;
  // What the lookup wrote, until written out; null when it failed.
  std::unique_ptr<CMessage::CHeld> pHeld;
  bool oNoSchemas = false;  // the lookup failed: nothing loaded
  CXmlDocument document;
  std::exception_ptr failure;
  HANDLE hThread = nullptr;

  DWORD uRun() override {
    if (lookUp != nullptr) {
      auto held = std::make_unique<CMessage::CHeld>(rCGetMsgInst());
      try {
        const CMessage::CHold hold(*held);
        schemas = lookUp(*pHead);
      } catch (...) {
        schemas = CXmlSchemaCollection();
      }
      // A lookup that failed filled no cache: the file's turn looks up again and says why.
      oNoSchemas = !schemas;
      if (oNoSchemas) return 0;
      pHeld = std::move(held);
    }
    try {
      document = load(schemas, sPath);
    } catch (...) {
      failure = std::current_exception();
    }
    return 0;
  }
  // Waits for the thread, if one ran it.
  void Join() {
    if (hThread == nullptr) return;
    WaitForThread(hThread, INFINITE_WAIT);
    CloseThreadHandle(hThread);
    hThread = nullptr;
  }
};

CDocumentsAhead::CDocumentsAhead(std::vector<SAheadFile> files, std::size_t window, FLoadBrexDocument load,
                                 FLookUpSchemas lookUp)
    : mvFiles(std::move(files)), mvLoads(mvFiles.size()), muWindow(window), mLoad(load), mLookUp(lookUp) {}

CDocumentsAhead::~CDocumentsAhead() {
  for (std::unique_ptr<SLoad>& load : mvLoads)
    if (load) load->Join();
}

std::size_t CDocumentsAhead::uIndexOf(const CFileHead* head) const {
  const auto found =
      std::find_if(mvFiles.begin(), mvFiles.end(), [head](const SAheadFile& file) { return file.pHead == head; });
  return static_cast<std::size_t>(found - mvFiles.begin());
}

void CDocumentsAhead::Start(std::size_t index, const CXmlSchemaCollection& schemas) {
  auto load = std::make_unique<SLoad>();
  load->load = mLoad;
  load->pHead = mvFiles[index].pHead;
  load->sPath = mvFiles[index].sPath;
  load->schemas = schemas;
  if (!schemas) load->lookUp = mLookUp;
  load->hThread = CThread(load.get()).hStart();
  // A thread that cannot start leaves the document to its turn.
  if (load->hThread != nullptr) mvLoads[index] = std::move(load);
}

void CDocumentsAhead::StartAfter(std::size_t index, const CXmlSchemaCollection& schemas) {
  const SAheadFile& file = mvFiles[index];
  std::size_t started = 0;
  for (std::size_t next = index + 1; next < mvFiles.size() && started < muWindow; ++next) {
    const SAheadFile& later = mvFiles[next];
    if (!later.oLoadable || later.sSchema != file.sSchema) continue;
    ++started;
    if (!mvLoads[next]) Start(next, schemas);
  }
}

void CDocumentsAhead::StartLoading() {
  const std::lock_guard lock(mLock);
  StartFirstsOfSchemas(0);
}

void CDocumentsAhead::StartFirstsOfSchemas(std::size_t first) {
  if (mLookUp == nullptr) return;
  std::size_t started = 0;
  for (std::size_t next = first; next < mvFiles.size() && started < muWindow; ++next) {
    const SAheadFile& later = mvFiles[next];
    if (!later.oLoadable || later.sSchemaPath.empty()) continue;
    const auto earlier = std::find_if(mvFiles.begin(), mvFiles.begin() + static_cast<std::ptrdiff_t>(next),
                                      [&later](const SAheadFile& file) {
                                        return file.oLoadable && file.sSchemaPath == later.sSchemaPath;
                                      });
    if (earlier != mvFiles.begin() + static_cast<std::ptrdiff_t>(next)) continue;
    ++started;
    if (!mvLoads[next]) Start(next, CXmlSchemaCollection());
  }
}

CXmlSchemaCollection CDocumentsAhead::Schemas(const CFileHead* head) {
  // The lookups ahead of this schema file write here, also one of a file whose
  // turn never came: they filled the cache that this lookup finds. They are
  // waited for outside the lock: the loads of other schemas go on meanwhile.
  std::vector<SLoad*> lookUps;
  {
    const std::lock_guard lock(mLock);
    const std::size_t index = uIndexOf(head);
    if (index == mvFiles.size()) return mLookUp(*head);
    StartFirstsOfSchemas(index + 1);
    for (std::size_t ahead = 0; ahead < mvLoads.size(); ++ahead)
      if (SLoad* load = mvLoads[ahead].get();
          load != nullptr && load->lookUp != nullptr && mvFiles[ahead].sSchemaPath == mvFiles[index].sSchemaPath)
        lookUps.push_back(load);
  }
  for (SLoad* load : lookUps) {
    load->Join();
    if (load->pHeld) {
      load->pHeld->WriteOut();
      load->pHeld.reset();
    }
  }
  return mLookUp(*head);
}

CXmlDocument CDocumentsAhead::Load(const CFileHead* head, const std::wstring& path,
                                   const CXmlSchemaCollection& schemas) {
  std::unique_ptr<SLoad> load;
  {
    const std::lock_guard lock(mLock);
    const std::size_t index = uIndexOf(head);
    if (index == mvFiles.size()) return mLoad(schemas, path);
    StartAfter(index, schemas);
    load = std::move(mvLoads[index]);
  }
  if (!load) return mLoad(schemas, path);
  load->Join();
  if (load->oNoSchemas) return mLoad(schemas, path);
  if (load->failure) std::rethrow_exception(load->failure);
  return std::move(load->document);
}
}  // namespace pressel_brex
