// The wiring collector's external description files: the nomenclature
// table, the table of describing modules, the configuration with its
// external systems, and their rows in the database.
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "database/pubdb_rows.h"
#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "dataset/data_set.h"
#include "dataset/dataset_common.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "fundel/xml_dom.h"
#include "helpers/dm_key.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "messages/helpers.h"
#include "module/mod.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pressel/tag.h"
#include "pubdb/electric.h"
#include "toc/toc_file.h"
#include "xml/document.h"
#include "xml/node.h"

namespace pressel_electric_desc {

// The configuration vocabulary, the same for every schema generation.
const std::wstring& rsCfg(unsigned id) { return CTag::rsGet(static_cast<CTag::eCfg>(id), nullptr); }

// The file's root element; another root than the expected one is reported
// (36153) and read all the same. The document stays loaded in doc.
CXmlNode LoadRoot(CXmlDocument& doc, const CFileHead& head, unsigned rootId, bool noCase) {
  doc = pCXMLCreateInstanceW();
  doc.SetProhibitDTD(false);
  doc.SetValidateOnParse(false);
  if (!doc.load(head.rsGetFileComplete())) CMessage::XMLThrowParserErrorW(doc);
  CXmlNode root = doc.documentElement();
  const std::wstring& expected = rsCfg(rootId);
  const std::wstring name = root ? root.sNodeName() : std::wstring();
  if (noCase ? !oCompEqualNoCase(name, expected) : name != expected)
    rCGetMsgInst().Write(MSG_MAJOR, pressel_msg::kCurrentlyProcessedXMLFileDoes, expected);
  return root;
}

// The upper-case text of the child found by name ignoring case; empty
// when there is none.
std::wstring sChildUpper(const CXmlNode& row, const std::wstring& name) {
  const CXmlNode child = pXMLSelectSingleNodeNoCase(row, name.c_str());
  return child ? sToUpper(child.sText()) : std::wstring();
}

// The upper-case text of the node the relative path selects.
std::wstring sPathUpper(const CXmlNode& node, const std::wstring& path) {
  const CXmlNode found = node.selectSingleNode(path);
  return found ? sToUpper(found.sText()) : std::wstring();
}

// Decimal digits only and within 32 bits; else 0.
std::int32_t iRank(const std::wstring& text) {
  if (text.empty() || !oIsNumber(text)) return 0;
  std::int64_t value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return 0;
    value = value * 10 + (c - L'0');
    if (value > INT32_MAX) return 0;
  }
  return static_cast<std::int32_t>(value);
}

// Reads one assigned description file; a failure is reported with the
// prefix and what was read before it stays.
template <class FRead>
void ReadFile(const CFileHead* head, const wchar_t* prefix, FRead read) {
  if (head == nullptr) return;
  try {
    read(*head);
  } catch (...) {
    pressel_dataset::ReportCaughtFailure(prefix);
  }
}

}  // namespace pressel_electric_desc

void CElectric::FillNomenc() {
  using namespace pressel_electric_desc;
  ReadFile(mpCNomenc, L"CElectric::FillNomenc: ", [this](const CFileHead& head) {
    CXmlDocument doc;
    const CXmlNode root = LoadRoot(doc, head, 21, false);
    if (!root) return;
    const std::wstring& modelTag = rsCfg(25);
    const std::wstring& rfdTag = rsCfg(27);
    const std::wstring& nameTag = rsCfg(28);
    std::map<std::wstring, std::wstring> names;
    std::set<std::wstring> models;
    std::wstring firstModel;
    std::size_t index = 0;
    for (const CXmlNode& row : root.selectNodes(rsCfg(24))) {
      const std::wstring model = sChildUpper(row, modelTag);
      const std::wstring rfd = sChildUpper(row, rfdTag);
      std::wstring name = sChildUpper(row, nameTag);
      if (index == 0) firstModel = model;
      auto [slot, added] = names.emplace(model + L"-" + rfd, name);
      if (!added && name.size() > slot->second.size()) slot->second = std::move(name);
      if (models.insert(model).second && index != 0)
        CPubMainBase::gmVXInternalLog.WritePubLine(
            L"QOR_NOMENC",
            sGetErrorTextW(eGetPubDllLanguage(), fundel_msg::kFreeText3, std::wstring(L"more than one MODELIC"), firstModel, model));
      ++index;
    }
    for (CDBElecEquip* equip : mvpEquips) {
      const std::wstring modelic = equip->mpCMod != nullptr ? equip->mpCMod->rsGetModelic() : std::wstring();
      const auto found = names.find(sToUpper(modelic + L"-" + equip->msRFD));
      if (found == names.end()) continue;
      if (!equip->msName.empty()) rCGetMsgInst().Write(MSG_WARN, pressel_msg::kElektricEquipmentRFDAlreadyDescription, equip->msRFD, equip->msName, found->second);
      equip->msName = found->second;
    }
  });
}

void CElectric::FillDataDescDM() {
  using namespace pressel_electric_desc;
  ReadFile(mpCDataDescDM, L"CElectric::FillDataDescDM: ", [this](const CFileHead& head) {
    CXmlDocument doc;
    const CXmlNode root = LoadRoot(doc, head, 21, true);
    if (!root) return;
    const std::wstring& containerTag = rsCfg(29);
    const std::wstring& enameTag = rsCfg(30);
    const std::wstring& dmcTag = rsCfg(31);
    for (const CXmlNode& row : pXMLSelectNodesNoCase(root, rsCfg(24).c_str())) {
      const std::wstring key = sChildUpper(row, containerTag) + L"_" + sChildUpper(row, enameTag);
      const DWORD column = uGetElecColID(key);
      if (column == 0)
        CPubMainBase::gmVXInternalLog.WritePubLine(L"QOR_MURO-K_DataDescDM", L"Fehlende Spalte: " + key);
      else
        mmDataDescDMs[column].insert(sChildUpper(row, dmcTag));
    }
  });
}

void CElectric::FillConfExtSystem(const CTOCFile* toc) {
  using namespace pressel_electric_desc;
  ReadFile(mpCConfig, L"CElectric::FillConfExtSystem: ", [this, toc](const CFileHead& head) {
    if (toc == nullptr || !oIsPubModelic(head.rsGetCode(), toc->rsGetModelic(), gsPubEmpty)) return;
    CXmlDocument doc;
    const CXmlNode root = LoadRoot(doc, head, 9, false);
    if (!root) return;
    for (const CXmlNode& node : root.selectNodes(rsCfg(12))) {
      auto system = std::make_unique<SElecExtSystem>();
      system->msIdent = sToUpper(node.sGetAttribute(rsCfg(15)));
      system->msVersion = sToUpper(node.sGetAttribute(rsCfg(16)));
      system->miRank = iRank(node.sGetAttribute(rsCfg(17)));
      system->msTailno = sPathUpper(node, rsCfg(18));
      system->msMilSymbol = sPathUpper(node, rsCfg(19));
      system->msVariant = sPathUpper(node, rsCfg(20));
      mvpExtSystems.push_back(system.release());
    }
    for (const CXmlNode& node : root.selectNodes(rsCfg(13))) {
      std::wstring text = node.sText();
      if (!text.empty()) mvsExtLoad.push_back(std::move(text));
    }
  });
}

void CElectric::PersistDDDM(CDBTabs& tabs, const CPubDataSet* dataSet) {
  std::map<std::wstring, DWORD> linkIds;
  std::map<std::wstring, DWORD> externalIds;
  for (const auto& [column, dmcs] : mmDataDescDMs) {
    CDBOrmTableBaseW& table = column < 300   ? tabs.mCElecWireRefDM
                              : column < 400 ? tabs.mCElecEquipRefDM
                                             : tabs.mCElecHarnRefDM;
    for (const std::wstring& dmc : dmcs) {
      CDBElecBase::CDBElecRefDM ref;
      ref.muRefType = column;
      const CMod* module = dataSet != nullptr ? dataSet->pCFindModuleByDMC(L"*_" + dmc + L"_*_*") : nullptr;
      if (module != nullptr) {
        auto found = linkIds.find(dmc);
        if (found == linkIds.end()) {
          CDBLink link;
          // A module without act rows points to the row of no act.
          link.muActID = module->rvuGetDBActIDs().empty() ? 1 : module->uGetDBActID(0);
          link.muRefType = 20;
          tabs.mCLink.Persist(link);
          found = linkIds.emplace(dmc, link.uGetID()).first;
        }
        ref.muLinkID = found->second;
      } else {
        auto found = externalIds.find(dmc);
        if (found == externalIds.end()) {
          CDBExternalRef external;
          external.muContID = 1;
          external.msMCode = dmc;
          external.muRefState = 1;
          tabs.mCExternalRef.Persist(external);
          found = externalIds.emplace(dmc, external.uGetID()).first;
        }
        ref.muExtRefID = found->second;
      }
      table.Persist(ref);
    }
  }
}
