// What the TOC procedures share: a TOC's current version and time stamp, the
// wire's document languages, and the sub-TOC references between TOCs.
#pragma once

#include "store/database.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace devserver {

// The reasons of a refused edit lock.
inline constexpr std::int32_t kTocGone = 37059;
inline constexpr std::int32_t kTocChanged = 37060;

// The TOC's current version row of the project; 0 when the TOC is not there.
std::int64_t iTocVersion(CServerDatabase& database, std::int32_t projectId, std::int32_t tocId);
// The time stamp (OLE date of the last change) of a version row.
double dTocStamp(CServerDatabase& database, std::int64_t versionId);
// The languages row of a document language of the client (1 German, 2 English,
// 3 French); 0 for any other.
std::int32_t iLanguageRow(std::int32_t language);
// One item of a TOC version, and one with its level (1 at the top).
struct SItemRow {
  std::int32_t iId, iKind, iFileId, iSubTocId;
  std::string sTitle;
};
struct STreeRecord {
  SItemRow row;
  std::int32_t iLevel;
};

// The version's items in depth-first order with their levels; a sub-TOC
// reference is named after its TOC.
std::vector<STreeRecord> vTreeRecords(CServerDatabase& database, std::int64_t versionId);
// The first of count fresh TOC item ids, none of them handed out before.
std::int64_t iReserveTocItemIds(CServerDatabase& database, std::int64_t count);
// The TOCs that the TOC's current version refers to as sub-TOCs, directly or
// through their own sub-TOCs (the TOC itself only when a cycle leads back).
std::set<std::int32_t> setSubTocsOf(CServerDatabase& database, std::int32_t tocId);

}  // namespace devserver
