/*
 * Checks the helpers that write publishing output: statistics files, CSV fields, model numbers,
 * Latin-1 text, the polyfill script for XSLT and the removal of document type declarations.
 * Expected values are mostly exact strings, down to quotes and line ends, so a change of format
 * shows up here first. The script tests build on each other: the URL gives the script element, and
 * that element is then inserted into raw text or into a loaded document.
 */
#include "helpers/output_helpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "dataset/statistics.h"
#include "library/message_ids.h"
#include "fundel/convert.h"
#include "fundel/message_ids.h"
#include "pressel_test_helpers.h"
#include "temp_dir.h"
#include "xml/doctype.h"
#include "xml/document.h"
#include "xml/node.h"

namespace output_helpers_test {

// Binary mode leaves CR LF as written, which the comparisons with "\r\n" need. A file that cannot
// be opened yields an empty string, so a missing file fails the comparison with the expected
// header.
std::string sReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(OutputHelpers, StatisticsOfAnEmptyDataSet) {
  CHubReset reset;
  CTempDir dir;
  // The success message is expected as a MSG_DEBUG event, so debug mode is switched on before
  // anything is written.
  rCGetMsgInst().SetDebug(true);
  CRecordingListener listener;
  // With a null data set both files are still created and hold just their header line.
  WriteStatistics(dir.sPath(""), nullptr);
  EXPECT_EQ(sReadFile(dir.sPath("Log.Stats.Mod.csv")),
            "No;File;Size;ModType;Entities;ApplicModels;InlineApplics;Tables;Figures;Graphics;Hotspots;Symbols;"
            "Multimedias;XREFs;RefDMs;CSNRefs;TechRepRefs;CSNs;Corrections\r\n");
  EXPECT_EQ(sReadFile(dir.sPath("Log.Stats.Grf.csv")), "No;File;Size;Ext;Width;Height;Hotspots;Layers;Defect\r\n");
  EXPECT_TRUE(listener.oHas(MSG_DEBUG, pressel_msg::kStatisticsFileSuccessfullyCreated));
  // A second listener starts with no events, so the success message of the first call cannot hide
  // a wrong one from the failing call.
  CRecordingListener failing;
  WriteStatistics(dir.sPath("missing/folder"), nullptr);
  EXPECT_TRUE(failing.oHas(MSG_ERROR, fundel_msg::kFileCannotSaved));
  EXPECT_FALSE(failing.oHas(MSG_DEBUG, pressel_msg::kStatisticsFileSuccessfullyCreated));
}

TEST(OutputHelpers, CsvFieldsAndModelNumbers) {
  // An empty field stays empty without quotes; the other fields tested here are enclosed in
  // quotes, with inner quotes doubled.
  EXPECT_EQ(sCsvField(L""), "");
  EXPECT_EQ(sCsvField(L"a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(sCsvField(L"\u00E4;x"), "\"\xC3\xA4;x\"");
  // Appending gives the field as the whole-text rule does, whichever unit
  // leaves ASCII first; surrogates and quotes around it.
  const std::vector<std::wstring> texts = {L"plain, text", L"\"q\"\u00E4\"", L"x\xD83D\xDE00\"y", L"lone \xD800\"",
                                           L"\u20AC", L"tab\tcr\rlf\n\x7F", std::wstring(L"nul\0in", 6)};
  // The expected field is built the slow way: double the quotes, encode the whole text as UTF-8,
  // then enclose it. The text with the NUL is constructed with its length of 6, since a plain
  // literal would end at the NUL.
  for (const std::wstring& text : texts) {
    std::wstring doubled;
    for (const wchar_t c : text) doubled += c == L'"' ? std::wstring(L"\"\"") : std::wstring(1, c);
    // The starting text proves that the function appends and leaves earlier content alone.
    std::string out = "head,";
    AppendCsvField(out, text);
    EXPECT_EQ(out, "head,\"" + sEncodeUTF8(doubled) + "\"") << sToString(text);
  }
  // Only the single values listed first have a number, from 1 to 6. Sums such as 3 (1 + 2) or 15
  // give 0, as do 0 and 64.
  const std::pair<unsigned long, int> models[] = {{1, 1}, {2, 2}, {16, 3}, {32, 4}, {256, 5}, {512, 6},
                                                  {0, 0}, {3, 0}, {15, 0}, {64, 0}};
  for (const auto& [model, stored] : models) EXPECT_EQ(uGetApplModelDBNum(model), stored) << model;
}

// Text of the print index keeps every character on its Latin-1 page:
// bytes up to U+00FF, references beyond, markup untouched.
TEST(OutputHelpers, Latin1PageKeepsEveryCharacter) {
  // A surrogate pair becomes one reference: D83D and DE00 give 10000 + 3D * 400 + 200 = 1F600, all
  // in hex. A surrogate without its partner becomes FFFD. The "&" passes unescaped because the
  // text already is markup.
  const std::pair<std::wstring, std::string> cases[] = {
      {L"<b>M\u00E4nner</b> & co", "<b>M\xE4nner</b> & co"},
      {L"\u65E5\u672C \u0391\u03A9 \u2264", "&#x65E5;&#x672C; &#x391;&#x3A9; &#x2264;"},
      {L"\u0633\u0644\u0627\u0645 \u05E9", "&#x633;&#x644;&#x627;&#x645; &#x5E9;"},
      {L"x\xD83D\xDE00y", "x&#x1F600;y"},
      {L"lone \xD800 unit \xDC00", "lone &#xFFFD; unit &#xFFFD;"},
      {L"", ""},
  };
  for (const auto& [text, want] : cases) {
    std::string out = "head";
    AppendLatin1Refs(out, text);
    EXPECT_EQ(out, "head" + want) << sEncodeUTF8(text);
  }
}

TEST(OutputHelpers, PolyfillUrlScriptAndInsertion) {
  // The script lies in the js folder beside xslt, and the stylesheet after the "#" is given
  // relative to js, hence "../xslt/".
  EXPECT_EQ(sGetXsltPolyfillURL(L"C:\\pub\\web\\xslt\\module.xsl"),
            L"file:///C:/pub/web/js/xslt-polyfill.bootstrap.js#stylesheet=../xslt/module.xsl");
  // The ".." is resolved first, so the detour through another folder gives the same URL.
  EXPECT_EQ(sGetXsltPolyfillURL(L"C:\\pub\\web\\other\\..\\xslt\\module.xsl"),
            L"file:///C:/pub/web/js/xslt-polyfill.bootstrap.js#stylesheet=../xslt/module.xsl");
  const std::wstring script = sGetXsltPolyfillScript(L"/pub/web/xslt/m.xsl");
  EXPECT_EQ(script, L"<script src=\"/pub/web/js/xslt-polyfill.bootstrap.js#stylesheet=../xslt/m.xsl\" "
                    L"xmlns=\"http://www.w3.org/1999/xhtml\"></script>\r\n");
  struct SCase {
    const wchar_t* text;
    std::size_t start;
    std::size_t at;  // where the script line lands
  } cases[] = {
      {L"<?xml?>\r\n<dmodule>\r\n<x/>", 9, 20},  // behind the start tag and its CR LF
      {L"<dmodule>\r\n", 0, 10},                 // between CR and LF at the end
      {L"<dmodule>", 0, 9},                      // appended
      {L"no tags", 0, 0},
      {L"text > more", 5, 6},                    // no "<" from the start: the first ">"
  };
  // In the first case the search starts behind the XML declaration at 9, the ">" of the start tag
  // is at 17, and its CR LF takes 18 and 19, so the script goes in at 20. Text without a tag gets
  // it at 0.
  for (const SCase& c : cases) {
    std::wstring text = c.text;
    InsertXsltPolyfillScript(text, c.start, L"/pub/web/xslt/m.xsl");
    EXPECT_EQ(text, std::wstring(c.text).insert(c.at, script)) << c.text;
  }
}

TEST(OutputHelpers, ScriptElementAndDocTypeRemoval) {
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXML(L"<dmodule>text<a/></dmodule>"));
  AddXsltPolyfillScript(doc, L"/w/xslt/m.xsl");
  // The script goes before the first child element, behind the leading text. Its line break
  // follows as a text node, whose CR is written as &#13; because a parser would turn a literal CR
  // LF into LF.
  EXPECT_EQ(doc.documentElement().sXml(),
            L"<dmodule>text<script src=\"/w/js/xslt-polyfill.bootstrap.js#stylesheet=../xslt/m.xsl\" "
            L"xmlns=\"http://www.w3.org/1999/xhtml\"/>&#13;\n\t<a/></dmodule>");
  ASSERT_TRUE(doc.loadXML(L"<dmodule>text</dmodule>"));
  AddXsltPolyfillScript(doc, L"/w/xslt/m.xsl");
  // Without a child element both nodes are appended, so the line break comes last and the script
  // just before it.
  EXPECT_EQ(doc.documentElement().lastChild().sNodeValue(), L"\r\n\t");
  EXPECT_EQ(doc.documentElement().lastChild().previousSibling().sNodeName(), L"script");

  CXmlDocument plain = CXmlDocument::create();
  // The DTD settings have to be made before loadXML, since the text carries a DOCTYPE.
  plain.SetProhibitDTD(false);
  plain.SetValidateOnParse(false);
  ASSERT_TRUE(plain.loadXML(L"<!DOCTYPE a [<!ELEMENT a ANY>]><!--c--><a/>"));
  // The copy shares the implementation object, so equal pointers afterwards show that the document
  // was not rebuilt. A subset with just an element declaration is left in place.
  const CXmlDocument before = plain;
  RemoveDocTypeDecls(plain);
  EXPECT_TRUE(plain.pGetImpl() == before.pGetImpl());
  EXPECT_TRUE(static_cast<bool>(CXmlDocType::FromDocument(plain)));

  CXmlDocument entities = CXmlDocument::create();
  entities.SetProhibitDTD(false);
  entities.SetValidateOnParse(false);
  ASSERT_TRUE(entities.loadXML(L"<!DOCTYPE a [<!NOTATION cgm SYSTEM \"cgm\"><!ENTITY g SYSTEM \"g.cgm\" NDATA cgm>]>"
                               L"<!--c--><a><b x=\"1\">t</b></a><?pi after?>"));
  RemoveDocTypeDecls(entities);
  EXPECT_FALSE(static_cast<bool>(CXmlDocType::FromDocument(entities)));
  EXPECT_EQ(entities.documentElement().sXml(), L"<a><b x=\"1\">t</b></a>");
  // With a notation and an entity declared, the root element alone remains: the comment before it
  // and the processing instruction after it go along with the DOCTYPE.
  EXPECT_EQ(entities.asNode().firstChild(), entities.documentElement());
  EXPECT_EQ(entities.documentElement().nextSibling(), CXmlNode());
}
}  // namespace output_helpers_test
