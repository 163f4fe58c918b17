// Listeners of the object-relational tables: INSERT statements with batching
// and dependencies, and text-table lines.
#include "tabulo/orm_listeners.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "fundel/message_ids.h"
#include "orm_text.h"

using tabulo_ops::sLit;

// ---- common part ---------------------------------------------------------------

template <class Char>
typename CDBOrmListenerT<Char>::SPrepInsert* CDBOrmListenerT<Char>::pCGetHead(const Text& table) {
  auto found = mTableFind.Find(mmTables, table);
  // No record means that StartAll has not run for this table, or that its BuildHead threw and the
  // record was taken out again.
  if (found == mmTables.end()) tabulo_ops::ThrowOfWidth(fundel_msg::kOrmTableNotStarted, table);
  return found->second.get();
}

// Turns a missing connection into an exception that names the table. Send uses mpDB without a test
// and relies on Finish or FinishAll having come through here first.
template <class Char>
CDBCoreBaseBase& CDBOrmListenerT<Char>::rDB(const Text& table) const {
  if (!mpDB) tabulo_ops::ThrowOfWidth(fundel_msg::kOrmNoDatabase, table);
  return *mpDB;
}

template <class Char>
void CDBOrmListenerT<Char>::CheckFirstValue() {
  // The comma goes in front of every value but the first, so 7 and 8 give 7,8 without a trailing
  // comma. Start must reset the flag for each row.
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
  // The order matters only when rows are batched. With a limit of 0 each row is executed in
  // Finish, so the call order is already the database order. Both tables must have been started in
  // either case, as the lookups above throw otherwise.
  if (rDB(table).uGetMultiInsertLen() != 0) record->vDependencies.push_back(before);
}

template <class Char>
void CDBOrmListenerT<Char>::StartAll(const Text& table, const Cols* cols) {
  // A second start of the same table changes nothing, so rows still waiting in its record are
  // kept.
  if (mmTables.count(table)) return;
  // Called only for its exception, before a record is entered.
  rDB(table);
  auto record = std::make_unique<SPrepInsert>();
  record->pCols = cols;
  for (const auto* col : *cols) record->vColumns.push_back(col->sName);
  // The reference stays good after the move below, because moving a unique_ptr leaves the object
  // itself where it is.
  SPrepInsert& kept = *record;
  mmTables.emplace(table, std::move(record));
  try {
    BuildHead(kept.sHead, table, cols);
  } catch (...) {
    // A record without a complete head must not stay, or the next StartAll would return early and
    // rows would use it. The finder drops what it remembers before the entry is erased.
    mTableFind.Forget();
    mmTables.erase(table);
    throw;
  }
}

// ---- database listener -----------------------------------------------------------

template <class Char>
void CDBOrmListenerDBT<Char>::BuildHead(Text& head, const Text& table, const Cols* cols) {
  // Table T with columns A and B gives INSERT INTO T (A,B) VALUES. The rows follow directly, each
  // bringing its own leading space.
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
  muKept = 0;
  // With a limit of 0 the values are kept by kind, so that Finish can bind them to a prepared
  // statement. Otherwise, and without a connection, they are written into msRow as text at once.
  moKeep = this->mpDB && this->mpDB->uGetMultiInsertLen() == 0;
}

// Hands out the next slot of the row. Slots are reused from row to row and mvKept never shrinks,
// so only the first muKept entries count, and only the member that eKind selects is current.
template <class Char>
typename CDBOrmListenerDBT<Char>::SValue& CDBOrmListenerDBT<Char>::rKeep(typename SValue::eValueKind kind) {
  if (muKept == mvKept.size()) mvKept.emplace_back();
  SValue& value = mvKept[muKept++];
  value.eKind = kind;
  return value;
}

template <class Char>
void CDBOrmListenerDBT<Char>::Insert(bool value) {
  if (moKeep) rKeep(SValue::eYesNo).oValue = value;
  else this->AppendYesNo(value);
}

template <class Char>
void CDBOrmListenerDBT<Char>::Insert(double value) {
  if (moKeep) rKeep(SValue::eDouble).dValue = value;
  else this->AppendDouble(value);
}

template <class Char>
void CDBOrmListenerDBT<Char>::Insert(DWORD value) {
  if (moKeep) rKeep(SValue::eSigned).uValue = value;
  else this->AppendSigned(value);
}

template <class Char>
void CDBOrmListenerDBT<Char>::Insert(const Text& value) {
  if (moKeep) rKeep(SValue::eText).sText.assign(value);
  else AppendText(value);
}

template <class Char>
void CDBOrmListenerDBT<Char>::AppendText(const Text& value) {
  this->CheckFirstValue();
  if constexpr (std::is_same_v<Char, wchar_t>) {
    // Only wide texts can get the N prefix, and only if the connection asks for it; otherwise the
    // plain quoted form below is used.
    if (this->mpDB && this->mpDB->oUsesNForVarchar()) {
      this->msRow += sQuotStr(value);
      return;
    }
  }
  this->msRow += sQuotStrNoN(value);
}

template <class Char>
void CDBOrmListenerDBT<Char>::InsertNull() {
  if (moKeep) {
    rKeep(SValue::eNull);
    return;
  }
  this->CheckFirstValue();
  this->msRow += sLit<Text>("NULL");
}

// A bound value stores what its text stores: a double only when its "%.5f"
// text is a whole number that every engine reads back exactly, a text only of
// units that reach the statement unchanged and alone (not NUL, within 16
// bits, no surrogate).
template <class Char>
bool CDBOrmListenerDBT<Char>::oBindable(const SValue& value) {
  if (value.eKind == SValue::eDouble) {
    // 3.0 passes. 2.5 and NaN fail the trunc comparison, infinity fails the bound, and -0.0 fails
    // the sign test; a row with one of these is sent as text.
    const double d = value.dValue;
    return d == std::trunc(d) && std::fabs(d) <= 2147483648.0 && !(d == 0 && std::signbit(d));
  }
  if (value.eKind != SValue::eText) return true;
  return std::all_of(value.sText.begin(), value.sText.end(), [](Char c) {
    // The unsigned type of the same width comes first, so a negative char is not sign-extended:
    // the byte 0xE4 becomes 228, not 0xFFFFFFE4.
    const auto unit = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Char>>(c));
    return unit != 0 && unit <= 0xFFFF && (unit < 0xD800 || unit > 0xDFFF);
  });
}

// Returns true once the row has been executed through the prepared statement, and false when
// RunKeptRow must send it as text. Narrow listeners always take the text way.
template <class Char>
bool CDBOrmListenerDBT<Char>::oRanPrepared(const Text& table, SPrepInsert& record, CDBCoreBaseBase& db) {
  if constexpr (!std::is_same_v<Char, wchar_t>) {
    return false;
  } else {
    const std::size_t params = record.vColumns.size();
    // Recorded statements are texts.
    const auto kept = mvKept.begin() + static_cast<std::ptrdiff_t>(muKept);
    // The parameters are numbered from 0 to params - 1, so a row with another number of values
    // cannot be bound. The test stops at kept because later slots may hold values of an earlier,
    // longer row.
    if (CDBCoreBaseBase::goDBCoreExecuteDetail || muKept != params || !std::all_of(mvKept.begin(), kept, oBindable))
      return false;
    // The database is asked once per table, and a null answer is remembered, so later rows go to
    // text without asking again. Only a statement that has become invalid is prepared anew.
    if (!record.oPrepareAsked || (record.pCPrepared && !record.pCPrepared->oValid())) {
      record.oPrepareAsked = true;
      record.pCPrepared = db.pCPrepareRow(table, record.vColumns);
    }
    if (!record.pCPrepared) return false;
    odbc::CBoundStatement& statement = *record.pCPrepared;
    for (std::size_t i = 0; i < params; ++i) {
      const SValue& value = mvKept[i];
      switch (value.eKind) {
        // The DWORD is bound as a signed 32-bit number, so 4294967295 goes out as -1.
        case SValue::eSigned: statement.SetInt(i, static_cast<std::int32_t>(value.uValue)); break;
        case SValue::eDouble: statement.SetDouble(i, value.dValue); break;
        case SValue::eYesNo: statement.SetInt(i, value.oValue ? 1 : 0); break;
        case SValue::eText: statement.SetText(i, value.sText); break;
        case SValue::eNull: statement.SetNull(i); break;
      }
    }
    db.RunPreparedRow(statement);
    return true;
  }
}

template <class Char>
void CDBOrmListenerDBT<Char>::RunKeptRow(const Text& table, SPrepInsert& record, CDBCoreBaseBase& db) {
  if (oRanPrepared(table, record, db)) return;
  // Must be off before the values are replayed. InsertNull tests it and would otherwise add a slot
  // to mvKept, raising the very count this loop runs to, instead of writing NULL.
  moKeep = false;
  for (std::size_t i = 0; i < muKept; ++i) {
    const SValue& value = mvKept[i];
    switch (value.eKind) {
      case SValue::eSigned: this->AppendSigned(value.uValue); break;
      case SValue::eDouble: this->AppendDouble(value.dValue); break;
      case SValue::eYesNo: this->AppendYesNo(value.oValue); break;
      case SValue::eText: AppendText(value.sText); break;
      case SValue::eNull: InsertNull(); break;
    }
  }
  this->msRow += Char(')');
  db.Execute(record.sHead + this->msRow);
}

template <class Char>
void CDBOrmListenerDBT<Char>::Send(SPrepInsert& record) {
  // The rows are cleared only after Execute returns; if it throws, they stay in the record
  // together with their count.
  this->mpDB->Execute(record.sHead + record.sValues);
  record.sValues.clear();
  record.iRows = 0;
}

// Each record is visited once per send, so a cycle of dependencies ends.
template <class Char>
void CDBOrmListenerDBT<Char>::SendDependencies(SPrepInsert& record, std::vector<const SPrepInsert*>& visited) {
  // Works depth first: if C depends on B and B on A, and all have rows waiting, sending C sends A,
  // then B, and C comes last in SendPending.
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
  // The record itself counts as visited from the start, so a cycle leading back to it cannot send
  // it ahead of the tables it depends on.
  std::vector<const SPrepInsert*> visited{&record};
  SendDependencies(record, visited);
  if (!record.sValues.empty()) Send(record);
}

template <class Char>
void CDBOrmListenerDBT<Char>::Finish(const Text& table) {
  SPrepInsert* record = this->pCGetHead(table);
  CDBCoreBaseBase& db = this->rDB(table);
  // A kept row is executed at once and never joins a batch, so the row buffer and the slot count
  // are reset here.
  if (moKeep) {
    RunKeptRow(table, *record, db);
    this->msRow.clear();
    muKept = 0;
    return;
  }
  this->msRow += Char(')');
  // The limit is measured in characters of the whole statement, with 1 for the comma. Head 40,
  // waiting rows 50 and new row 9 make 100, which still fits a limit of 100. SQL Server also
  // accepts at most 1000 rows in one VALUES list.
  const std::size_t limit = db.uGetMultiInsertLen();
  if (limit == 0) {
    db.Execute(record->sHead + this->msRow);
  } else if (record->sHead.size() + record->sValues.size() + 1 + this->msRow.size() > limit ||
             (db.eGetDBType() == eDBTypeSQLServer && record->iRows == 1000)) {
    // A row is never split. The waiting rows go out first, after those of the tables they depend
    // on, and this row opens the next batch, even if it exceeds the limit by itself.
    SendPending(*record, table);
    // The record's text is empty at this point, so the swap moves the row over without copying it.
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
  // Sends the last, partly filled batch, which no further row would push out.
  if (!record->sValues.empty()) SendPending(*record, table);
}

// ---- text-table listener ---------------------------------------------------------

template <class Char>
void CDBOrmListenerISAMT<Char>::BuildHead(Text& head, const Text& table, const Cols* cols) {
  using Table = CDBOrmTableBaseT<Char>;
  // Two lists grow side by side: the names for the first line, such as ID,Name, and the typed
  // definitions for OpenTable, such as ID INT,Name VARCHAR(20).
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
  // The table is opened with its definitions before the line of names is written to it, and both
  // happen before any row.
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
    // An inner quote is doubled so that it does not end the field: a"b is written as "a""b".
    if (c == Char('"')) row += Char('"');
    row += c;
  }
  row += Char('"');
}

template <class Char>
void CDBOrmListenerISAMT<Char>::InsertNull() {
  // A null is an empty field without quotes, so 1, null, 2 gives 1,,2, while an empty text would
  // give a pair of quotes. The call also marks a value as written, so the next one gets its comma
  // even after a leading null.
  this->CheckFirstValue();
}

template <class Char>
void CDBOrmListenerISAMT<Char>::Finish(const Text& table) {
  // Called only to refuse a table that was not started.
  this->pCGetHead(table);
  this->msRow += Char('\n');
  this->rDB(table).Execute(table, this->msRow);
  this->msRow.clear();
}

// The member bodies are in this source file, so other sources can link only the widths
// instantiated here.
template class CDBOrmListenerT<wchar_t>;
template class CDBOrmListenerT<char>;
template class CDBOrmListenerDBT<wchar_t>;
template class CDBOrmListenerDBT<char>;
template class CDBOrmListenerISAMT<wchar_t>;
template class CDBOrmListenerISAMT<char>;
