// The information records of a file and of its hotspots.
#include <utility>

#include "elements/structures.h"
#include "metafold/cgm_info.h"

// Carries hotspot facts out of the parsed file in records that CCgmInfo owns through raw pointers.
// Copying therefore duplicates each record, moving empties the source, and Clear deletes them.
SCgmHSInfo::SCgmHSInfo(const CStrctBegAppStr* structure)
    : sName(structure->rsGetHSName()), iRegionType(structure->iGetRegionType()), vRegion(structure->rvGetRegion()) {}

CCgmInfo::CCgmInfo(const CCgmInfo& other)
    : dMetricScale(other.dMetricScale), dVdcX1(other.dVdcX1), dVdcY1(other.dVdcY1), dVdcX2(other.dVdcX2),
      dVdcY2(other.dVdcY2) {
  // Space is reserved first so that push_back cannot fail and lose a record just created.
  vHSInfo.reserve(other.vHSInfo.size());
  try {
    for (const SCgmHSInfo* record : other.vHSInfo) vHSInfo.push_back(new SCgmHSInfo(*record));
  } catch (...) {
    // The destructor does not run when a constructor throws, so the records made so far are
    // deleted here.
    Clear();
    throw;
  }
}

CCgmInfo::CCgmInfo(CCgmInfo&& other) noexcept
    : dMetricScale(other.dMetricScale), dVdcX1(other.dVdcX1), dVdcY1(other.dVdcY1), dVdcX2(other.dVdcX2),
      dVdcY2(other.dVdcY2), vHSInfo(std::move(other.vHSInfo)) {
  other.vHSInfo.clear();
}

CCgmInfo& CCgmInfo::operator=(const CCgmInfo& other) {
  if (this != &other) *this = CCgmInfo(other);
  return *this;
}

CCgmInfo& CCgmInfo::operator=(CCgmInfo&& other) noexcept {
  if (this == &other) return *this;
  // The old records must go before their pointers are overwritten.
  Clear();
  dMetricScale = other.dMetricScale;
  dVdcX1 = other.dVdcX1;
  dVdcY1 = other.dVdcY1;
  dVdcX2 = other.dVdcX2;
  dVdcY2 = other.dVdcY2;
  vHSInfo = std::move(other.vHSInfo);
  other.vHSInfo.clear();
  return *this;
}

CCgmInfo::~CCgmInfo() { Clear(); }

void CCgmInfo::Clear() {
  for (SCgmHSInfo* record : vHSInfo) delete record;
  vHSInfo.clear();
}
