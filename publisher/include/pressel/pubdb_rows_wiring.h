// The wiring applicability rows (their persistence comes with the wiring
// data), the wiring reader's column-name numbers and its lock.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "fundel/locks.h"
#include "tabulo/orm.h"

class CDBElecApplic;
class CDBElecAppConfig;
class CDBElecAppRangeConfig;

// A range of an applicability (ElecAppRng): bounds and its links.
class CDBElecAppRange : public CDBOrmW {
 public:
  struct SLess {
    bool operator()(const CDBElecAppRange* a, const CDBElecAppRange* b) const;
  };
  struct SLinkLess {
    bool operator()(const CDBElecAppRangeConfig* a, const CDBElecAppRangeConfig* b) const;
  };
  CDBElecAppRange() = default;
  CDBElecAppRange(LONG from, LONG to, CDBElecApplic* owner) : mpOwner(owner), miFrom(from), miTo(to) {}
  CDBElecAppRange(const CDBElecAppRange&) = default;
  CDBElecAppRange(CDBElecAppRange&&) = default;
  CDBElecAppRange& operator=(const CDBElecAppRange&) = default;
  CDBElecAppRange& operator=(CDBElecAppRange&&) = default;

  void IncrementFrom() { ++miFrom; }

  CDBElecApplic* mpOwner = nullptr;
  LONG miFrom = 0;
  LONG miTo = 0;
  std::set<CDBElecAppRangeConfig*, SLinkLess> msetRangeConfs;
};

// A configuration text (ElecAppConf).
class CDBElecAppConfig : public CDBOrmW {
 public:
  struct SLess {
    bool operator()(const CDBElecAppConfig* a, const CDBElecAppConfig* b) const;
  };
  CDBElecAppConfig() = default;
  explicit CDBElecAppConfig(const std::wstring& text) : msTxt(text) {}
  CDBElecAppConfig(const CDBElecAppConfig&) = default;
  CDBElecAppConfig(CDBElecAppConfig&&) = default;
  CDBElecAppConfig& operator=(const CDBElecAppConfig&) = default;
  CDBElecAppConfig& operator=(CDBElecAppConfig&&) = default;

  std::wstring msTxt;
  std::set<CDBElecAppRangeConfig*, CDBElecAppRange::SLinkLess> msetRangeConfs;
};

// The link of a range and a configuration (ElecAppRng2Conf).
class CDBElecAppRangeConfig : public CDBOrmBaseW {
 public:
  struct SLess {
    bool operator()(const CDBElecAppRangeConfig* a, const CDBElecAppRangeConfig* b) const;
  };
  CDBElecAppRangeConfig() = default;
  CDBElecAppRangeConfig(CDBElecAppRange* range, CDBElecAppConfig* config) : mpRange(range), mpConfig(config) {}
  CDBElecAppRangeConfig(const CDBElecAppRangeConfig&) = default;
  CDBElecAppRangeConfig(CDBElecAppRangeConfig&&) = default;
  CDBElecAppRangeConfig& operator=(const CDBElecAppRangeConfig&) = default;
  CDBElecAppRangeConfig& operator=(CDBElecAppRangeConfig&&) = default;

  CDBElecAppRange* mpRange = nullptr;
  CDBElecAppConfig* mpConfig = nullptr;
  std::set<const CDBOrmBaseW*> msetUsers;
};

// An applicability (ElecAppBase): type, model and version with its ranges
// and configurations.
class CDBElecApplic : public CDBOrmW {
 public:
  struct SLess {
    bool operator()(const CDBElecApplic* a, const CDBElecApplic* b) const;
  };
  CDBElecApplic() = default;
  CDBElecApplic(const std::wstring& type, const std::wstring& model, const std::wstring& version)
      : msType(type), msModel(model), msVers(version) {}
  // Copies every text, list and set (the rows pointed to are shared).
  CDBElecApplic(const CDBElecApplic&) = default;
  CDBElecApplic(CDBElecApplic&&) = default;
  CDBElecApplic& operator=(const CDBElecApplic&) = default;
  CDBElecApplic& operator=(CDBElecApplic&&) = default;

  std::wstring msType, msModel, msVers;
  std::set<CDBElecAppRange*, CDBElecAppRange::SLess> msetRanges;
  std::set<CDBElecAppConfig*, CDBElecAppConfig::SLess> msetConfigs;
  std::vector<CDBElecAppRange*> mvpRangeOrder;
};

// The wiring data description's column names and their numbers ("WIRES_..."
// 200 to 210, "ELECEQUIP_..." 300 to 303, "HARNESS_..." 400 to 403).
extern const std::map<std::wstring, DWORD> gmElecColIDs;
// The number of a column name; 0 when it has none.
DWORD uGetElecColID(const std::wstring& name);
// The wiring reader's process-wide lock.
extern CCritSectObj gmCSElectric;
