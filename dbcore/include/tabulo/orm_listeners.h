// Listeners of the object-relational tables: rows become INSERT statements
// for a database connection (single or several rows per statement up to the
// connection's multi-insert length) or lines of a text table.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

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
  CDBCoreBaseBase* mpDB = nullptr;

 private:
  virtual void BuildHead(Text& head, const Text& table, const Cols* cols) = 0;
};

template <class Char>
class CDBOrmListenerDBT : public CDBOrmListenerT<Char> {
 public:
  using typename CDBOrmListenerT<Char>::Text;
  using typename CDBOrmListenerT<Char>::Cols;
  using typename CDBOrmListenerT<Char>::SPrepInsert;

  void Insert(bool value) override { this->AppendYesNo(value); }
  void Insert(double value) override { this->AppendDouble(value); }
  void Insert(DWORD value) override { this->AppendSigned(value); }
  void Insert(const Text& value) override;
  void InsertNull() override;
  void Start() override;
  void Finish(const Text& table) override;
  void FinishAll(const Text& table) override;

 private:
  void BuildHead(Text& head, const Text& table, const Cols* cols) override;
  // Sends the record's pending rows, those it depends on first.
  void SendPending(SPrepInsert& record, const Text& table);
  void SendDependencies(SPrepInsert& record, std::vector<const SPrepInsert*>& visited);
  void Send(SPrepInsert& record);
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
