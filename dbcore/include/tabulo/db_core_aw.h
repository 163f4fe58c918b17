// The narrow (CDBCoreA, 8-bit texts) and wide (CDBCoreW, UTF-16 texts) SQL
// connections: statements, single results, fills, IN conditions, schema
// listings, query dumps and the exceptions of the connection layer.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fundel/choice_list.h"
#include "tabulo/db_core.h"

#define TABULO_DBCORE_OPERATIONS(Class, Text, IdString, Char)                                                     \
 public:                                                                                                          \
  Class() = default;                                                                                              \
  explicit Class(const SConnectionData& data) : CDBCoreBase(data) {}                                              \
  Class(const Class& other) : CDBCoreBase(other) {}                                                               \
  Class(Class&& other) : CDBCoreBase(other) {}                                                                    \
  Class& operator=(const Class& other) {                                                                          \
    CDBCoreBase::operator=(other);                                                                                \
    return *this;                                                                                                 \
  }                                                                                                               \
  Class& operator=(Class&& other) {                                                                               \
    CDBCoreBase::operator=(other);                                                                                \
    return *this;                                                                                                 \
  }                                                                                                               \
  using CDBCoreBaseBase::Execute;                                                                                 \
  int iExecute(const std::wstring& sql) override;                                                                 \
  int iExecute(const std::string& sql) override;                                                                  \
  void Execute(const std::wstring& sql) override;                                                                 \
  void Execute(const std::string& sql) override;                                                                  \
  void ThrowException(DWORD id, const char* text) override;                                                       \
  void ThrowException(DWORD id, _com_error error) override;                                                       \
  void ThrowException(DWORD id) override;                                                                         \
  /* The result set of the query; the caller owns it. */                                                          \
  RecordsetPtr pCExec(const Text& query);                                                                         \
  double dGetSingleRslt(const Text& query);                                                                       \
  bool oGetSingleRslt(const Text& query);                                                                         \
  Text sGetSingleRslt(const Text& query);                                                                         \
  DWORD uGetSingleRslt(const Text& query);                                                                        \
  bool oHasResults(const Text& query);                                                                            \
  DWORD uGetResultCount(const Text& query);                                                                       \
  /* True when the statement runs; false on any error, which is swallowed. */                                     \
  bool oColExists(const Text& table, const Text& column);                                                         \
  bool oTblExists(const Text& table);                                                                             \
  void FillDWordVector(const Text& query, std::vector<DWORD>& out);                                               \
  void FillDWordVector(const Text& query, std::vector<DWORD>& out, DWORD columns);                                \
  /* Empties out first; without ids every record gets 4294967295. */                                              \
  void FillIDArray(const Text& query, std::vector<IdString>& out, bool withId);                                   \
  void FillStringSet(const Text& query, std::set<Text>& out);                                                     \
  void FillStringVector(const Text& query, std::vector<Text>& out);                                               \
  void FillStringVector(const Text& query, std::vector<Text>& out, DWORD columns);                                \
  /* "c IN (v1, v2)" (or NOT IN), cut into lists of 1000; an empty list gives */                                  \
  /* a condition that is false (IN) or true (NOT IN). */                                                          \
  static Text sGetWhereIN(const Text& column, const std::vector<DWORD>& values, bool negate);                     \
  static Text sGetWhereIN(const Text& column, const std::vector<Text>& values, bool negate);                      \
  static Text sGetWhereINQuot(const Text& column, const std::vector<Text>& values, bool negate);                  \
  void GetTableNames(std::vector<Text>& out);                                                                     \
  void GetTableCols(std::map<Text, Text>& out, const Text& table);                                                \
  eCharType eGetCharType() const override;                                                                        \
  /* One CREATE TABLE per table of the source (INT, BIT, VARCHAR columns only). */                                \
  void CopyTableStructs(Class& source);                                                                           \
  /* One INSERT INTO per row of every table of the source. */                                                     \
  void CopyTableValues(Class& source);                                                                            \
  /* Drops the relationships listed in MSysRelationships. */                                                      \
  void DropRelations();                                                                                           \
  void DropTables();                                                                                              \
                                                                                                                  \
 protected:                                                                                                       \
  RecordsetPtr OpenSchema(odbc::SchemaEnum kind, const Char* const* restrictions, DWORD count);

class CDBCoreA : public CDBCoreBase {
  TABULO_DBCORE_OPERATIONS(CDBCoreA, std::string, S_ID_StringA, char)
};

class CDBCoreW : public CDBCoreBase {
  TABULO_DBCORE_OPERATIONS(CDBCoreW, std::wstring, S_ID_StringW, wchar_t)
};

#undef TABULO_DBCORE_OPERATIONS

// Appends the title, the query, its rows (every value followed by a tab) and
// the row count to the log file; nothing happens when the file cannot be
// opened. One dump at a time in the process. Wide texts are written as UTF-8.
void TestLogSelect(const char* path, CDBCoreW& database, const std::wstring& query, const std::wstring& title);
void TestLogSelect(const char* path, CDBCoreA& database, const std::string& query, const std::string& title);
