// The wiring collector: reading the wiring modules, the applicability, range
// splitting, checks and persistence.
#include "pubdb/electric.h"

#include <charconv>
#include <chrono>

#include "fundel/messages.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pressel/settings.h"
#include "pressel/tag.h"
#include "database/pubdb_rows.h"
#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "tags/tag_elec.h"
#include "tags/tag_values.h"
#include "xml/node.h"

namespace pressel_electric {
using pressel_tag_values::rsName;

DWORD uCount(const CMod* module, const CXmlNode& node, unsigned path) {
  const std::wstring& text = pressel_tag_values::rsRelPath(module, path);
  return text.empty() ? 0 : static_cast<DWORD>(node.selectNodes(text).length());
}

// Rows of the kind for every child of the first group element named like the
// element of the vocabulary.
template <class TRow>
void ReadGroup(CMod* module, const CXmlNode& node, unsigned group, unsigned element, autovector<TRow*>& rows,
               CElectric& electric, std::set<std::wstring>& reported) {
  const CXmlNode first = pressel_tag_values::Select(node, rsName(module, group));
  const std::wstring& name = rsName(module, element);
  if (!first || name.empty()) return;
  for (CXmlNode child = first.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() != eXmlElement || child.sBaseName() != name) continue;
    rows.push_back(new TRow(module));
    rows.back()->Parse(child, electric, reported);
  }
}

// The type of the persistence's progress lines: debug lines in a host
// service's run, detail lines otherwise.
eMessageType ePersistType(const CPubMainBase* run) {
  return run != nullptr && run->oIsEnvironKORLA() ? MSG_DEBUG : MSG_DETAIL;
}

bool oLogTime(const CPubMainBase* run) {
  const CPubSettings* settings = run != nullptr ? run->pCGetPubSets() : nullptr;
  return settings != nullptr && settings->rCGetIniConfig().oIsLogTime();
}

const std::wstring& rsDmcOf(const CDBElecBase& row) {
  static const std::wstring kNone;
  return row.mpCMod != nullptr ? row.mpCMod->rsGetDMC() : kNone;
}
}  // namespace pressel_electric

void CElectric::Parse(CMod* module, const CXmlNode& node) {
  using pressel_electric::uCount;
  ++muWrngModules;
  if (module == nullptr || !node) return;
  const DWORD equips = uCount(module, node, 83);
  const DWORD wires = uCount(module, node, 84);
  const DWORD harns = uCount(module, node, 85);
  if (equips + wires + harns == 0) return;
  CCritSect lock(&gmCSElectric);
  const std::wstring counts =
      std::to_wstring(equips) + L" | " + std::to_wstring(wires) + L" | " + std::to_wstring(harns);
  rCGetMsgInst().Write(MSG_DEBUG, pressel_msg::kElectricDataParse, counts);
  if (equips + wires + harns > 10000)
    CPubMainBase::gmVXInternalLog.WritePubLine(module->rsGetDMC(), sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kElectricDataParse, counts));
  std::set<std::wstring> reported;
  if (equips >= 1) pressel_electric::ReadGroup(module, node, 316, 317, mvpEquips, *this, reported);
  CheckPubDllStop();
  if (wires >= 1) pressel_electric::ReadGroup(module, node, 318, 319, mvpWires, *this, reported);
  CheckPubDllStop();
  if (harns >= 1) pressel_electric::ReadGroup(module, node, 320, 321, mvpHarns, *this, reported);
  CheckPubDllStop();
}

void CElectric::AddApplic(CMod* module, const CXmlNode& node, std::vector<const CDBElecAppRangeConfig*>& links,
                          std::set<std::wstring>& reported) {
  using pressel_tag_values::rsName;
  const std::wstring path = rsName(module, 267) + L"/" + rsName(module, 266);
  std::vector<CXmlNode> applics;
  for (const CXmlNode& found : node.selectNodes(path)) applics.push_back(found);
  if (applics.empty()) {
    CTagElecApplicInl().AddRangeConfigs(module->pGetRun(), *this, links);
    return;
  }
  for (const CXmlNode& applic : applics)
    CTagElecApplicInl(module, applic, reported).AddRangeConfigs(module->pGetRun(), *this, links);
}

void CElectric::SplitRanges() {
  rCGetMsgInst().Write(MSG_SUBSTEP, pressel_msg::kPreparingWiringData);
  for (CDBElecApplic* applic : mApplics) applic->SplitRanges();
  CheckPubDllStop();
  for (CDBElecEquip* row : mvpEquips) row->MoveRanges();
  CheckPubDllStop();
  for (CDBElecWire* row : mvpWires) row->MoveRanges();
  CheckPubDllStop();
  for (CDBElecHarness* row : mvpHarns) row->MoveRanges();
  CheckPubDllStop();
}

void CElectric::Check(const CTOCFile* toc) {
  using pressel_electric::rsDmcOf;
  CMessage& hub = rCGetMsgInst();
  hub.Write(MSG_SUBSTEP, pressel_msg::kCheckWiringData);
  std::set<std::wstring> rfds;
  for (const CDBElecEquip* row : mvpEquips) rfds.insert(row->msRFD);
  CheckPubDllStop();
  std::set<std::wstring> harnesses;
  for (const CDBElecHarness* row : mvpHarns) harnesses.insert(row->msName);
  CheckPubDllStop();
  for (const CDBElecWire* wire : mvpWires) {
    const std::wstring name = wire->sGetNameW();
    if (rfds.count(wire->mCFrom.msRFD) == 0)
      hub.Write(MSG_WARN, pressel_msg::kWiringDataModuleWireRefers, rsDmcOf(*wire), name, std::wstring(L"FROM"), wire->mCFrom.msRFD);
    if (!wire->mCTo.msRFD.empty() && rfds.count(wire->mCTo.msRFD) == 0)
      hub.Write(MSG_WARN, pressel_msg::kWiringDataModuleWireRefers, rsDmcOf(*wire), name, std::wstring(L"TO"), wire->mCTo.msRFD);
    if (!wire->msHarn.empty() && harnesses.count(wire->msHarn) == 0)
      hub.Write(MSG_WARN, pressel_msg::kWiringDataModuleWireRefersUnknown, rsDmcOf(*wire), name, wire->msHarn);
  }
  CheckPubDllStop();
  for (const CDBElecEquip* row : mvpEquips) {
    if (row->msSibPlug.empty()) continue;
    if (row->msSibPlug == row->msRFD) hub.Write(MSG_WARN, pressel_msg::kWiringDataModuleEquipmentRefersItself, rsDmcOf(*row), row->msRFD);
    else if (rfds.count(row->msSibPlug) == 0) hub.Write(MSG_WARN, pressel_msg::kWiringDataModuleEquipmentRefers, rsDmcOf(*row), row->msRFD, row->msSibPlug);
  }
  CheckPubDllStop();
  if (mpCNomenc != nullptr) {
    hub.Write(MSG_SUBSTEP, pressel_msg::kAssignValues, std::wstring(L"E_ELEC_NOMENC"));
    FillNomenc();
  }
  if (mpCDataDescDM != nullptr) {
    hub.Write(MSG_SUBSTEP, pressel_msg::kAssignValues, std::wstring(L"E_DATA_DESC_DM"));
    FillDataDescDM();
  }
  if (mpCConfig != nullptr) {
    hub.Write(MSG_SUBSTEP, pressel_msg::kReadElectricValuesFromConfig);
    FillConfExtSystem(toc);
    for (CDBElecApplic* applic : mApplics) {
      bool external = false;
      for (const std::wstring& version : mvsExtLoad) external = external || version == applic->rsGetVersion();
      applic->SetExtLoad(external);
    }
  }
}

template <class TRow>
void CElectric::PersistRows(const CPubMainBase* run, const autovector<TRow*>& rows, DWORD headId,
                            CDBOrmTableW& table, CDBOrmTableBaseW& ranges, CDBOrmTableBaseW& refs) {
  CMessage& hub = rCGetMsgInst();
  const eMessageType type = pressel_electric::ePersistType(run);
  const DWORD count = static_cast<DWORD>(rows.size());
  hub.Write(type, MsgId{headId}, std::to_wstring(count));
  const auto start = std::chrono::steady_clock::now();
  for (DWORD i = 0; i < count; ++i) {
    TRow* row = rows[i];
    table.Persist(*row);
    row->PersistRanges(ranges);
    row->PersistRefDMs(refs);
    if (i > 0 && i % 500 == 0) hub.Write(type, pressel_msg::kEntry, std::to_wstring(i), std::to_wstring(count));
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  if (seconds.count() >= 1 && pressel_electric::oLogTime(run)) {
    // One decimal with a point, whatever the process locale ("%.1f" in the C locale).
    char rate[64];
    const double perSecond = static_cast<double>(count) / static_cast<double>(seconds.count());
    const auto written = std::to_chars(rate, rate + sizeof rate, perSecond, std::chars_format::fixed, 1);
    hub.Write(type, pressel_msg::kEntriesPerSecond, std::string(rate, written.ptr));
  }
}

void CElectric::Persist(CDBTabs& tabs, CPubMainBase* run) {
  for (CDBElecAppConfig* config : mAppConfigs) tabs.mCElecAppConf.Persist(*config);
  rCGetMsgInst().Write(pressel_electric::ePersistType(run), pressel_msg::kCreateDatabaseEntriesWiringApplic, std::to_wstring(mApplics.size()));
  for (CDBElecApplic* applic : mApplics) {
    tabs.mCElecAppBase.Persist(*applic);
    applic->PersistRangesNConfigs(tabs.mCElecAppRng, tabs.mCElecAppRng2Conf);
  }
  PersistRows(run, mvpEquips, 36520, tabs.mCElecEquip, tabs.mCElecEquip2App, tabs.mCElecEquipRefDM);
  PersistRows(run, mvpWires, 36521, tabs.mCElecWire, tabs.mCElecWire2App, tabs.mCElecWireRefDM);
  PersistRows(run, mvpHarns, 36522, tabs.mCElecHarn, tabs.mCElecHarn2App, tabs.mCElecHarnRefDM);
  if (!mvpExtSystems.empty()) {
    rCGetMsgInst().Write(pressel_electric::ePersistType(run), pressel_msg::kCreateDatabaseEntriesWiringConfigExtSystem, std::to_wstring(mvpExtSystems.size()));
    for (const SElecExtSystem* system : mvpExtSystems) {
      CDBElecExtSystem row;
      row.msIdent = system->msIdent;
      row.msTailno = system->msTailno;
      row.msMilSymbol = system->msMilSymbol;
      row.msVariant = system->msVariant;
      row.msVersion = system->msVersion;
      row.muRank = static_cast<DWORD>(system->miRank);
      tabs.mCElecExtSystem.Persist(row);
    }
  }
  if (!mmDataDescDMs.empty()) PersistDDDM(tabs, run != nullptr ? run->pCGetDataSet() : nullptr);
}

void CElectric::CleanUp() {
  mvpEquips.clear();
  mvpWires.clear();
  mvpHarns.clear();
  mApplics.clear();
  mAppConfigs.clear();
}

