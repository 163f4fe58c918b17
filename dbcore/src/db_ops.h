// The SQL operations of the narrow and the wide connection, written once for
// both text widths.
#pragma once

#include <functional>

#include "fundel/convert.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "tabulo/db_core_aw.h"
#include "tabulo/rec_set.h"
#include "win/utf8.h"
#include "fundel/exception.h"

namespace tabulo_ops {

inline std::wstring sWide(const std::wstring& t) { return t; }
inline std::wstring sWide(const std::string& t) { return sToWString(t); }
inline void Assign(std::wstring& out, const std::wstring& t) { out = t; }
inline void Assign(std::string& out, const std::wstring& t) { out = sToString(t); }

template <class Text>
Text sText(CRecSet& rs, LONG col) {
  if constexpr (std::is_same_v<Text, std::wstring>)
    return rs.sGetValueW(col);
  else
    return rs.sGetValueA(col);
}

template <class Text>
Text sLit(const char* ascii) {
  return Text(ascii, ascii + std::char_traits<char>::length(ascii));
}

// A path as the system takes it: UTF-8 (narrow texts are Latin-1).
inline std::string sSysPath(const std::wstring& path) { return sUtf16ToUtf8(path); }
inline std::string sSysPath(const std::string& path) { return sLatin1ToUtf8(path); }

// The exception of the text's width, log level 3.
[[noreturn]] inline void ThrowOfWidth(MsgId id, const std::wstring& p1) { throw CVXExceptionW(id, p1, eLogError); }
[[noreturn]] inline void ThrowOfWidth(MsgId id, const std::string& p1) { throw CVXExceptionA(id, p1, eLogError); }
[[noreturn]] inline void ThrowOfWidth(MsgId id, const std::wstring& p1, const std::wstring& p2) {
  throw CVXExceptionW(id, p1, p2, eLogError);
}
[[noreturn]] inline void ThrowOfWidth(MsgId id, const std::string& p1, const std::string& p2) {
  throw CVXExceptionA(id, p1, p2, eLogError);
}

// Runs the query and calls row for every row; the result set is released on
// every way out.
template <class DB, class Text>
void ForEachRow(DB& db, const Text& query, const std::function<void(CRecSet&)>& row) {
  CRecSet rs(db, query);
  while (!rs.oEOF()) {
    row(rs);
    rs.MoveNext();
  }
}

// The first row's value, or fallback without a row.
template <class DB, class Text, class T>
T FirstValue(DB& db, const Text& query, T fallback, const std::function<T(CRecSet&)>& get) {
  CRecSet rs(db, query);
  return rs.oEOF() ? fallback : get(rs);
}

template <class Text>
Text sWhereIN(const Text& column, const std::vector<Text>& values, bool negate) {
  const Text op = sLit<Text>(negate ? " NOT IN (" : " IN (");
  if (values.empty()) return sLit<Text>(negate ? "(1 = 1)" : "(1 = 0)");
  Text out;
  if (values.size() <= 1000) {
    out = column + op;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i) out += sLit<Text>(", ");
      out += values[i];
    }
    return out + sLit<Text>(")");
  }
  const Text join = sLit<Text>(negate ? " AND " : " OR ");
  out = sLit<Text>("(");
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i % 1000 == 0) {
      if (i) out += sLit<Text>(")") + join;
      out += column + op + values[i];
    } else {
      out += sLit<Text>(",") + values[i];
    }
  }
  return out + sLit<Text>("))");
}

template <class Text>
Text sTypeText(long dataType) {
  switch (dataType) {
    case 3: return sLit<Text>("INT");
    case 11: return sLit<Text>("BOOL");
    case 128: return sLit<Text>("CLOB");
    case 130:
    case 200: return sLit<Text>("VARCHAR");
    default: return sLit<Text>("UNKNOWN");
  }
}

// Reads a schema result set row by row; it is closed on every way out.
inline void ForEachSchemaRow(RecordsetPtr rs, const std::function<void(odbc::CFields&)>& row) {
  if (!rs) odbc::ThrowComError(E_POINTER, L"No result set");
  try {
    auto fields = rs->Fields();
    while (!rs->IsEOF()) {
      row(*fields);
      rs->MoveNext();
    }
  } catch (...) {
    if (rs->State() == odbc::adStateOpen) rs->Close();
    throw;
  }
  if (rs->State() == odbc::adStateOpen) rs->Close();
}

}  // namespace tabulo_ops
