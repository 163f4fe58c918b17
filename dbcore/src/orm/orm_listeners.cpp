// Listeners of the object-relational tables: INSERT statements with batching
// and dependencies, and text-table lines.
#include "tabulo/orm_listeners.h"

#include <algorithm>

#include "orm_text.h"

using tabulo_ops::sLit;

// ---- common part ---------------------------------------------------------------

template <class Char>
typename CDBOrmListenerT<Char>::SPrepInsert* CDBOrmListenerT<Char>::pCGetHead(const Text& table) {
  auto found = mmTables.find(table);
  if (found == mmTables.end()) tabulo_ops::ThrowOfWidth(39035, sLit<Text>("DBOrm: table not started: ") + table);
  return found->second.get();
}

template <class Char>
CDBCoreBaseBase& CDBOrmListenerT<Char>::rDB(const Text& table) const {
  if (!mpDB) tabulo_ops::ThrowOfWidth(39035, sLit<Text>("DBOrm: no database for table ") + table);
  return *mpDB;
}

template <class Char>
void CDBOrmListenerT<Char>::CheckFirstValue() {
  if (miValueWritten) msRow += Char(',');
  miValueWritten = 1;
}

template <class Char>
void CDBOrmListenerT<Char>::AppendSigned(DWORD value) {
  CheckFirstValue();
  msRow += tabulo_orm::sSignedT<Char>(value);
}

template <class Char>
void CDBOrmListenerT<Char>::AppendDouble(double value) {
  CheckFirstValue();
  msRow += tabulo_orm::sDoubleT<Char>(value);
}

template <class Char>
void CDBOrmListenerT<Char>::AppendYesNo(bool value) {
  CheckFirstValue();
  msRow += Char(value ? '1' : '0');
}

template <class Char>
void CDBOrmListenerT<Char>::AddDependency(const Text& table, const Text& other) {
  SPrepInsert* record = pCGetHead(table);
  SPrepInsert* before = pCGetHead(other);
  if (rDB(table).uGetMultiInsertLen() != 0) record->vDependencies.push_back(before);
}

template <class Char>
void CDBOrmListenerT<Char>::StartAll(const Text& table, const Cols* cols) {
  if (mmTables.count(table)) return;
  rDB(table);
  auto record = std::make_unique<SPrepInsert>();
  record->pCols = cols;
  SPrepInsert& kept = *record;
  mmTables.emplace(table, std::move(record));
  try {
    BuildHead(kept.sHead, table, cols);
  } catch (...) {
    mmTables.erase(table);
    throw;
  }
}

// ---- database listener -----------------------------------------------------------

template <class Char>
void CDBOrmListenerDBT<Char>::BuildHead(Text& head, const Text& table, const Cols* cols) {
  head = sLit<Text>("INSERT INTO ") + table + sLit<Text>(" (");
  for (std::size_t i = 0; i < cols->size(); ++i) {
    if (i) head += Char(',');
    head += (*cols)[i]->sName;
  }
  head += sLit<Text>(") VALUES");
}

template <class Char>
void CDBOrmListenerDBT<Char>::Start() {
  this->msRow = sLit<Text>(" (");
  this->miValueWritten = 0;
}

template <class Char>
void CDBOrmListenerDBT<Char>::Insert(const Text& value) {
  this->CheckFirstValue();
  if constexpr (std::is_same_v<Char, wchar_t>) {
    if (this->mpDB && this->mpDB->oUsesNForVarchar()) {
      this->msRow += sQuotStr(value);
      return;
    }
  }
  this->msRow += sQuotStrNoN(value);
}

template <class Char>
void CDBOrmListenerDBT<Char>::InsertNull() {
  this->CheckFirstValue();
  this->msRow += sLit<Text>("NULL");
}

template <class Char>
void CDBOrmListenerDBT<Char>::Send(SPrepInsert& record) {
  this->mpDB->Execute(record.sHead + record.sValues);
  record.sValues.clear();
  record.iRows = 0;
}

// Each record is visited once per send, so a cycle of dependencies ends.
template <class Char>
void CDBOrmListenerDBT<Char>::SendDependencies(SPrepInsert& record, std::vector<const SPrepInsert*>& visited) {
  for (SPrepInsert* before : record.vDependencies) {
    if (std::find(visited.begin(), visited.end(), before) != visited.end()) continue;
    visited.push_back(before);
    if (before->sValues.empty()) continue;
    SendDependencies(*before, visited);
    Send(*before);
  }
}

template <class Char>
void CDBOrmListenerDBT<Char>::SendPending(SPrepInsert& record, const Text&) {
  std::vector<const SPrepInsert*> visited{&record};
  SendDependencies(record, visited);
  if (!record.sValues.empty()) Send(record);
}

template <class Char>
void CDBOrmListenerDBT<Char>::Finish(const Text& table) {
  SPrepInsert* record = this->pCGetHead(table);
  CDBCoreBaseBase& db = this->rDB(table);
  this->msRow += Char(')');
  const std::size_t limit = db.uGetMultiInsertLen();
  if (limit == 0) {
    db.Execute(record->sHead + this->msRow);
  } else if (record->sHead.size() + record->sValues.size() + 1 + this->msRow.size() > limit ||
             (db.eGetDBType() == eDBTypeSQLServer && record->iRows == 1000)) {
    SendPending(*record, table);
    record->sValues.swap(this->msRow);
    record->iRows = 1;
  } else {
    if (!record->sValues.empty()) record->sValues += Char(',');
    record->sValues += this->msRow;
    ++record->iRows;
  }
  this->msRow.clear();
}

template <class Char>
void CDBOrmListenerDBT<Char>::FinishAll(const Text& table) {
  SPrepInsert* record = this->pCGetHead(table);
  this->rDB(table);
  if (!record->sValues.empty()) SendPending(*record, table);
}

// ---- text-table listener ---------------------------------------------------------

template <class Char>
void CDBOrmListenerISAMT<Char>::BuildHead(Text& head, const Text& table, const Cols* cols) {
  using Table = CDBOrmTableBaseT<Char>;
  Text definitions;
  head.clear();
  for (std::size_t i = 0; i < cols->size(); ++i) {
    const auto& col = *(*cols)[i];
    if (i) {
      head += Char(',');
      definitions += Char(',');
    }
    head += col.sName;
    definitions += col.sName;
    switch (col.eType) {
      case Table::eColInt: definitions += sLit<Text>(" INT"); break;
      case Table::eColDouble: definitions += sLit<Text>(" DOUBLE"); break;
      case Table::eColYesNo: definitions += sLit<Text>(" YESNO"); break;
      case Table::eColVarchar:
        definitions += sLit<Text>(" VARCHAR(") + tabulo_orm::sUnsignedT<Char>(col.uSize) + Char(')');
        break;
      case Table::eColMemo: definitions += sLit<Text>(" MEMO"); break;
    }
  }
  head += Char('\n');
  CDBCoreBaseBase& db = this->rDB(table);
  db.OpenTable(table, definitions);
  db.Execute(table, head);
}

template <class Char>
void CDBOrmListenerISAMT<Char>::Start() {
  this->msRow.clear();
  this->miValueWritten = 0;
}

template <class Char>
void CDBOrmListenerISAMT<Char>::Insert(const Text& value) {
  this->CheckFirstValue();
  Text& row = this->msRow;
  row += Char('"');
  for (Char c : value) {
    if (c == Char('"')) row += Char('"');
    row += c;
  }
  row += Char('"');
}

template <class Char>
void CDBOrmListenerISAMT<Char>::InsertNull() {
  this->CheckFirstValue();
}

template <class Char>
void CDBOrmListenerISAMT<Char>::Finish(const Text& table) {
  this->pCGetHead(table);
  this->msRow += Char('\n');
  this->rDB(table).Execute(table, this->msRow);
  this->msRow.clear();
}

template class CDBOrmListenerT<wchar_t>;
template class CDBOrmListenerT<char>;
template class CDBOrmListenerDBT<wchar_t>;
template class CDBOrmListenerDBT<char>;
template class CDBOrmListenerISAMT<wchar_t>;
template class CDBOrmListenerISAMT<char>;
