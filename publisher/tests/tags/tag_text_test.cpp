// Text records and single values and ranges.
#include <gtest/gtest.h>

#include "library/message_ids.h"
#include "pressel/tag_xml_text.h"
#include "tags/tag_fixture.h"
#include "tags/tag_range.h"

namespace tag_text_test {

using tag_test::TagTest;

// Checks that the text of an element leaves out the content of references, while the references
// themselves are gathered in separate lists by kind.
TEST_F(TagTest, TextCollectionLeavesReferencesOut) {
  CMod& old = rModule(2.3);
  CMod& now = rModule(4.1);
  // The last four columns are the expected sizes of the reference lists. A null module marks a
  // record built on its own.
  const struct {
    CMod* module;
    const wchar_t* xml;
    const wchar_t* text;
    std::size_t xrefs, refdms, csnrefs, trrefs;
  } cases[] = {
      {&old, L"<para>See <xref xrefid='f1'>Fig 1</xref> below</para>", L"See below", 1, 0, 0, 0},
      {&old, L"<para>A <emphasis>bold <refdm><avee/></refdm>x</emphasis> &amp; B&#x2013;C</para>", L"A bold x & B\u2013C",
       0, 1, 0, 0},
      {&old, L"<para><csnref refcsn='1'/><ein>E</ein><zone>Z</zone>rest</para>", L"rest", 0, 0, 1, 2},
      {&now, L"<para>One<internalRef internalRefId='x'/>two<dmRef/><functionalItemRef/></para>", L"Onetwo", 1, 1, 0, 1},
      {nullptr, L"<para>See <xref xrefid='f1'>Fig 1</xref> below</para>", L"See below", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const CXmlNode node = Load(c.xml);
    // A record needs a file head even without a module, so the null case borrows the one of issue
    // 2.3.
    const CFileHead* head = c.module != nullptr ? c.module->pGetFileHead() : old.pGetFileHead();
    CTagXMLText record(c.module, head, node);
    // Blanks on both sides of a removed reference merge into one, giving 'See below'. Where the
    // source has none, none is added, so 'One' and 'two' become 'Onetwo'.
    EXPECT_EQ(record.rsGetText(), c.text) << c.xml;
    EXPECT_EQ(record.rsGetTagName(), L"para");
    // The full text is the plain text of the node, with the words inside references still in it.
    EXPECT_EQ(record.rsGetFullText(), node.sText());
    // Without a module the same xref is still cut from the text but is not stored, hence 0 in the
    // last row against 1 in the first.
    EXPECT_EQ(record.rvGetXREFs().size(), c.xrefs) << c.xml;
    EXPECT_EQ(record.rvGetRefDMs().size(), c.refdms) << c.xml;
    EXPECT_EQ(record.rvGetCSNRefs().size(), c.csnrefs) << c.xml;
    EXPECT_EQ(record.rvGetTRRefs().size(), c.trrefs) << c.xml;
  }
  // Four rows use the head of the old issue, but one of them has no module, which leaves three.
  EXPECT_EQ(old.rvGetXMLTexts().size(), 3u) << "records built with a module join its texts";
  EXPECT_EQ(now.rvGetXMLTexts().size(), 1u);
}

TEST_F(TagTest, TitlesEndingWithAPeriodAndQuotedTexts) {
  CMod& module = rModule();
  // The period check needs a title element and a module; dropping either one silences it. The
  // apostrophe check looks for the same quote character at both ends, and a lone apostrophe counts
  // as both.
  const struct {
    const wchar_t* xml;
    bool withModule;
    bool period;
    const wchar_t* quoted;  // the shown text of 36735, null for none
  } cases[] = {
      {L"<title>Brake unit.</title>", true, true, nullptr},
      {L"<para>Brake unit.</para>", true, false, nullptr},
      {L"<title>Brake unit.</title>", false, false, nullptr},
      {L"<para>'short'</para>", true, false, L"'short'"},
      {L"<para>\"a text of more than twenty\"</para>", true, false, L"\"a text of more than..."},
      {L"<para>'</para>", true, false, L"'"},
      {L"<para>'open\"</para>", true, false, nullptr},
      {L"<para/>", true, false, nullptr},
  };
  for (const auto& c : cases) {
    // The listener must be in place before the record is built, because the period warning comes
    // from the constructor. The apostrophe warning needs the separate call below.
    CRecordingListener listener;
    CTagXMLText record(c.withModule ? &module : nullptr, module.pGetFileHead(), Load(c.xml));
    EXPECT_EQ(listener.oHas(MSG_WARN, pressel_msg::kAccordingS1000dSpecificationTitlesMust), c.period) << c.xml;
    if (c.period) {
      EXPECT_TRUE(oHasText(listener, L"titles must not end with a period: 'Brake unit.'"));
    }
    record.CheckQuoted();
    EXPECT_EQ(listener.oHas(MSG_WARN, pressel_msg::kTagTextApostrophe), c.quoted != nullptr) << c.xml;
    if (c.quoted != nullptr) {
      // Shown text is cut after 20 characters, the opening quote included, and three dots are
      // added. The 7 characters of 'short' are shown whole.
      EXPECT_TRUE(oHasText(listener, std::wstring(L"Tag 'para' has text with apostrophe (") + c.quoted + L").")) << c.xml;
    }
  }
  CTagXMLText none(&module, module.pGetFileHead(), CXmlNode());
  EXPECT_TRUE(none.rsGetText().empty());
  // Eight records were built and one of them had no module, which leaves seven. The empty para
  // element does count, whereas the null node adds nothing.
  EXPECT_EQ(module.rvGetXMLTexts().size(), 7u) << "a null node registers nothing";
}

TEST_F(TagTest, TextInnerXml) {
  CMod& module = rModule();
  // Child markup is kept, runs of blanks shrink to one, and a title of blanks alone gives the same
  // empty string as one without content.
  const struct {
    const wchar_t* xml;
    const wchar_t* inner;
  } cases[] = {{L"<title>Two <emphasis>bold</emphasis>  words</title>", L"Two <emphasis>bold</emphasis> words"},
               {L"<title/>", L""},
               {L"<title>   </title>", L""}};
  for (const auto& c : cases) {
    CTagXMLText record(nullptr, module.pGetFileHead(), Load(c.xml));
    EXPECT_EQ(record.sGetInnerXML(), c.inner) << c.xml;
  }
}

TEST_F(TagTest, TextCollectionDepthIsBounded) {
  CMod& module = rModule();
  // The parser refuses deeper documents; up to its limit the text is collected.
  std::wstring xml;
  // With the para element around them these make 201 nested levels, which the parser still
  // accepts.
  for (int i = 0; i < 200; ++i) xml += L"<e>";
  xml += L"deep";
  for (int i = 0; i < 200; ++i) xml += L"</e>";
  CTagXMLText record(nullptr, module.pGetFileHead(), Load(L"<para>" + xml + L"</para>"));
  EXPECT_EQ(record.rsGetText(), L"deep");
  std::wstring tooDeep;
  for (int i = 0; i < 300; ++i) tooDeep += L"<e>";
  for (int i = 0; i < 300; ++i) tooDeep += L"</e>";
  CXmlDocument doc = CXmlDocument::create();
  // At 300 levels loading returns false, so text collection does not get to see such a tree.
  EXPECT_FALSE(doc.loadXML(tooDeep));
}

TEST_F(TagTest, SingleValuesAndRanges) {
  CMod& old = rModule(2.3);
  CMod& now = rModule(4.1);
  // A single value becomes a pair with equal ends, and a range with one end keeps the other empty.
  // Elements with neither value nor end are dropped, and so are unknown children. At issue 4.1 the
  // element's own text 't' is taken and its children are ignored.
  const struct {
    CMod* module;
    const wchar_t* xml;
    std::vector<SRange> values;
  } cases[] = {
      {&old, L"<versrank><single> 12 </single><range from='a' to='c'/><range from='x'/><range/><single/></versrank>",
       {{L"12", L"12"}, {L"a", L"c"}, {L"x", L""}}},
      {&old, L"<versrank><range to=' z '/><other>1</other></versrank>", {{L"", L"z"}}},
      {&now, L"<versrank><single>1</single><range from='a'/>t</versrank>", {{L"t", L"t"}}},
  };
  for (const auto& c : cases) {
    // The vector starts with an entry to prove that values are appended and that earlier content
    // is not cleared.
    std::vector<SRange> values{{L"keep", L"keep"}};
    ReadSingleRangeValues(c.module->pGetRun(), c.module->pGetFileHead(), Load(c.xml), values);
    std::vector<SRange> expected{{L"keep", L"keep"}};
    expected.insert(expected.end(), c.values.begin(), c.values.end());
    EXPECT_EQ(values, expected) << c.xml;
  }
}

}  // namespace tag_text_test
