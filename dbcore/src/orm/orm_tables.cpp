// Object-relational tables: columns, values to the listeners, ids and MaxIDs.
#include "fundel/message_ids.h"
#include "orm_text.h"
#include "tabulo/db_core_aw.h"
#include "tabulo/orm_listeners.h"
#include "tabulo/rec_set.h"

using tabulo_ops::sLit;

template <class Char>
CDBOrmTableBaseT<Char>::CDBOrmTableBaseT(Listeners& listeners, const Text& table)
    : msTable(table), mrListeners(listeners) {}

template <class Char>
CDBOrmTableBaseT<Char>::~CDBOrmTableBaseT() {
  // The table owns the columns that DefineCol allocates; listeners receive only a pointer to the
  // list.
  for (SOrmCol* col : mvCols) delete col;
}

template <class Char>
void CDBOrmTableBaseT<Char>::DefineCol(const Text& name, eColType type, eColFlag flags, DWORD size, bool) {
  // The order of these calls fixes the order in which a row's values must be added, as values are
  // matched to columns by position.
  mvCols.push_back(new SOrmCol{name, type, flags, size});
}

template <class Char>
const typename CDBOrmTableBaseT<Char>::SOrmCol& CDBOrmTableBaseT<Char>::rCurrentCol() const {
  // With three columns the indexes 0 to 2 pass and a fourth value throws.
  if (muValueIndex >= mvCols.size())
    tabulo_ops::ThrowOfWidth(fundel_msg::kOrmTooManyValues, msTable);
  return *mvCols[muValueIndex];
}

template <class Char>
void CDBOrmTableBaseT<Char>::AddValue(const Text& value) {
  const SOrmCol& col = rCurrentCol();
  // An empty text is stored as NULL, whatever the type of the column.
  if (value.empty()) {
    AddValueNull();
    return;
  }
  // Text for an integer column goes on as a number. The overload called here advances the column
  // index itself, so this path must return before the increment below.
  if (col.eType == eColInt) {
    AddValue(tabulo_orm::uParseLeadingInt(value));
    return;
  }
  Text cut;
  // A size of 0 means no limit. The cut text is used only when the helper reports true; otherwise
  // the original goes to the listeners without a copy.
  const Text& sent = col.uSize != 0 && oTruncateValUtf8(value, cut, col.uSize) ? cut : value;
  for (auto* listener : mrListeners) listener->Insert(sent);
  ++muValueIndex;
}

template <class Char>
void CDBOrmTableBaseT<Char>::AddValue(DWORD value) {
  // Called for its check alone, before any listener sees the value.
  rCurrentCol();
  for (auto* listener : mrListeners) listener->Insert(value);
  ++muValueIndex;
}

template <class Char>
void CDBOrmTableBaseT<Char>::AddValue(double value) {
  rCurrentCol();
  for (auto* listener : mrListeners) listener->Insert(value);
  ++muValueIndex;
}

template <class Char>
void CDBOrmTableBaseT<Char>::AddValue(bool value) {
  // A truth value in an integer column is sent as the number 1 or 0, so the listeners treat it
  // like any other integer.
  if (rCurrentCol().eType == eColInt) {
    AddValue(static_cast<DWORD>(value ? 1 : 0));
    return;
  }
  for (auto* listener : mrListeners) listener->Insert(value);
  ++muValueIndex;
}

template <class Char>
void CDBOrmTableBaseT<Char>::AddValueNull() {
  rCurrentCol();
  for (auto* listener : mrListeners) listener->InsertNull();
  ++muValueIndex;
}

template <class Char>
void CDBOrmTableBaseT<Char>::AddDependency(const CDBOrmTableBaseT& other) {
  // Rows waiting for the other table will be sent before those of this one. Listeners look up both
  // names, so PersistStart must have run for both tables.
  for (auto* listener : mrListeners) listener->AddDependency(msTable, other.msTable);
}

template <class Char>
void CDBOrmTableBaseT<Char>::PersistStart() {
  for (auto* listener : mrListeners) listener->StartAll(msTable, &mvCols);
}

// One row runs in a fixed order: Start on the listeners, the values from PersistDerived, the
// object's own values, then Finish. The id must come first because its column is the first one
// defined.
template <class Char>
void CDBOrmTableBaseT<Char>::PersistRow(CDBOrmBaseT<Char>& object, const DWORD* number) {
  muValueIndex = 0;
  for (auto* listener : mrListeners) listener->Start();
  try {
    PersistDerived(object);
    if (number)
      object.PersistObj(*this, *number);
    else
      object.PersistObj(*this);
    for (auto* listener : mrListeners) listener->Finish(msTable);
  } catch (...) {
    // Only the index is reset on failure; what the listeners hold of the broken row is discarded
    // by their next Start.
    muValueIndex = 0;
    throw;
  }
  muValueIndex = 0;
}

template <class Char>
void CDBOrmTableBaseT<Char>::Persist(CDBOrmBaseT<Char>& object) {
  PersistRow(object, nullptr);
}

template <class Char>
void CDBOrmTableBaseT<Char>::Persist(CDBOrmBaseT<Char>& object, DWORD number) {
  PersistRow(object, &number);
}

template <class Char>
void CDBOrmTableBaseT<Char>::PersistFinish() {
  // The rows go out first, so the counter in MaxIDs is not saved if sending them throws.
  for (auto* listener : mrListeners) listener->FinishAll(msTable);
  SaveMaxID();
}

template <class Char>
CDBOrmTableT<Char>::CDBOrmTableT(Listeners& listeners, const Text& table, const Text& idColumn, DWORD idMode)
    : CDBOrmTableBaseT<Char>(listeners, table), muIdMode(idMode) {
  // Defining the id column in the constructor puts it at index 0, on which PersistDerived and
  // SetNextID rely. Without a given name, table Orders gets ID_Orders.
  this->DefineCol(idColumn.empty() ? sLit<Text>("ID_") + table : idColumn, CDBOrmTableBaseT<Char>::eColInt,
                  CDBOrmTableBaseT<Char>::eColFlagId, 0, false);
}

template <class Char>
void CDBOrmTableT<Char>::PersistDerived(CDBOrmBaseT<Char>& object) {
  // muNextID is the id for this very row, so it must be set before the first row. The following id
  // is fetched right after use.
  this->AddValue(muNextID);
  object.SetID(muNextID);
  if (mpDB)
    SetNextID(*mpDB);
  else
    ++muNextID;
}

template <class Char>
void CDBOrmTableT<Char>::SetNextID(CDBCoreBaseBase& db, CDBMaxIDsT<Char>* maxIds) {
  using Connection = std::conditional_t<std::is_same_v<Char, wchar_t>, CDBCoreW, CDBCoreA>;
  mpDB = &db;
  if (maxIds) mpMaxIDs = maxIds;
  if (muIdMode & kIdInMaxIDs) {
    // Once an id is loaded, counting goes on in memory. If MaxIDs holds 17, the first row gets 17,
    // the second 18, and SaveMaxID then writes 19: the stored value is the next free id, not the
    // last one used.
    if (muNextID != 0) {
      ++muNextID;
      return;
    }
    // A name the rows lack may still match under the column's collation:
    // the query below decides.
    if (const DWORD* stored = mpMaxIDs ? mpMaxIDs->pFind(this->msTable) : nullptr) {
      muNextID = *stored;
      return;
    }
    auto* connection = dynamic_cast<Connection*>(&db);
    if (!connection)
      tabulo_ops::ThrowOfWidth(fundel_msg::kOrmMaxIdsNoDatabase,
                                          this->msTable);
    CRecSet rs(*connection, sLit<Text>("SELECT Val FROM MaxIDs WHERE TblName = ") + sQuotStrNoN(this->msTable));
    if (!rs.oEOF()) {
      muNextID = rs.uGetValue(0);
      return;
    }
    // Without a row the count starts from the table's highest key, and the flag makes SaveMaxID
    // insert the row instead of updating it.
    muIdMode |= kIdMaxIDsRowMissing;
  }
  // Tables that do not use MaxIDs come here for every id. The process-wide cache behind the call
  // queries the highest key only when it has no counter for the table yet.
  muNextID = db.uGetNextPrimKey(tabulo_orm::sNarrow(this->msTable), tabulo_orm::sNarrow(this->mvCols[0]->sName), 1);
}

template <class Char>
void CDBOrmTableT<Char>::SaveMaxID() {
  if (!mpDB || !(muIdMode & kIdInMaxIDs)) return;
  const Text next = tabulo_orm::sUnsignedT<Char>(muNextID);
  if (muIdMode & kIdMaxIDsRowMissing) {
    mpDB->Execute(sLit<Text>("INSERT INTO MaxIDs (TblName, Val) VALUES (") + sQuotStrNoN(this->msTable) +
                  sLit<Text>(", ") + next + sLit<Text>(")"));
    muIdMode &= ~kIdMaxIDsRowMissing;  // the row exists now: a later finish updates it
  } else if (mpMaxIDs) {
    // The update is only noted here and reaches the database with Flush, together with those of
    // other tables.
    mpMaxIDs->KeepUpdate(this->msTable, muNextID);
  } else {
    mpDB->Execute(sLit<Text>("UPDATE MaxIDs SET Val = ") + next + sLit<Text>(" WHERE TblName = ") +
                  sQuotStrNoN(this->msTable));
  }
}

template <class Char>
const DWORD* CDBMaxIDsT<Char>::pFind(const Text& table) {
  using Connection = std::conditional_t<std::is_same_v<Char, wchar_t>, CDBCoreW, CDBCoreA>;
  if (!moRead) {
    // Set before the query, so the rows are read at most once; if that fails, later lookups find
    // no entry and SetNextID asks for its own table.
    moRead = true;
    if (auto* connection = dynamic_cast<Connection*>(&mrDB))
      for (CRecSet rs(*connection, sLit<Text>("SELECT TblName, Val FROM MaxIDs")); !rs.oEOF(); rs.MoveNext()) {
        if constexpr (std::is_same_v<Char, wchar_t>)
          mmStored.emplace(rs.sGetValueW(0), rs.uGetValue(1));
        else
          mmStored.emplace(rs.sGetValueA(0), rs.uGetValue(1));
      }
  }
  auto found = mmStored.find(table);
  return found != mmStored.end() ? &found->second : nullptr;
}

template <class Char>
void CDBMaxIDsT<Char>::KeepUpdate(const Text& table, DWORD next) {
  for (auto& [kept, value] : mvUpdates)
    if (kept == table) {
      value = next;  // the later finish wins, as its own update would
      return;
    }
  mvUpdates.emplace_back(table, next);
}

template <class Char>
void CDBMaxIDsT<Char>::Flush() {
  // Without an entry the CASE below would have no WHEN branch, which is not valid SQL.
  if (mvUpdates.empty()) return;
  Text cases, names;
  for (const auto& [table, next] : mvUpdates) {
    const Text name = sQuotStrNoN(table);
    // A with 5 and B with 9 give CASE TblName WHEN 'A' THEN 5 WHEN 'B' THEN 9 END, limited to IN
    // ('A','B'). The limit is essential: a CASE without ELSE yields NULL, which would overwrite
    // Val in all other rows.
    cases += sLit<Text>(" WHEN ") + name + sLit<Text>(" THEN ") + tabulo_orm::sUnsignedT<Char>(next);
    if (!names.empty()) names += Char(',');
    names += name;
  }
  // The list is emptied before the statement runs, so a failed update is not repeated by the next
  // Flush.
  mvUpdates.clear();
  mrDB.Execute(sLit<Text>("UPDATE MaxIDs SET Val = CASE TblName") + cases + sLit<Text>(" END WHERE TblName IN (") +
               names + Char(')'));
}

// As with the listeners, only these two text widths are available to other sources.
template class CDBOrmTableBaseT<wchar_t>;
template class CDBOrmTableBaseT<char>;
template class CDBOrmTableT<wchar_t>;
template class CDBOrmTableT<char>;
template class CDBMaxIDsT<wchar_t>;
template class CDBMaxIDsT<char>;
