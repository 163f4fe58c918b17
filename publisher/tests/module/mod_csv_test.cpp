// The module's rows of the package lists: module links, images and tables,
// byte for byte, and a failed write.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "mod_fixture.h"
#include "tags/tag_applic.h"
#include "tags/tag_figure.h"
#include "tags/tag_refs.h"
#include "tags/tag_table.h"

namespace mod_test {

class ModCsvTest : public ModTest {
 protected:
  // The rows a writer puts into a new file.
  template <class FWrite>
  std::string sRows(FWrite write) {
    // The counter gives each call its own file. Calls can be nested, as in the applicability test,
    // where three of these files are open at the same time.
    const std::string path = mDir.sPath("list" + std::to_string(++miLists) + ".txt");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // EXPECT instead of ASSERT, because gtest's ASSERT macros return without a value and this
    // method returns a string.
    EXPECT_NE(file, nullptr);
    EXPECT_TRUE(write(file));
    // Closing flushes the rows to disk, so it has to come before the file is read back.
    std::fclose(file);
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  int miLists = 0;
};

// The %s is only a marker for sAvee, not a printf format.
const char kAvee[] =
    "<avee><modelic>AJ</modelic><sdc>A</sdc><chapnum>32</chapnum><section>1</section><subsect>0</subsect>"
    "<subject>00</subject><discode>01</discode><discodev>A</discodev><incode>5%sA</incode><incodev>A</incodev>"
    "<itemloc>A</itemloc></avee>";

std::string sAvee(const char* incode) {
  std::string text = kAvee;
  // Replaces the 5 together with the marker and keeps the A behind it: sAvee("20") gives the
  // in-code 20A.
  return text.replace(text.find("5%s"), 3, incode);
}

TEST_F(ModCsvTest, ModuleLinksOnePerTargetAndFragmentInKeyOrder) {
  std::unique_ptr<CMod> module = pParsed(
      "links.xml",
      sModule23({"descript",
                 "<descript><para0><title>T</title><para><refdm target=\"f2\">" + sAvee("20") + "</refdm><refdm>" +
                     sAvee("10") + "</refdm><refdm target=\"f2\">" + sAvee("20") + "</refdm><refdm target=\"a\">" +
                     sAvee("20") + "</refdm><refdm/></para></para0></descript>",
                 ""}));
  ASSERT_TRUE(module);
  // The empty refdm counts as a reference here but gives no row below. Index 0 is the first
  // reference to 20A, index 1 the one to 10A.
  ASSERT_EQ(module->rvGetRexDMs().size(), 5u);
  const std::wstring known = module->rvGetRexDMs()[1]->mpDmc->rsGetDMC();
  // Only the module of 10A has a file index, so its row carries 7 and the rows of 20A leave that
  // field empty.
  const CMod::TFileIndexes indexes {{known, 7}};
  const std::string rows = sRows([&](std::FILE* f) { return module->WriteCsvFile2DMLink(f, 3, indexes); });
  const std::string code10 = sToString(known);
  const std::string code20 = sToString(module->rvGetRexDMs()[0]->mpDmc->rsGetDMC());
  // In document order the references are 20A f2, 10A, 20A f2 and 20A a. The rows come sorted by
  // code and then fragment, and the repeated f2 gives one row.
  EXPECT_EQ(rows, "3,7,\"" + code10 + "\",,,,,\"unavail\"\r\n"
                  "3,,\"" + code20 + "\",,,\"a\",,\"unavail\"\r\n"
                  "3,,\"" + code20 + "\",,,\"f2\",,\"unavail\"\r\n");
}

TEST_F(ModCsvTest, ImageAndTableRows) {
  std::unique_ptr<CMod> module = pParsed(
      "images.xml",
      sModule23({"descript",
                 "<descript><para0><title>T</title><figure id=\"f1\"><title>Pump \"A\"</title>"
                 "<graphic boardno=\"ICN-C\"/><graphic boardno=\"ICN-T\"/><graphic boardno=\"ICN-P\"/>"
                 "<graphic boardno=\"ICN-NONE\"/></figure><figure><graphic boardno=\"ICN-P\"/></figure>"
                 "<table tocentry=\"1\"><title>Listed</title><tgroup cols=\"1\"><tbody><row><entry/></row></tbody>"
                 "</tgroup></table><table tocentry=\"yes\"><title>No</title></table><table><title>No</title></table>"
                 "<table tocentry=\"1\"/></para0></descript>",
                 "<!NOTATION cgm SYSTEM \"cgm\">\n<!NOTATION tiff SYSTEM \"tiff\">\n<!NOTATION png SYSTEM \"png\">\n"
                 "<!ENTITY ICN-C SYSTEM \"c.CGM\" NDATA cgm>\n<!ENTITY ICN-T SYSTEM \"t.tiff\" NDATA tiff>\n"
                 "<!ENTITY ICN-P SYSTEM \"p.png\" NDATA png>"}));
  ASSERT_TRUE(module);
  // A file found in this map gives the path as it stands, P.png. The other two are not in it and
  // get the converted names SVG/c.svg and PNG/t.png.
  const std::map<std::wstring, std::wstring> files {{L"p.png", L"P.png"}};
  const std::string first = sToString(module->rvGetFigures()[0]->rsGetVXId());
  const std::string second = sToString(module->rvGetFigures()[1]->rsGetVXId());
  // The last number is the graphic's place in its figure and starts again at 1 for the second
  // figure. ICN-NONE has no entity, so its path and type stay empty, yet it still takes place 4.
  EXPECT_EQ(sRows([&](std::FILE* f) { return module->WriteCsvICN(f, 2, files); }),
            "2,\"ICN-C\",\"SVG/c.svg\",\"cgm\",\"f1\",\"Pump \"\"A\"\"\"," + first + ",1\r\n"
            "2,\"ICN-T\",\"PNG/t.png\",\"tiff\",\"f1\",\"Pump \"\"A\"\"\"," + first + ",2\r\n"
            "2,\"ICN-P\",\"P.png\",\"png\",\"f1\",\"Pump \"\"A\"\"\"," + first + ",3\r\n"
            "2,\"ICN-NONE\",,,\"f1\",\"Pump \"\"A\"\"\"," + first + ",4\r\n"
            "2,\"ICN-P\",\"P.png\",\"png\",,," + second + ",1\r\n");
  const auto& tables = module->rvGetTables();
  // All four tables are parsed, but only those with tocentry 1 are listed, the first and the last.
  // The last has no title and leaves that field empty.
  ASSERT_EQ(tables.size(), 4u);
  EXPECT_EQ(sRows([&](std::FILE* f) { return module->WriteCsvTable(f, 2); }),
            "2,\"Listed\"," + sToString(tables[0]->rsGetVXId()) + "\r\n2,," + sToString(tables[3]->rsGetVXId()) + "\r\n");
}

TEST_F(ModCsvTest, AFailedWriteIsReported) {
  std::unique_ptr<CMod> module = pParsed(
      "full.xml", sModule23({"descript", "<descript><para0><title>T</title><table tocentry=\"1\"/></para0></descript>", ""}));
  ASSERT_TRUE(module);
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full";
  // On this device writes fail for lack of space. Without a stdio buffer the failure comes up
  // during the write itself and not first at fclose. The buffering has to be set before anything
  // else is done with the stream.
  std::setvbuf(full, nullptr, _IONBF, 0);
  EXPECT_FALSE(module->WriteCsvTable(full, 1));
  std::fclose(full);
}

TEST_F(ModCsvTest, ApplicabilityGroupsModelsAndInfos) {
  std::string text = sModule23(
      {"descript", "<descript><para0><title>T</title><para refapplic=\"i1\">x</para></para0></descript>", ""});
  text.insert(text.find("</status>"),
              "<applic><type>Main \"A\"</type><model model=\"ALL1\"/></applic><inlineapplics><applic id=\"i1\">"
              "<type>In</type><model model=\"B1\"/><model model=\"INLINE2\"/></applic></inlineapplics>");
  std::unique_ptr<CMod> module = pParsed("applic.xml", text);
  ASSERT_TRUE(module);
  ASSERT_NE(module->pGetApplic(), nullptr);
  DWORD models = 10;
  // Has to run before WriteCsvApplic, whose rows use the indexes given here. The counter holds the
  // last index used: from 10, the models ALL1, B1 and INLINE2 take 11, 12 and 13.
  module->SetApplicIndex(models);
  EXPECT_EQ(models, 13u);
  const std::string vxid = sToString(module->pGetApplic()->rsGetVXId());
  std::string groupRows, modelRows, infoRows;
  DWORD groups = 4;
  // WriteCsvApplic fills three files in one call, so the sRows calls are nested to keep them all
  // open. Its result is checked by the innermost sRows; the outer lambdas just return true.
  groupRows = sRows([&](std::FILE* g) {
    modelRows = sRows([&](std::FILE* m) {
      infoRows = sRows([&](std::FILE* i) { return module->WriteCsvApplic(m, i, g, 5, groups); });
      return true;
    });
    return true;
  });
  // The group counter works the same way: from 4, the main group takes 5 and the inline group 6.
  // These numbers end the model rows, and the model indexes start the info rows.
  EXPECT_EQ(groups, 6u);
  EXPECT_EQ(groupRows, "5,5,\"Main \"\"A\"\"\",0,0,\"" + vxid + "\"\r\n5,6,\"In\",1,0,\"i1\"\r\n");
  EXPECT_EQ(modelRows,
            "5,11,\"Main \"\"A\"\"\",0,0,13,5\r\n5,12,\"In\",0,1,,6\r\n5,13,\"In\",0,1,11,6\r\n");
  EXPECT_EQ(infoRows, "11,22,\"ALL1\",,,0\r\n12,22,\"B1\",,,0\r\n13,22,\"INLINE2\",,,0\r\n");
}

}  // namespace mod_test
