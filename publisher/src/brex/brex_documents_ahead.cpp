#include "brex/brex_documents_ahead.h"

#include <algorithm>
#include <utility>

#include "fundel/threads.h"

namespace pressel_brex {
struct CDocumentsAhead::SLoad final : IRunnable {
  FLoadBrexDocument load = nullptr;
  std::wstring sPath;
  CXmlSchemaCollection schemas;
  CXmlDocument document;
  std::exception_ptr failure;
  HANDLE hThread = nullptr;

  DWORD uRun() override {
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

CDocumentsAhead::CDocumentsAhead(std::vector<SAheadFile> files, std::size_t window, FLoadBrexDocument load)
    : mvFiles(std::move(files)), mvLoads(mvFiles.size()), muWindow(window), mLoad(load) {}

CDocumentsAhead::~CDocumentsAhead() {
  for (std::unique_ptr<SLoad>& load : mvLoads)
    if (load) load->Join();
}

void CDocumentsAhead::StartAfter(std::size_t index, const CXmlSchemaCollection& schemas) {
  const SAheadFile& file = mvFiles[index];
  std::size_t started = 0;
  for (std::size_t next = index + 1; next < mvFiles.size() && started < muWindow; ++next) {
    const SAheadFile& later = mvFiles[next];
    if (!later.oLoadable || later.sSchema != file.sSchema) continue;
    ++started;
    if (mvLoads[next]) continue;
    auto load = std::make_unique<SLoad>();
    load->load = mLoad;
    load->sPath = later.sPath;
    load->schemas = schemas;
    load->hThread = CThread(load.get()).hStart();
    // A thread that cannot start leaves the document to its turn.
    if (load->hThread != nullptr) mvLoads[next] = std::move(load);
  }
}

CXmlDocument CDocumentsAhead::Load(const CFileHead* head, const std::wstring& path,
                                   const CXmlSchemaCollection& schemas) {
  const auto found =
      std::find_if(mvFiles.begin(), mvFiles.end(), [head](const SAheadFile& file) { return file.pHead == head; });
  if (found == mvFiles.end()) return mLoad(schemas, path);
  const std::size_t index = static_cast<std::size_t>(found - mvFiles.begin());
  StartAfter(index, schemas);
  std::unique_ptr<SLoad> load = std::move(mvLoads[index]);
  if (!load) return mLoad(schemas, path);
  load->Join();
  if (load->failure) std::rethrow_exception(load->failure);
  return std::move(load->document);
}
}  // namespace pressel_brex
