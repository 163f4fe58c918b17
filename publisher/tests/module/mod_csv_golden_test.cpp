// The module lists of a publication of hand-made issue 2.3 and 4.1 modules,
// checked, byte for byte against golden files, and a module whose rows fail.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "../toc/toc_ivz_fixture.h"
#include "fundel/message_ids.h"
#include "helpers/output_helpers.h"
#include "library/message_ids.h"
#include "mod_fixture.h"
#include "module/mod_csv.h"
#include "module/mod_internal.h"
#include "tags/tag_applic.h"

namespace mod_csv_golden_test {
using toc_ivz_test::CIvzRun;

// Compares with the golden file below tests/data/module/golden (rewritten
// with ZERAN_UPDATE_GOLDEN=1).
void ExpectGolden(const std::string& actual, const std::string& name) {
  // A set ZERAN_UPDATE_GOLDEN counts whatever its value, even 0 or an empty one. The file is then
  // written before the comparison reads it, so such a run takes the new output as golden instead
  // of checking it.
  const std::string path = std::string(ZERAN_TEST_DATA) + "/module/golden/" + name;
  if (std::getenv("ZERAN_UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the comparison reads them. Binary mode keeps the CRLF line ends as they are.
    std::ofstream(path, std::ios::binary) << actual;
  }
  EXPECT_EQ(actual, toc_ivz_test::sReadAll(path)) << name;
}

// The issue 2.3 code with the in-code, the issue 4.1 code with the info code.
std::string sModule23(const std::string& incode, const mod_test::SModuleText& text) {
  // The 20 is the length of the searched element, 8 + 3 + 9 characters. The text from mod_test has
  // to contain the in-code 520: without it find gives npos and replace throws std::out_of_range.
  std::string module = mod_test::sModule23(text);
  return module.replace(module.find("<incode>520</incode>"), 20, "<incode>" + incode + "</incode>");
}
std::string sModule41(const std::string& infoCode, const mod_test::SModuleText& text) {
  std::string module = mod_test::sModule41(text);
  // Only the first match changes, 14 characters long. Module 042 below also refers to info code
  // 041 in its content; that reference keeps its code because the module's own code comes earlier
  // in the text.
  return module.replace(module.find("infoCode=\"041\""), 14, "infoCode=\"" + infoCode + "\"");
}
// The name carries the same code values as sRefdm23: section 1 and subsection 0 become the 10, and
// in-code 521 with variant A becomes 521A. Change both together, or the references no longer match
// the file names.
std::string sFile23(const std::string& incode) { return "DMC-AJ-A-32-10-00-01A-" + incode + "A-A_003-00.xml"; }
// An empty target leaves the attribute out altogether, which gives a reference to the whole module
// instead of one to a fragment.
std::string sRefdm23(const std::string& incode, const std::string& target = "") {
  return "<refdm" + (target.empty() ? std::string() : " target=\"" + target + "\"") +
         "><avee><modelic>AJ</modelic><sdc>A</sdc><chapnum>32</chapnum><section>1</section><subsect>0</subsect>"
         "<subject>00</subject><discode>01</discode><discodev>A</discodev><incode>" +
         incode + "</incode><incodev>A</incodev><itemloc>A</itemloc></avee></refdm>";
}

// The refapplic values i1 and i2 are the ids of the inline groups in kApplic23. The figure's title
// holds quotes, an entity and a non-ASCII letter, so that quoting and UTF-8 output both show in
// the lists. %REFS% is replaced by the test.
const char kDescript23[] =
    "<descript><para0><title>T</title><para refapplic=\"i1\">x</para><para refapplic=\"i2\">y</para>"
    "<figure id=\"f1\"><title>Pump \"A\" &amp; ä</title><graphic boardno=\"ICN-C\"/><graphic boardno=\"ICN-T\"/>"
    "<graphic boardno=\"ICN-NONE\"/></figure>"
    "<table tocentry=\"1\"><title>Listed \"t\"</title><tgroup cols=\"1\"><tbody><row><entry/></row></tbody></tgroup>"
    "</table><table tocentry=\"yes\"><title>Not listed</title></table>"
    "<para>%REFS%</para></para0></descript>";
// Declares ICN-C and ICN-T but not ICN-NONE, so the figure in kDescript23 has one graphic without
// an entity. The extension CGM is in upper case on purpose of the path conversion: it must still
// be recognised as cgm.
const char kSubset23[] =
    "<!NOTATION cgm SYSTEM \"cgm\">\n<!NOTATION tiff SYSTEM \"tiff\">\n"
    "<!ENTITY ICN-C SYSTEM \"c.CGM\" NDATA cgm>\n<!ENTITY ICN-T SYSTEM \"t.tif\" NDATA tiff>";
// A run of reference levels (the main model is one): the check makes the
// first inline group defect (B1 is no level); its models still take
// ModelIndex 2 and 3.
const char kApplic23[] =
    "<applic><type>Main \"A\"</type><model model=\"ALL1\"/></applic><inlineapplics><applic id=\"i1\">"
    "<type>In</type><model model=\"B1\"><version version=\"V1\"/></model><model model=\"INLINE2\"/></applic>"
    "<applic id=\"i2\"><type>Later</type><model model=\"INLINE1\"><version version=\"V2\"/></model></applic>"
    "</inlineapplics>";
// The step id s1 is the fragment one of the references in kDescript23 points to; the fragment a of
// another has no element here. The quantities cover a number with a unit, text before a number and
// none at all, and the spare names the same NSN twice.
const char kProced23[] =
    "<proced><prelreqs><reqpers><person man=\"A\"/><perscat category=\"C\"/><esttime>1.26 h</esttime>"
    "</reqpers><supequip><supeqli><supequi><nomen>Jack</nomen><qty uom=\"ea\">2</qty></supequi></supeqli>"
    "</supequip><supplies><supplies><supply><nomen>Oil</nomen></supply></supplies></supplies>"
    "<spares><sparesli><spare><nomen>Nut</nomen><qty>ca 3</qty><nsn nsn=\"1234-56-789-0123\"/>"
    "<nsn nsn=\"1234-56-789-0123\"/></spare></sparesli></spares></prelreqs>"
    "<mainfunc><step1 id=\"s1\"><para>a</para></step1></mainfunc><closeup><step1/></closeup></proced>";
// A 4.1 reference to the 2.3 procedure.
const char kDmRef521[] =
    "<dmRef><dmRefIdent><dmCode modelIdentCode=\"AJ\" systemDiffCode=\"A\" systemCode=\"32\" "
    "subSystemCode=\"1\" subSubSystemCode=\"0\" assyCode=\"00\" disassyCode=\"01\" disassyCodeVariant=\"A\" "
    "infoCode=\"521\" infoCodeVariant=\"A\" itemLocationCode=\"A\"/></dmRefIdent></dmRef>";
// Both %REF% markers, one in the required conditions and one in a step, become kDmRef521, so this
// module links to the same target twice. It also covers the empty forms: noSupplies, noConds and a
// spare without a quantity.
const char kProc41[] =
    "<procedure><preliminaryRqmts><reqCondGroup><reqCondDm><reqCond>Done</reqCond>%REF%</reqCondDm></reqCondGroup>"
    "<reqPersons><applic><displayText/></applic><person man=\"Lead\"><personCategory personCategoryCode=\"M\"/>"
    "<trade>Fitter</trade><estimatedTime>about 2</estimatedTime></person></reqPersons><reqSupportEquips>"
    "<supportEquipDescrGroup><supportEquipDescr>"
    "<name>Crane</name><reqQuantity>1</reqQuantity></supportEquipDescr></supportEquipDescrGroup></reqSupportEquips>"
    "<reqSupplies><noSupplies/></reqSupplies><reqSpares><spareDescrGroup><spareDescr><name>Seal \"S\"</name>"
    "<natoStockNumber fullNatoStockNumber=\"5330-12-345-6789\"/><natoStockNumber "
    "fullNatoStockNumber=\"5330-12-345-6789\"/></spareDescr></spareDescrGroup></reqSpares></preliminaryRqmts>"
    "<mainProcedure><proceduralStep><para>one %REF%</para></proceduralStep></mainProcedure>"
    "<closeRqmts><noConds/></closeRqmts></procedure>";

// Parts catalogues of both issues: two ISNs with the same NSN, two
// descriptions, two reference designators, doubled quotes, a CSN without ISNs.
const char kIpc23[] =
    "<ipc><ipp ippn=\"P1\"/><csn csn=\"01\" ind=\"1\" item=\"1\"><isn isn=\"00A\"><mfc>K1234</mfc>"
    "<pnr>P-1</pnr><nsn nsn=\"1234-56-789-0123\"/><pas><dfp>Bolt \"M6\"</dfp></pas><pas><dfp>Bolt long</dfp>"
    "</pas><rfd>F1</rfd><rfd>F2</rfd></isn><isn isn=\"00B\"><mfc>K1234</mfc><pnr>P-2</pnr>"
    "<nsn nsn=\"1234-56-789-0123\"/><pas><dfp>Washer</dfp></pas><rfd>F3</rfd></isn></csn>"
    "<csn csn=\"02\" ind=\"2\" item=\"2\"/></ipc>";
// The second item sequence number is an empty element, so a row has to be built without part
// number, NSN, description or designator.
const char kIpc41[] =
    "<illustratedPartsCatalog><initialProvisioningProject initialProvisioningProjectNumber=\"P4\"/>"
    "<catalogSeqNumber figureNumber=\"01\" item=\"001\" indenture=\"1\"><itemSeqNumber "
    "itemSeqNumberValue=\"00A\"><partRef manufacturerCodeValue=\"K5678\" partNumberValue=\"Q-7\"/>"
    "<natoStockNumber fullNatoStockNumber=\"5330-12-345-6789\"/><partIdentSegment><descrForPart>Seal \"S\""
    "</descrForPart></partIdentSegment><partIdentSegment><descrForPart>Ring</descrForPart></partIdentSegment>"
    "<functionalItemRef functionalItemNumber=\"G1\"/><functionalItemRef functionalItemNumber=\"G2\"/>"
    "</itemSeqNumber><itemSeqNumber itemSeqNumberValue=\"00B\"/></catalogSeqNumber></illustratedPartsCatalog>";

// A publication run reduced to what the lists need. Add the modules first, then call Prepare, then
// the checks if the test wants their effects, then Write, and read the results with sList.
class CListRun : public CIvzRun {
 public:
  CListRun() {
    for (const char* name : {"descript", "proced", "ipd"})
      Put(std::string("dtd/S1000D-Schema/S1000D_2-3/") + name + ".xsd", mod_test::kLaxSchema);
    Put("dtd/S1000D-Schema/S1000D_4-1/ipd.xsd", mod_test::kLaxSchema);
  }
  // Reads the TOC and parses the modules.
  void Prepare() {
    // The TOC gets empty content here: the module lists come from the data set's modules, not from
    // TOC entries.
    Add("BIKE-C3002-00001.xml", toc_ivz_test::sToc(""));
    rReadToc("BIKE-C3002-00001.xml");
  }
  void Write() {
    // The lists go into an existing folder, so it is created first. The TOC is dereferenced in the
    // call, which is why Prepare has to come before Write.
    std::filesystem::create_directories(mTemp / "meta");
    std::map<std::wstring, CTocEntryTOC*> tocMap;
    pCGetDataSet()->WriteMetaInf(mTemp.Wide("meta"), *pCGetToc(), tocMap);
  }
  std::string sList(const wchar_t* name) const { return Read("meta/" + sToString(name)); }
};

class ModCsvGoldenTest : public toc_ivz_test::TocIvzTest {};

// Builds six modules of both issues that link to each other, runs the checks and compares each
// list with its golden file. A change to any of the constants above can shift rows in several
// lists at once.
TEST_F(ModCsvGoldenTest, NineListsAndPartsListOfAPublication) {
  CListRun run;
  std::string descript = kDescript23;
  // Five references with four different pairs of target and fragment: 521 alone (twice), 521 with
  // s1, 521 with a, and 599, for which the run has no module. They cover merging, fragments and an
  // unresolved target.
  descript.replace(descript.find("%REFS%"), 6,
                   sRefdm23("521") + sRefdm23("521", "s1") + sRefdm23("521") + sRefdm23("599") + sRefdm23("521", "a"));
  std::string first = sModule23("520", {"descript", descript, kSubset23});
  // The applicability belongs inside the status section, so it goes in just before its end tag.
  first.insert(first.find("</status>"), kApplic23);
  run.Add(sFile23("520"), first);
  run.Add(sFile23("521"), sModule23("521", {"proced", kProced23, ""}));
  std::string procedure = kProc41;
  // Replaces the markers until none is left. The loop ends because kDmRef521 does not itself
  // contain %REF%.
  for (std::size_t at = procedure.find("%REF%"); at != std::string::npos; at = procedure.find("%REF%"))
    procedure.replace(at, 5, kDmRef521);
  run.Add(toc_ivz_test::sDmFile("041"), sModule41("041", {"proced", procedure, ""}));
  run.Add(toc_ivz_test::sDmFile("042"),
          sModule41("042", {"descript",
                            "<description><para>See <dmRef><dmRefIdent><dmCode modelIdentCode=\"S1000DBIKE\" "
                            "systemDiffCode=\"AAA\" systemCode=\"D00\" subSystemCode=\"0\" subSubSystemCode=\"0\" "
                            "assyCode=\"00\" disassyCode=\"00\" disassyCodeVariant=\"AA\" infoCode=\"041\" "
                            "infoCodeVariant=\"A\" itemLocationCode=\"D\"/></dmRefIdent></dmRef></para>"
                            "<figure><title>Plain</title><graphic infoEntityIdent=\"ICN-P\"/></figure>"
                            "<table><title>T</title></table></description>",
                            "<!NOTATION png SYSTEM \"png\">\n<!ENTITY ICN-P SYSTEM \"p.png\" NDATA png>"}));
  // The catalogues come last in file-name order (FileIndex 5 and 6).
  run.Add(toc_ivz_test::sDmFile("941"), sModule41("941", {"ipd", kIpc41, ""}));
  std::string ipc23 = sModule23("941", {"ipd", kIpc23, ""});
  // Gives the catalogue the model code of its file name, which starts with DMC-ZZ and so sorts
  // behind the AJ and S1000DBIKE modules. The 21 is the length of the replaced element.
  ipc23.replace(ipc23.find("<modelic>AJ</modelic>"), 21, "<modelic>ZZ</modelic>");
  run.Add("DMC-ZZ-A-32-10-00-01A-941A-A_003-00.xml", ipc23);
  run.Prepare();
  // Created after Prepare, so messages from reading and parsing do not reach it, only those of the
  // checks and the writing.
  CRecordingListener listener;
  // The checks have to run before Write, since the defect they find in the first inline group of
  // kApplic23 affects the rows.
  run.pCGetDataSet()->CheckModulesIntern();
  run.pCGetDataSet()->CheckModulesExtern();
  run.Write();
  // Confirms that all six files became modules; otherwise a rejected one would show only as
  // puzzling differences in the golden files.
  EXPECT_EQ(run.pCGetDataSet()->rvGetMods().size(), 6u);
  EXPECT_TRUE(listener.oHas(MSG_ERROR, pressel_msg::kModelItMustALL1ALL2)) << "the first inline group is defect";
  EXPECT_FALSE(listener.oHas(MSG_ERROR, fundel_msg::kFileCannotSaved));
  for (const pressel_csv::SCsvList* list :
       {&pressel_csv::kApplGroupList, &pressel_csv::kApplModelList, &pressel_csv::kApplInfoList,
        &pressel_csv::kFile2DMLink, &pressel_csv::kImageList, &pressel_csv::kTableList, &pressel_csv::kDMReqPers,
        &pressel_csv::kDMSuSuSpa, &pressel_csv::kFile2IPCLink, &pressel_csv::kPartsList}) {
    const std::string text = run.sList(list->pcFile);
    // A search backwards from position 0 can match only at the start, so this tests for a prefix:
    // the header line with its CRLF.
    EXPECT_EQ(text.rfind(std::string(list->pcHeader) + "\r\n", 0), 0u) << sToString(list->pcFile);
    EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
    ExpectGolden(text, sToString(list->pcFile));
  }
}

// The line builder gives the fields of sCsvField, identifiers unquoted.
TEST_F(ModCsvGoldenTest, LineFieldsAsTheFieldConversion) {
  // The string with the embedded null needs its length, 3 + 1 + 3 = 7, because the constructor
  // would otherwise stop at the null. The last text lies outside the basic multilingual plane.
  const std::wstring texts[] = {L"", L"plain", L"say \"hi\"", L"\"", L"\u00E4 \"q\"", L"a\u20ACb",
                                std::wstring(L"nul\0end", 7), L"\U0001F600"};
  const std::string path = testing::TempDir() + "/csv_line_" + std::to_string(::getpid()) + ".txt";
  for (const std::wstring& text : texts) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // The line builder is a temporary that ends with this statement, so its line is in the file
    // before fclose. Empty adds a field with nothing in it, hence the two commas before 42.
    EXPECT_TRUE(pressel_mod::CCsvLine(file).Num(-1).Text(text).Plain(L"VX$1").Empty().Num(42).oEnd());
    std::fclose(file);
    EXPECT_EQ(toc_ivz_test::sReadAll(path), "-1," + sCsvField(text) + ",VX$1,,42\r\n") << sToString(text);
  }
  std::remove(path.c_str());
}

// The ended lines reach the file whole and in order, below and past the
// buffer's size, by oFlush or by the end of the line builder.
TEST_F(ModCsvGoldenTest, BufferedLinesReachTheFileInOrder) {
  const std::string path = testing::TempDir() + "/csv_lines_" + std::to_string(::getpid()) + ".txt";
  // One line stays in the buffer until the end. 3000 lines make 60780 bytes, as a line takes 13
  // bytes plus twice the digits of its number, so the buffer has to be emptied on the way.
  for (const int count : {1, 3000}) {
    for (const bool flush : {true, false}) {
      std::FILE* file = std::fopen(path.c_str(), "wb");
      ASSERT_NE(file, nullptr);
      std::string expected;
      {
        // The inner block ends the builder before fclose. Without oFlush its destructor writes the
        // rest, which needs the file still open.
        pressel_mod::CCsvLine line(file);
        for (int i = 0; i < count; ++i) {
          EXPECT_TRUE(line.Num(i).Text(L"row \"" + std::to_wstring(i) + L"\"").oEnd());
          expected += std::to_string(i) + ",\"row \"\"" + std::to_string(i) + "\"\"\"\r\n";
        }
        if (flush) {
          EXPECT_TRUE(line.oFlush());
        }
      }
      std::fclose(file);
      EXPECT_EQ(toc_ivz_test::sReadAll(path), expected) << count << " lines, flush " << flush;
    }
  }
  std::remove(path.c_str());
}

// A module whose parts rows fail: Error 39018 for that list only.
class CFailingRowsMod : public CMod {
 public:
  const std::wstring& rsGetTypeTag() const override { return msTag; }
  CTag::eRelPath eGetTypeTag() const override { return static_cast<CTag::eRelPath>(58); }
  // Fails without writing a byte. The other row writers stay those of CMod, so a failure can come
  // from the parts list alone.
  bool WriteCsvCSN(std::FILE*, DWORD) override { return false; }

 private:
  std::wstring msTag;
};

TEST_F(ModCsvGoldenTest, FailedModuleRowsAreReportedForTheirList) {
  CListRun run;
  run.Prepare();
  // Added after Prepare, so the module is never parsed and reaches Write just as constructed.
  run.pCGetDataSet()->rvGetModsNotConst().push_back(new CFailingRowsMod);  // the data set deletes it
  CRecordingListener listener;
  run.Write();
  // Counting matters: the check of the text inside the loop would also pass if no such message
  // came at all.
  std::size_t failures = 0;
  for (const SMsgEvent& e : listener.mvEvents)
    if (e.uId == 39018) {
      ++failures;
      EXPECT_NE(e.sText.find(L"PartsList.txt"), std::wstring::npos) << sToString(e.sText);
    }
  EXPECT_EQ(failures, 1u);
  EXPECT_TRUE(run.Has("meta/TocList.txt")) << "the later lists are written";
}

}  // namespace mod_csv_golden_test
