// The sample published on one core, where the database fill follows the
// print edition, and on four, where the rows that need no edition are
// written beside the edition's layout: the database holds the same rows in
// the same order (the edition's own hash aside: the file carries its date)
// and the log's database step the same lines; the edition's hash is that of
// the file published.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "fundel/convert.h"
#include "fundel/digests.h"
#include "pressel_test_helpers.h"
#include "release_installation.h"
#include "tabulo/db_core_aw.h"

namespace fill_beside_edition_test {
using namespace sample_test;

// Every row of every table, in row order, as "table: values".
std::vector<std::wstring> vDatabaseRows(const CReleaseInstallation& temp) {
  CDBCoreW db;
  db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + (temp / "PubDB.sqlite") + ";").c_str(), "", "");
  std::vector<std::wstring> tables, rows;
  db.FillStringVector(L"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", tables, 1);
  for (const std::wstring& table : tables) {
    std::vector<std::wstring> columns;
    db.FillStringVector(L"SELECT name FROM pragma_table_info('" + table + L"')", columns, 1);
    std::wstring values;
    for (const std::wstring& column : columns)
      values += (values.empty() ? L"" : L" || ',' || ") + std::wstring(L"quote(") + column + L")";
    std::vector<std::wstring> found;
    db.FillStringVector(L"SELECT " + values + L" FROM " + table + L" ORDER BY rowid", found, 1);
    for (std::wstring& row : found) rows.push_back(table + L": " + row);
  }
  db.Disconnect();
  // The edition's file row: its hash differs from run to run.
  static const std::wregex kEditionHash(L"^(PubFile: [0-9]+,9,.*,)'[0-9a-f]{32}'");
  for (std::wstring& row : rows) row = std::regex_replace(row, kEditionHash, L"$1'(edition)'");
  return rows;
}

// The edition's hash as its file row holds it, and the MD5 of the edition
// the release folder holds: equal where the row was written for the file.
std::pair<std::string, std::string> EditionHashes(const CReleaseInstallation& temp) {
  CDBCoreW db;
  db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + (temp / "PubDB.sqlite") + ";").c_str(), "", "");
  std::vector<std::wstring> row;
  db.FillStringVector(L"SELECT HashMD5 FROM PubFile WHERE PFTypeID = 9 AND PFName = 'Pub_en' AND PFExt = 'pdf'", row,
                      1);
  db.Disconnect();
  std::string file;
  CalcMD5HashFromBigFile(temp.sState() + "/PDF/Pub_en.pdf", file);
  return {row.size() == 1 ? sToString(row[0]) : "(" + std::to_string(row.size()) + " rows)", file};
}

// The log's database step, without the lines' times.
std::string sFillLines(const CReleaseInstallation& temp) {
  const std::string log = GetFile(temp / "job/Log.xml");
  const std::size_t begin = log.find("name='Fill database...'");
  const std::size_t end = log.find("name='Create publication packages", begin);
  if (begin == std::string::npos || end == std::string::npos) return "(no database step)";
  return std::regex_replace(log.substr(begin, end - begin), std::regex(" date='[^']*'"), "");
}

TEST(FillBesideEdition, SameRowsAndLinesAsAfterTheEdition) {
  struct SRun {
    std::vector<std::wstring> vRows;
    std::string sLines;
    std::pair<std::string, std::string> editionHashes;
  };
  auto publish = [](const char* cores) {
    CReleaseInstallation temp;
    const std::string settings = GetFile(temp / "publish.xml");
    PutFile(temp / "publish.xml",
            std::regex_replace(settings, std::regex("<Config>"), std::string("<Config><UsedCores>") + cores + "</UsedCores>"));
    SRun run;
    EXPECT_EQ(temp.iPublish("job"), 0) << cores << " cores: " << temp.sOutput() << temp.sErrors();
    run.vRows = vDatabaseRows(temp);
    run.sLines = sFillLines(temp);
    run.editionHashes = EditionHashes(temp);
    return run;
  };
  const SRun after = publish("1");
  const SRun beside = publish("4");
  ASSERT_FALSE(after.vRows.empty());
  EXPECT_EQ(beside.vRows, after.vRows);
  EXPECT_NE(after.sLines.find("Create database entries for PDF..."), std::string::npos) << after.sLines;
  EXPECT_EQ(beside.sLines, after.sLines);
  // Beside the layout the edition is hashed as its file is closed: the
  // hash is the finished file's.
  for (const SRun* run : {&after, &beside}) {
    EXPECT_EQ(run->editionHashes.first, run->editionHashes.second);
    EXPECT_EQ(run->editionHashes.second.size(), 32u);
  }
}
}  // namespace fill_beside_edition_test
