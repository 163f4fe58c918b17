// The object-relational layer: objects that hand their values to a table
// column by column, and tables that pass every value on to the listeners of
// one caller-owned vector (database statements, text tables). Wide classes
// end in W, narrow ones in A.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tabulo/db_core.h"

template <class Char>
class CDBOrmListenerT;
template <class Char>
class CDBOrmTableBaseT;

// An object a table can store; the stored classes override PersistObj.
template <class Char>
class CDBOrmBaseT {
 public:
  CDBOrmBaseT() = default;
  CDBOrmBaseT(const CDBOrmBaseT&) {}
  CDBOrmBaseT& operator=(const CDBOrmBaseT&) { return *this; }

  // Add one value per column after the id column, in column order.
  virtual void PersistObj(CDBOrmTableBaseT<Char>&, DWORD) {}
  virtual void PersistObj(CDBOrmTableBaseT<Char>&) {}
  virtual void SetID(DWORD) {}
};

// An object with an id, given by the table that stores it.
template <class Char>
class CDBOrmT : public CDBOrmBaseT<Char> {
 public:
  CDBOrmT() = default;
  CDBOrmT(const CDBOrmT&) = default;
  CDBOrmT(CDBOrmT&&) = default;
  CDBOrmT& operator=(const CDBOrmT&) = default;
  CDBOrmT& operator=(CDBOrmT&&) = default;

  void SetID(DWORD id) override { muID = id; }
  DWORD uGetID() const { return muID; }

 private:
  DWORD muID = 0;
};

template <class Char>
class CDBOrmTableBaseT {
 public:
  using Text = std::basic_string<Char>;
  using Listeners = std::vector<CDBOrmListenerT<Char>*>;

  enum eColType : std::int32_t { eColInt = 0, eColDouble = 1, eColYesNo = 2, eColVarchar = 3, eColMemo = 4 };
  // Stored with the column, not read by this layer; the id column has 3.
  enum eColFlag : std::int32_t { eColFlagNone = 0, eColFlagBit1 = 1, eColFlagBit2 = 2, eColFlagId = 3 };

  struct SOrmCol {
    Text sName;
    eColType eType;
    eColFlag eFlags;
    DWORD uSize;  // text columns: largest length in UTF-8 bytes; 0 = no limit
  };
  using Cols = std::vector<SOrmCol*>;

  CDBOrmTableBaseT(Listeners& listeners, const Text& table);
  CDBOrmTableBaseT(const CDBOrmTableBaseT&) = delete;
  CDBOrmTableBaseT& operator=(const CDBOrmTableBaseT&) = delete;
  virtual ~CDBOrmTableBaseT();

  void DefineCol(const Text& name, eColType type, eColFlag flags, DWORD size, bool);
  // The value of the current column to every listener; then the next column.
  // A value beyond the last column raises 39035 naming the table.
  void AddValue(const Text& value);
  void AddValue(const Char* value) { AddValue(Text(value)); }
  void AddValue(DWORD value);
  void AddValue(double value);
  void AddValue(bool value);
  void AddValueNull();
  // This table's pending rows never reach a database before the other's.
  void AddDependency(const CDBOrmTableBaseT& other);

  void PersistStart();
  void Persist(CDBOrmBaseT<Char>& object);
  void Persist(CDBOrmBaseT<Char>& object, DWORD number);
  void PersistFinish();

  const Text& rsGetName() const { return msTable; }
  const Cols& rvGetCols() const { return mvCols; }

 protected:
  virtual void PersistDerived(CDBOrmBaseT<Char>&) {}
  virtual void SaveMaxID() {}
  const SOrmCol& rCurrentCol() const;

  DWORD muValueIndex = 0;
  Text msTable;
  Cols mvCols;
  Listeners& mrListeners;

 private:
  void PersistRow(CDBOrmBaseT<Char>& object, const DWORD* number);
};

// The MaxIDs rows (TblName, Val) shared by the id tables of one fill: read
// in one query with the first table that asks, and the counters of the
// finished tables whose row exists written back in one statement by Flush,
// in place of a query and an update per table.
template <class Char>
class CDBMaxIDsT {
 public:
  using Text = std::basic_string<Char>;

  explicit CDBMaxIDsT(CDBCoreBaseBase& db) : mrDB(db) {}
  CDBMaxIDsT(const CDBMaxIDsT&) = delete;
  CDBMaxIDsT& operator=(const CDBMaxIDsT&) = delete;

  // The stored counter of the table (the name as it is written); null when
  // there is no row of that name or the database is no connection.
  const DWORD* pFind(const Text& table);
  // The table's counter, to be written to its existing row by Flush.
  void KeepUpdate(const Text& table, DWORD next);
  // Writes the kept counters and forgets them; nothing when none is kept.
  void Flush();

 private:
  CDBCoreBaseBase& mrDB;
  bool moRead = false;
  std::map<Text, DWORD> mmStored;
  std::vector<std::pair<Text, DWORD>> mvUpdates;
};

// A table whose first column is a generated id. Id mode kIdInMaxIDs: the
// next id is kept in MaxIDs (TblName, Val); kIdMaxIDsRowMissing: MaxIDs has
// no row for it yet.
template <class Char>
class CDBOrmTableT : public CDBOrmTableBaseT<Char> {
 public:
  using typename CDBOrmTableBaseT<Char>::Text;
  using typename CDBOrmTableBaseT<Char>::Listeners;
  // Bits of the id mode.
  static constexpr DWORD kIdInMaxIDs = 1, kIdMaxIDsRowMissing = 2;

  // An empty id column name gives "ID_" + table.
  CDBOrmTableT(Listeners& listeners, const Text& table, const Text& idColumn, DWORD idMode);

  // Takes the next id from MaxIDs (id mode kIdInMaxIDs) or the next-key cache. With
  // the rows of a fill, its MaxIDs counter comes from them and goes back to
  // them at the finish (a row that is not yet there is inserted at once);
  // their Flush writes it.
  void SetNextID(CDBCoreBaseBase& db, CDBMaxIDsT<Char>* maxIds = nullptr);
  void SetNextID(DWORD next) { muNextID = next; }
  DWORD uGetNextID() const { return muNextID; }

 protected:
  void PersistDerived(CDBOrmBaseT<Char>& object) override;
  void SaveMaxID() override;

 private:
  DWORD muNextID = 0;
  DWORD muIdMode = 0;
  CDBCoreBaseBase* mpDB = nullptr;
  CDBMaxIDsT<Char>* mpMaxIDs = nullptr;
};

extern template class CDBOrmTableBaseT<wchar_t>;
extern template class CDBOrmTableBaseT<char>;
extern template class CDBOrmTableT<wchar_t>;
extern template class CDBOrmTableT<char>;
extern template class CDBMaxIDsT<wchar_t>;
extern template class CDBMaxIDsT<char>;

using CDBOrmBaseW = CDBOrmBaseT<wchar_t>;
using CDBOrmBaseA = CDBOrmBaseT<char>;
using CDBOrmW = CDBOrmT<wchar_t>;
using CDBMaxIDsW = CDBMaxIDsT<wchar_t>;
using CDBMaxIDsA = CDBMaxIDsT<char>;
using CDBOrmA = CDBOrmT<char>;
using CDBOrmTableBaseW = CDBOrmTableBaseT<wchar_t>;
using CDBOrmTableBaseA = CDBOrmTableBaseT<char>;
using CDBOrmTableW = CDBOrmTableT<wchar_t>;
using CDBOrmTableA = CDBOrmTableT<char>;
