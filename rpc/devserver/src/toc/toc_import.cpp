// A new TOC of the session's project from an uploaded Info Object or
// publication module: begin hands out the upload path, end adds the TOC
// (named by the file name without its extension) with its first version.
// Only the import kind 0 (a new TOC) is answered; the entries of the file are
// not read here.
#include "server/contexts.h"
#include "server/handler.h"
#include "store/texts.h"

#include <unistd.h>

#include <atomic>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

constexpr std::int32_t kNewToc = 0;

struct STocImportState : SContextState {
  STocImportState() : SContextState(EContextKind::eTocImport) {}
  std::filesystem::path upload;
  SSessionContext session{};
  std::int32_t iLanguage = 0;
  std::string sName;
};

}  // namespace

bool CDevServerHandler::oHandle(rows::ZERAN_TocImportBegin, SContextHandle* handle, SessionRef session,
                                std::int32_t language, std::int32_t importKind, std::int32_t, const wchar_t* fileName,
                                wchar_t** path, wchar_t** error) {
  if (!oInTransaction(error, [&](CTransaction&) { return oLoggedOn(session, error); })) return false;
  if (importKind != kNewToc) {
    SetError(error, L"TOC import kind " + std::to_wstring(importKind) + L": not built yet");
    return false;
  }
  static std::atomic<unsigned> next{0};
  auto state = std::make_shared<STocImportState>();
  const std::string id = std::to_string(::getpid()) + "-" + std::to_string(next.fetch_add(1));
  std::filesystem::create_directories(mDataDir / "Temp" / "TocImport");
  state->upload = mDataDir / "Temp" / "TocImport" / (id + ".bin");
  state->session = *session;
  state->iLanguage = language;
  const std::string name = sUtf8(fileName);
  state->sName = name.substr(0, name.rfind('.'));
  *path = rpcmain::pCopyText(L"..\\Temp\\TocImport\\" + sToWString(id) + L".bin");
  *handle = hNewContext(Call(), state, [](std::shared_ptr<void>& open) {
    auto* import = static_cast<STocImportState*>(std::static_pointer_cast<SContextState>(open).get());
    std::error_code ignored;
    std::filesystem::remove(import->upload, ignored);
  });
  return true;
}

bool CDevServerHandler::oHandle(rows::ZERAN_TocImportEnd, SContextHandle* handle, const wchar_t*, bool,
                                std::int32_t* tocId, std::int32_t* language, wchar_t** error) {
  auto state = pContextOf<STocImportState>(Call(), *handle, EContextKind::eTocImport);
  Call().CloseContext(*handle);
  *handle = SContextHandle{};
  const bool arrived = std::filesystem::is_regular_file(state->upload);
  std::error_code ignored;
  std::filesystem::remove(state->upload, ignored);
  if (!arrived) {
    SetError(error, L"The TOC file did not arrive.");
    return false;
  }
  return oInTransaction(error, [&](CTransaction&) {
    CStatement(mDatabase, "INSERT INTO tocs (project_id, name) VALUES (?, ?)")
        .Bind(state->session.miProjectId, state->sName)
        .Run();
    const std::int64_t id = mDatabase.iLastInsertId();
    CStatement(mDatabase, "INSERT INTO toc_versions (toc_id, version, user_id) VALUES (?, 1.0, ?)")
        .Bind(id, state->session.miUserId)
        .Run();
    *tocId = static_cast<std::int32_t>(id);
    *language = state->iLanguage;
    return true;
  });
}

}  // namespace devserver
