// The blanks a module keeps after its load: word spaces of mixed content,
// not the line-broken layout of the file.
#include <gtest/gtest.h>

#include "module/mod_blanks.h"
#include "xml/document.h"
#include "xml/node.h"

// Loads each document, runs RemoveLayoutBlanks on its root element and compares the serialised
// root with the expected text. The tree is changed in place, so the same document is read
// afterwards.
TEST(ModBlanks, WordSpacesStayLayoutGoes) {
  const struct {
    const char* name;
    const wchar_t* text;
    const wchar_t* expected;
  } cases[] = {
      {"between inline elements of a paragraph with text",
       L"<p>The <b>(low)</b> <i>HPS1</i>\n<b>valve</b></p>", L"<p>The <b>(low)</b> <i>HPS1</i>\n<b>valve</b></p>"},
      {"between inline elements without other text", L"<p><b>a</b> <i>b</i></p>", L"<p><b>a</b> <i>b</i></p>"},
      {"layout of structure", L"<d>\n  <p>a</p>\n  <p>b</p>\n</d>", L"<d><p>a</p><p>b</p></d>"},
      {"a blank at an end is no word space", L"<d> <p>a</p></d>", L"<d><p>a</p></d>"},
      {"kept where the element asks", L"<d xml:space=\"preserve\">\n <p>a</p>\n</d>",
       L"<d xml:space=\"preserve\">\n <p>a</p>\n</d>"},
      {"nested default ends the preserve", L"<d xml:space=\"preserve\"><e xml:space=\"default\">\n<p/>\n</e> </d>",
       L"<d xml:space=\"preserve\"><e xml:space=\"default\"><p/></e> </d>"},
      {"a character section is text of mixed content", L"<p><![CDATA[x]]>\n<b>a</b>\n</p>",
       L"<p><![CDATA[x]]>\n<b>a</b>\n</p>"},
      {"a blank beside a comment is no word space", L"<d><p/> <!--c--> <p/></d>", L"<d><p/><!--c--><p/></d>"},
      {"tabs and a line end between elements go", L"<d><p/>\t\r\n\t<p/></d>", L"<d><p/><p/></d>"},
  };
  for (const auto& c : cases) {
    CXmlDocument document = CXmlDocument::create();
    // Must come before loadXML: blanks dropped by the parser could not show what
    // RemoveLayoutBlanks keeps.
    document.SetPreserveWhiteSpace(true);
    ASSERT_TRUE(document.loadXML(c.text)) << c.name;
    // In a parent with text, even a line end between elements stays, as after "HPS1". Without
    // text, a single space between two elements stays, but blanks with tabs or line ends go, and
    // so does a space at an end or beside a comment.
    pressel_mod::RemoveLayoutBlanks(document.documentElement());
    EXPECT_EQ(document.documentElement().sXml(), c.expected) << c.name;
  }
}
