// The server's data checks over the session's project: file contents missing
// in the store (errors) and references to files that do not exist
// (warnings). The client hears of each check (progress text), of each
// finding (a log line with its level) and is asked between two checks
// whether to stop.
#include "checks/requested_checks.h"
#include "paths/server_paths.h"
#include "server/handler.h"
#include "store/texts.h"

#include <vector>

namespace devserver {

namespace rows = rpcmain::rows;

namespace {

// One line for the client's log, with one of the levels below.
struct SFinding {
  std::wstring sText;
  std::int32_t iLevel;
};

constexpr std::int32_t kInfo = 0;
constexpr std::int32_t kWarning = 1;
constexpr std::int32_t kError = 2;

// Reports once per stored version, so a file with several versions can appear several times under
// the same file id. A store path that cannot be resolved counts like an absent file; the reason
// for the refusal is not passed on.
std::vector<SFinding> vMissingContent(CServerDatabase& database, const std::filesystem::path& dataDir,
                                      std::int32_t projectId) {
  std::vector<SFinding> findings;
  CStatement rows(database, "SELECT file_id, name, store_path FROM files WHERE project_id = ? ORDER BY id");
  rows.Bind(projectId);
  while (rows.oStep()) {
    const std::wstring storePath = sMultiByteToWString(rows.sColumn(2));
    std::filesystem::path local;
    std::wstring refused;
    if (oResolveServerPath(dataDir, storePath, EPathBase::eFiles, local, refused) &&
        std::filesystem::is_regular_file(local))
      continue;
    findings.push_back({L"File " + std::to_wstring(rows.iColumn(0)) + L" \"" + sMultiByteToWString(rows.sColumn(1)) +
                            L"\": the content \"" + storePath + L"\" is missing in the store.",
                        kError});
  }
  return findings;
}

// The join meets a source file once per version, and DISTINCT folds these into one finding: three
// versions of file 5 pointing to a missing file 9 give a single warning. A target counts as
// present in whichever project it lies. The directory is unused and is there only to fit the
// signature in SCheck.
std::vector<SFinding> vMissingTargets(CServerDatabase& database, const std::filesystem::path&, std::int32_t projectId) {
  std::vector<SFinding> findings;
  CStatement rows(database,
                  "SELECT DISTINCT r.source_file_id, r.target_file_id FROM file_references r"
                  " JOIN files s ON s.file_id = r.source_file_id AND s.project_id = ?"
                  " WHERE NOT EXISTS (SELECT 1 FROM files t WHERE t.file_id = r.target_file_id)"
                  " ORDER BY r.source_file_id, r.target_file_id");
  rows.Bind(projectId);
  while (rows.oStep())
    findings.push_back({L"File " + std::to_wstring(rows.iColumn(0)) + L" refers to the missing file " +
                            std::to_wstring(rows.iColumn(1)) + L".",
                        kWarning});
  return findings;
}

// A check returns its findings instead of sending them, which lets the caller run it inside a
// transaction and report afterwards.
struct SCheck {
  const wchar_t* pwName;
  std::vector<SFinding> (*pRun)(CServerDatabase&, const std::filesystem::path&, std::int32_t);
};

// The checks run in this order, and the position is also the number sent with the question whether
// to stop.
constexpr SCheck kChecks[] = {
    {L"Checking the contents of the file store", &vMissingContent},
    {L"Checking the references between files", &vMissingTargets},
};

}  // namespace

// The ids are verified in a transaction of their own before the client hears anything, so an
// unknown object ends the call without a log line. The requested bits, kind and ids are echoed to
// the log, but the checks themselves always cover the whole project of the session.
bool CDevServerHandler::oHandle(rows::ZERAN_RunInternalChecks, SessionRef session, std::int32_t bits, std::int32_t kind,
                                std::int32_t, const SIntList* ids, wchar_t** error) {
  if (!oInTransaction(error, [&](CTransaction&) {
        if (!oLoggedOn(session, error)) return false;
        std::int32_t unknown = 0;
        if (!oAllCheckIdsKnown(mDatabase, session->miProjectId, kind, ids, unknown)) {
          SetError(error, L"The project holds no object " + std::to_wstring(unknown) + L" to check.");
          return false;
        }
        return true;
      }))
    return false;
  for (const std::wstring& line : vRequestedCheckLines(bits, kind, ids)) ZERAN_CbLogLevel(line.c_str(), kInfo);
  for (std::size_t i = 0; i < std::size(kChecks); ++i) {
    // With two checks the client is asked once, with the number 1. The flag starts as false, so a
    // callback that leaves it alone lets the run go on.
    if (i > 0) {
      bool stop = false;
      ZERAN_CbAskProgress(static_cast<std::int32_t>(i), &stop);
      // Stopping is not a failure: the call still returns true, and the findings already sent
      // stand.
      if (stop) break;
    }
    ZERAN_CbProgressText(kChecks[i].pwName);
    std::vector<SFinding> findings;
    // The findings are gathered first so that no callback waits inside a transaction.
    if (!oInTransaction(error, [&](CTransaction&) {
          findings = kChecks[i].pRun(mDatabase, mDataDir, session->miProjectId);
          return true;
        }))
      return false;
    // The findings of one check reach the client before the next one starts, so a later failure
    // does not take them back.
    for (const SFinding& finding : findings) ZERAN_CbLogLevel(finding.sText.c_str(), finding.iLevel);
  }
  return true;
}

}  // namespace devserver
