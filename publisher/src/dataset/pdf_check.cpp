// The PDF files of a publication: registration and the check with qpdf.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "dataset/data_set.h"
#include "dataset/dataset_common.h"
#include "fundel/files.h"
#include "fundel/machine.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/paths.h"
#include "fundel/processes.h"
#include "fundel/registry.h"
#include "input/graph.h"
#include "library/message_ids.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pressel/toc_entry.h"
#include "settings/secrets.h"
#include "win/utf8.h"

namespace pressel_pdf_check {
// A path as one argument that cannot read as an option.
std::wstring sAsArgument(const std::wstring& path) { return !path.empty() && path[0] == L'-' ? L"./" + path : path; }

// The qpdf program of the CheckPDFs that runs: read from the registry once
// for all its files, not by every worker for every file (each reading takes
// the registry store's lock and its file locks). Null outside a CheckPDFs.
const std::wstring* gpRunQpdf = nullptr;

class CRunQpdf {
 public:
  explicit CRunQpdf(const std::wstring& path) { gpRunQpdf = &path; }
  ~CRunQpdf() { gpRunQpdf = nullptr; }
  CRunQpdf(const CRunQpdf&) = delete;
  CRunQpdf& operator=(const CRunQpdf&) = delete;
};
}  // namespace pressel_pdf_check


void CPubDataSet::AddFilePDF(const std::wstring& path, SRefAtt& attachment) {
  AddFilePDF(path, nullptr, nullptr, &attachment);
}
void CPubDataSet::AddFilePDF(const std::wstring& path, CGraph& graphic) { AddFilePDF(path, nullptr, &graphic, nullptr); }
void CPubDataSet::AddFilePDF(const std::wstring& path, CTocEntryFile& entry) {
  AddFilePDF(path, &entry, nullptr, nullptr);
}

void CPubDataSet::AddFilePDF(const std::wstring& path, CTocEntryFile* entry, CGraph* graphic, SRefAtt* attachment) {
  CThreadPoolBase* pool = pressel_dataset::pCModulePool();
  if (pool == nullptr) pool = CSuppl::gmpCPool;
  CCritSect lock(pool != nullptr ? &pool->rGetLock() : nullptr);
  SPdfContext& record = mwPdfFiles[path];
  record.msPath = path;
  if (entry != nullptr) record.mvTocFiles.push_back(entry);
  if (graphic != nullptr) record.mvGraphs.push_back(graphic);
  if (attachment != nullptr) record.mvAttaches.push_back(attachment);
}

std::wstring CPubDataSet::sGetQpdfPath() {
  std::wstring path;
  if (oGetRegValue(HKEY_LOCAL_MACHINE, pressel::kSecretsKey, L"QpdfPath", path) && !path.empty()) return path;
  return L"/usr/bin/qpdf";
}

void CPubDataSet::CheckPDFs() {
  if (mwPdfFiles.empty()) return;
  rCGetMsgInst().Write(MSG_SUBSTEP, pressel_msg::kCheckPDFFiles);
  std::vector<SPdfContext*> records;
  for (auto& entry : mwPdfFiles) {
    entry.second.mpRun = mpRun;
    records.push_back(&entry.second);
  }
  DWORD workers = std::max<DWORD>(uGetNumberOfProcessors(), 1);
  if (mpRun != nullptr) workers = std::min(workers, mpRun->uGetUsedCores());
  CThreadPool<SPdfContext> pool(records);
  pool.SetNextListener(&rCGetMsgInst());
  pool.SetMaxThreads(workers);
  const std::wstring qpdf = sGetQpdfPath();
  pressel_pdf_check::CRunQpdf published(qpdf);
  gmpCPool = &pool;
  try {
    pool.Run(&CPubDataSet::oCheckPdfFile);
  } catch (...) {
    gmpCPool = nullptr;
    CheckPubDllStop();
    throw;
  }
  gmpCPool = nullptr;
  CheckPubDllStop();
  mwPdfFiles.clear();
}

bool CPubDataSet::oCheckPdfFile(SPdfContext* record) {
  CMessage::CBlock block(rCGetMsgInst(), pressel_msg::kCheckPDFFile, record->msPath, nullptr);
  return oCheckPdfFile(block, record);
}

bool CPubDataSet::oCheckPdfFile(CMessage::CBlock&, SPdfContext* record) {
  using pressel_pdf_check::sAsArgument;
  try {
    CheckPubDllStop();
    const std::wstring qpdf =
        pressel_pdf_check::gpRunQpdf != nullptr ? *pressel_pdf_check::gpRunQpdf : sGetQpdfPath();
    if (!oFileExist(qpdf)) {
      rCGetMsgInst().Write(MSG_MAJOR, fundel_msg::kFileNotFound, qpdf);
      return true;
    }
    std::wstring name;
    SplitPath(record->msPath, nullptr, &name);
    CPubMainBase* run = record->mpRun;
    const std::wstring work = run != nullptr ? run->rsGetPathWork() : sGetCurrentDirW();
    std::wstring folder;
    if (!record->mvTocFiles.empty()) {
      folder = work + L"/XML";
    } else if (!record->mvGraphs.empty()) {
      folder = work + L"/Images";
    } else {
      folder = work + L"/Attaches";
      if (run != nullptr) name = sRemoveBaseFromPath(run->rsGetPathInModule() + L"/Attaches", record->msPath);
    }
    const std::wstring output = folder + L"/" + name;
    {
      CCritSect lock(gmpCPool != nullptr ? &gmpCPool->rGetLock() : nullptr);
      if (!oCreatePathForFile(output)) {
        rCGetMsgInst().Write(MSG_MAJOR, fundel_msg::kFileCannotSaved, output);
        return true;
      }
    }
    // A copy left from an earlier run must not pass for this one.
    std::error_code ignored;
    std::filesystem::remove(sUtf16ToUtf8(output), ignored);
    DWORD exitCode = 0;
    if (!oRunProcessAndWait(qpdf, {L"--decrypt", L"--warning-exit-0", sAsArgument(record->msPath), sAsArgument(output)},
                            folder, exitCode)) {
      rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kProcessCouldNotStarted, L"qpdf", sGetLastErrorTextW());
      return true;
    }
    const bool ok = exitCode == 0 && oFileExist(output);
    SetFilePdfDefectFlag(*record, ok);
    if (!ok) rCGetMsgInst().Write(MSG_ERROR, pressel_msg::kPDFFileInvalid, name);
    return true;
  } catch (...) {
    pressel_dataset::ReportCaughtFailure(L"CPubDataSet::oCheckPdfFile: ");
    return false;
  }
}

void CPubDataSet::SetFilePdfDefectFlag(SPdfContext& record, bool ok) {
  if (!ok) {
    for (CTocEntryFile* entry : record.mvTocFiles) entry->SetFlagDefect();
    for (CGraph* graphic : record.mvGraphs) graphic->SetDefect();
    for (SRefAtt* attachment : record.mvAttaches) attachment->oDefect = true;
  }
  record.mvTocFiles.clear();
  record.mvGraphs.clear();
  record.mvAttaches.clear();
}
