// publish.xml: values, defaults, the migration and its failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "fundel/exception.h"
#include "fundel/machine.h"
#include "pressel/settings.h"
#include "pressel_test_helpers.h"
#include "temp_folder.h"

namespace {
// Reads a publish.xml of version 8.1 holding the given sections.
CPubSettings ReadSections(const CTempFolder& temp, const std::string& sections) {
  // Each call overwrites the same publish.xml, so a test can read several variants in one folder.
  // The sections must be well-formed XML, as they are inserted unchanged.
  PutFile(temp / "publish.xml", "<?xml version='1.0'?><Quirevo version='8.1'>" + sections + "</Quirevo>");
  CPubSettings settings;
  settings.ReadIni(temp.Wide("publish.xml"));
  return settings;
}
}  // namespace

TEST(SettingsFile, ValuesAndDefaults) {
  CHubReset reset;
  CTempFolder temp;
  // The expected core count depends on the machine, so it is asked for here instead of being
  // written as a number.
  DWORD processors = uGetNumberOfProcessors();
  CPubSettings s = ReadSections(temp,
                                "<Config><Debug>Yes</Debug><LogTime>no</LogTime><CreatePackages>no</CreatePackages>"
                                "<CreatePackets>yes</CreatePackets><UsedCores>0</UsedCores>"
                                "<FactorServlet>0.5</FactorServlet></Config>"
                                "<Main><CSSPath>/css</CSSPath><TransStyleSheet>toc.xsl</TransStyleSheet>"
                                "<DTDCatalogue>/DTDs/</DTDCatalogue></Main>"
                                "<Database><MDBConnection>pub.db</MDBConnection><SQLConnection>SERVER=x</SQLConnection>"
                                "<MultiLineInsert>500</MultiLineInsert><CompactFreePercent>25</CompactFreePercent></Database>"
                                "<Output><WebServer>127.0.0.1</WebServer><WebPort>8080</WebPort></Output>");
  EXPECT_FALSE(s.rCGetIniConfig().oIsDebug()) << "only exactly yes is true";
  EXPECT_FALSE(s.rCGetIniConfig().oIsLogTime());
  EXPECT_FALSE(s.rCGetIniConfig().oIsCreatePackages()) << "the first of the two names in the file wins";
  // In publish.xml a 0 is stored as 0, while the -1 in the second file below is replaced by the
  // number of processors.
  EXPECT_EQ(s.rCGetIniConfig().uGetUsedCores(), 0u);
  EXPECT_DOUBLE_EQ(s.rCGetIniConfig().dGetFactorServlet(), 0.5);
  EXPECT_TRUE(s.rCGetIniConfig().oOptimizeSVG());
  // A bare file name is joined to CSSPath. The second file names xsl/toc.xsl, which already has a
  // folder, and there CSSPath is ignored.
  EXPECT_EQ(s.rCGetIniMain().rsGetTStyle(), L"/css/toc.xsl");
  // The trailing slash is dropped before the other catalogue paths are derived, so they contain no
  // double slash.
  EXPECT_EQ(s.rCGetIniMain().rsGetDTDCatalog(), L"/DTDs");
  EXPECT_EQ(s.rCGetIniMain().rsGetDTDCatalogSchema(), L"/DTDs/S1000D-Schema");
  EXPECT_EQ(s.rCGetIniMain().rsGetDTDCatalogSGML(), L"/DTDs/S1000D/catalog.soc");
  EXPECT_EQ(s.rCGetIniMain().rvsGetCSSListPDF(), (std::vector<std::wstring> {L"ivz.css", L"content.css", L"print.css"}));
  // The file has both an MDBConnection and an SQLConnection, and the file-based one decides the
  // type.
  EXPECT_EQ(std::wstring(s.rCGetIniDatabase().pcGetDbType()), L"SQLite");
  EXPECT_TRUE(s.rCGetIniDatabase().oIsDbFileBased());
  EXPECT_FALSE(s.rCGetIniDatabase().oCanMultiLineInsert());
  // The 500 from the file is raised to the lower limit of 10000 even though this database type
  // cannot insert several lines at once. The limit is applied independently of the type.
  EXPECT_EQ(s.rCGetIniDatabase().uGetMultiLIns(), 10000u);
  EXPECT_EQ(s.rCGetIniDatabase().uGetCompactFreePercent(), 25u);
  // The loopback address is turned into the name localhost, which then also appears in the URL and
  // the host.
  EXPECT_TRUE(s.rCGetIniOutput().oLocalhost());
  EXPECT_EQ(s.rCGetIniOutput().rsGetWebAppURL(), L"http://localhost:8080/lumo");
  EXPECT_EQ(s.rCGetIniOutput().rsGetWebHost(), L"localhost");
  EXPECT_EQ(s.rCGetIniPath().rsGetINIPath(), temp.Wide());

  // The assignment replaces the whole object, so nothing of the first file may show through.
  // CompactFreePercent was 25 and must be back at its default below.
  s = ReadSections(temp, "<Config><UsedCores>-1</UsedCores></Config><Main><CSSPath>c</CSSPath>"
                         "<TransStyleSheet>xsl/toc.xsl</TransStyleSheet></Main>"
                         "<Database><MultiLineInsert>5000000</MultiLineInsert></Database>"
                         "<Output><WebServer>viewer.example.org</WebServer><WebPort>81</WebPort>"
                         "<NetShare>pub</NetShare></Output>");
  EXPECT_EQ(s.rCGetIniConfig().uGetUsedCores(), processors);
  EXPECT_EQ(s.rCGetIniMain().rsGetTStyle(), L"xsl/toc.xsl");
  EXPECT_EQ(s.rCGetIniDatabase().uGetMultiLIns(), 2097152u);
  EXPECT_EQ(s.rCGetIniDatabase().uGetCompactFreePercent(), CIniDatabase::kDefaultCompactFreePercent);
  // The Database section was read but names no connection. A section that was never filled reports
  // "-/-" instead.
  EXPECT_EQ(std::wstring(s.rCGetIniDatabase().pcGetDbType()), L"[Unknown]");
  EXPECT_EQ(s.rCGetIniOutput().rsGetWebAppURL(), L"http://viewer.example.org:81/lumo");
  // The share path is built from the web server and the share name, not from the output path.
  EXPECT_EQ(s.rCGetIniOutput().rsGetNetSharePath(), L"\\\\viewer.example.org\\pub");
  EXPECT_EQ(s.rCGetIniOutput().rsGetWebHost(), L"viewer.example.org");
  CIniOutput& output = s.rGetIniOutput();
  output.SetOutPath(L"/x");
  EXPECT_EQ(output.rsGetWebAppURL(), L"http://viewer.example.org:81/lumo") << "SetOutPath does not recompute";
  // Setting the port rebuilds the URL from the stored server, so 81 becomes 90 and the host stays.
  output.SetWebPort(L"90");
  EXPECT_EQ(output.rsGetWebAppURL(), L"http://viewer.example.org:90/lumo");
}

TEST(SettingsFile, MigrationFromVersion5ReachesTheGoldenFile) {
  CHubReset reset;
  CTempFolder temp;
  // ReadIni writes a migrated file back to the same path, so the test works on a copy and the test
  // data stays as it is.
  std::filesystem::copy(std::string(ZERAN_TEST_DATA) + "/settings/publish-5.0.xml", temp / "publish.xml");
  CPubSettings settings;
  settings.ReadIni(temp.Wide("publish.xml"));
  std::string migrated = GetFile(temp / "publish.xml");
  std::string golden = std::string(ZERAN_TEST_DATA) + "/settings/publish-8.1.xml";
  // If the variable is set, even to an empty value, the golden file is overwritten with the text
  // just produced. The comparison below then compares that text with itself, so after such a run
  // the change must be judged from the golden file.
  if (std::getenv("ZERAN_UPDATE_GOLDEN") != nullptr) PutFile(golden, migrated);
  EXPECT_EQ(migrated, GetFile(golden));
  EXPECT_FALSE(settings.rCGetIniConfig().oIsDebug());
  EXPECT_EQ(settings.rCGetIniDatabase().rsGetSQLConn(), L"SERVER=db01");

  // A file of the current version is read, never written.
  auto before = std::filesystem::last_write_time(temp / "publish.xml");
  // Writes the same text again, and the time is taken only afterwards, so any later change of time
  // comes from ReadIni.
  PutFile(temp / "publish.xml", migrated);
  before = std::filesystem::last_write_time(temp / "publish.xml");
  settings.ReadIni(temp.Wide("publish.xml"));
  EXPECT_EQ(std::filesystem::last_write_time(temp / "publish.xml"), before);
  // The content is compared as well, because a write within the resolution of the file clock would
  // leave the time unchanged.
  EXPECT_EQ(GetFile(temp / "publish.xml"), migrated);

  // ReorgIni writes the migration to another file and leaves the source.
  std::filesystem::copy(std::string(ZERAN_TEST_DATA) + "/settings/publish-5.0.xml", temp / "old.xml");
  // Both ways must give the same text: migrating in place with ReadIni, and from one path to
  // another with ReorgIni.
  settings.ReorgIni(temp.Wide("old.xml"), temp.Wide("new.xml"));
  EXPECT_EQ(GetFile(temp / "new.xml"), migrated);
  EXPECT_EQ(GetFile(temp / "old.xml"), GetFile(std::string(ZERAN_TEST_DATA) + "/settings/publish-5.0.xml"));
}

TEST(SettingsFile, FailuresEndTheRunAndKeepTheFile) {
  CHubReset reset;
  CTempFolder temp;
  // The lowest version accepted lies between 4.9, which aborts here, and 5.0, which the migration
  // test reads. No version at all gives the same abort id as one that is too old. A foreign root
  // element aborts even with a current version.
  struct SCase {
    const char* text;
    DWORD abortId;  // 0: the parser's exception
  } cases[] = {
      {"<Quirevo><Config/></Quirevo>", 36732},
      {"<Quirevo version='4.9'/>", 36732},
      {"<Other version='8.1'/>", 36153},
      {"<Quirevo version='8.1'>", 0},
  };
  for (const SCase& c : cases) {
    PutFile(temp / "publish.xml", c.text);
    CPubSettings settings;
    if (c.abortId == 0) {
      EXPECT_THROW(settings.ReadIni(temp.Wide("publish.xml")), CVXExceptionW) << c.text;
    } else {
      try {
        settings.ReadIni(temp.Wide("publish.xml"));
        // Reached only when ReadIni returns normally. Without it a row whose error is no longer
        // raised would pass unnoticed.
        ADD_FAILURE() << c.text;
      } catch (const CVXAbort& abort) {
        EXPECT_EQ(abort.uGetErrID(), c.abortId) << c.text;
      }
    }
    // Holds for each row: whether parsing or a later check fails, the text on disk must be the one
    // put there.
    EXPECT_EQ(GetFile(temp / "publish.xml"), c.text);
  }
  CPubSettings settings;
  try {
    settings.ReadIni(temp.Wide("missing.xml"));
    ADD_FAILURE() << "missing file";
  } catch (const CVXAbort& abort) {
    EXPECT_EQ(abort.uGetErrID(), 39014u);
  }
}

TEST(SettingsRecords, SectionRulesAndCopies) {
  CHubReset reset;
  CIniDatabase database;
  EXPECT_EQ(std::wstring(database.pcGetDbType()), L"-/-");
  EXPECT_FALSE(database.oHasConnection());
  EXPECT_TRUE(database.oCanMultiLineInsert());
  // 0 is kept as a value of its own. Any other number is brought into the range 10000 to 2097152:
  // 1 and 9999 rise to 10000, and 3000000 falls to 2097152.
  for (auto [in, out] : std::vector<std::pair<DWORD, DWORD>> {
           {0, 0}, {1, 10000}, {9999, 10000}, {10000, 10000}, {2097152, 2097152}, {3000000, 2097152}}) {
    database.SetMultiLIns(in);
    EXPECT_EQ(database.uGetMultiLIns(), out) << in;
  }

  CPubSettings settings;
  // A reference into settings, so the later calls of SetMandator are visible through it without
  // fetching the section again.
  const CIniTOC& toc = settings.rCGetIniTOC();
  EXPECT_EQ(toc.rsGetMandator(), L"NONE");
  EXPECT_TRUE(toc.oIsMandantNONE());
  EXPECT_EQ(toc.uGetMandatorSize(), 13u);
  // The second argument is what comes back for an unknown name. The search respects case, so the
  // lower-case spelling returns 99.
  EXPECT_EQ(toc.uGetMandatorIndex(L"QOR_TANQ", 99), 11u);
  EXPECT_EQ(toc.uGetMandatorIndex(L"qor_tanq", 99), 99u);
  EXPECT_TRUE(toc.oIsMandant(L"NONE"));
  EXPECT_FALSE(toc.oIsMandant(L"NON"));
  EXPECT_EQ(toc.sGetSchemaSuffix(), L"_NONE");
  // A name outside the list changes nothing and the mandator stays NONE. That is why qor_x has to
  // be added to the list below before it can be set.
  settings.SetMandator(L"unknown");
  EXPECT_TRUE(toc.oIsMandantNONE());
  settings.SetMandator(L"QOR_MUROK");
  EXPECT_TRUE(toc.oIsMandantQOR());
  EXPECT_EQ(toc.sGetSchemaSuffix(), L"_qor");
  settings.rGetIniTOC().AddToMandatorList(L"qor_x");
  settings.SetMandator(L"qor_x");
  EXPECT_TRUE(toc.oIsMandantQOR()) << "the family test ignores case";
  EXPECT_TRUE(settings.rCGetIniImages().oHasFigType(L"PDF"));
  EXPECT_FALSE(settings.rCGetIniImages().oHasSymType(L"pdf"));

  settings.rGetIniTOC().AddTocMeta(L"Toc.xml", L"T", L"M", L"R");
  settings.rGetIniTOC().AddTocMeta(L"TOC.XML", L"second", L"", L"");
  settings.rGetIniPath().SetBaseIn(L"/jobs/a");
  // Fills the path cache while the base is /jobs/a. The reference points into settings, so
  // settings must outlive its last use below.
  const std::wstring& cached = settings.rsAddBasePath(L"Input", ePubPathIn);
  CPubSettings copy(settings);
  settings.rGetIniTOC().AddTocMeta(L"other.xml", L"", L"", L"");
  ASSERT_NE(copy.rCGetIniTOC().pFindTocMeta(L"toc.xml"), nullptr);
  EXPECT_EQ(copy.rCGetIniTOC().pFindTocMeta(L"toc.xml")->sTitle, L"T") << "the first definition wins";
  EXPECT_EQ(copy.rCGetIniTOC().pFindTocMeta(L"other.xml"), nullptr) << "copies are independent";
  // Equal entries at different addresses show that the copy owns its entries instead of sharing
  // them.
  EXPECT_NE(copy.rCGetIniTOC().pFindTocMeta(L"toc.xml"), settings.rCGetIniTOC().pFindTocMeta(L"toc.xml"));
  // Changing the base does not clear the cache. The copy still answers with the path below
  // /jobs/a, which shows that the entry came along with the copy.
  copy.rGetIniPath().SetBaseIn(L"/elsewhere");
  EXPECT_EQ(copy.rsAddBasePath(L"Input", ePubPathIn), cached) << "the cache is copied";
  EXPECT_EQ(copy.rCGetIniTOC().rsGetMandator(), L"qor_x");
}
