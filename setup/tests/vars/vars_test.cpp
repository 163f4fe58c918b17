// The variable store, the SetVar element, the built-in variables and the
// text transformations of the variable sources.
#include "fundel/cipher.h"
#include "fundel/registry.h"
#include "setup_state.h"
#include "temp_folder.h"
#include "temp_registry.h"
#include "xml/document.h"
#include "xml/node.h"

TEST(SetupVars, StoreKeepsFlagsAndOrder) {
  CSetupVarStore store;
  store.SetVar("Language", "de", true, false);
  store.SetVar("Language", "en", false, true);
  store.SetVar("language", "", false, false);
  EXPECT_EQ(store.sGetVar("Language"), "en");
  EXPECT_TRUE(store.oIsReadOnly("Language"));
  EXPECT_FALSE(store.oIsUpdateVar("Language"));
  EXPECT_EQ(store.iFindVar("language"), 1);
  EXPECT_EQ(store.iFindVar("LANGUAGE"), -1);
  EXPECT_TRUE(store.oHasVar("language"));
  EXPECT_FALSE(store.oHasVar("Missing"));
  EXPECT_EQ(store.sGetVar("Missing"), "");
  std::string out = "untouched";
  EXPECT_FALSE(store.oGetVar("Missing", out));
  EXPECT_EQ(out, "untouched");
  EXPECT_TRUE(store.oGetVar("language", out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(store.oIsReadOnly("Missing"));
}

TEST(SetupVars, StoreAsXml) {
  CSetupVarStore store;
  std::string out;
  store.AppendAsXml(out);
  EXPECT_EQ(out, "<SetupParams />\r\n");
  store.SetVar("Language", "de", false, false);
  store.SetVar("InstPath", "/opt/My X", false, false);
  store.SetVar("Odd", "it's \"q\" &lt;", false, false);
  store.SetVar("Odd<&>", "a name that no reader could take back", false, false);
  out = "x";
  store.AppendAsXml(out);
  EXPECT_EQ(out, "x<SetupParams Language='de' InstPath='/opt/My X' Odd='it&apos;s &quot;q&quot; "
                 "&amp;lt;' />\r\n");
}

namespace {
CXmlNode SetVarElement(const std::wstring& xml) {
  CXmlDocument document = CXmlDocument::create();
  EXPECT_TRUE(document.loadXML(xml));
  return document.documentElement();
}
}  // namespace

TEST_F(SetupStateTest, SetVarElements) {
  CTempFolder folder;
  struct SCase {
    const wchar_t* pcXml;
    bool oSilent;
    const char* pcBefore;  // null: X unset
    bool oSet;
    const char* pcAfter;
    const char* pcLogLine;
  } cases[] = {
      {L"<SetVar name='X' ifSilent='yes'>1</SetVar>", false, nullptr, false, nullptr, "SetVar: \"X\" = \"1\" [SKIP]\r\n"},
      {L"<SetVar name='X' ifSilent='yes'>1</SetVar>", true, nullptr, true, "1", "SetVar: \"X\" = \"1\" [OK]\r\n"},
      {L"<SetVar name='X' ifEmpty='true'>2</SetVar>", false, "1", false, "1", "SetVar: \"X\" = \"2\" [SKIP]\r\n"},
      {L"<SetVar name='X' ifEmpty='true'>2</SetVar>", false, "", true, "2", "SetVar: \"X\" = \"2\" [OK]\r\n"},
      {L"<SetVar name='X' ifEmpty='true'>2</SetVar>", false, nullptr, true, "2", "SetVar: \"X\" = \"2\" [OK]\r\n"},
      {L"<SetVar name='X' ifEmpty='Yes'>2</SetVar>", false, "1", true, "2", "SetVar: \"X\" = \"2\" [OK]\r\n"},
      {L"<SetVar name='X' encrypt='yes'>pw</SetVar>", false, nullptr, true, nullptr, "SetVar: \"X\" = \"****\" [OK]\r\n"},
      {L"<SetVar name='X' encrypt='yes' ifSilent='true'>pw</SetVar>", false, nullptr, false, nullptr,
       "SetVar: \"X\" = \"****\" [SKIP]\r\n"},
  };
  for (const SCase& c : cases) {
    ResetSetupState();
    CSetupVarStore& store = CreateSetupVarStore();
    if (c.pcBefore) store.SetVar("X", c.pcBefore, false, false);
    SetSilent(c.oSilent);
    ASSERT_TRUE(oOpenVerboseLog(folder / "verbose.log"));
    EXPECT_EQ(oApplySetVar(SetVarElement(c.pcXml)), c.oSet);
    CloseVerboseLog();
    std::string label = std::string(c.pcLogLine);
    EXPECT_EQ(GetFile(folder / "verbose.log"), c.pcLogLine) << label;
    if (c.pcAfter) {
      EXPECT_EQ(store.sGetVar("X"), c.pcAfter) << label;
    }
  }
  ResetSetupState();
  CreateSetupVarStore();
  ASSERT_TRUE(oApplySetVar(SetVarElement(L"<SetVar name='X' encrypt='yes'>pw</SetVar>")));
  EXPECT_EQ(pGetSetupVars()->sGetVar("X"), sEncodeText("pw"));
}

TEST_F(SetupStateTest, SetVarWithoutANameReports40155) {
  CTempFolder folder;
  CRecordingFrame frame;
  SetSetupFrame(&frame);
  CreateSetupVarStore();
  ASSERT_TRUE(oOpenVerboseLog(folder / "verbose.log"));
  EXPECT_FALSE(oApplySetVar(SetVarElement(L"<SetVar name=''>1</SetVar>")));
  EXPECT_FALSE(oApplySetVar(SetVarElement(L"<SetVar>1</SetVar>")));
  CloseVerboseLog();
  ASSERT_EQ(frame.mvMessages.size(), 2u);
  EXPECT_EQ(frame.mvMessages[0].uId, 40155u);
  EXPECT_EQ(pGetSetupVars()->uGetCount(), 0u);
  std::string log = GetFile(folder / "verbose.log");
  EXPECT_EQ(log.find("SetVar:"), std::string::npos);
  EXPECT_NE(log.find("Error Message: \"Cannot set unnamed variable (see dialog '%1')\""), std::string::npos);
}

class SetupBuiltInVars : public TempRegistry {};

TEST_F(SetupBuiltInVars, LinuxValuesAndProgramFolders) {
  CSetupVarStore store;
  store.SetVar("BrowserPriority", "Firefox", false, false);
  ASSERT_TRUE(store.SetBuiltInVars());
  const char* order[] = {"BrowserPriority", "Company", "System",   "SystemDir", "WinDir", "WinUser", "ProgDir",
                         "ProgDir32",       "CommonDir", "CDPath", "PlatformNT", "BrowserPath"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(store.iFindVar(order[i]), i) << order[i];
  EXPECT_EQ(store.sGetVar("Company"), "Veltrona");
  EXPECT_EQ(store.sGetVar("System"), "");
  EXPECT_EQ(store.sGetVar("SystemDir"), "/usr/lib");
  EXPECT_EQ(store.sGetVar("ProgDir"), "");  // no registry value
  EXPECT_EQ(store.sGetVar("ProgDir32"), "");
  EXPECT_EQ(store.sGetVar("CommonDir"), "/usr/share");
  EXPECT_EQ(store.sGetVar("PlatformNT"), "Yes");
  EXPECT_EQ(store.sGetVar("BrowserPriority"), "Firefox");
  EXPECT_FALSE(store.sGetVar("WinUser").empty());
  EXPECT_FALSE(store.sGetVar("CDPath").empty());

  const char* key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
  const char* key32 = "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion";
  ASSERT_TRUE(oCreateRegKey(HKEY_LOCAL_MACHINE, key) && oCreateRegKey(HKEY_LOCAL_MACHINE, key32));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, key, "ProgramFilesDir", std::string("/opt")));
  ASSERT_TRUE(oSetRegValue(HKEY_LOCAL_MACHINE, key32, "ProgramFilesDir", std::string("/opt32")));
  CSetupVarStore seeded;
  seeded.SetBuiltInVars();
  EXPECT_EQ(seeded.sGetVar("ProgDir"), "/opt");
  EXPECT_EQ(seeded.sGetVar("ProgDir32"), "/opt32");
  EXPECT_EQ(seeded.sGetVar("BrowserPriority"), "Chrome, Firefox, Edge, Internet Explorer");
}

TEST(SetupVars, ExpandEnvRef) {
  setenv("ZERAN_SETUP_TEST_ROOT", "/srv/root", 1);
  setenv("A%/%B", "odd", 1);
  std::pair<const char*, const char*> cases[] = {
      {"%ZERAN_SETUP_TEST_ROOT%/lib/x.so", "/srv/root/lib/x.so"},
      {"100%", "100%"},
      {"%NoSuchVariableHere%", "%NoSuchVariableHere%"},
      {"a%ZERAN_SETUP_TEST_ROOT%b", "a/srv/rootb"},
      {"%A%/%B%", "odd"},
      {"", ""},
      {"%%", "%%"},
  };
  for (auto [in, expected] : cases) {
    std::string text = in;
    ExpandEnvRef(text);
    EXPECT_EQ(text, expected) << in;
  }
  unsetenv("ZERAN_SETUP_TEST_ROOT");
  unsetenv("A%/%B");
}

TEST(SetupVars, XmlEscapeAndUnescape) {
  std::pair<const char*, const char*> escapes[] = {
      {"a&b<c>d'e\"f", "a&amp;b&lt;c&gt;d&apos;e&quot;f"}, {"&lt;", "&amp;lt;"}, {"", ""}};
  for (auto [in, expected] : escapes) {
    std::string text = in;
    XmlEscape(text);
    EXPECT_EQ(text, expected) << in;
    EXPECT_EQ(setup::sReplaceCharForXMLTag(in), expected) << in;
  }
  std::pair<const char*, const char*> unescapes[] = {
      {"a&amp;b&#65;&#x42;&#300;", "a&bAB?"},
      {"&#65", "&#65"},
      {"&#65;x&#6&#66;", "Ax&#6&#66;"},
      {"&amp;lt;", "&lt;"},
      {"&amp;#65;", "&#65;"},
      {"&#X41;", "&#X41;"},
      {"&#x4a;&#x4A;", "JJ"},
      {"&#", "&#"},
      {"&#99999999999999999999;", "?"},
      {"no entities", "no entities"},
      {"&unknown; &quot;&apos;&gt;", "&unknown; \"'>"},
  };
  for (auto [in, expected] : unescapes) {
    std::string text = in;
    XmlUnescape(text);
    EXPECT_EQ(text, expected) << in;
  }
}
