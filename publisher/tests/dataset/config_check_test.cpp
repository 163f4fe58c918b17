// The applicability configuration check: schema names and aliases, the
// schema folder, validation, the model, the ignore-all case and the KORLA
// kind with its release state.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../toc/toc_ivz_fixture.h"
#include "fundel/registry.h"
#include "library/message_ids.h"
#include "settings/secrets.h"
#include "toc/toc_test_xml.h"

namespace config_check_test {
using namespace toc_ivz_test;

// Builds small data sets from a TOC and a configuration file, runs oCheckCfgs and compares its
// result and the messages it raised with the expected ones. The table-driven tests write the
// schemas into the "other" folder below the schema catalogue, add both files, read the TOC, pass
// the configuration's head to AddCfg and only then run the check. A listener created just before
// the check collects the messages, and vProblems cuts them down to the ids to compare. sConfig
// varies only the root, schema location, model and status, so a case departs from a good
// configuration in one respect.
const char kApplicXsd[] =
    "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
    "<xs:element name=\"applic\"><xs:complexType><xs:sequence><xs:element name=\"status\"><xs:complexType>"
    "<xs:sequence><xs:element name=\"modelic\" type=\"xs:string\"/></xs:sequence></xs:complexType></xs:element>"
    "<xs:element name=\"content\" type=\"xs:string\"/></xs:sequence></xs:complexType></xs:element>\n</xs:schema>\n";
// Differs from the applic schema in the root name and in an optional qa after modelic, which may
// hold an unverif. A status with <qa/>, with <qa><unverif/></qa> or without qa is therefore valid
// here, while the applic schema allows nothing after modelic.
const char kKorlaXsd[] =
    "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
    "<xs:element name=\"korlaApplicConfig\"><xs:complexType><xs:sequence><xs:element name=\"status\">"
    "<xs:complexType><xs:sequence><xs:element name=\"modelic\" type=\"xs:string\"/><xs:element name=\"qa\" "
    "minOccurs=\"0\"><xs:complexType><xs:sequence><xs:element name=\"unverif\" minOccurs=\"0\"/></xs:sequence>"
    "</xs:complexType></xs:element></xs:sequence></xs:complexType></xs:element><xs:element name=\"content\" "
    "type=\"xs:string\"/></xs:sequence></xs:complexType></xs:element>\n</xs:schema>\n";

// A configuration file of the root element, schema location, model and status.
std::string sConfig(const std::string& root, const std::string& location, const std::string& modelic,
                    const std::string& status = "") {
  // An empty location leaves the schema attribute out altogether, which the "no schema" case needs
  // to get 36726. The status is raw markup placed behind modelic, where the schemas' sequence
  // expects qa. No argument is escaped, so a location must not hold quotes or ampersands.
  return "<?xml version=\"1.0\"?>\n<" + root +
         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"" +
         (location.empty() ? std::string() : " xsi:noNamespaceSchemaLocation=\"" + location + "\"") +
         "><status><modelic>" + modelic + "</modelic>" + status + "</status><content>x</content></" + root + ">\n";
}

struct SCase {
  const char* name;
  std::string file;
  // Handed to SetMIValid after the TOC has been read; false leads to 36759.
  bool miValid;
  // 0xFFFFFFFF makes a normal run, 0x1 a unit-test run. The difference shows only together with a
  // false miValid: the same file is refused in the first and used in the second.
  DWORD unitTest;
  // Expected three times over: as the result of oCheckCfgs, as the head's used mark and as the one
  // entry from GetUsedCfgs.
  bool used;
  std::vector<DWORD> errors;  // Error and Warn ids in order, 36759 first when given
};

// Keeps the order in which the messages came, so a comparison also checks their sequence. 36741 is
// dropped even as an error or a warning, and the expected lists need not name it.
std::vector<DWORD> vProblems(const CRecordingListener& listener) {
  std::vector<DWORD> ids;
  for (const SMsgEvent& e : listener.mvEvents)
    if ((e.eType == MSG_ERROR || e.eType == MSG_WARN) && e.uId != 36741) ids.push_back(e.uId);
  return ids;
}

// A run over the TOC file with the schemas of the schema folder and one
// configuration file, its head added to the data set.
class CCfgRun : public CIvzRun {
 public:
  // Both files are added before the TOC is read, since the head is searched in the file list
  // afterwards. The model identification is then set valid by hand, so that 36759 cannot hide the
  // result a test looks for.
  CCfgRun(const std::string& tocName, const std::string& toc, const std::string& config) {
    const std::string other = sToString(rsGetDTDCatalogSchema()) + "/other/";
    PutFile(other + "applic_19.xsd", kApplicXsd);
    PutFile(other + "applic_23.xsd", kApplicXsd);
    PutFile(other + "korla.xsd", kKorlaXsd);
    PutFile(other + "applic.xsd", kApplicXsd);
    Add(tocName, toc);
    Add("cfg.xml", config);
    rReadToc(tocName);
    pCGetTocNotConst()->SetMIValid(true);
    for (CFileHead* file : pCGetFileList()->rvGetFiles())
      if (file->rsGetFile() == L"cfg.xml") mpHead = file;
    if (mpHead != nullptr) pCGetDataSet()->AddCfg(mpHead);
  }
  // Points into the run's file list and is not owned. It stays null when cfg.xml was not listed; a
  // constructor cannot use ASSERT, so the tests check it before they go on.
  CFileHead* mpHead = nullptr;
};

TEST_F(TocIvzTest, DataSetMetaCfgCases) {
  const SCase cases[] = {
      {"alias 1.9 in any case", sConfig("applic", "http://x/APPLIC_1.9.XSD", "bike"), true, 0xFFFFFFFFu, true, {}},
      {"alias 2.3", sConfig("applic", "applic_2.3.xsd", "BIKE"), true, 0xFFFFFFFFu, true, {}},
      {"direct name", sConfig("applic", "applic_23.xsd", "BIKE"), true, 0xFFFFFFFFu, true, {}},
      {"applic.xsd without the server setting", sConfig("applic", "applic.xsd", "BIKE"), true, 0xFFFFFFFFu, false,
       {36727}},
      {"unsupported name", sConfig("applic", "applic_30.xsd", "BIKE"), true, 0xFFFFFFFFu, false, {36727}},
      {"no schema", sConfig("applic", "", "BIKE"), true, 0xFFFFFFFFu, false, {36726}},
      {"invalid", sConfig("applic", "applic_19.xsd", "BIKE", "<bad/>"), true, 0xFFFFFFFFu, false, {39036}},
      {"other model", sConfig("applic", "applic_19.xsd", "OTHER"), true, 0xFFFFFFFFu, false, {36728}},
      {"no model identification, normal run", sConfig("applic", "applic_19.xsd", "BIKE"), false, 0xFFFFFFFFu, false,
       {36759}},
      {"no model identification, unit-test run", sConfig("applic", "applic_19.xsd", "BIKE"), false, 0x1u, true,
       {36759}},
      {"KORLA released", sConfig("korlaApplicConfig", "korla.xsd", "BIKE", "<qa/>"), true, 0xFFFFFFFFu, true, {}},
      {"KORLA unverified", sConfig("korlaApplicConfig", "korla.xsd", "BIKE", "<qa><unverif/></qa>"), true,
       0xFFFFFFFFu, true, {36813}},
      {"KORLA schema missing", sConfig("korlaApplicConfig", "gone.xsd", "BIKE"), true, 0xFFFFFFFFu, false, {36727}},
  };
  for (const SCase& c : cases) {
    // A new run for each case keeps heads and used marks of one case out of the next.
    CIvzRun run;
    run.SetUnitTestFlags(c.unitTest);
    const std::string other = sToString(run.rsGetDTDCatalogSchema()) + "/other/";
    PutFile(other + "applic_19.xsd", kApplicXsd);
    PutFile(other + "applic_23.xsd", kApplicXsd);
    PutFile(other + "korla.xsd", kKorlaXsd);
    // The file exists, so the "unsupported name" case is refused for its name and not for a
    // missing file. The opposite holds for gone.xsd, which is never written; both end in 36727.
    PutFile(other + "applic_30.xsd", kApplicXsd);
    PutFile(other + "applic.xsd", kApplicXsd);
    run.Add("BIKE-C3002-00001.xml", sToc(""));
    run.Add("cfg.xml", c.file);
    run.rReadToc("BIKE-C3002-00001.xml");
    run.pCGetTocNotConst()->SetMIValid(c.miValid);
    CFileHead* head = nullptr;
    for (CFileHead* file : run.pCGetFileList()->rvGetFiles())
      if (file->rsGetFile() == L"cfg.xml") head = file;
    ASSERT_NE(head, nullptr) << c.name;
    ASSERT_TRUE(head->oIsTypeAPPLIC_ACC() || head->oIsTypeAPPLIC_KAC()) << c.name;
    run.pCGetDataSet()->AddCfg(head);
    // Created after the TOC was read and the file added, so messages of those steps do not enter
    // the comparison.
    CRecordingListener listener;
    EXPECT_EQ(run.pCGetDataSet()->oCheckCfgs(), c.used) << c.name;
    EXPECT_EQ(head->oIsUsed(), c.used) << c.name;
    EXPECT_EQ(vProblems(listener), c.errors) << c.name;
    std::vector<std::wstring> used;
    run.pCGetDataSet()->GetUsedCfgs(used);
    EXPECT_EQ(used.size(), c.used ? 1u : 0u) << c.name;
  }
}

TEST_F(TocIvzTest, DataSetMetaCfgUnsupportedSchemaGoesToTheInternalLog) {
  CIvzRun run;
  // The log object is static and outlives this test, so its pointer to the local run must be set
  // back to null before the run ends.
  CPubMainBase::gmVXInternalLog.mpRun = &run;
  CPubMainBase::gmVXInternalLog.Init(run.mTemp / "VXIntern.log", true);
  run.Add("BIKE-C3002-00001.xml", sToc(""));
  run.Add("cfg.xml", sConfig("applic", "applic_30.xsd", "BIKE"));
  run.rReadToc("BIKE-C3002-00001.xml");
  for (CFileHead* file : run.pCGetFileList()->rvGetFiles())
    if (file->rsGetFile() == L"cfg.xml") run.pCGetDataSet()->AddCfg(file);
  EXPECT_FALSE(run.pCGetDataSet()->oCheckCfgs());
  CPubMainBase::gmVXInternalLog.mpRun = nullptr;
  CPubMainBase::gmVXInternalLog.CleanUp();  // no log file once the folder is gone
  // The log lies in the run's own temporary folder, so it has to be read while the run still
  // exists.
  const std::string log = sReadAll(run.mTemp / "VXIntern.log");
  EXPECT_NE(log.find("cfg.xml"), std::string::npos) << log;
  EXPECT_NE(log.find("Schema 'applic_30.xsd' not supported."), std::string::npos) << log;
}

TEST_F(TocIvzTest, DataSetMetaCfgWithoutFilesAndPublicationGeneration) {
  CIvzRun run;
  run.Add("BIKE-C3002-00001.xml", sToc(""));
  run.rReadToc("BIKE-C3002-00001.xml");
  CRecordingListener listener;
  // False here means that no configuration is in use, not that something failed: the step is still
  // announced, and neither error nor warning follows.
  EXPECT_FALSE(run.pCGetDataSet()->oCheckCfgs());
  EXPECT_TRUE(listener.oHas(MSG_SUBSTEP, pressel_msg::kCheckConfigurationFiles));
  EXPECT_TRUE(vProblems(listener).empty());
}

// "applic.xsd" stands for a supported schema only below the PLV schema
// server's folders of the two issues.
TEST_F(TocIvzTest, DataSetMetaCfgApplicAliasWithTheServerSet) {
  CTempFolder registry;
  // Sends registry access to a temporary folder, so the server name written below touches no real
  // settings and must be in place before the runs are built.
  setenv("ZERAN_REGISTRY_DIR", registry.Path().c_str(), 1);
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, pressel::kSecretsKey));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, pressel::kSecretsKey, L"PlvSchemaServer", std::wstring(L"http://plv.example")));
  // Server, folder and file name must all fit: "Other" in place of "Schemata", another host or a
  // bare name gives 36727. CCfgRun writes applic.xsd each time, so a refusal comes from the
  // location and not from a missing file.
  const struct {
    const char* location;
    bool used;
  } cases[] = {
      {"http://plv.example/PLV34/Schemata/Anteil_S1000D_1.9/applic.xsd", true},
      {"http://plv.example/PLV34/Schemata/Anteil_S1000D_2.3/APPLIC.XSD", true},
      {"http://plv.example/PLV34/Other/Anteil_S1000D_1.9/applic.xsd", false},
      {"http://other.example/PLV34/Schemata/Anteil_S1000D_1.9/applic.xsd", false},
      {"applic.xsd", false},
  };
  for (const auto& c : cases) {
    CCfgRun run("BIKE-C3002-00001.xml", sToc(""), sConfig("applic", c.location, "BIKE"));
    ASSERT_NE(run.mpHead, nullptr) << c.location;
    CRecordingListener listener;
    EXPECT_EQ(run.pCGetDataSet()->oCheckCfgs(), c.used) << c.location;
    EXPECT_EQ(vProblems(listener), c.used ? std::vector<DWORD> {} : std::vector<DWORD> {36727}) << c.location;
  }
  unsetenv("ZERAN_REGISTRY_DIR");
}

// A publication-module TOC wants the issue 2.3 schema, an IO TOC the 1.9
// one: the other gives Warn 36729, and the file is still used.
TEST_F(TocIvzTest, DataSetMetaCfgSchemaOfTheTocKind) {
  toc_test_xml::SPm41 pm;
  // Must equal the model in the configuration, or the check would end with 36728 before the schema
  // kind matters.
  pm.sModelic = "BIKE";
  const std::string io =
      "<?xml version='1.0'?>\n<io><idstatus><ioaddres><ioc><modelic>BIKE</modelic><orig>C3002</orig>"
      "<seqnum>00001</seqnum></ioc><title>IO</title><issno issno='002' inwork='01' type='new'/>"
      "<language>en_US</language></ioaddres><iostatus/></idstatus><content/></io>";
  const struct {
    const char* name;
    std::string tocName, toc;
    const char* schema;
    bool warned;
  } cases[] = {
      {"PM TOC, 1.9", toc_test_xml::sFileName(pm), toc_test_xml::sText(pm), "applic_19.xsd", true},
      {"PM TOC, 2.3", toc_test_xml::sFileName(pm), toc_test_xml::sText(pm), "applic_23.xsd", false},
      {"IO TOC, 2.3", "IOC-BIKE-C3002-00001.xml", io, "applic_23.xsd", true},
      {"IO TOC, 1.9", "IOC-BIKE-C3002-00001.xml", io, "applic_19.xsd", false},
      {"own-format TOC, 1.9", "BIKE-C3002-00001.xml", sToc(""), "applic_19.xsd", false},
  };
  for (const auto& c : cases) {
    CCfgRun run(c.tocName, c.toc, sConfig("applic", c.schema, "BIKE"));
    ASSERT_NE(run.mpHead, nullptr) << c.name;
    // Shows that the TOC was really read; without it the cases that expect no warning could pass
    // for an unknown TOC kind.
    ASSERT_NE(run.pCGetToc()->pGetMainTocEntry(), nullptr) << c.name;
    CRecordingListener listener;
    EXPECT_TRUE(run.pCGetDataSet()->oCheckCfgs()) << c.name;
    EXPECT_EQ(vProblems(listener), c.warned ? std::vector<DWORD> {36729} : std::vector<DWORD> {}) << c.name;
  }
}

}  // namespace config_check_test
