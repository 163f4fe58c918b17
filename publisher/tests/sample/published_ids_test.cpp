// Two releases of the sample through the publishing program: the package's
// Manifest.xml, ReadMe.txt and MainTOC.xml and the viewer's end-of-run call
// carry the publication, version and release ids the database stored, and
// the highest security class of the run's modules.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "fundel/convert.h"
#include "pressel_test_helpers.h"
#include "release_installation.h"
#include "tabulo/db_core_aw.h"

namespace published_ids_test {
using namespace sample_test;

// The row of a stored version.
struct SVersionRow {
  // The values stay text as read from the database, so they compare directly with the text taken
  // from the package files.
  std::string sPubId, sVersionId, sVersion, sRelId;
};

// The connection lasts as long as the object. The test creates one inside each pass of its loop,
// after publishing, so it is closed again before the next run writes to the database.
class CPubDb {
 public:
  explicit CPubDb(const CReleaseInstallation& temp) {
    mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + (temp / "PubDB.sqlite") + ";").c_str(), "", "");
  }
  ~CPubDb() { mDb.Disconnect(); }
  std::vector<std::string> vColumn(const std::wstring& sql) {
    std::vector<std::wstring> rows;
    mDb.FillStringVector(sql, rows, 1);
    std::vector<std::string> texts;
    for (const std::wstring& row : rows) texts.push_back(sToString(row));
    return texts;
  }
  // The version stored last.
  SVersionRow LastVersion() {
    // The highest version number is taken as the last. Four queries share this ending and describe
    // the same row, as nothing is stored between them. With no version stored, at(0) throws and
    // the test fails.
    const std::wstring last = L" FROM PubVersion ORDER BY Version DESC LIMIT 1";
    return {vColumn(L"SELECT PubID" + last).at(0), vColumn(L"SELECT ID_PubVersion" + last).at(0),
            vColumn(L"SELECT Version" + last).at(0), vColumn(L"SELECT PVRelID" + last).at(0)};
  }
  // "table=count " of the rows of every table with a version column that
  // name no stored version.
  std::string sRowsOfNoVersion() {
    // An empty result means that no row is orphaned. Two rows pointing to a version that does not
    // exist would give "name=2 " with the table's name.
    std::string found;
    for (const std::string& table : vColumn(L"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
      const std::wstring name = sToWString(table);
      // Tables without the column are skipped, because the count below would be an SQL error for
      // them.
      if (vColumn(L"SELECT name FROM pragma_table_info('" + name + L"') WHERE name = 'PubVersionID'").empty())
        continue;
      // A null PubVersionID is not counted while any version is stored, since NOT IN yields null
      // for it.
      const std::string count = vColumn(L"SELECT COUNT(*) FROM " + name +
                                        L" WHERE PubVersionID NOT IN (SELECT ID_PubVersion FROM PubVersion)")
                                    .at(0);
      if (count != "0") found += table + "=" + count + " ";
    }
    return found;
  }

 private:
  CDBCoreW mDb;
};

// The text of the attribute of the first element of the name.
std::string sAttr(const std::string& xml, const std::string& element, const std::string& attribute) {
  std::smatch match;
  // The word boundary keeps "pub" from matching a longer name such as "publisher", and the space
  // before the attribute keeps "id" from matching the end of another attribute. Values must be in
  // single quotes. Elements of the name that lack the attribute are passed over.
  const std::regex pattern("<" + element + "\\b[^>]*\\s" + attribute + "='([^']*)'");
  return std::regex_search(xml, match, pattern) ? match[1].str() : "(none)";
}

// The value of "Name: value" of the read-me.
std::string sReadMeValue(const std::string& text, const std::string& name) {
  std::smatch match;
  // The name must start a line, and the value stops before a carriage return, so "VersNum: 2"
  // gives "2" with either kind of line end. "(none)" tells a missing line from an empty value.
  return std::regex_search(text, match, std::regex("(^|\n)" + name + ": ([^\r\n]*)")) ? match[2].str() : "(none)";
}

// The key must be the first attribute and in single quotes; further attributes may follow it.
std::string sMainTocValue(const std::string& xml, const std::string& key) {
  std::smatch match;
  return std::regex_search(xml, match, std::regex("<value key='" + key + "'[^>]*>([^<]*)</value>")) ? match[1].str()
                                                                                                    : "(none)";
}

TEST(PublishedIds, PackageAndViewerCarryTheStoredIds) {
  CReleaseInstallation temp;
  const std::string module = temp / "job/Input/DMC-SAMPLE-A-00-00-00-00A-520A-D_001-00_EN-US.xml";
  const std::string original = GetFile(module);
  // Both runs use one installation, so the second adds version 2 to the database that already
  // holds version 1.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    // The second run holds one module of class 03 among modules of class 01.
    if (run == 2)
      PutFile(module, std::regex_replace(original, std::regex("securityClassification=\"01\""),
                                         "securityClassification=\"03\""));
    ASSERT_EQ(temp.iPublish("job"), 0) << temp.sOutput() << temp.sErrors();
    CPubDb db(temp);
    const SVersionRow row = db.LastVersion();
    EXPECT_EQ(row.sVersion, std::to_string(run));
    // Without this check, an id of 0 in the database and in the package would agree and pass the
    // comparisons below.
    EXPECT_NE(row.sPubId, "0");
    EXPECT_EQ(row.sRelId, row.sVersionId) << "a release is its own release";
    EXPECT_EQ(db.sRowsOfNoVersion(), "");

    // Each run unpacks into its own folder, so a file left from the first package cannot stand in
    // for one the second lacks.
    const std::string unpacked = temp / ("unpacked" + std::to_string(run));
    ASSERT_FALSE(vUnpackZip(temp.sPackage(run), unpacked, temp / "unzip.txt").empty()) << GetFile(temp / "unzip.txt");
    const std::string manifest = GetFile(unpacked + "/Manifest.xml");
    EXPECT_EQ(sAttr(manifest, "pub", "id"), row.sPubId) << manifest;
    EXPECT_EQ(sAttr(manifest, "version", "id"), row.sVersionId) << manifest;
    EXPECT_EQ(sAttr(manifest, "version", "num"), row.sVersion) << manifest;
    EXPECT_EQ(sAttr(manifest, "version", "PVRelID"), row.sRelId) << manifest;
    const std::string readMe = GetFile(unpacked + "/ReadMe.txt");
    EXPECT_EQ(sReadMeValue(readMe, "PubID"), row.sPubId) << readMe;
    EXPECT_EQ(sReadMeValue(readMe, "PubVersID"), row.sVersionId) << readMe;
    EXPECT_EQ(sReadMeValue(readMe, "PVRelID"), row.sRelId) << readMe;
    EXPECT_EQ(sReadMeValue(readMe, "VersNum"), row.sVersion) << readMe;
    // One module of class 03 among those of class 01 must raise the whole package to 03.
    EXPECT_EQ(sReadMeValue(readMe, "SecurityClass"), run == 1 ? "01" : "03") << readMe;
    const std::string mainToc = GetFile(unpacked + "/META-INF/MainTOC.xml");
    EXPECT_EQ(sMainTocValue(mainToc, "PubID"), row.sPubId);
    EXPECT_EQ(sMainTocValue(mainToc, "PubVersID"), row.sVersionId);
    // The table of contents writes the class without the leading zero, "3" where the read-me has
    // "03".
    EXPECT_EQ(sAttr(mainToc, "toc", "secClass"), run == 1 ? "1" : "3");

    std::vector<std::string> ends;
    for (const std::string& request : temp.vViewerRequests())
      if (request.find("ivEventLog?Action=PubEnd") != std::string::npos) ends.push_back(request);
    // The requests of both runs add up, so run 2 must find two end calls. The assertion also
    // ensures that ends.back() exists and belongs to the current run.
    ASSERT_EQ(ends.size(), static_cast<std::size_t>(run));
    // The closing [& ] ends the version number, so version 1 is not found in "PubVersion=12".
    EXPECT_TRUE(std::regex_search(ends.back(),
                                  std::regex("&PubId=" + row.sPubId + "&PubVersion=" + row.sVersion + "[& ]")))
        << ends.back();
  }
}
}  // namespace published_ids_test
