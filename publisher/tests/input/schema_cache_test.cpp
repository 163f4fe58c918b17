// The XSD cache of file heads on hand-made schemas shaped like the issue folders.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "pressel/settings.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"
#include "xml/schema.h"

namespace schema_cache_test {

// A head of the run of the settings with only a schema path, as the head
// analysis leaves it.
class CSchemaOnlyHead : public CFileHead {
 public:
  // The head keeps only the address of the settings, so they must outlive it; the fixture's
  // mSettings does, as each test's heads are locals of the test body.
  CSchemaOnlyHead(const std::wstring& schema, const CPubSettings& settings) {
    msSchema = schema;
    msFileComplete = L"/input/dm.xml";
    mpSettings = &settings;
  }
};

// The settings of a run whose DTD catalogue is a copy of the fixture folder.
class SchemaCacheTest : public ::testing::Test {
 protected:
  // The schemas are copied to a temporary folder because tests here delete, overwrite and add
  // files in them. CleanUp is static and runs both before and after a test, so collections
  // obtained through one test's heads are not carried into the next.
  SchemaCacheTest() {
    std::filesystem::copy(std::string(ZERAN_TEST_DATA) + "/schema_cache", mDir.sPath("dtd"),
                          std::filesystem::copy_options::recursive);
    mSettings.rGetIniMain().SetDTDCatalog(sToWString(mDir.sPath("dtd")));
    CFileHead::CleanUp();
  }
  ~SchemaCacheTest() override { CFileHead::CleanUp(); }
  std::string sSchemaFile(const std::string& relative) const { return mDir.sPath("dtd/S1000D-Schema/" + relative); }
  // Each text gets a new document, so the outcome depends on this text and these schemas alone and
  // not on an earlier load.
  static bool oLoads(const CXmlSchemaCollection& schemas, const std::wstring& text) {
    CXmlDocument doc = CXmlDocument::create();
    doc.SetSchemas(schemas);
    return doc.loadXML(text);
  }
  // Gives the error id of the exception, or 0 when the request returns normally. Only the wide
  // exception class is caught; another type would leave the helper and fail the test.
  static DWORD uThrownId(const CFileHead& head) {
    try {
      head.pGetXmlDomSchema(false);
    } catch (const CVXExceptionW& e) {
      return e.uGetErrID();
    }
    return 0;
  }

  // Members are built in this order and destroyed in reverse: the folder exists before the
  // constructor body copies into it, and the destructor body's CleanUp runs while the settings and
  // the folder still exist.
  CHubReset mReset;
  CTempDir mDir;
  CPubSettings mSettings;
};

// Loads only when the rdf, dc and xlink names are all resolved through imports. The value ICN-1
// names an entity the text never declares, which an attribute of type ENTITY would refuse.
const wchar_t kModule41[] =
    L"<dmodule xmlns:xlink='http://www.w3.org/1999/xlink'>\n"
    L"<rdf:Description xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
    L"<dc:title xmlns:dc='http://purl.org/dc/elements/1.1/'>T</dc:title></rdf:Description>\n"
    L"<para xlink:href='x.xml' infoEntityIdent='ICN-1' chapter='21'>A</para>\n</dmodule>";

TEST_F(SchemaCacheTest, MergesIncludesResolvesImportsAndRewritesTypes) {
  CRecordingListener listener;
  CSchemaOnlyHead head(L"S1000D_4-1\\descript.xsd", mSettings);
  CXmlSchemaCollection schemas = head.pGetXmlDomSchema(false);
  ASSERT_TRUE(schemas);
  // The main schema under "" and its imports (dc before rdf, which imports it).
  ASSERT_EQ(schemas.length(), 4);
  EXPECT_EQ(schemas.sNamespaceURI(0), L"http://purl.org/dc/elements/1.1/");
  EXPECT_EQ(schemas.sNamespaceURI(3), L"");
  EXPECT_TRUE(listener.oHas(MSG_WARN, fundel_msg::kXMLSchemaLocationPointsWebResource));  // http locations went to the local copies
  EXPECT_FALSE(listener.oHas(MSG_MAJOR, pressel_msg::kIncompatibleSchemaDefinition));

  struct {
    std::wstring text;
    bool valid;
  } cases[] = {
      {kModule41, true},  // include of an include, imports, prefix copied, ENTITY as NCName
      {L"<dmodule><para>I</para></dmodule>", false},              // I and O stay excluded
      {L"<dmodule><para>AB</para></dmodule>", false},             // one letter
      {L"<dmodule><para chapter='2x'>Z</para></dmodule>", false},  // from the third schema
      {L"<dmodule xmlns:xlink='http://www.w3.org/1999/xlink'><para xlink:nohref='1'>A</para></dmodule>", false},
  };
  for (const auto& c : cases) EXPECT_EQ(oLoads(schemas, c.text), c.valid) << sToString(c.text);

  // The same collection again, without reading a file.
  std::filesystem::remove_all(sSchemaFile("S1000D_4-1"));
  // Compares the identity of the set, not its content. The variable schemas still holds the first
  // set, so a newly compiled one could not have the same address.
  EXPECT_EQ(head.pGetXmlDomSchema(false).pGetSet(), schemas.pGetSet());
}

TEST_F(SchemaCacheTest, RedefineAndOtherSubtractions) {
  CRecordingListener listener;
  // The head is a temporary that ends with this statement; the collection has to stay usable
  // without it.
  CXmlSchemaCollection redefined = CSchemaOnlyHead(L"S1000D_4-1\\redefine.xsd", mSettings).pGetXmlDomSchema(false);
  ASSERT_TRUE(redefined);
  EXPECT_TRUE(oLoads(redefined, L"<chapter>12</chapter>"));
  EXPECT_TRUE(oLoads(redefined, L"<chapter>123</chapter>") == false);  // the sub-schema's pattern holds

  // The excluded pattern is reported as a major message even though the argument is true, and the
  // collection is still returned: the report does not stop the compilation.
  CXmlSchemaCollection pattern = CSchemaOnlyHead(L"S1000D_4-0\\pattern.xsd", mSettings).pGetXmlDomSchema(true);
  ASSERT_TRUE(pattern);
  bool reported = false;
  // Each event with this id overwrites the result, so the last one decides; it must be major and
  // carry both the pattern and the name of the rule.
  for (const SMsgEvent& e : listener.mvEvents)
    if (e.uId == 36811)
      reported = e.eType == MSG_MAJOR && e.sText.find(L"Exclusion Pattern '[a-z-[aeiou]]+' in rule : ") !=
                                             std::wstring::npos &&
                 e.sText.find(L"name=\"vowelFree\"") != std::wstring::npos;
  EXPECT_TRUE(reported);
}

// Two kinds of failure are kept apart: an empty name or an unusable path gives an empty collection
// and a message, while a schema that exists but cannot be compiled throws.
TEST_F(SchemaCacheTest, MissingAndBrokenSchemasAreReportedAndNotCached) {
  CRecordingListener listener;
  // The flag changes only the severity, not the id: the empty name gives 39092 as a warning with
  // true and as a major message with false.
  struct {
    const wchar_t* schema;
    bool warnOnly;
    eMessageType type;
    DWORD id;
  } nulls[] = {
      {L"", true, MSG_WARN, 39092},
      {L"", false, MSG_MAJOR, 39092},
      {L"S1000D_4-1\\absent.xsd", true, MSG_WARN, 39014},
      {L"S1000D_4-1\\..\\..\\..\\etc\\descript.xsd", false, MSG_MAJOR, 39014},  // outside the folder
      {L"/etc/descript.xsd", false, MSG_MAJOR, 39014},
  };
  for (const auto& c : nulls) {
    // Without this, a message left by the previous case could satisfy the check, since several
    // cases share an id.
    listener.mvEvents.clear();
    EXPECT_FALSE(CSchemaOnlyHead(c.schema, mSettings).pGetXmlDomSchema(c.warnOnly)) << sToString(c.schema);
    EXPECT_TRUE(listener.oHas(c.type, c.id)) << sToString(c.schema);
  }

  struct {
    const wchar_t* schema;
    DWORD id;
  } throws[] = {
      {L"S1000D_2-3\\broken.xsd", pressel_msg::kSchemaNotLoaded},
      {L"S1000D_2-3\\badinclude.xsd", pressel_msg::kSubSchemaNotLoaded},
      {L"S1000D_2-3\\noweb.xsd", 39141},
  };
  for (const auto& c : throws) {
    CSchemaOnlyHead head(c.schema, mSettings);
    EXPECT_EQ(uThrownId(head), c.id) << sToString(c.schema);
    EXPECT_EQ(uThrownId(head), c.id) << sToString(c.schema);  // nothing cached: it fails again
  }
  // Repaired, the next request compiles.
  std::filesystem::copy_file(sSchemaFile("S1000D_4-0/pattern.xsd"), sSchemaFile("S1000D_2-3/broken.xsd"),
                             std::filesystem::copy_options::overwrite_existing);
  // This is the same path that threw twice above, so a collection now shows that the failures left
  // no entry behind.
  EXPECT_TRUE(CSchemaOnlyHead(L"S1000D_2-3\\broken.xsd", mSettings).pGetXmlDomSchema(false));
}

// Needs a file system that tells letter case apart: otherwise the copy would meet its own source.
// Both files have the same content, so only the spelling of the path can separate the two entries.
TEST_F(SchemaCacheTest, LetterCaseMakesAnotherEntry) {
  std::filesystem::copy_file(sSchemaFile("S1000D_4-0/pattern.xsd"), sSchemaFile("S1000D_4-0/PATTERN.xsd"));
  CXmlSchemaCollection lower = CSchemaOnlyHead(L"S1000D_4-0\\pattern.xsd", mSettings).pGetXmlDomSchema(false);
  CXmlSchemaCollection upper = CSchemaOnlyHead(L"S1000D_4-0\\PATTERN.xsd", mSettings).pGetXmlDomSchema(false);
  ASSERT_TRUE(lower && upper);
  EXPECT_NE(lower.pGetSet(), upper.pGetSet());
}

// The head and its collection are shared by all threads, while each thread has a document of its
// own. That document is reused for 50 loads, so a good text must load right after a bad one, as i
// = 1 does after i = 0.
TEST_F(SchemaCacheTest, EightThreadsValidateFourHundredModulesOnOneSchema) {
  CRecordingListener listener;
  CSchemaOnlyHead head(L"S1000D_4-1\\descript.xsd", mSettings);
  std::atomic<int> right{0};
  std::vector<std::thread> threads;
  // Sized before the threads start, so each writes its own element without a lock and the vector
  // never reallocates.
  std::vector<const void*> sets(8);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      CXmlSchemaCollection schemas = head.pGetXmlDomSchema(false);  // all ask at once
      sets[static_cast<std::size_t>(t)] = schemas.pGetSet().get();
      CXmlDocument doc = CXmlDocument::create();
      doc.SetSchemas(schemas);
      doc.SetMultipleErrorMessages(true);
      for (int i = 0; i < 50; ++i) {
        // False for i = 0, 5, ... 45: each thread loads 10 bad and 40 good texts, and 8 threads
        // times 50 give the 400 expected below.
        const bool good = i % 5 != 0;
        const std::wstring text = good ? std::wstring(kModule41)
                                       : L"<dmodule>\n<para>I</para>\n<para chapter='x'>O</para>\n</dmodule>";
        const bool loaded = doc.loadXML(text);
        if (good ? loaded : (!loaded && doc.vGetAllErrors().size() >= 3 && doc.vGetAllErrors()[0].iLine == 2 &&
                             doc.vGetAllErrors()[0].sSrcText == L"<para>I</para>"))
          ++right;
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(right.load(), 400);
  // Later requests share the entry the first insertion made.
  const void* cached = head.pGetXmlDomSchema(false).pGetSet().get();
  int sharing = 0;
  for (const void* set : sets) sharing += set == cached ? 1 : 0;
  // One is the sure minimum, not eight: threads that ask at the same moment may each compile a
  // set, and only one of these becomes the entry.
  EXPECT_GE(sharing, 1);
}

}  // namespace schema_cache_test
