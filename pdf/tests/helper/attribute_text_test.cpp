// The drawer's attribute reads give what the general reader gives, for every
// form an attribute may take in a loaded document; so does the read of an
// element's name, for every form a name may take.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "fundel/convert.h"
#include "fundel/xml_dom.h"
#include "helper/attribute_text.h"
#include "xml/document.h"

namespace folivo_attribute_text_test {

TEST(FolivoAttributeText, SameTextAsTheGeneralReader) {
  const wchar_t* documents[] = {
      LR"(<svg fill="red" stroke="" d="M 1 2 L 3 4" style="a:b;c:d"><g class=" x  y "/></svg>)",
      L"<svg fill=\"gr\x00FCn\" font-family=\"\x4E2D\" title=\"\xD83D\xDE00 x\"/>",
      LR"(<!DOCTYPE svg [<!ENTITY e "blue"><!ATTLIST svg stroke CDATA "black">]><svg fill="&e;" d="a&#38;b&amp;c"/>)",
      LR"(<svg xmlns:xlink="http://www.w3.org/1999/xlink" xlink:href="#a" href="#b" xlink:fill="green"/>)",
      LR"(<svg><text x="1 2" y="&#x20;3&#9;">t</text></svg>)",
      L"<x:svg xmlns:x=\"u\"><g xmlns=\"v\"/><gr\x00FCn/><x:\x4E2D/><p:a xmlns:p=\"w\"/></x:svg>",
      // A name whose first byte beyond ASCII shares its low bits with "Cx".
      L"<svg \x00C3x=\"a\" Cx=\"b\" C=\"c\"/>",
  };
  const char* names[] = {"fill", "stroke", "d", "style", "class", "font-family", "title", "xlink:href",
                         "href", "xlink:fill", "x", "y", "missing", "", "xlink:", "Cx"};
  const folivo_attributes::CAttribNameSet nameSet(names);
  for (const wchar_t* text : documents) {
    CXmlDocument doc = CXmlDocument::create();
    doc.SetValidateOnParse(false);
    doc.SetProhibitDTD(false);
    doc.SetResolveExternals(false);
    doc.SetPreserveWhiteSpace(true);
    ASSERT_TRUE(doc.loadXML(text)) << sToString(std::wstring(text));
    CXmlNodeList elements = doc.documentElement().selectNodes(L"descendant-or-self::*");
    for (const CXmlNode& element : elements) {
      EXPECT_EQ(folivo_attributes::sElementName(element), sToString(element.sNodeName()))
          << sToString(std::wstring(text));
      std::string all[std::size(names)];
      folivo_attributes::ReadAttribTexts(element, names, std::size(names), all);
      // Viewed in one walk: each name set is there once with the same text,
      // the others are absent; or the walk declines.
      folivo_attributes::SAttribValue viewed[std::size(names)];
      const std::size_t count = folivo_attributes::uViewAttribTexts(element, nameSet, viewed);
      if (count != folivo_attributes::kNotViewed) {
        std::size_t seen[std::size(names)] = {};
        for (std::size_t v = 0; v < count; ++v) {
          ASSERT_LT(viewed[v].uName, std::size(names));
          ++seen[viewed[v].uName];
          EXPECT_EQ(viewed[v].svText, sXMLGetAttrib(element, names[viewed[v].uName]))
              << "one walk: " << sToString(std::wstring(text)) << " / " << names[viewed[v].uName];
        }
        for (std::size_t i = 0; i < std::size(names); ++i)
          if (seen[i] == 0) EXPECT_EQ(all[i], "") << "absent: " << sToString(std::wstring(text)) << " / " << names[i];
          else EXPECT_EQ(seen[i], 1u) << sToString(std::wstring(text)) << " / " << names[i];
      }
      for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(folivo_attributes::sAttribText(element, names[i]), sXMLGetAttrib(element, names[i]))
            << sToString(std::wstring(text)) << " / " << names[i];
        EXPECT_EQ(all[i], sXMLGetAttrib(element, names[i]))
            << "all at once: " << sToString(std::wstring(text)) << " / " << names[i];
        std::string storage;
        EXPECT_EQ(folivo_attributes::svAttribView(element, names[i], storage), sXMLGetAttrib(element, names[i]))
            << "viewed: " << sToString(std::wstring(text)) << " / " << names[i];
      }
    }
  }
  EXPECT_EQ(folivo_attributes::sAttribText(CXmlNode(), "fill"), sXMLGetAttrib(CXmlNode(), "fill"));
  std::string none[2] = {"stale", "stale"};
  const char* fill[] = {"fill", "stroke"};
  folivo_attributes::ReadAttribTexts(CXmlNode(), fill, 2, none);
  EXPECT_EQ(none[0], sXMLGetAttrib(CXmlNode(), "fill"));
  EXPECT_EQ(none[1], sXMLGetAttrib(CXmlNode(), "stroke"));
}

// A value read where it stands is taken only when all of it is ASCII: one
// byte beyond at any place of values of every length (whole words and the
// bytes after the last one) sends it to the general reader.
TEST(FolivoAttributeText, OneByteBeyondAsciiAnywhere) {
  for (std::size_t length = 1; length <= 20; ++length) {
    for (std::size_t at = 0; at <= length; ++at) {
      std::wstring value(length, L'x');
      if (at < length) value[at] = L'\x00FC';
      CXmlDocument doc = CXmlDocument::create();
      ASSERT_TRUE(doc.loadXML(L"<svg d=\"" + value + L"\"/>"));
      const CXmlNode element = doc.documentElement();
      std::string storage;
      EXPECT_EQ(folivo_attributes::svAttribView(element, "d", storage), sXMLGetAttrib(element, "d"))
          << length << " / " << at;
      EXPECT_EQ(folivo_attributes::sAttribText(element, "d"), sXMLGetAttrib(element, "d")) << length << " / " << at;
    }
  }
}

}  // namespace folivo_attribute_text_test
