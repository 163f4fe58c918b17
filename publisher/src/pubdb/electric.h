// The run's wiring-data collector: the equipment, harness and wire rows of
// every wiring data module, their applicability rows (each type, model and
// version once) and configuration rows (each text once), the external
// description files it is given (the file list owns their heads), the range
// splitting, the cross-reference checks and the persistence.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pressel/autovector.h"
#include "pubdb/autoset.h"
#include "pubdb/pubdb_rows_wiring.h"

class CDBTabs;
class CFileHead;
class CMod;
class CPubDataSet;
class CPubMainBase;
class CTOCFile;
class CTagElecApplicInl;
class CXmlNode;

// One external system of the configuration file (texts upper case).
struct SElecExtSystem {
  std::wstring msIdent, msVersion, msTailno, msMilSymbol, msVariant;
  std::int32_t miRank = 0;
};

class CElectric {
 public:
  CElectric() = default;
  CElectric(const CElectric&) = delete;
  CElectric& operator=(const CElectric&) = delete;
  ~CElectric() = default;

  const CFileHead* pCGetConfig() const { return mpCConfig; }
  const CFileHead* pCGetNomenc() const { return mpCNomenc; }
  const CFileHead* pCGetDataDesc() const { return mpCDataDesc; }
  const CFileHead* pCGetDataDescDM() const { return mpCDataDescDM; }
  void SetConfig(const CFileHead* head) { mpCConfig = head; }
  void SetNomenc(const CFileHead* head) { mpCNomenc = head; }
  void SetDataDesc(const CFileHead* head) { mpCDataDesc = head; }
  void SetDataDescDM(const CFileHead* head) { mpCDataDescDM = head; }

  // Reads the equipment, wires and harnesses that stand directly in the
  // module's groups, under the wiring lock (a module without any takes no
  // lock). The stop request ends it between the groups.
  void Parse(CMod* module, const CXmlNode& node);
  // The applicability of one wiring element: its "applics/applic" children
  // converted in order (one empty applicability without any); the links are
  // appended to links. reported holds the message texts written already.
  void AddApplic(CMod* module, const CXmlNode& node, std::vector<const CDBElecAppRangeConfig*>& links,
                 std::set<std::wstring>& reported);
  // Splits the ranges of every applicability row and moves every element's
  // links onto them (36353).
  void SplitRanges();
  // The wires' equipment and harnesses and the equipment's sibling plugs
  // (36347 to 36350), then the external descriptions (36354) with the run's
  // TOC (null: no run, the configuration's systems are not read).
  void Check(const CTOCFile* toc);
  // Every row into the tables, parents before their links. The run (may be
  // null) gives the progress lines' type, the settings' time line and the
  // data set of the describing modules.
  void Persist(CDBTabs& tabs, CPubMainBase* run);
  // Deletes every row; the counter and the files stay.
  void CleanUp();
  // The external descriptions. Each reads its assigned file; a failure is
  // reported (39035) and what was read before it stays.
  // Equipment names from the nomenclature table (36512 for a replaced name).
  void FillNomenc();
  // The modules that describe the wiring table columns.
  void FillDataDescDM();
  // The external systems and the externally loaded versions, when the file's
  // model code is the publication's (of the TOC given; none without one).
  void FillConfExtSystem(const CTOCFile* toc);
  const autovector<SElecExtSystem*>& rvGetExtSystems() const { return mvpExtSystems; }
  const std::map<DWORD, std::set<std::wstring>>& rmGetDataDescDMs() const { return mmDataDescDMs; }
  const std::vector<std::wstring>& rvGetExtLoad() const { return mvsExtLoad; }

  bool oHasElectric() const { return !mvpEquips.empty() || !mvpWires.empty() || !mvpHarns.empty(); }
  bool uGetCountWrngModules() const { return muWrngModules.load() != 0; }
  const autovector<CDBElecEquip*>& rvGetEquips() const { return mvpEquips; }
  const autovector<CDBElecWire*>& rvGetWires() const { return mvpWires; }
  const autovector<CDBElecHarness*>& rvGetHarns() const { return mvpHarns; }
  const autoset<CDBElecApplic*, CDBElecApplic::SLess>& rvGetApplics() const { return mApplics; }
  const autoset<CDBElecAppConfig*, CDBElecAppConfig::SLess>& rvGetAppConfigs() const { return mAppConfigs; }
  void TestGetApplics(std::vector<CDBElecApplic*>& out) const { out.insert(out.end(), mApplics.begin(), mApplics.end()); }
  void TestGetConfigs(std::vector<CDBElecAppConfig*>& out) const {
    out.insert(out.end(), mAppConfigs.begin(), mAppConfigs.end());
  }

 private:
  friend class CTagElecApplicInl;
  // Persists the rows of one element kind with their links and progress.
  template <class TRow>
  void PersistRows(const CPubMainBase* run, const autovector<TRow*>& rows, DWORD headId, CDBOrmTableW& table,
                   CDBOrmTableBaseW& ranges, CDBOrmTableBaseW& refs);
  // The describing modules of every column: one Link (module in the data
  // set, may be null) or ExternalRef row per module, one reference row per
  // column.
  void PersistDDDM(CDBTabs& tabs, const CPubDataSet* dataSet);

  std::atomic<unsigned> muWrngModules{0};
  autovector<CDBElecEquip*> mvpEquips;
  autovector<CDBElecWire*> mvpWires;
  autovector<CDBElecHarness*> mvpHarns;
  autoset<CDBElecApplic*, CDBElecApplic::SLess> mApplics;
  autoset<CDBElecAppConfig*, CDBElecAppConfig::SLess> mAppConfigs;
  const CFileHead* mpCNomenc = nullptr;
  const CFileHead* mpCConfig = nullptr;
  const CFileHead* mpCDataDesc = nullptr;
  const CFileHead* mpCDataDescDM = nullptr;
  std::vector<std::wstring> mvsExtLoad;
  std::map<DWORD, std::set<std::wstring>> mmDataDescDMs;
  autovector<SElecExtSystem*> mvpExtSystems;
};
