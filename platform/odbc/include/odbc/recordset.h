// Result sets in the role of the data-access interface's recordset: a
// forward-only cursor over a running statement, or a keyset (the rows read
// at opening) whose fields can be changed and saved with Update. Fields are
// read by 0-based index or by name; the current row's values are read when
// the cursor moves onto it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "odbc/enums.h"
#include "odbc/error.h"
#include "odbc/variant.h"

namespace odbc {

class CConnection;
class CRecordset;
namespace detail {
class CStmt;
struct SColumn;
}

class CField {
 public:
  const std::wstring& Name() const { return msName; }
  DataTypeEnum Type() const { return meType; }
  const CVariant& Value() const { return mValue; }
  // Size in bytes of a byte value, in units of a text; 0 for NULL.
  LONG ActualSize() const;
  // The next count bytes of a byte value (fewer at its end, none after it).
  CVariant GetChunk(LONG count);
  // Appends bytes to the field's new value (keyset recordsets only).
  void AppendChunk(const CVariant& chunk);
  void SetValue(const CVariant& value);

 private:
  friend class CRecordset;
  std::wstring msName;
  DataTypeEnum meType = adEmpty;
  CVariant mValue;
  std::size_t muChunkOffset = 0;
  bool mbChanged = false;
  bool mbUpdatable = false;
  CVariant mNew;
};

class CFields {
 public:
  LONG Count() const { return static_cast<LONG>(mFields.size()); }
  // adErrItemNotFound for an index or name that is not there.
  CField& Item(LONG index);
  CField& Item(const std::wstring& name);

 private:
  friend class CRecordset;
  std::vector<CField> mFields;
};

class CRecordset {
 public:
  static std::shared_ptr<CRecordset> Create();
  ~CRecordset();
  CRecordset(const CRecordset&) = delete;
  CRecordset& operator=(const CRecordset&) = delete;

  // Runs the query on the connection. adOpenKeyset reads all rows at once;
  // with adLockOptimistic its fields can be changed when the query has the
  // form SELECT columns FROM table [WHERE condition].
  void Open(const std::wstring& source, const std::shared_ptr<CConnection>& connection, CursorTypeEnum cursor,
            LockTypeEnum lock, LONG options);
  void Close();  // adErrObjectClosed when not open
  LONG State() const;
  // VARIANT_TRUE past the last row; adErrObjectClosed when closed.
  VARIANT_BOOL IsEOF() const;
  void MoveNext();  // adErrNoCurrentRecord past the last row
  std::shared_ptr<CFields> Fields() const { return mpFields; }
  // Saves the changed fields of the current row; raises when no row changes.
  void Update();

  // Takes over an executed statement with a result (forward-only cursor).
  void Attach(std::unique_ptr<detail::CStmt> stmt);
  // Fills the recordset from rows in memory (schema listings).
  void AttachRows(std::vector<std::wstring> names, std::vector<DataTypeEnum> types,
                  std::vector<std::vector<CVariant>> rows);

 private:
  CRecordset();
  void Describe();
  bool oFetch();
  void ShowRow();
  void CheckOpen() const;

  std::shared_ptr<CFields> mpFields;
  std::unique_ptr<detail::CStmt> mpStmt;
  std::vector<detail::SColumn> mColumns;
  bool mbOpen = false;
  bool mbEOF = true;
  bool mbKeyset = false;
  std::vector<std::vector<CVariant>> mRows;
  std::size_t muRow = 0;
  std::shared_ptr<CConnection> mpConnection;  // for Update
  std::wstring msTable, msWhere;
};

}  // namespace odbc
