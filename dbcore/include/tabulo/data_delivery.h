// A data source for a generic dialog that views and edits database rows,
// and the row sets it creates; one implementation over a narrow connection
// (abstract: an application supplies the narrow Execute).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tabulo/db_core_aw.h"
#include "odbc/error.h"
#include "tabulo/rec_set.h"

class CDataDelivRecSetBase {
 public:
  virtual ~CDataDelivRecSetBase() = default;
  virtual void Select(const std::string& sql) = 0;
  virtual bool oEOF() const = 0;
  virtual void MoveNext() = 0;
  virtual double dGetValue(DWORD col) = 0;
  virtual DWORD uGetValue(DWORD col) = 0;
  virtual std::string sGetValueA(DWORD col) = 0;
  // Inline, as every operation of the two bases: their users need not link this library.
  virtual std::wstring sGetValueW(DWORD) { return L"<NOT_IMPLEMENTED_YET>"; }
};

class CDataDeliveryBase {
 public:
  virtual void FillIDArrayW(const std::wstring&, std::vector<S_ID_StringW>&, bool) {}
  virtual void FillIDArray(const std::string& sql, std::vector<S_ID_StringA>& out, bool withID) = 0;
  virtual DWORD uGetNextPrimKey(const std::string& table, const std::string& column, DWORD minimum) = 0;
  virtual DWORD uGetNextPrimKey(const std::string& table, DWORD minimum) = 0;
  virtual void BeginTrans() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual void ExecuteW(const std::wstring&) {}
  // Runs one statement whose "?" markers take the values in order, bound as
  // wide texts; a delivery that cannot bind raises E_NOTIMPL.
  virtual void ExecuteBoundW(const std::wstring&, const std::vector<std::wstring>&) {
    odbc::ThrowComError(E_NOTIMPL, L"This data delivery binds no parameters");
  }
  virtual void Execute(const std::string& sql) = 0;
  virtual CDataDelivRecSetBase* pCCreateRS(DWORD columns) const = 0;
  virtual void SelectW(const std::wstring&, CDataDelivRecSetBase*) {}
  virtual void Select(const std::string& sql, CDataDelivRecSetBase* rows) = 0;
  virtual std::string sGetSingleRslt(const std::string& sql) = 0;
  virtual DWORD uGetSingleRslt(const std::string& sql) = 0;

 protected:
  ~CDataDeliveryBase() = default;
};

// A row set over one result set of a narrow connection.
class CDataDelivRecSetDB : public CDataDelivRecSetBase {
 public:
  CDataDelivRecSetDB() = default;
  CDataDelivRecSetDB(const CDataDelivRecSetDB&) = delete;
  CDataDelivRecSetDB& operator=(const CDataDelivRecSetDB&) = delete;
  ~CDataDelivRecSetDB() override = default;

  // Replaces the result set; E_POINTER without a connection.
  void Select(const std::string& sql) override;
  // E_POINTER before the first Select.
  bool oEOF() const override;
  void MoveNext() override;
  double dGetValue(DWORD col) override;
  DWORD uGetValue(DWORD col) override;
  std::string sGetValueA(DWORD col) override;

  void SetDB(CDBCoreA* db) { mpDB = db; }

 private:
  CRecSet& rRecSet() const;

  std::unique_ptr<CRecSet> mpRecSet;
  CDBCoreA* mpDB = nullptr;
};

class CDataDeliveryDB : public CDataDeliveryBase {
 public:
  explicit CDataDeliveryDB(CDBCoreA& db) : mrDB(db) {}
  CDataDeliveryDB(const CDataDeliveryDB& other) : CDataDeliveryBase(), mrDB(other.mrDB) {}
  // The connection cannot be rebound: assignment changes nothing.
  CDataDeliveryDB& operator=(const CDataDeliveryDB&) { return *this; }

  void FillIDArray(const std::string& sql, std::vector<S_ID_StringA>& out, bool withID) override;
  DWORD uGetNextPrimKey(const std::string& table, const std::string& column, DWORD minimum) override;
  DWORD uGetNextPrimKey(const std::string& table, DWORD minimum) override;
  void BeginTrans() override;
  void Commit() override;
  void Rollback() override;
  CDataDelivRecSetBase* pCCreateRS(DWORD columns) const override;
  void Select(const std::string& sql, CDataDelivRecSetBase* rows) override;
  // A prepared command on the connection with one wide-text parameter per value.
  void ExecuteBoundW(const std::wstring& sql, const std::vector<std::wstring>& values) override;
  std::string sGetSingleRslt(const std::string& sql) override;
  DWORD uGetSingleRslt(const std::string& sql) override;
  virtual int iExecute(const std::string& sql);

  CDBCoreA& rCGetDB() { return mrDB; }

 protected:
  ~CDataDeliveryDB() = default;

 private:
  CDBCoreA& mrDB;
};
