// The wiring applicability rows: one applicability per type, model and
// version with its numeric ranges and their links to configurations, the
// splitting of overlapping ranges into disjoint ones; the wiring reader's
// column-name numbers and its lock.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fundel/locks.h"
#include "pressel/tag.h"
#include "pubdb/autoset.h"
#include "tabulo/orm.h"

class CDBElecApplic;

// A numeric range of an applicability (ElecAppRng); (-1, -1) stands for a
// missing or non-numeric range.
class CDBElecAppRange final : public CDBOrmW {
 public:
  // By from, then by to.
  struct SLess {
    bool operator()(const CDBElecAppRange* a, const CDBElecAppRange* b) const;
  };
  CDBElecAppRange() = default;
  CDBElecAppRange(std::int32_t from, std::int32_t to, CDBElecApplic* parent)
      : mpCParent(parent), miFrom(from), miTo(to) {}
  CDBElecAppRange(const CDBElecAppRange&) = default;
  CDBElecAppRange(CDBElecAppRange&&) = default;
  CDBElecAppRange& operator=(const CDBElecAppRange&) = default;
  CDBElecAppRange& operator=(CDBElecAppRange&&) = default;

  CDBElecApplic* pCGetParent() const { return mpCParent; }
  void SetParent(CDBElecApplic* parent) { mpCParent = parent; }
  std::int32_t iGetFrom() const { return miFrom; }
  std::int32_t iGetTo() const { return miTo; }
  void IncrementFrom() { ++miFrom; }
  // Its place among the ranges of its row, in the order they were added
  // (0 for a split range).
  std::uint32_t uGetOrder() const { return muOrder; }
  void SetOrder(std::uint32_t order) { muOrder = order; }
  // other.from <= from and to <= other.to.
  bool oIsInside(const CDBElecAppRange& other) const { return other.miFrom <= miFrom && miTo <= other.miTo; }

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;

  std::uint32_t muOrder = 0;
  CDBElecApplic* mpCParent = nullptr;
  std::int32_t miFrom = 0;
  std::int32_t miTo = 0;
};

// A configuration text (ElecAppConf).
class CDBElecAppConfig final : public CDBOrmW {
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

  const std::wstring& rsGetTxt() const { return msTxt; }

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;

  std::wstring msTxt;
};

// A range valid in a configuration (ElecAppRng2Conf); without configuration
// it is written with ConfigID 1.
class CDBElecAppRangeConfig final : public CDBOrmBaseW {
 public:
  // By the range's identity, then the configuration's.
  struct SLess {
    bool operator()(const CDBElecAppRangeConfig* a, const CDBElecAppRangeConfig* b) const;
  };
  CDBElecAppRangeConfig() = default;
  CDBElecAppRangeConfig(const CDBElecAppRange* range, const CDBElecAppConfig* config)
      : mpCRange(range), mpCConfig(config) {}
  CDBElecAppRangeConfig(const CDBElecAppRangeConfig&) = default;
  CDBElecAppRangeConfig(CDBElecAppRangeConfig&&) = default;
  CDBElecAppRangeConfig& operator=(const CDBElecAppRangeConfig&) = default;
  CDBElecAppRangeConfig& operator=(CDBElecAppRangeConfig&&) = default;

  const CDBElecAppRange* pCGetRange() const { return mpCRange; }
  const CDBElecAppConfig* pCGetConfig() const { return mpCConfig; }

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;

  const CDBElecAppRange* mpCRange = nullptr;
  const CDBElecAppConfig* mpCConfig = nullptr;
};

using CDBElecAppRangeSet = autoset<CDBElecAppRange*, CDBElecAppRange::SLess>;
using CDBElecAppRangeConfigSet = autoset<CDBElecAppRangeConfig*, CDBElecAppRangeConfig::SLess>;
// Links owned elsewhere, in link order.
using CDBElecAppRangeConfigRefs = std::set<const CDBElecAppRangeConfig*, CDBElecAppRangeConfig::SLess>;

// An applicability (ElecAppBase): type, model and version; it owns its
// ranges and links, as read and as split.
class CDBElecApplic final : public CDBOrmW {
 public:
  // By type, then model, then version (code units).
  struct SLess {
    bool operator()(const CDBElecApplic* a, const CDBElecApplic* b) const;
  };
  CDBElecApplic() = default;
  CDBElecApplic(const std::wstring& type, const std::wstring& model, const std::wstring& version)
      : msType(type), msModel(model), msVersion(version) {}
  // Copies hold copies of every range and link, linked among themselves.
  CDBElecApplic(const CDBElecApplic& other);
  CDBElecApplic(CDBElecApplic&& other) noexcept;
  CDBElecApplic& operator=(const CDBElecApplic& other);
  CDBElecApplic& operator=(CDBElecApplic&& other) noexcept;
  ~CDBElecApplic() = default;

  const std::wstring& rsGetType() const { return msType; }
  const std::wstring& rsGetModel() const { return msModel; }
  const std::wstring& rsGetVersion() const { return msVersion; }
  bool oIsExtLoad() const { return moExtLoad; }
  void SetExtLoad(bool value) { moExtLoad = value; }
  const std::vector<CDBElecAppRange>& rvGetRangesSplit() const { return mRangesSplit; }
  const CDBElecAppRangeConfigSet& rvGetRangeConfs() const { return mRangeConfs; }

  // The range (from, to), added unless the row has it already.
  const CDBElecAppRange* pCAddRange(std::int32_t from, std::int32_t to);
  // The link of one of the row's ranges and a configuration (or none), added
  // unless the row has it already.
  const CDBElecAppRangeConfig* pCAddRangeConfig(const CDBElecAppRange* range, const CDBElecAppConfig* config);
  // Splits the ranges into disjoint ones and moves the links onto them; the
  // split sets are emptied first, so a second call gives the same result.
  void SplitRanges();
  // Adds to target the split links that cover the link's range.
  void MoveRanges(const CDBElecAppRangeConfig* link, CDBElecAppRangeConfigRefs& target) const;
  // The split ranges (in order), then the split links.
  void PersistRangesNConfigs(CDBOrmTableW& ranges, CDBOrmTableBaseW& links);

  void TestGetRanges(std::vector<CDBElecAppRange*>& out) const;
  void TestGetRangesSplit(std::vector<CDBElecAppRange*>& out) const;
  void TestGetRangeConfs(std::vector<CDBElecAppRangeConfig*>& out) const;
  void TestGetRangeConfsSplit(std::vector<CDBElecAppRangeConfig*>& out) const;

 private:
  // The split ranges inside one range: a run of mvSplitsInside.
  struct SSplitRun {
    const CDBElecAppRange* mpCRange;
    std::uint32_t muFirst;
    std::uint32_t muCount;
  };

  void PersistObj(CDBOrmTableBaseW& table) override;
  // The split links: each link moved onto the split ranges inside its range.
  void MoveLinksOntoSplits();
  // The run of a range of the given order, or null when the range is not
  // one of the row's as split.
  const SSplitRun* pCFindSplitRun(const CDBElecAppRange* range, std::uint32_t order) const;
  void CopyFrom(const CDBElecApplic& other);
  void AdoptRanges();

  std::wstring msType;
  std::wstring msModel;
  std::wstring msVersion;
  bool moExtLoad = false;
  CDBElecAppRangeSet mRanges;
  // The split ranges in order and their links in link order, each held in
  // one block: pointers into them stay valid until the next split.
  std::vector<CDBElecAppRange> mRangesSplit;
  // The split map: per range (by its order) its split ranges, in order.
  std::vector<SSplitRun> mvSplitOfRange;
  // Indices into mRangesSplit.
  std::vector<std::uint32_t> mvSplitsInside;
  CDBElecAppRangeConfigSet mRangeConfs;
  std::vector<CDBElecAppRangeConfig> mRangeConfsSplit;
  // The ranges and links of the sets once more, flat: the ranges by their
  // order, their bounds (which a split sorts into the set's order without
  // walking its nodes) and the links as added, with their range's order.
  struct SRangeEntry {
    std::int32_t miFrom;
    std::int32_t miTo;
    std::uint32_t muOrder;
  };
  struct SLinkEntry {
    const CDBElecAppRange* mpCRange;
    const CDBElecAppConfig* mpCConfig;
    std::uint32_t muOrder;
  };
  std::vector<const CDBElecAppRange*> mvRangesByOrder;
  std::vector<SRangeEntry> mvRangeEntries;
  std::vector<SLinkEntry> mvLinkEntries;
};

class CElectric;
class CMod;
class CTagRexDM;
class CXmlNode;

// The common part of the wiring element rows: the module, the change
// information, the applicability as read and on split ranges, and the
// references to other modules (the module owns the reference objects).
class CDBElecBase : public CDBOrmW {
 public:
  // An element's applicability link (Elec*2App).
  class CDBTripleID final : public CDBOrmBaseW {
   public:
    DWORD muElemID = 0, muRangeID = 0, muConfigID = 0;

   private:
    void PersistObj(CDBOrmTableBaseW& table) override;
  };
  // An element's reference to another module (Elec*RefDM); 0 ids are NULL.
  class CDBElecRefDM final : public CDBOrmBaseW {
   public:
    DWORD muElemID = 0, muRefType = 0, muExtRefID = 0, muLinkID = 0;

   private:
    void PersistObj(CDBOrmTableBaseW& table) override;
  };
  struct SRefDM {
    std::int32_t miKind = 0;
    CTagRexDM* mpRef = nullptr;
  };

  explicit CDBElecBase(CMod* module) : mpCMod(module) {}
  // Not copied: the collector holds each row once and links point to it.
  CDBElecBase(const CDBElecBase&) = delete;
  CDBElecBase& operator=(const CDBElecBase&) = delete;
  virtual std::wstring sGetNameW() const = 0;
  virtual std::wstring sGetType() const = 0;
  virtual ~CDBElecBase() = default;

  void AddApplic(const CXmlNode& node, CElectric& electric, std::set<std::wstring>& reported);
  // The module's reference objects of the nodes the relative path selects.
  void AddRefDMs(const CXmlNode& node, std::int32_t kind, CTag::eRelPath path);
  void MoveRanges();
  void PersistRanges(CDBOrmTableBaseW& table);
  // By link state: 1 one row with the external reference; 0 and 4 one row
  // per link id (ascending); others none.
  void PersistRefDMs(CDBOrmTableBaseW& table);

  CMod* mpCMod = nullptr;
  eElecChgInfo meChgInfo = eElecChgNone;
  std::vector<const CDBElecAppRangeConfig*> mvRangeConfs;
  CDBElecAppRangeConfigRefs mRangeConfsSplit;
  std::vector<SRefDM> mvRefDMs;
};

class CDBElecEquip final : public CDBElecBase {
 public:
  explicit CDBElecEquip(CMod* module) : CDBElecBase(module) {}
  void Parse(const CXmlNode& node, CElectric& electric, std::set<std::wstring>& reported);
  std::wstring sGetNameW() const override { return msRFD; }
  std::wstring sGetType() const override;

  std::wstring msRFD, msName, msPNR, msRPC, msInstLoc, msSibPlug, msNextHigher;
  std::int32_t miCLC = 0;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

class CDBElecHarness final : public CDBElecBase {
 public:
  explicit CDBElecHarness(CMod* module) : CDBElecBase(module) {}
  void Parse(const CXmlNode& node, CElectric& electric, std::set<std::wstring>& reported);
  std::wstring sGetNameW() const override { return msName; }
  std::wstring sGetType() const override;

  std::wstring msName, msRPC, msVari, msIssue, msPNR;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// One end of a wire.
struct SElecWireEnd {
  // Reads the end element of the module's generation.
  void Parse(const CMod* module, const CXmlNode& node);

  std::wstring msRFD, msCont, msFunc, msScreen, msWCC;
  // Low 16 bits the second screen text's number; 0x10000 "I3", 0x20000 "O3".
  DWORD muScrType = 0;
  std::int32_t miNetAnaCode = 0;
};

class CDBElecWire final : public CDBElecBase {
 public:
  explicit CDBElecWire(CMod* module) : CDBElecBase(module) {}
  void Parse(const CXmlNode& node, CElectric& electric, std::set<std::wstring>& reported);
  // Circuit ident, wire number and section ident.
  std::wstring sGetNameW() const override { return msNameSys + msNameNo + msNameSec; }
  std::wstring sGetType() const override;

  eElecWireState meState = eWireNone;
  std::wstring msNameSys, msNameNo, msNameSec, msHarn, msType, msWSize, msEMC, msColor, msLength, msRoute, msScreen,
      msTwist;
  SElecWireEnd mCFrom;
  SElecWireEnd mCTo;

 private:
  void PersistObj(CDBOrmTableBaseW& table) override;
};

// The wiring data description's column names and their numbers ("WIRES_..."
// 200 to 210, "ELECEQUIP_..." 300 to 303, "HARNESS_..." 400 to 403).
extern const std::map<std::wstring, DWORD> gmElecColIDs;
// The number of a column name; 0 when it has none.
DWORD uGetElecColID(const std::wstring& name);
// The wiring reader's process-wide lock.
extern CCritSectObj gmCSElectric;
