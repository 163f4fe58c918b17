// The information record of a CGM file and of one hotspot, handed to the
// callers of the file object's queries.
#pragma once

#include <string>
#include <vector>

#include "fundel/geometry.h"

class CStrctBegAppStr;

// One hotspot: name (empty without a name attribute), region type (0 without
// a region) and region points in VDC units.
struct SCgmHSInfo {
  SCgmHSInfo() = default;
  // The record of a hotspot structure (not null).
  explicit SCgmHSInfo(const CStrctBegAppStr* structure);

  std::string sName;
  int iRegionType = 0;
  std::vector<SPoint> vRegion;
};

// Scale, VDC extent and hotspots of a file. Owns its hotspot records: a copy
// duplicates them, a move takes them over.
class CCgmInfo {
 public:
  CCgmInfo() = default;
  CCgmInfo(const CCgmInfo& other);
  CCgmInfo(CCgmInfo&& other) noexcept;
  CCgmInfo& operator=(const CCgmInfo& other);
  CCgmInfo& operator=(CCgmInfo&& other) noexcept;
  ~CCgmInfo();

  double dMetricScale = 0.0;  // millimetres per VDC unit; 0 for abstract scaling
  double dVdcX1 = 0.0;
  double dVdcY1 = 0.0;
  double dVdcX2 = 0.0;
  double dVdcY2 = 0.0;
  std::vector<SCgmHSInfo*> vHSInfo;

 private:
  // Deletes the hotspot records.
  void Clear();
};
