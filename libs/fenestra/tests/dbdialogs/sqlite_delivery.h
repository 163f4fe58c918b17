// A delivery for the table dialog over the database library's connections:
// the narrow operations, transactions and bound statements of its own
// delivery on the narrow connection, the wide reads on a wide connection to
// the same database.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fundel/convert.h"
#include "tabulo/data_delivery.h"

class CWideRowsForDialog : public CDataDelivRecSetBase {
 public:
  void Select(const std::string&) override {}
  bool oEOF() const override { return !mpRows || mpRows->oEOF() != 0; }
  void MoveNext() override { mpRows->MoveNext(); }
  double dGetValue(DWORD col) override { return mpRows->dGetValue(static_cast<LONG>(col)); }
  DWORD uGetValue(DWORD col) override { return mpRows->uGetValue(static_cast<LONG>(col)); }
  std::string sGetValueA(DWORD col) override { return mpRows->sGetValueA(static_cast<LONG>(col)); }
  std::wstring sGetValueW(DWORD col) override { return mpRows->sGetValueW(static_cast<LONG>(col)); }
  std::unique_ptr<CRecSet> mpRows;
};

class CDialogDelivery : public CDataDeliveryDB {
 public:
  CDialogDelivery(CDBCoreA& narrow, CDBCoreW& wide) : CDataDeliveryDB(narrow), mrWide(wide) {}
  void Execute(const std::string& sql) override { rCGetDB().Execute(sql); }
  void FillIDArrayW(const std::wstring& sql, std::vector<S_ID_StringW>& out, bool withIds) override {
    mrWide.FillIDArray(sql, out, withIds);
  }
  void ExecuteW(const std::wstring& sql) override { mrWide.Execute(sql); }
  CDataDelivRecSetBase* pCCreateRS(DWORD) const override { return new CWideRowsForDialog(); }
  void SelectW(const std::wstring& sql, CDataDelivRecSetBase* rows) override {
    auto* wide = dynamic_cast<CWideRowsForDialog*>(rows);
    if (!wide) odbc::ThrowComError(E_POINTER, L"No row set of this delivery");
    wide->mpRows = std::make_unique<CRecSet>(mrWide, sql);
  }

 private:
  CDBCoreW& mrWide;
};
