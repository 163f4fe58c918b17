/*
 * Checks what CFileHeadAnalyzer reports about the start of an XML or SGML file: root name, schema
 * flag, issue and the position of the root's start tag. Analyse runs Go and then reads the getters
 * into one SResult, so the tests compare plain values. Inputs are fixtures or small temporary
 * files, some re-encoded by sUtf16. The last test calls the class directly to see what Go leaves
 * alone and what it throws.
 */
#include "fundel/file_head_analyzer.h"

#include <gtest/gtest.h>

#include "fundel/exception.h"
#include "xml_test_util.h"

namespace {

struct SResult {
  std::wstring root;
  bool schema = false;
  DWORD issue = 0;
  std::uint64_t pos = 0;
  bool notations = false, paramEntities = false, needsBlank = false;
};

SResult Analyse(const std::string& path) {
  CFileHeadAnalyzer a(path);
  SResult r;
  a.Go(r.root, &r.schema, &r.issue);
  r.pos = a.uGetPosEndHeader();
  r.notations = a.oHasNotations();
  r.paramEntities = a.oHasParamEntities();
  r.needsBlank = a.oHasNeedsBlank();
  return r;
}

// The ASCII text as UTF-16 in the byte order, with or without mark.
std::string sUtf16(const std::string& ascii, bool bigEndian, bool mark) {
  // Each character becomes two bytes, the high one zero: 'A' is 41 00 in little-endian order and
  // 00 41 in big-endian. This holds for ASCII input only.
  std::string out;
  if (mark) out += bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    if (bigEndian) out += '\0';
    out += c;
    if (!bigEndian) out += '\0';
  }
  return out;
}

TEST(FileHeadAnalyzer, XmlHeadWithMarkCommentAndSchema) {
  SResult r = Analyse(sXmlFixture("bom_comment.xml"));
  EXPECT_EQ(r.root, L"dmodule");
  // Three bytes are dropped for the UTF-8 mark, so the position is counted from after the mark.
  std::string text = sReadAll(sXmlFixture("bom_comment.xml")).substr(3);
  EXPECT_EQ(r.pos, text.find("<dmodule xsi"));
  EXPECT_TRUE(r.schema);
  EXPECT_EQ(r.issue, 4u);  // the location in lower case counts too
}

TEST(FileHeadAnalyzer, Utf16TwinsGiveTheSameResult) {
  CTempFolder tmp;
  std::string ascii = sReadAll(sXmlFixture("dm_issue4.xml"));
  SResult plain = Analyse(sXmlFixture("dm_issue4.xml"));
  EXPECT_EQ(plain.root, L"dmodule");
  EXPECT_EQ(plain.issue, 4u);
  const struct {
    bool be, mark;
  } cases[] = {{false, false}, {false, true}, {true, true}, {true, false}};
  for (const auto& c : cases) {
    SResult r = Analyse(sWriteTemp(tmp, "u16.xml", sUtf16(ascii, c.be, c.mark)));
    EXPECT_EQ(r.root, plain.root) << c.be << c.mark;
    // Equal to the position in the ASCII file, so it counts characters without the mark, not
    // bytes.
    EXPECT_EQ(r.pos, plain.pos) << c.be << c.mark;
    EXPECT_EQ(r.issue, 4u);
  }
}

TEST(FileHeadAnalyzer, SgmlHeadWithPublicIdentifierAndSubset) {
  SResult r = Analyse(sXmlFixture("sgml_head.sgm"));
  EXPECT_EQ(r.root, L"dmodule");
  EXPECT_TRUE(r.notations);
  EXPECT_TRUE(r.paramEntities);
  EXPECT_TRUE(r.needsBlank);
  EXPECT_FALSE(r.schema);
  EXPECT_EQ(r.issue, 1u);
}

TEST(FileHeadAnalyzer, LongSubsetEmptyRootAndIssues) {
  SResult r = Analyse(sXmlFixture("long_subset.xml"));
  EXPECT_EQ(r.root, L"pm");
  EXPECT_GT(r.pos, 512u);
  EXPECT_FALSE(r.needsBlank);
  EXPECT_EQ(Analyse(sXmlFixture("empty_root.xml")).root, L"x");

  CTempFolder tmp;
  // The issue is the number between S1000D_ and the hyphen, so 2-3 gives 2. An empty location or a
  // bare xsi declaration already sets the schema flag, while the issue is then 1.
  const struct {
    const char* tag;
    bool schema;
    DWORD issue;
  } cases[] = {
      {"<dmodule xsi:noNamespaceSchemaLocation='../S1000D_2-3/d.xsd'>", true, 2},
      {"<dmodule xsi:noNamespaceSchemaLocation='S1000D_1-8/d.xsd'>", true, 1},
      {"<dmodule xsi:noNamespaceSchemaLocation=''>", true, 1},
      {"<dmodule xmlns:xsi='x'>", true, 1},
      {"<dmodule>", false, 1},
  };
  for (const auto& c : cases) {
    SResult s = Analyse(sWriteTemp(tmp, "i.xml", std::string("<?xml version='1.0'?>") + c.tag + "</dmodule>"));
    EXPECT_EQ(s.schema, c.schema) << c.tag;
    EXPECT_EQ(s.issue, c.issue) << c.tag;
  }
}

TEST(FileHeadAnalyzer, EmptyTruncatedAndMissingFiles) {
  CTempFolder tmp;
  // None of these reaches a root element: the root string keeps its text, the issue goes from 7 to
  // 1 and the position is all ones.
  for (const char* bytes : {"", "<?xml version='1.0'?>", "<!DOCTYPE x [ <!ENTITY a 'b'>", "<!-- open"}) {
    CFileHeadAnalyzer a(sWriteTemp(tmp, "e.xml", bytes));
    std::string root = "kept";
    DWORD issue = 7;
    a.Go(root, nullptr, &issue);
    EXPECT_EQ(root, "kept") << bytes;
    EXPECT_EQ(issue, 1u);
    EXPECT_EQ(a.uGetPosEndHeader(), ~std::uint64_t{0});
  }
  // Constructing on a missing path does not throw; Go does, with the wide or narrow exception that
  // matches the strings used.
  CFileHeadAnalyzer wide(std::wstring(L"/no/such/file.xml"));
  std::wstring root;
  try {
    wide.Go(root, nullptr, nullptr);
    FAIL();
  } catch (const CVXExceptionW& e) {
    EXPECT_EQ(e.uGetErrID(), 39014u);
    EXPECT_EQ(e.rsGetParam1(), L"/no/such/file.xml");
  }
  CFileHeadAnalyzer narrow(std::string("/no/such/file.xml"));
  std::string rootA;
  EXPECT_THROW(narrow.Go(rootA, nullptr, nullptr), CVXExceptionA);
}

}  // namespace
