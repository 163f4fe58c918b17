/*
 * Handles a check request in two independent steps: the ids are looked up in the project's tables,
 * and the log lines are built from the ids and bits alone, without the database.
 */
#include "checks/requested_checks.h"

namespace devserver {

namespace {

constexpr std::int32_t kTocChecks = 4;

const wchar_t* pwKindName(std::int32_t kind) {
  switch (kind) {
    case 1: return L"document";
    case 2: return L"graphic";
    case kTocChecks: return L"TOC";
    default: return L"object";
  }
}

}  // namespace

bool oAllCheckIdsKnown(CServerDatabase& database, std::int32_t projectId, std::int32_t kind, const SIntList* ids,
                       std::int32_t& unknown) {
  if (!ids) return true;
  // Each kind but 4 is looked up among the files. Only existence matters, so one row is enough.
  const char* query = kind == kTocChecks ? "SELECT 1 FROM tocs WHERE id = ? AND project_id = ?"
                                         : "SELECT 1 FROM files WHERE file_id = ? AND project_id = ? LIMIT 1";
  for (std::int32_t i = 0; i < ids->miCount; ++i) {
    const std::int32_t id = ids->pItems()[i];
    CStatement row(database, query);
    row.Bind(id, projectId);
    if (!row.oStep()) {
      unknown = id;
      return false;
    }
  }
  return true;
}

std::vector<std::wstring> vRequestedCheckLines(std::int32_t bits, std::int32_t kind, const SIntList* ids) {
  std::vector<std::wstring> lines;
  if (!ids) return lines;
  // Bits 5 with kind 1 and ids 7 and 9 give four lines: checks 1 and 4 of document 7, then the
  // same for 9.
  for (std::int32_t i = 0; i < ids->miCount; ++i)
    for (std::uint32_t bit = 1; bit != 0 && bit <= static_cast<std::uint32_t>(bits); bit <<= 1)
      if (static_cast<std::uint32_t>(bits) & bit)
        lines.push_back(std::wstring(L"Check ") + std::to_wstring(bit) + L" of " + pwKindName(kind) + L" " +
                        std::to_wstring(ids->pItems()[i]) + L": done.");
  return lines;
}

}  // namespace devserver
