// A source loaded from the bytes the run has gives the document its file
// gives; bytes that may not parse as the file would, and bytes that do not
// parse, are read again from the file.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>

#include "fundel/convert.h"
#include "run/run_steps.h"
#include "run/source_load.h"
#include "temp_dir.h"
#include "xml/document.h"

namespace folivo_source_load_test {

CXmlDocument NewDom() { return FolivoNewSourceDom(); }

TEST(FolivoSourceLoad, TextUsedWhereItParsesAsTheFileElseTheFile) {
  CTempDir dir;
  const std::string file = dir.sWrite("source.xml", "<html from='file'/>");
  const struct {
    const char* pcCase;
    std::string sText;
    const char* pcFrom;
  } cases[] = {
      {"declared UTF-8", "<?xml version='1.0' encoding='UTF-8'?><html from='text'/>", "text"},
      {"declared utf-8, double quotes", "<?xml version=\"1.0\" encoding=\"utf-8\"?><html from='text'/>", "text"},
      {"no encoding declared", "<?xml version='1.0'?>\r\n<html from='text'/>", "text"},
      {"no declaration", "<html from='text'>\xC3\xA4</html>", "text"},
      {"another encoding declared", "<?xml version='1.0' encoding='ISO-8859-1'?><html from='text'/>", "file"},
      {"a byte order mark", "\xEF\xBB\xBF<html from='text'/>", "file"},
      {"no text", "", "file"},
      {"a text that does not parse", "<html from='text'>", "file"},
      {"an unclosed declaration", "<?xml version='1.0'", "file"},
      {"a large text", "<html from='text'>" + std::string(std::size_t{17} << 20, 'x') + "</html>", "text"},
  };
  for (const auto& c : cases) {
    CXmlDocument dom = NewDom();
    std::string text = c.sText;
    ASSERT_TRUE(oFolivoLoadSource(dom, file, text)) << c.pcCase;
    EXPECT_EQ(dom.documentElement().sGetAttribute(L"from"), sToWString(c.pcFrom)) << c.pcCase;
    EXPECT_TRUE(text.empty()) << c.pcCase;  // freed once loaded
  }
  // Neither text nor file parses: the error names the file, as a load of it does.
  CXmlDocument dom = NewDom();
  std::string text = "<html>";
  EXPECT_FALSE(oFolivoLoadSource(dom, dir.sPath("missing.xml"), text));
  EXPECT_EQ(dom.parseError().sUrl, sToWString(dir.sPath("missing.xml")));
}

// Random documents of elements, attributes, texts (blanks only among them),
// character references, comments, CDATA and processing instructions.
std::string sRandomDocument(std::mt19937& random) {
  static const char* const kPieces[] = {"a", " ", "\r\n", "\t", "\xC3\xA4\xE2\x82\xAC", "&amp;", "&#x2022;", "&lt;",
                                        "<!--c-->", "<![CDATA[<x>]]>", "<?pi data?>", "  "};
  std::string text = std::uniform_int_distribution<int>(0, 1)(random) != 0 ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" : "";
  text += "<html><body>";
  std::vector<std::string> open;
  for (int i = std::uniform_int_distribution<int>(0, 60)(random); i > 0; --i) {
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
      case 0:
        open.push_back(std::string("e") + static_cast<char>('a' + std::uniform_int_distribution<int>(0, 5)(random)));
        text += "<" + open.back() + " k='" + kPieces[std::uniform_int_distribution<int>(0, 7)(random)] + "'>";
        break;
      case 1:
        if (!open.empty()) {
          text += "</" + open.back() + ">";
          open.pop_back();
        }
        break;
      default:
        text += kPieces[std::uniform_int_distribution<int>(0, 11)(random)];
    }
  }
  for (; !open.empty(); open.pop_back()) text += "</" + open.back() + ">";
  return text + "</body></html>\n";
}

TEST(FolivoSourceLoad, RandomDocumentsFromTheirTextAsFromTheirFile) {
  CTempDir dir;
  std::mt19937 random(20261220);
  for (int round = 0; round < 200; ++round) {
    const std::string source = sRandomDocument(random);
    const std::string file = dir.sWrite("source.xml", source);
    CXmlDocument fromFile = NewDom();
    ASSERT_TRUE(fromFile.load(sToWString(file))) << source;
    CXmlDocument fromText = NewDom();
    std::string text = source;
    dir.sWrite("source.xml", "<html/>");  // the text is used, not the file
    ASSERT_TRUE(oFolivoLoadSource(fromText, file, text)) << source;
    EXPECT_EQ(fromText.sXmlUtf8(), fromFile.sXmlUtf8()) << source;
  }
}

}  // namespace folivo_source_load_test
