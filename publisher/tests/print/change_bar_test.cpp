// The print sheet's change bars: a changed paragraph or step stands in a bar
// of its own, its content once, at every level of nesting; and the pages
// written out in parts while the sheet runs (before each levelled
// paragraph, at any depth) are the pages written whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fundel/convert.h"
#include "fundel/xml_dom.h"
#include "temp_folder.h"

namespace change_bar_test {

struct SMark {
  std::string sAttributes;
  bool oBarred;
};

// Marks of the schema issues and whether they bar their element.
const std::vector<SMark> kMarks = {{" changeMark=\"1\"", true},  {" change=\"add\"", true},
                                   {" change=\"modify\"", true}, {" change=\"mod\"", true},
                                   {" changeMark=\"0\"", false}, {" change=\"delete\"", false},
                                   {"", false}};

// Levelled paragraphs nested one in the other, each with one mark of the
// table on it and on its paragraph.
std::string sNestedDescription() {
  std::string open, close;
  for (std::size_t i = 0; i < kMarks.size(); ++i) {
    const std::string n = std::to_string(i);
    open += "<levelledPara" + kMarks[i].sAttributes + "><title>Title " + n + "</title><para" + kMarks[i].sAttributes +
            ">Text " + n + "</para>";
    close += "</levelledPara>";
  }
  return "<dmodule><content><description>" + open + close + "</description></content></dmodule>";
}

// Steps nested the same way.
std::string sNestedProcedure() {
  std::string open, close;
  for (std::size_t i = 0; i < kMarks.size(); ++i) {
    const std::string n = std::to_string(i);
    open += "<proceduralStep" + kMarks[i].sAttributes + "><para>Step " + n + "</para>";
    close += "</proceduralStep>";
  }
  return "<dmodule><content><procedure><mainProcedure>" + open + close +
         "</mainProcedure></procedure></content></dmodule>";
}

std::string sTransformed(const std::string& sheetFolder, const std::string& module, const CTempFolder& temp) {
  PutFile(temp / "module.xml", module);
  const std::string out = temp / "out.xml";
  EXPECT_TRUE(oTransformXSLWithParams(sToWString(sheetFolder + "/pub_en.xsl"), sToWString(temp / "module.xml"), {},
                                      sToWString(out)));
  return GetFile(out);
}

// Whether the element printed at at stands right inside a bar.
bool oBarredBefore(const std::string& pages, std::size_t at) {
  static const std::string kBar = "<div class=\"ChangeBar\">";
  return at != std::string::npos && at >= kBar.size() && pages.compare(at - kBar.size(), kBar.size(), kBar) == 0;
}

std::size_t uCount(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

std::size_t uBarred() {
  std::size_t barred = 0;
  for (const SMark& mark : kMarks) barred += mark.oBarred ? 1 : 0;
  return barred;
}

TEST(ChangeBar, NestedParagraphsAndStepsAreBarredByTheirOwnMarks) {
  CTempFolder temp;
  const std::string sheets = std::string(PRESSEL_CONFIG) + "/css";
  const std::string description = sTransformed(sheets, sNestedDescription(), temp);
  const std::string procedure = sTransformed(sheets, sNestedProcedure(), temp);
  for (std::size_t i = 0; i < kMarks.size(); ++i) {
    const std::string n = std::to_string(i);
    SCOPED_TRACE("mark" + kMarks[i].sAttributes);
    EXPECT_EQ(uCount(description, ">Title " + n + "<"), 1u);
    EXPECT_EQ(uCount(description, ">Text " + n + "<"), 1u);
    EXPECT_EQ(uCount(procedure, "Step " + n + "<"), 1u);
    const std::size_t title = description.find(">Title " + n + "<");
    ASSERT_NE(title, std::string::npos);
    const std::size_t level = description.rfind("<div class=\"Level\">", title);
    ASSERT_NE(level, std::string::npos);
    EXPECT_EQ(oBarredBefore(description, level), kMarks[i].oBarred);
    const std::size_t para = description.find("<p class=\"Para\">Text " + n + "<");
    ASSERT_NE(para, std::string::npos);
    EXPECT_EQ(oBarredBefore(description, para), kMarks[i].oBarred);
    const std::size_t step = procedure.find("Step " + n + "<");
    ASSERT_NE(step, std::string::npos);
    const std::size_t stepStart = procedure.rfind("<div class=\"Step", step);
    ASSERT_NE(stepStart, std::string::npos);
    EXPECT_EQ(oBarredBefore(procedure, stepStart), kMarks[i].oBarred);
  }
  EXPECT_EQ(uCount(description, "<div class=\"ChangeBar\">"), 2 * uBarred());
  EXPECT_EQ(uCount(procedure, "<div class=\"ChangeBar\">"), uBarred());
}

TEST(ChangeBar, PagesWrittenInPartsArePagesWrittenWhole) {
  // The same sheets without the instruction that lets the pages be written
  // out while the sheet runs.
  CTempFolder temp;
  const std::string whole = temp / "whole";
  std::filesystem::copy(std::string(PRESSEL_CONFIG) + "/css", whole);
  const std::string blocks = whole + "/pub_blocks.xsl";
  std::string text = GetFile(blocks);
  const std::string writeOut = "<vxout:write-out><xsl:fallback/></vxout:write-out>";
  const std::size_t at = text.find(writeOut);
  ASSERT_NE(at, std::string::npos);
  PutFile(blocks, text.erase(at, writeOut.size()));
  for (const std::string& module : {sNestedDescription(), sNestedProcedure()}) {
    const std::string parts = sTransformed(std::string(PRESSEL_CONFIG) + "/css", module, temp);
    EXPECT_EQ(parts, sTransformed(whole, module, temp));
  }
}

}  // namespace change_bar_test
