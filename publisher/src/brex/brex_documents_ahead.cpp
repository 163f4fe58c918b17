#include "brex/brex_documents_ahead.h"

#include <algorithm>
#include <utility>

#include "brex/brex_names.h"
#include "brex/brex_path_trials.h"
#include "fundel/threads.h"
#include "pressel/file_head.h"

namespace pressel_brex {
struct CDocumentsAhead::SLoad final : IRunnable {
  const CFileHead* pHead = nullptr;
  CXmlSchemaCollection schemas;
  CXmlDocument document;
  std::exception_ptr failure;
  HANDLE hThread = nullptr;

  DWORD uRun() override {
    try {
      document = LoadBrexDocument(schemas, pHead->rsGetFileComplete());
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

CDocumentsAhead::CDocumentsAhead(std::vector<const CFileHead*> heads, std::size_t window)
    : mvHeads(std::move(heads)), mvLoads(mvHeads.size()), muWindow(window) {}

CDocumentsAhead::~CDocumentsAhead() {
  for (std::unique_ptr<SLoad>& load : mvLoads)
    if (load) load->Join();
}

std::size_t CDocumentsAhead::uWindowForRun() { return std::min<std::size_t>(uBrexCores() - 1, 4); }

void CDocumentsAhead::StartAfter(std::size_t index, const CXmlSchemaCollection& schemas) {
  const CFileHead* head = mvHeads[index];
  std::size_t started = 0;
  for (std::size_t next = index + 1; next < mvHeads.size() && started < muWindow; ++next) {
    const CFileHead* later = mvHeads[next];
    if (later->eGetIssType() == eIssDeleted || later->rsGetSchema() != head->rsGetSchema()) continue;
    ++started;
    if (mvLoads[next]) continue;
    auto load = std::make_unique<SLoad>();
    load->pHead = later;
    load->schemas = schemas;
    load->hThread = CThread(load.get()).hStart();
    // A thread that cannot start leaves the document to its turn.
    if (load->hThread != nullptr) mvLoads[next] = std::move(load);
  }
}

CXmlDocument CDocumentsAhead::Load(const CFileHead* head, const CXmlSchemaCollection& schemas) {
  const auto found = std::find(mvHeads.begin(), mvHeads.end(), head);
  if (found == mvHeads.end()) return LoadBrexDocument(schemas, head->rsGetFileComplete());
  const std::size_t index = static_cast<std::size_t>(found - mvHeads.begin());
  StartAfter(index, schemas);
  std::unique_ptr<SLoad> load = std::move(mvLoads[index]);
  if (!load) return LoadBrexDocument(schemas, head->rsGetFileComplete());
  load->Join();
  if (load->failure) std::rethrow_exception(load->failure);
  return std::move(load->document);
}
}  // namespace pressel_brex
