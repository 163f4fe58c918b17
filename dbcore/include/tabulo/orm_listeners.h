// Listeners of the object-relational tables: rows become INSERT statements
// for a database connection (single or several rows per statement up to the
// connection's multi-insert length) or lines of a text table.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tabulo/named_find.h"
#include "tabulo/orm.h"

template <class Char>
class CDBOrmListenerT {
 public:
  using Text = std::basic_string<Char>;
  using Cols = typename CDBOrmTableBaseT<Char>::Cols;

  // The listener's record of one table.
  struct SPrepInsert {
    const Cols* pCols = nullptr;
    Text sHead;
    Text sValues;  // rows pending for the next statement
    std::vector<SPrepInsert*> vDependencies;
    int iRows = 0;
    // One row per statement: the column names of the head (the columns a
    // later table of the name brings are not used), and the statement
    // prepared for the table, if the database prepares rows.
    std::vector<Text> vColumns;
    std::unique_ptr<odbc::CBoundStatement> pCPrepared;
    bool oPrepareAsked = false;
  };

  CDBOrmListenerT() = default;
  CDBOrmListenerT(const CDBOrmListenerT&) = delete;
  CDBOrmListenerT& operator=(const CDBOrmListenerT&) = delete;
  virtual ~CDBOrmListenerT() = default;

  void SetDB(CDBCoreBaseBase* db) { mpDB = db; }
  // With a multi-insert length: the other table's pending rows go first.
  void AddDependency(const Text& table, const Text& other);

  virtual void Insert(bool value) = 0;
  virtual void Insert(double value) = 0;
  virtual void Insert(DWORD value) = 0;
  virtual void Insert(const Text& value) = 0;
  virtual void InsertNull() = 0;
  // First call per table: its record and head; later calls keep them.
  virtual void StartAll(const Text& table, const Cols* cols);
  virtual void Start() = 0;
  virtual void Finish(const Text& table) = 0;
  virtual void FinishAll(const Text&) {}

 protected:
  // The table's record; 39035 naming the table when it was not started.
  SPrepInsert* pCGetHead(const Text& table);
  // The database; 39035 without one.
  CDBCoreBaseBase& rDB(const Text& table) const;
  // "," before every value of a row but the first.
  void CheckFirstValue();
  // The value forms both listeners write alike: signed decimal, "%.5f", 1/0.
  void AppendSigned(DWORD value);
  void AppendDouble(double value);
  void AppendYesNo(bool value);

  Text msRow;
  int miValueWritten = 0;
  std::map<Text, std::unique_ptr<SPrepInsert>> mmTables;
  CNamedFind<std::map<Text, std::unique_ptr<SPrepInsert>>> mTableFind;
  CDBCoreBaseBase* mpDB = nullptr;

 private:
  virtual void BuildHead(Text& head, const Text& table, const Cols* cols) = 0;
};

// With a multi-insert length each row is added to the table's pending
// statement as text. Without one each row is one statement: the values are
// kept until the row ends and then bound to the table's prepared statement
// where the database prepares rows (wide listeners only) and every value has
// a bound form that stores what its text would, else written as text.
template <class Char>
class CDBOrmListenerDBT : public CDBOrmListenerT<Char> {
 public:
  using typename CDBOrmListenerT<Char>::Text;
  using typename CDBOrmListenerT<Char>::Cols;
  using typename CDBOrmListenerT<Char>::SPrepInsert;

  void Insert(bool value) override;
  void Insert(double value) override;
  void Insert(DWORD value) override;
  void Insert(const Text& value) override;
  void InsertNull() override;
  void Start() override;
  void Finish(const Text& table) override;
  void FinishAll(const Text& table) override;

 private:
  // A value of a row of its own statement.
  struct SValue {
    enum eValueKind : std::uint8_t { eSigned, eDouble, eYesNo, eText, eNull };
    eValueKind eKind = eNull;
    DWORD uValue = 0;
    double dValue = 0;
    bool oValue = false;
    Text sText;
  };

  void BuildHead(Text& head, const Text& table, const Cols* cols) override;
  void AppendText(const Text& value);
  // The next kept value; its text keeps its buffer from earlier rows.
  SValue& rKeep(typename SValue::eValueKind kind);
  // The kept row: bound and run, or written as text and run.
  void RunKeptRow(const Text& table, SPrepInsert& record, CDBCoreBaseBase& db);
  bool oRanPrepared(const Text& table, SPrepInsert& record, CDBCoreBaseBase& db);
  static bool oBindable(const SValue& value);
  // Sends the record's pending rows, those it depends on first.
  void SendPending(SPrepInsert& record, const Text& table);
  void SendDependencies(SPrepInsert& record, std::vector<const SPrepInsert*>& visited);
  void Send(SPrepInsert& record);

  std::vector<SValue> mvKept;
  std::size_t muKept = 0;
  bool moKeep = false;  // this row's values are kept
};

template <class Char>
class CDBOrmListenerISAMT : public CDBOrmListenerT<Char> {
 public:
  using typename CDBOrmListenerT<Char>::Text;
  using typename CDBOrmListenerT<Char>::Cols;

  void Insert(bool value) override { this->AppendYesNo(value); }
  void Insert(double value) override { this->AppendDouble(value); }
  void Insert(DWORD value) override { this->AppendSigned(value); }
  void Insert(const Text& value) override;
  void InsertNull() override;
  void Start() override;
  void Finish(const Text& table) override;

 private:
  void BuildHead(Text& head, const Text& table, const Cols* cols) override;
};

extern template class CDBOrmListenerT<wchar_t>;
extern template class CDBOrmListenerT<char>;
extern template class CDBOrmListenerDBT<wchar_t>;
extern template class CDBOrmListenerDBT<char>;
extern template class CDBOrmListenerISAMT<wchar_t>;
extern template class CDBOrmListenerISAMT<char>;

using CDBOrmListenerW = CDBOrmListenerT<wchar_t>;
using CDBOrmListenerA = CDBOrmListenerT<char>;
using CDBOrmListenerDBW = CDBOrmListenerDBT<wchar_t>;
using CDBOrmListenerDBA = CDBOrmListenerDBT<char>;
using CDBOrmListenerISAMW = CDBOrmListenerISAMT<wchar_t>;
using CDBOrmListenerISAMA = CDBOrmListenerISAMT<char>;
