// The SQL schema of the publication database: a listener turns each table's
// start into CREATE TABLE and CREATE INDEX statements.
#include "pubdb/pubdb_schema.h"

#include <algorithm>
#include <map>

#include "database/pubdb_tables.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/numbers.h"
#include "library/message_ids.h"

namespace pressel_pubdb_schema {

#ifdef ZERAN_FILE_VERSION
constexpr const char* kFileVersion = ZERAN_FILE_VERSION;
#else
constexpr const char* kFileVersion = "1.0.0.0";
#endif

using Table = CDBOrmTableBaseW;

struct SEngineTypes {
  const wchar_t* pcText;  // sized text: the size and ")" follow
  const wchar_t* pcLong;
};

SEngineTypes GetTypes(odbc::eEngine engine) {
  if (engine == odbc::eEngine::SQLServer) return {L"NVARCHAR(", L"NVARCHAR(MAX)"};
  return {L"VARCHAR(", L"TEXT"};
}

std::wstring sColType(const Table::SOrmCol& col, const SEngineTypes& types) {
  switch (col.eType) {
    case Table::eColVarchar: return types.pcText + sGetStrW(col.uSize) + L")";
    case Table::eColMemo: return types.pcLong;
    case Table::eColDouble: return L"FLOAT";
    default: return L"INTEGER";
  }
}

// Receives each table's start and writes its statements.
class CSchemaListener : public CDBOrmListenerW {
 public:
  explicit CSchemaListener(odbc::eEngine engine) : mTypes(GetTypes(engine)) {}

  void StartAll(const Text& table, const Cols* cols) override {
    std::wstring create = L"CREATE TABLE " + table + L" (";
    std::vector<std::wstring> indexes;
    for (std::size_t i = 0; i < cols->size(); ++i) {
      const Table::SOrmCol& col = *(*cols)[i];
      if (i) create += L", ";
      create += col.sName + L" " + sColType(col, mTypes);
      if (col.eFlags == Table::eColFlagId) create += L" PRIMARY KEY";
      if (col.eFlags == Table::eColFlagBit1)
        indexes.push_back(L"CREATE INDEX IX_" + table + L"_" + col.sName + L" ON " + table + L" (" + col.sName + L")");
    }
    mvStatements.push_back(create + L")");
    mvStatements.insert(mvStatements.end(), indexes.begin(), indexes.end());
  }
  void Insert(bool) override {}
  void Insert(double) override {}
  void Insert(DWORD) override {}
  void Insert(const Text&) override {}
  void InsertNull() override {}
  void Start() override {}
  void Finish(const Text&) override {}

  std::vector<std::wstring> mvStatements;

 private:
  void BuildHead(Text&, const Text&, const Cols*) override {}
  SEngineTypes mTypes;
};

// The reserved rows: id 1 of these tables, act 2, files 2 and 4. Group and
// history ids are the row's own, PubID is 1, every other column NULL.
const std::pair<const wchar_t*, DWORD> kSeeds[] = {
    {L"Pub", 1},       {L"InxContGrp", 1}, {L"Cont", 1},    {L"TitleToc", 1}, {L"TitleChap", 1},
    {L"TitleMod", 1},  {L"Act", 1},        {L"Act", 2},     {L"PubFile", 1},  {L"PubFile", 2},
    {L"PubFile", 4},   {L"ElecAppConf", 1}};

std::wstring sSeedInsert(const CDBOrmTableBaseW& table, DWORD id) {
  std::wstring names, values;
  for (const Table::SOrmCol* col : table.rvGetCols()) {
    const std::wstring& name = col->sName;
    std::wstring value;
    if (col->eFlags == Table::eColFlagId || (name.size() > 5 && name.compare(name.size() - 5, 5, L"GrpID") == 0))
      value = sGetStrW(id);
    else if (name == L"PubID")
      value = L"1";
    else
      continue;
    names += (names.empty() ? L"" : L", ") + name;
    values += (values.empty() ? L"" : L", ") + value;
  }
  return L"INSERT INTO " + table.rsGetName() + L" (" + names + L") VALUES (" + values + L")";
}

}  // namespace pressel_pubdb_schema

std::wstring sGetPubDbVersion() {
  const std::string full = pressel_pubdb_schema::kFileVersion;
  const std::size_t first = full.find('.');
  const std::size_t second = first == std::string::npos ? first : full.find('.', first + 1);
  return sToWString(full.substr(0, second));
}

std::vector<std::wstring> vGetPubDbSchemaStatements(odbc::eEngine engine) {
  using namespace pressel_pubdb_schema;
  if (engine != odbc::eEngine::SQLite && engine != odbc::eEngine::PostgreSQL && engine != odbc::eEngine::SQLServer)
    return {};
  CSchemaListener listener(engine);
  std::vector<CDBOrmListenerW*> listeners{&listener};
  CDBTabs tabs(listeners);
  tabs.DeclareCols();
  tabs.PersistStart();
  std::vector<std::wstring> out = std::move(listener.mvStatements);

  const SEngineTypes types = GetTypes(engine);
  const std::wstring name50 = std::wstring(types.pcText) + L"50)";
  out.push_back(L"CREATE TABLE MaxIDs (TblName " + name50 + L" PRIMARY KEY, Val INTEGER)");
  // Tables of the viewer application, as far as the publisher reads them.
  out.push_back(L"CREATE TABLE Model (ID_Model INTEGER PRIMARY KEY, Modelic " + std::wstring(types.pcText) +
                L"16), MIDesc " + types.pcText + L"255))");
  out.push_back(L"CREATE TABLE AppInfo (Prop " + name50 + L" PRIMARY KEY, Val " + types.pcLong + L")");
  out.push_back(L"CREATE TABLE AppConf (Prop " + name50 + L" PRIMARY KEY, Val " + types.pcLong + L")");
  out.push_back(L"CREATE TABLE Notes (ActID INTEGER, ActIdTmp INTEGER, PubVersionID INTEGER)");
  out.push_back(L"CREATE TABLE UsrStatusInfo (ActID INTEGER, ActIdTmp INTEGER)");
  out.push_back(L"CREATE TABLE DefcyRep (ActID INTEGER, ActIdTmp INTEGER, PubVersID INTEGER)");

  std::map<std::wstring, DWORD> highest;
  for (const auto& [table, id] : kSeeds) {
    out.push_back(sSeedInsert(*tabs.pCGetTable(table), id));
    highest[table] = std::max(highest[table], id);
  }
  for (CDBOrmTableBaseW* table : tabs.vGetTables()) {
    if (!dynamic_cast<CDBOrmTableW*>(table)) continue;
    auto found = highest.find(table->rsGetName());
    const DWORD next = found == highest.end() ? 1 : found->second + 1;
    out.push_back(L"INSERT INTO MaxIDs (TblName, Val) VALUES ('" + table->rsGetName() + L"', " + sGetStrW(next) + L")");
  }
  out.push_back(L"INSERT INTO AppInfo (Prop, Val) VALUES ('DBVersion', '" + sGetPubDbVersion() + L"')");
  return out;
}

std::wstring sGetPubDbSchemaSql(odbc::eEngine engine) {
  std::wstring text;
  bool viewer = false, rows = false;
  for (const std::wstring& statement : vGetPubDbSchemaStatements(engine)) {
    if (text.empty()) text = L"-- Publication database\n";
    if (!viewer && statement.rfind(L"CREATE TABLE Model ", 0) == 0) {
      text += L"-- Tables of the viewer application, as far as the publisher reads them\n";
      viewer = true;
    }
    if (!rows && statement.rfind(L"INSERT ", 0) == 0) {
      text += L"-- Reserved rows and id counters\n";
      rows = true;
    }
    text += statement + L";\n";
  }
  return text;
}

void CreatePubDbSchema(CDBCoreW& db) {
  const ConnectionPtr connection = db.pCGetConnection();
  const odbc::eEngine engine = connection ? connection->eGetEngine() : odbc::eEngine::Unknown;
  const std::vector<std::wstring> statements = vGetPubDbSchemaStatements(engine);
  if (statements.empty()) throw CVXExceptionW(pressel_msg::kNoSchemaForDatabase, std::wstring());
  if (db.oTblExists(L"Pub"))
    throw CVXExceptionW(pressel_msg::kPubTableExists, std::wstring());
  db.BeginTrans();
  try {
    for (const std::wstring& statement : statements) db.Execute(statement);
    db.Commit();
  } catch (...) {
    db.Rollback();
    throw;
  }
}
