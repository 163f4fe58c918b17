/*
 * Feeds small modules, written as XML strings, to CApplicData and checks which applicability
 * statements it stores, the identifiers it gives them and the selection list it writes. The usual
 * path is Root, which parses the string, then ReadFromModule, then either the stored list, the
 * inline iterator or sSelection, which captures the written list as a string. Numbering and
 * iteration are state of the CApplicData object, so the order of calls on one object matters, and
 * tests that need a fresh count create a new one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "applic/applic.h"
#include "fundel/exception.h"
#include "xml/document.h"

namespace {

CXmlNode Root(const std::wstring& xml) {
  // The document handle ends with this function, so the tests rely on the returned element staying
  // usable without it.
  CXmlDocument doc = CXmlDocument::create();
  EXPECT_TRUE(doc.loadXML(xml));
  return doc.documentElement();
}

std::string sSelection(CApplicData& data, int language) {
  char* buffer = nullptr;
  std::size_t size = 0;
  FILE* out = open_memstream(&buffer, &size);
  data.WriteApplicSel(out, language);
  // The buffer and its size are valid only after the stream is flushed or closed. The buffer comes
  // from malloc and is freed by hand once it has been copied.
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

// The content statements take the numbers 1 (A), 2 (A again), 3 (B) and 4 (AE-1, equal to st-1).
// The one inside prdstatus is skipped and takes no number. Three statements remain stored: st-1, 1
// and 3.
const wchar_t kModule[] =
    L"<dmodule><idstatus><status><inlineapplics>"
    L"<applic id='st-1'><type>civil</type><model model='AE-1'/></applic>"
    L"</inlineapplics></status></idstatus><content>"
    L"<para0><applic><type>civil</type><model model='A'/></applic></para0>"
    L"<prdstatus><applic><type>skipped</type></applic></prdstatus>"
    L"<para0><applic><type>civil</type><model model='A'/></applic></para0>"
    L"<para0><applic><type>civil</type><model model='B'/></applic></para0>"
    L"<para0><applic><type>civil</type><model model='AE-1'/></applic></para0>"
    L"<para refapplic='nothing'/><para refapplic='st-1 VX-Quirevo-Applic-1'/>"
    L"</content></dmodule>";

TEST(ApplicData, CollectsNumbersAndMergesEqualStatements) {
  CApplicData data;
  data.ReadFromModule(Root(kModule));
  const auto& stored = data.rvGetApplics();
  // This has to stop the test, because the lines below index the list.
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].sId, "st-1");
  EXPECT_TRUE(stored[0].bInStatus);
  EXPECT_FALSE(stored[0].bUsed);  // neither the equal content statement nor the two-word value marks it
  EXPECT_EQ(stored[1].sId, "VX-Quirevo-Applic-1");
  EXPECT_EQ(stored[2].sId, "VX-Quirevo-Applic-3");  // the second A is represented by the first
  EXPECT_TRUE(stored[2].bUsed);
  EXPECT_FALSE(stored[1].sXml.empty());

  CXmlNode equal = Root(L"<applic><type>civil</type><model model='AE-1'/></applic>");
  // The statement looked up has no id and is still found, so it is matched by its content.
  EXPECT_EQ(data.rsGetIdOfApplic(equal), "st-1");
  EXPECT_EQ(data.rsGetIdOfApplic(Root(L"<applic><type>other</type></applic>")), "");

  // A second module continues the numbers.
  data.ReadFromModule(Root(L"<dmodule><content><applic><type>new</type></applic></content></dmodule>"));
  // Number 4 went to the content statement that equals st-1, although it was not stored, so the
  // new one gets 5.
  EXPECT_EQ(data.rvGetApplics().back().sId, "VX-Quirevo-Applic-5");
}

TEST(ApplicData, InlineStatementsCarryTheirIdentifiers) {
  CApplicData data;
  data.ReadFromModule(Root(kModule));
  std::vector<std::wstring> ids;
  // An empty node marks the end of a round. The status statement st-1 and the merged second A do
  // not appear in it.
  for (CXmlNode node = data.pGetNextInlineApplic(); node; node = data.pGetNextInlineApplic())
    ids.push_back(node.sGetAttribute(L"id"));
  EXPECT_EQ(ids, (std::vector<std::wstring>{L"VX-Quirevo-Applic-1", L"VX-Quirevo-Applic-3"}));
  EXPECT_TRUE(data.pGetNextInlineApplic());  // starts again
}

TEST(ApplicData, SelectionListInBothLanguages) {
  // Both statements have the type civil, and the expected texts leave that shared part out. The
  // nsn and techcond elements without attributes still add an empty entry, seen as ", ," and as
  // the trailing ", ".
  const wchar_t module[] =
      L"<dmodule><content>"
      L"<applic><type>civil</type><model model='A'><version version='1'><versrank><range from='1' to='5'/>"
      L"</versrank></version><nsn nsn='N1'/><nsn/><mfc>M1</mfc><pnr>P1</pnr><serialno><range from='10' to='20'/>"
      L"</serialno><techconds><techcond tccode='T1' tcno='7'/><techcond/></techconds></model></applic>"
      L"<applic><type>civil</type><model model='B'/></applic>"
      L"</content></dmodule>";
  struct {
    int language;
    const char* expected;
  } cases[] = {
      {1,
       "<APPLICSEL>\n<APPLICSELENTRY ID='VX-Quirevo-Applic-1' TEXT='Model: A, Version: 1, Bereich: 1 bis 5, NSN: N1, "
       ", MFC: M1, PNR: P1, Bereich: 10 bis 20, Technische Zust\xE4nde: T1, 7, ' />\n"
       "<APPLICSELENTRY ID='VX-Quirevo-Applic-2' TEXT='Model: B' />\n</APPLICSEL>\n"},
      {0,
       "<APPLICSEL>\n<APPLICSELENTRY ID='VX-Quirevo-Applic-1' TEXT='Model: A, Version: 1, Version range: 1 to 5, "
       "NSN: N1, , MFC: M1, PNR: P1, Version range: 10 to 20, Technical conditions: T1, 7, ' />\n"
       "<APPLICSELENTRY ID='VX-Quirevo-Applic-2' TEXT='Model: B' />\n</APPLICSEL>\n"},
      {2, nullptr},  // as 0
  };
  // Filled by the case for language 0, which must therefore stand before the case without an
  // expected text of its own.
  std::string english;
  for (const auto& c : cases) {
    CApplicData data;
    data.ReadFromModule(Root(module));
    const std::string text = sSelection(data, c.language);
    if (c.language == 0) english = text;
    EXPECT_EQ(text, c.expected ? c.expected : english) << c.language;
    EXPECT_TRUE(data.rvGetApplics()[0].vsTexts.empty());
  }
}

TEST(ApplicData, SelectionListEdgeCases) {
  auto make = [](const std::wstring& content) {
    CApplicData data;
    data.ReadFromModule(Root(L"<dmodule><content>" + content + L"</content></dmodule>"));
    return data;
  };
  // A single statement keeps its texts; two without models keep their one text.
  CApplicData single = make(L"<applic><type>civil</type><model model='A'/></applic>");
  // With nothing to compare against, the type is not dropped as a shared part.
  EXPECT_EQ(sSelection(single, 0),
            "<APPLICSEL>\n<APPLICSELENTRY ID='VX-Quirevo-Applic-1' TEXT='Type: civil, Model: A' />\n</APPLICSEL>\n");
  CApplicData nothing;
  // Without statements not even an empty APPLICSEL element is written.
  EXPECT_EQ(sSelection(nothing, 0), "");

  // 200 characters stand; 201 are cut and marked.
  const std::wstring t194(194, L'x');  // "Type: " + 194 = 200
  CApplicData exact = make(L"<applic><type>" + t194 + L"</type></applic>");
  EXPECT_NE(sSelection(exact, 0).find("TEXT='Type: " + std::string(194, 'x') + "' />"), std::string::npos);
  CApplicData longer = make(L"<applic><type>" + t194 + L"y</type></applic>");
  // The marker is added to the 200 characters kept, so the result is 203 long.
  EXPECT_NE(sSelection(longer, 0).find("TEXT='Type: " + std::string(194, 'x') + "...' />"), std::string::npos);

  // Apostrophes, "<" and bare "&" become references after the cut; references stay.
  CApplicData marked = make(L"<applic><type>O'Neil &lt;A&gt; R&amp;D &amp;amp;</type></applic>");
  const std::string text = sSelection(marked, 0);
  EXPECT_NE(text.find("TEXT='Type: O&#x27;Neil &#x3C;A> R&#x26;D &amp;' />"), std::string::npos) << text;
  CXmlDocument check = CXmlDocument::create();
  // Widening byte by byte is enough here, since the text is pure ASCII.
  std::wstring wide(text.begin(), text.end());
  EXPECT_TRUE(check.loadXML(wide)) << text;
}

TEST(ApplicData, InlineStatementKeepsItsNamespaceDeclarations) {
  CApplicData data;
  // The child p:a uses a prefix that is bound on the applic element alone, so a stored text
  // without that declaration would not be namespace well-formed.
  data.ReadFromModule(Root(L"<dmodule><content><applic xmlns:p='urn:p'><type>x</type><p:a/></applic></content></dmodule>"));
  // The stored text keeps its namespace declaration and loads.
  EXPECT_TRUE(data.pGetNextInlineApplic());
}

}  // namespace
