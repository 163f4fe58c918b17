// Result sets read by column index, blobs in chunks, and prepared
// statements with typed input parameters.
#pragma once

#include <string>

#include "tabulo/db_core.h"

class CDBCoreA;
class CDBCoreW;

class CRecSet {
 public:
  // Runs the query on the connection (forward-only, read-only cursor).
  CRecSet(CDBCoreA& db, const std::string& sql);
  CRecSet(CDBCoreW& db, const std::wstring& sql);
  explicit CRecSet(RecordsetPtr recordset);
  CRecSet(const CRecSet&) = default;
  CRecSet& operator=(const CRecSet&) = default;
  ~CRecSet();

  void Exec(CDBCoreA& db, const std::string& sql);
  void Exec(CDBCoreW& db, const std::wstring& sql);
  void Close();
  // -1 past the last row, else 0; E_POINTER without a result set.
  odbc::VARIANT_BOOL oEOF() const;
  void MoveNext();
  DWORD uGetNCols() const;
  FieldsPtr pGetFieldPtr() const { return mpFields; }

  // Values of the current row: NULL gives 0, false or ""; numbers convert
  // (fractions cut toward zero, DISP_E_OVERFLOW out of range; uGetValue keeps
  // the bit pattern of negative 32-bit values); texts are parsed.
  double dGetValue(LONG col);
  int iGetValue(LONG col);
  DWORD uGetValue(LONG col);
  bool oGetValue(LONG col);
  std::string sGetValueA(LONG col);
  std::wstring sGetValueW(LONG col);
  std::string sGetNameA(LONG col) const;
  std::wstring sGetNameW(LONG col) const;
  DWORD uGetType(LONG col) const;

  // A new[] buffer with the bytes of the cell, read in chunks of 1024.
  void GetBlob(LONG col, unsigned char** data, DWORD* length);
  // Writes the bytes into the cell and saves the row; failures raise.
  void SetBlob(LONG col, const unsigned char* data, DWORD length);

 private:
  odbc::CField& rField(LONG col) const;
  void Take(RecordsetPtr recordset);

  RecordsetPtr mpRecordset;
  FieldsPtr mpFields;
};

class CPrepStatement {
 public:
  CPrepStatement(CDBCoreBase& db, const std::string& sql);
  CPrepStatement(CDBCoreBase& db, const std::wstring& sql);
  CPrepStatement(const CPrepStatement&) = default;
  CPrepStatement& operator=(const CPrepStatement&) = default;
  ~CPrepStatement() = default;

  void AddParam(DataTypeEnum type, DWORD size);
  // Sets parameters 0, 1, 2 from the values given, then runs the statement.
  void Execute();
  void Execute(VARIANT& p0);
  void Execute(VARIANT& p0, VARIANT& p1);
  void Execute(VARIANT& p0, VARIANT& p1, VARIANT& p2);

 private:
  void Set(LONG index, const VARIANT& value);
  void Run();

  CommandPtr mpCommand;
};
