// The test conditions over a table of recording probes, and the version
// comparison.
#include "conditions/conditions.h"
#include "install_fixture.h"
#include "vars/vars.h"
#include "xml/document.h"

namespace {
// Fixture that puts recording probes into SystemProbeTable. Each probe notes its name and text in
// mvCalls and answers from mResults, so a test sets the answers, runs a condition and sees which
// probes were asked and in which order.
class ConditionsTest : public InstallFixture {
 protected:
  void SetUp() override {
    InstallFixture::SetUp();
    CreateSetupVarStore().SetVar("Language", "de", false, false);
    pGetSetupVars()->SetVar("Version", "7.1.9", false, false);
    // name is captured as a pointer, which stays valid because it points to a string literal.
    for (const char* name : {"Admin", "SmallFont", "DotNet", "SQLServer"})
      SystemProbeTable()[name] = [this, name](const std::string& text) {
        mvCalls.push_back(std::string(name) + "=" + text);
        return mResults[name];
      };
  }
  void TearDown() override {
    // The probes hold a pointer to this fixture. Left in the global table, they would outlive it
    // and be called on a destroyed object.
    SystemProbeTable().clear();
    InstallFixture::TearDown();
  }
  CXmlNode Element(const std::string& xml) {
    mDocument = CXmlDocument::create();
    EXPECT_TRUE(mDocument.loadXMLUtf8(xml)) << xml;
    return mDocument.documentElement();
  }
  std::vector<std::string> mvCalls;
  // Probes answer from here at call time, so a test may change an entry between two checks.
  std::map<std::string, bool> mResults{{"Admin", true}, {"SmallFont", false}, {"DotNet", false}, {"SQLServer", true}};
  CXmlDocument mDocument;
};
}  // namespace

TEST_F(ConditionsTest, AttributeTests) {
  struct SRow {
    const char* pcXml;
    bool oHolds;
    std::vector<std::string> vCalls;
    std::vector<DWORD> vReported;
  };
  // Attributes are checked in order up to the first that fails, and vCalls proves it. TestX asks
  // probe X and TestNotX turns the answer round. An unknown probe is reported as 40156 but counts
  // as met. Other names are variables, compared with case: NotTestAdmin looks for a variable
  // TestAdmin, and an unset variable fails even with Not. The attribute bit is no condition.
  const SRow rows[] = {
      {"<Cmd TestAdmin='' Language='en'/>", false, {"Admin="}, {}},
      {"<Cmd Language='en' TestAdmin=''/>", false, {}, {}},  // the failing test stops the list
      {"<Cmd TestAdmin='x' Language='de'/>", true, {"Admin=x"}, {}},
      {"<Cmd TestNotSmallFont=''/>", true, {"SmallFont="}, {}},
      {"<Cmd TestNotAdmin=''/>", false, {"Admin="}, {}},
      {"<Cmd TestFoo='1' TestNotBar=''/>", true, {}, {40156, 40156}},
      {"<Cmd NotUnset='x'/>", false, {}, {}},
      {"<Cmd NotLanguage='en'/>", true, {}, {}},
      {"<Cmd NotTestAdmin=''/>", false, {}, {}},  // a variable named TestAdmin
      {"<Cmd Language='DE'/>", false, {}, {}},
      {"<Cmd bit='64'/>", true, {}, {}},
      {"<Cmd/>", true, {}, {}},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.pcXml);
    mvCalls.clear();
    mFrame.mvMessages.clear();
    EXPECT_EQ(oCheckNodeTests(Element(row.pcXml)), row.oHolds);
    EXPECT_EQ(mvCalls, row.vCalls);
    EXPECT_EQ(vReported(), row.vReported);
  }
  mFrame.mvMessages.clear();
  oCheckNodeTests(Element("<Cmd TestFoo=''/>"));
  // The report names the probe without its Test prefix.
  EXPECT_EQ(sReportText(40156), "Foo");
}

// In a Test element the attribute names are the probe names themselves.
TEST_F(ConditionsTest, TestElementsWithTheirLogLine) {
  const std::string log = mFolder / "verbose.log";
  ASSERT_TRUE(oOpenVerboseLog(log));
  // DotNet answers false, so SQLServer is not asked.
  EXPECT_FALSE(oCheckTestElement(Element("<Test DotNet='4.8' SQLServer='2012'><Cmd>x</Cmd></Test>")));
  EXPECT_EQ(mvCalls, std::vector<std::string>{"DotNet=4.8"});
  mResults["DotNet"] = true;
  EXPECT_TRUE(oCheckTestElement(Element("<Test DotNet='4.8' SQLServer='2012'/>")));
  mFrame.mvMessages.clear();
  // bit and TestAdmin are both taken as probe names here. Neither is in the table, so both are
  // reported, and the element still passes.
  EXPECT_TRUE(oCheckTestElement(Element("<Test bit='32' TestAdmin=''/>")));  // no prefixes here
  EXPECT_EQ(vReported(), (std::vector<DWORD>{40156, 40156}));
  CloseVerboseLog();
  const std::string text = GetFile(log);
  // The log holds the element as the XML document writes it out, with double quotes where the
  // source has single ones.
  EXPECT_NE(text.find("Test: \"<Test DotNet=\"4.8\" SQLServer=\"2012\"><Cmd>x</Cmd></Test>\"  -> FAILED criteria "
                      "DotNet\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("SQLServer=\"2012\"/>\"  -> PASSED\r\n"), std::string::npos) << text;
}

// 7.1.9 is less than 7.2, but 7.2.0 equals it and so is not less. An unset variable fails the
// test, while an element without attributes has nothing to fail.
TEST_F(ConditionsTest, VersionTests) {
  EXPECT_TRUE(oCheckIfLess(Element("<ifless Version='7.2'/>")));
  pGetSetupVars()->SetVar("Version", "7.2.0", false, false);
  EXPECT_FALSE(oCheckIfLess(Element("<ifless Version='7.2'/>")));
  EXPECT_FALSE(oCheckIfLess(Element("<ifless Unset='7.2'/>")));
  EXPECT_TRUE(oCheckIfLess(Element("<ifless/>")));
}

TEST(SetupVersionCompare, BothWays) {
  struct SRow {
    const char* a;
    const char* b;
    int iSign;
  };
  // Parts are compared as numbers, so 4.10 is above 4.9, yet a leading zero counts: 1.05 is below
  // 1.5. Missing parts equal zeros, except that an empty version is below "0". Letters compare
  // without case. The row with twenty digits is too large for a 64-bit integer and must still come
  // out as the greater one.
  const SRow rows[] = {
      {"4.8", "4.8.0", 0},   {"4.8.0.0", "4.8", 0}, {"4.8.1", "4.8", 1},  {"1.05", "1.5", -1},
      {"4.10", "4.9", 1},    {"1.2a", "1.2B", -1},  {"", "0", -1},        {"2019", "", 1},
      {"1.2.01", "1.2", 1},  {"8.10.0.0", "8.9.0.0", 1}, {"8.2.0.1", "8.1.5.0", 1}, {"ABC", "abc", 0},
      {"1.2.00", "1.2", 0},  {"1.2.", "1.2", 0},    {"99999999999999999999", "1", 1},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
    // Reduces a result to -1, 0 or 1, because its size carries no meaning here.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    EXPECT_EQ(sign(iCompareVersions(row.a, row.b)), row.iSign);
    // Swapping the arguments has to turn the sign round, which catches a rule applied to one side
    // only.
    EXPECT_EQ(sign(iCompareVersions(row.b, row.a)), -row.iSign);
  }
}
