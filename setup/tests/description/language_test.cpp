// The language file and the base document: lookups, the neutral text, the
// cut and the parameters.
#include "description/language.h"
#include "install_fixture.h"
#include "vars/vars.h"
#include "xml/document.h"

namespace {
// Fixture for the text lookups. oLoad writes a language file, creates the store with Language set
// to en and loads the file together with the base document. pcGetText then reads the current
// Language variable, so a test can change the language without loading again.
class LanguageTest : public InstallFixture {
 protected:
  bool oLoad(const std::string& language) {
    WriteMedia("res/Language.xml", language);
    CreateSetupVarStore().SetVar("Language", "en", false, false);
    return oLoadLanguageFiles();
  }
};
}  // namespace

TEST_F(LanguageTest, LookupsInBothDocuments) {
  ASSERT_TRUE(oLoad("<Language><DlgButtonNext de='Weiter' en='Next'/><Two en='one\\ntwo\\rthree'/>"
                    "<Long xx='" + std::string(3000, 'a') + "'/><Params><DbName>db</DbName><Empty/>"
                    "<Nested><x/>text</Nested><Port>1</Port></Params></Language>"));
  struct SRow {
    const char* pcLanguage;
    const char* pcKey;
    std::string sText;
  };
  // A key in the file hides the base document's element completely, even when the language is
  // missing there. The attribute xx serves languages without a text of their own. Written \n and
  // \r become real control characters, and 3000 characters are cut to 2047. The literal with \xfc
  // is split because the c after it would be read as another hex digit.
  const SRow rows[] = {
      {"en", "DlgButtonNext", "Next"},
      {"fr", "DlgButtonNext", ""},          // the file's element wins, without fr and xx
      {"fr", "DlgButtonCancel", "&Annuler"},  // only in the base document
      {"de", "DlgButtonPrev", "<  &Zur\xfc" "ck"},
      {"it", "DlgTitelMain", "Veltrona\xae Setup"},
      {"en", "Two", "one\ntwo\rthree"},
      {"en", "Long", std::string(2047, 'a')},
      {"en", "NoSuchKey", ""},
      {"en", "not a key", ""},
  };
  for (const SRow& row : rows) {
    SCOPED_TRACE(std::string(row.pcLanguage) + " " + row.pcKey);
    pGetSetupVars()->SetVar("Language", row.pcLanguage, false, false);
    EXPECT_EQ(std::string(pcGetText(row.pcKey)), row.sText);
  }
  EXPECT_EQ(sGetSetupVar("DbName"), "db");
  EXPECT_EQ(sGetSetupVar("Port"), "1");
  // Elements below Params that are empty or have child elements create no variable.
  EXPECT_FALSE(pGetSetupVars()->oHasVar("Empty"));
  EXPECT_FALSE(pGetSetupVars()->oHasVar("Nested"));
}

TEST_F(LanguageTest, BaseDocumentHoldsEveryKeyInAnAllowedForm) {
  std::wstring text;
  LoadBaseLanguageText(text);
  CXmlDocument base = CXmlDocument::create();
  ASSERT_TRUE(base.loadXML(text));
  CXmlNodeList keys = base.documentElement().selectNodes(L"*");
  EXPECT_EQ(keys.length(), 167);
  for (const CXmlNode& key : keys) {
    std::wstring names;
    CXmlNamedNodeMap attributes = key.attributes();
    // Joins the attribute names in document order, so a key with the right languages in another
    // order fails too.
    for (LONG index = 0; index < attributes.length(); ++index) names += attributes.item(index).sNodeName() + L" ";
    EXPECT_TRUE(names == L"de en fr it es " || names == L"xx " || names == L"de xx ") << key.sBaseNameUtf8();
  }
}

TEST_F(LanguageTest, FailuresAndSmallHelpers) {
  // A missing language file makes the loading fail and is reported with its path.
  std::filesystem::remove("res/Language.xml");
  CreateSetupVarStore();
  EXPECT_FALSE(oLoadLanguageFiles());
  EXPECT_EQ(sReportText(40024), "res/Language.xml");
  mFrame.mvMessages.clear();
  EXPECT_FALSE(oLoad("<Language>\n<a></b></Language>"));
  EXPECT_EQ(sReportText(40142).rfind("Language.xml\t2\t", 0), 0u) << sReportText(40142);
  EXPECT_EQ(uIconBitmapId("fa-key"), 169u);
  EXPECT_EQ(uIconBitmapId("fa-databases"), 166u);
  // Icon names are compared with case. An unknown or empty name gets 173.
  EXPECT_EQ(uIconBitmapId("FA-KEY"), 173u);
  EXPECT_EQ(uIconBitmapId(""), 173u);
  EXPECT_EQ(sLastOf({"a", "b"}), "b");
  // An empty list gives an empty text, so callers need no check of their own.
  EXPECT_EQ(sLastOf({}), "");
}
