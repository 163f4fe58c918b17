// The table set of the publication database: construction, column
// declaration with the id counters, start, dependencies and finish.
#include <map>

#include "database/db_tab_cols.h"
#include "database/pubdb_tables.h"

// Sets up and drives the tables that the row classes are written to. DefineColsOn walks the column
// list, finds each table by name through pCGetTable and declares its columns; with a database it
// also creates mpCMaxIDs and gives the tables their next ids from it. PersistStart and
// PersistFinish then run over the tables in the order of vGetStartOrder, and PersistFinish flushes
// the same mpCMaxIDs last. AddDependencies resolves its names through pCGetTable too, so a table's
// name has to be spelled alike in the constructor, the column list and kDependencies.
// iPersistNewInx stores an otherwise untouched CDBInx row just to obtain a new id.
int iPersistNewInx(CDBOrmTableBaseW& table) {
  CDBInx row;
  table.Persist(row);
  return static_cast<int>(row.uGetID());
}

// The name literals are what the lookup by name relies on. The members are initialised in the
// order in which the class declares them, whatever the order of this list.
CDBTabs::CDBTabs(Listeners& l)
    : mCPub(l, L"Pub", L"", 1),
      mCInxContGrp(l, L"InxContGrp", L"", 1),
      mCCont(l, L"Cont", L"", 1),
      mCTitleToc(l, L"TitleToc", L"", 1),
      mCTitleChap(l, L"TitleChap", L"", 1),
      mCTitleMod(l, L"TitleMod", L"", 1),
      mCAct(l, L"Act", L"", 1),
      mCPubFile(l, L"PubFile", L"", 1),
      mCAct2File(l, L"Act2File"),
      mCAct2Servlet(l, L"Act2Servlet"),
      mCInxMarkGrp(l, L"InxMarkGrp", L"", 1),
      mCMarkGrp(l, L"MarkGrp"),
      mCInxSelGrp(l, L"InxSelGrp", L"", 1),
      mCSelGrp(l, L"SelGrp"),
      mCLink(l, L"Link", L"", 1),
      mCInxLinkGrp(l, L"InxLinkGrp", L"", 1),
      mCLinkGrp(l, L"LinkGrp"),
      mCFile2InLink(l, L"File2InLink"),
      mCFile2DMLink(l, L"File2DMLink"),
      mCStatusInfo(l, L"StatusInfo", L"", 1),
      mCStatusInfoEx(l, L"StatusInfoEx"),
      mCListItem(l, L"ListItem", L"", 1),
      mCListItemAlt(l, L"ListItemAlt"),
      mCPubVersion(l, L"PubVersion", L"", 1),
      mCSuppl(l, L"Suppl", L"", 1),
      mCAct2Suppl(l, L"Act2Suppl"),
      mCSuppl2Attach(l, L"Suppl2Attach"),
      mCTmpTbl(l, L"TmpTbl"),
      mCHotspot2Title(l, L"Hotspot2Title"),
      mCExternalRef(l, L"ExternalRef", L"", 1),
      mCElecAppBase(l, L"ElecAppBase", L"", 1),
      mCElecAppConf(l, L"ElecAppConf", L"", 1),
      mCElecAppRng(l, L"ElecAppRng", L"", 1),
      mCElecAppRng2Conf(l, L"ElecAppRng2Conf"),
      mCElecEquip(l, L"ElecEquip", L"", 1),
      mCElecEquip2App(l, L"ElecEquip2App"),
      mCElecEquipRefDM(l, L"ElecEquipRefDM"),
      mCElecHarn(l, L"ElecHarn", L"", 1),
      mCElecHarn2App(l, L"ElecHarn2App"),
      mCElecHarnRefDM(l, L"ElecHarnRefDM"),
      mCElecWire(l, L"ElecWire", L"", 1),
      mCElecWire2App(l, L"ElecWire2App"),
      mCElecWireRefDM(l, L"ElecWireRefDM"),
      mCElecExtSystem(l, L"ElecExtSystem", L"", 1),
      mCFigure(l, L"Figure", L"", 1),
      mCGraphic(l, L"Graphic", L"", 1),
      mCHotspot(l, L"Hotspot"),
      mCFile2IPCLink(l, L"File2IPCLink"),
      mCDMReqPers(l, L"DMReqPers", L"", 1),
      mCDMSuSuSpa(l, L"DMSuSuSpa", L"", 1),
      mCApplModel(l, L"ApplModel", L"", 1),
      mCApplModel2SI(l, L"ApplModel2SI"),
      mCApplInfo(l, L"ApplInfo", L"", 1),
      mCMedia(l, L"Media", L"", 1),
      mCMediaObj(l, L"MediaObj", L"", 1),
      mCSymbol(l, L"Symbol", L"", 1),
      mCApplGroup(l, L"ApplGroup", L"", 1),
      mCApplGroup2SI(l, L"ApplGroup2SI") {}

// The pointers refer to members of this object, so they are valid only as long as it lives.
// pCGetTable searches this list alone: a table left out here can get neither its columns nor its
// dependencies by name.
std::vector<CDBOrmTableBaseW*> CDBTabs::vGetTables() {
  return {&mCPub,           &mCInxContGrp,    &mCCont,          &mCTitleToc,      &mCTitleChap,
          &mCTitleMod,      &mCAct,           &mCPubFile,       &mCAct2File,      &mCAct2Servlet,
          &mCInxMarkGrp,    &mCMarkGrp,       &mCInxSelGrp,     &mCSelGrp,        &mCLink,
          &mCInxLinkGrp,    &mCLinkGrp,       &mCFile2InLink,   &mCFile2DMLink,   &mCStatusInfo,
          &mCStatusInfoEx,  &mCListItem,      &mCListItemAlt,   &mCPubVersion,    &mCSuppl,
          &mCAct2Suppl,     &mCSuppl2Attach,  &mCTmpTbl,        &mCHotspot2Title, &mCExternalRef,
          &mCElecAppBase,   &mCElecAppConf,   &mCElecAppRng,    &mCElecAppRng2Conf, &mCElecEquip,
          &mCElecEquip2App, &mCElecEquipRefDM, &mCElecHarn,     &mCElecHarn2App,  &mCElecHarnRefDM,
          &mCElecWire,      &mCElecWire2App,  &mCElecWireRefDM, &mCElecExtSystem, &mCFigure,
          &mCGraphic,       &mCHotspot,       &mCFile2IPCLink,  &mCDMReqPers,     &mCDMSuSuSpa,
          &mCApplModel,     &mCApplModel2SI,  &mCApplInfo,      &mCMedia,         &mCMediaObj,
          &mCSymbol,        &mCApplGroup,     &mCApplGroup2SI};
}

// Holds the same tables as vGetTables but in an order of its own, kept by hand and not computed
// from kDependencies: PubVersion is second here and twenty-fourth there, and ApplGroup comes
// before ApplModel. A new table has to be entered in both lists, since one missing here is neither
// started nor finished by the loops below.
std::vector<CDBOrmTableBaseW*> CDBTabs::vGetStartOrder() {
  return {&mCPub,           &mCPubVersion,    &mCTitleToc,      &mCTitleChap,     &mCTitleMod,
          &mCAct,           &mCInxMarkGrp,    &mCMarkGrp,       &mCInxContGrp,    &mCCont,
          &mCListItem,      &mCListItemAlt,   &mCPubFile,       &mCSuppl,         &mCAct2Suppl,
          &mCSuppl2Attach,  &mCAct2File,      &mCAct2Servlet,   &mCInxSelGrp,     &mCSelGrp,
          &mCLink,          &mCInxLinkGrp,    &mCLinkGrp,       &mCFile2InLink,   &mCFile2DMLink,
          &mCStatusInfo,    &mCStatusInfoEx,  &mCTmpTbl,        &mCHotspot2Title, &mCExternalRef,
          &mCElecAppBase,   &mCElecAppConf,   &mCElecAppRng,    &mCElecAppRng2Conf, &mCElecEquip,
          &mCElecEquip2App, &mCElecEquipRefDM, &mCElecHarn,     &mCElecHarn2App,  &mCElecHarnRefDM,
          &mCElecWire,      &mCElecWire2App,  &mCElecWireRefDM, &mCElecExtSystem, &mCFigure,
          &mCGraphic,       &mCHotspot,       &mCFile2IPCLink,  &mCDMReqPers,     &mCDMSuSuSpa,
          &mCApplGroup,     &mCApplGroup2SI,  &mCApplModel,     &mCApplModel2SI,  &mCApplInfo,
          &mCMedia,         &mCMediaObj,      &mCSymbol};
}

// Compares the whole name exactly, case included, and builds the list anew on each call. An
// unknown name gives null; DefineColsOn and AddDependencies use the result directly, so the names
// they pass must exist.
CDBOrmTableBaseW* CDBTabs::pCGetTable(const std::wstring& name) {
  for (CDBOrmTableBaseW* table : vGetTables())
    if (table->rsGetName() == name) return table;
  return nullptr;
}

namespace pressel_pubdb_tabs {
// The array order becomes the column order. It has to agree with the order in which the rows'
// PersistObj methods add their values, because those are added without column names.
void DeclareTableCols(CDBOrmTableBaseW& table, const pressel_pubdb::SPubDbTableCols& cols) {
  for (std::size_t i = 0; i < cols.uCount; ++i) {
    const pressel_pubdb::SPubDbCol& col = cols.pCols[i];
    table.DefineCol(col.pcName, col.eType, col.eFlag, col.uSize, col.oFifth);
  }
}
}  // namespace pressel_pubdb_tabs

// Works on the table passed in rather than on mCPub, so the same columns can be declared on
// another table object.
void CDBTabs::DefinePubCols(CDBOrmTableBaseW& pub) {
  pressel_pubdb_tabs::DeclareTableCols(pub, pressel_pubdb::rGetPubDbPubCols());
}

// A null db means that columns are declared but no id counters are set up.
void CDBTabs::DefineColsOn(CDBCoreBaseBase* db) {
  // Has to precede the loop, which hands this object to the tables. Without a database any earlier
  // counter object is dropped, and PersistFinish then has nothing to flush.
  mpCMaxIDs = db ? std::make_unique<CDBMaxIDsW>(*db) : nullptr;
  std::size_t count = 0;
  const pressel_pubdb::SPubDbTableCols* all = pressel_pubdb::pGetPubDbCols(count);
  for (std::size_t i = 0; i < count; ++i) {
    CDBOrmTableBaseW* table = pCGetTable(all[i].pcTable);
    // Pub takes its columns from rGetPubDbPubCols through DefinePubCols; its entry in the list
    // serves only to find the table.
    if (table == &mCPub)
      DefinePubCols(mCPub);
    else
      pressel_pubdb_tabs::DeclareTableCols(*table, all[i]);
    // The cast gives null for a table that is not a CDBOrmTableW, and such a table gets no next
    // id. mpCMaxIDs keeps ownership; the table is only passed the raw pointer.
    if (auto* withId = dynamic_cast<CDBOrmTableW*>(table); withId && db) withId->SetNextID(*db, mpCMaxIDs.get());
  }
}

void CDBTabs::DefineCols(CDBCoreBaseBase& db) { DefineColsOn(&db); }

void CDBTabs::DeclareCols() { DefineColsOn(nullptr); }

void CDBTabs::PersistStart() {
  for (CDBOrmTableBaseW* table : vGetStartOrder()) table->PersistStart();
}

// Uses the order of PersistStart, not its reverse.
void CDBTabs::PersistFinish() {
  for (CDBOrmTableBaseW* table : vGetStartOrder()) table->PersistFinish();
  // Comes after the loop so that the counters are written once every table has finished. The
  // pointer is null if columns were never defined or were last declared through DeclareCols.
  if (mpCMaxIDs) mpCMaxIDs->Flush();
}

namespace pressel_pubdb_tabs {
// Dependent tables alphabetically, each with its parents alphabetically.
const wchar_t* const kDependencies[][2] = {
    {L"Act", L"Pub PubVersion TitleChap TitleMod TitleToc"},
    {L"Act2File", L"Act PubFile"},
    {L"Act2Servlet", L"Act"},
    {L"Act2Suppl", L"Act Suppl"},
    {L"ApplGroup", L"PubVersion"},
    {L"ApplGroup2SI", L"ApplGroup StatusInfo"},
    {L"ApplInfo", L"ApplModel"},
    {L"ApplModel", L"ApplGroup PubVersion"},
    {L"ApplModel2SI", L"ApplModel StatusInfo"},
    {L"Cont", L"Act InxContGrp Pub PubVersion"},
    {L"ElecAppBase", L"Pub PubVersion"},
    {L"ElecAppConf", L"Pub PubVersion"},
    {L"ElecAppRng", L"ElecAppBase"},
    {L"ElecAppRng2Conf", L"ElecAppConf ElecAppRng"},
    {L"ElecEquip", L"Pub PubVersion"},
    {L"ElecEquip2App", L"ElecAppConf ElecAppRng ElecEquip"},
    {L"ElecEquipRefDM", L"ElecEquip ExternalRef Link Pub PubVersion"},
    {L"ElecExtSystem", L"Pub PubVersion"},
    {L"ElecHarn", L"Pub PubVersion"},
    {L"ElecHarn2App", L"ElecAppConf ElecAppRng ElecHarn"},
    {L"ElecHarnRefDM", L"ElecHarn ExternalRef Link Pub PubVersion"},
    {L"ElecWire", L"Pub PubVersion"},
    {L"ElecWire2App", L"ElecAppConf ElecAppRng ElecWire"},
    {L"ElecWireRefDM", L"ElecWire ExternalRef Link Pub PubVersion"},
    {L"Figure", L"Act Pub PubVersion"},
    {L"File2DMLink", L"Act ExternalRef InxLinkGrp Link PubFile"},
    {L"File2InLink", L"Act InxLinkGrp Link PubFile"},
    {L"File2IPCLink", L"Act PubFile"},
    {L"Graphic", L"Act Figure Pub PubFile PubVersion"},
    {L"Hotspot", L"Graphic"},
    {L"Hotspot2Title", L"PubFile"},
    {L"Link", L"Act InxSelGrp"},
    {L"LinkGrp", L"InxLinkGrp Link"},
    {L"ListItem", L"Act Pub PubVersion"},
    {L"ListItemAlt", L"ListItem"},
    {L"MarkGrp", L"Act InxMarkGrp"},
    {L"PubFile", L"Pub PubVersion"},
    {L"PubVersion", L"Pub"},
    {L"SelGrp", L"InxSelGrp"},
    {L"StatusInfo", L"Act Pub PubFile PubVersion"},
    {L"StatusInfoEx", L"StatusInfo"},
    {L"Suppl", L"Pub PubFile PubVersion"},
    {L"Suppl2Attach", L"PubFile"},
};
}  // namespace pressel_pubdb_tabs

// Splits each parent string at its blanks. For "Act PubFile" the first pass takes positions 0 to
// 2, "Act", and goes on at 4; the second finds no further blank, sets end to 11, takes "PubFile"
// and moves start to 12, which ends the loop. Names must be separated by exactly one blank, as a
// second one would produce an empty name that matches no table.
void CDBTabs::AddDependencies() {
  for (const auto& entry : pressel_pubdb_tabs::kDependencies) {
    CDBOrmTableBaseW* table = pCGetTable(entry[0]);
    std::wstring parents = entry[1];
    for (std::size_t start = 0; start < parents.size();) {
      std::size_t end = parents.find(L' ', start);
      // The last or only parent has no blank after it, so the end of the string closes it.
      if (end == std::wstring::npos) end = parents.size();
      table->AddDependency(*pCGetTable(parents.substr(start, end - start)));
      start = end + 1;
    }
  }
}
