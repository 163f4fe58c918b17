// The table set of the publication database: one object-relational table per
// table, in creation order, sharing the writer's listener list. A fill
// declares the columns and reads the id counters (DefineCols), starts every
// table, declares which table's rows reach the database before which, writes
// its rows and finishes every table (buffered rows and counters written).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tabulo/orm_listeners.h"

// The row of the id-only tables InxContGrp, InxMarkGrp, InxSelGrp and
// InxLinkGrp: it adds no value, so persisting it draws a fresh number.
class CDBInx : public CDBOrmW {};

// Persists a new CDBInx row into the table; its id.
int iPersistNewInx(CDBOrmTableBaseW& table);

class CDBTabs {
 public:
  using Listeners = std::vector<CDBOrmListenerW*>;

  // The 58 tables with the shared list; the listeners stay the caller's.
  explicit CDBTabs(Listeners& listeners);
  CDBTabs(const CDBTabs&) = delete;
  CDBTabs& operator=(const CDBTabs&) = delete;

  // Declares every column and sets the next id of every id table from the
  // database (the MaxIDs counters read in one query, and written back in one
  // statement by PersistFinish).
  void DefineCols(CDBCoreBaseBase& db);
  // The columns of table Pub after its id column.
  static void DefinePubCols(CDBOrmTableBaseW& pub);
  // Declares every column without reading a counter (schema texts).
  void DeclareCols();
  void PersistStart();
  // The write dependencies; after PersistStart.
  void AddDependencies();
  void PersistFinish();

  // Every table in creation, start (= finish) order.
  std::vector<CDBOrmTableBaseW*> vGetTables();
  std::vector<CDBOrmTableBaseW*> vGetStartOrder();
  // The table of that name; null when there is none.
  CDBOrmTableBaseW* pCGetTable(const std::wstring& name);

  CDBOrmTableW mCPub;
  CDBOrmTableW mCInxContGrp;
  CDBOrmTableW mCCont;
  CDBOrmTableW mCTitleToc;
  CDBOrmTableW mCTitleChap;
  CDBOrmTableW mCTitleMod;
  CDBOrmTableW mCAct;
  CDBOrmTableW mCPubFile;
  CDBOrmTableBaseW mCAct2File;
  CDBOrmTableBaseW mCAct2Servlet;
  CDBOrmTableW mCInxMarkGrp;
  CDBOrmTableBaseW mCMarkGrp;
  CDBOrmTableW mCInxSelGrp;
  CDBOrmTableBaseW mCSelGrp;
  CDBOrmTableW mCLink;
  CDBOrmTableW mCInxLinkGrp;
  CDBOrmTableBaseW mCLinkGrp;
  CDBOrmTableBaseW mCFile2InLink;
  CDBOrmTableBaseW mCFile2DMLink;
  CDBOrmTableW mCStatusInfo;
  CDBOrmTableBaseW mCStatusInfoEx;
  CDBOrmTableW mCListItem;
  CDBOrmTableBaseW mCListItemAlt;
  CDBOrmTableW mCPubVersion;
  CDBOrmTableW mCSuppl;
  CDBOrmTableBaseW mCAct2Suppl;
  CDBOrmTableBaseW mCSuppl2Attach;
  CDBOrmTableBaseW mCTmpTbl;
  CDBOrmTableBaseW mCHotspot2Title;
  CDBOrmTableW mCExternalRef;
  CDBOrmTableW mCElecAppBase;
  CDBOrmTableW mCElecAppConf;
  CDBOrmTableW mCElecAppRng;
  CDBOrmTableBaseW mCElecAppRng2Conf;
  CDBOrmTableW mCElecEquip;
  CDBOrmTableBaseW mCElecEquip2App;
  CDBOrmTableBaseW mCElecEquipRefDM;
  CDBOrmTableW mCElecHarn;
  CDBOrmTableBaseW mCElecHarn2App;
  CDBOrmTableBaseW mCElecHarnRefDM;
  CDBOrmTableW mCElecWire;
  CDBOrmTableBaseW mCElecWire2App;
  CDBOrmTableBaseW mCElecWireRefDM;
  CDBOrmTableW mCElecExtSystem;
  CDBOrmTableW mCFigure;
  CDBOrmTableW mCGraphic;
  CDBOrmTableBaseW mCHotspot;
  CDBOrmTableBaseW mCFile2IPCLink;
  CDBOrmTableW mCDMReqPers;
  CDBOrmTableW mCDMSuSuSpa;
  CDBOrmTableW mCApplModel;
  CDBOrmTableBaseW mCApplModel2SI;
  CDBOrmTableW mCApplInfo;
  CDBOrmTableW mCMedia;
  CDBOrmTableW mCMediaObj;
  CDBOrmTableW mCSymbol;
  CDBOrmTableW mCApplGroup;
  CDBOrmTableBaseW mCApplGroup2SI;

 private:
  void DefineColsOn(CDBCoreBaseBase* db);

  std::unique_ptr<CDBMaxIDsW> mpCMaxIDs;  // of DefineCols' database
};
