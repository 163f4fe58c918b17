// The steps of the parse driver: older generations, load errors, deleted
// modules, missing elements, identifiers of earlier runs, the working copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fundel/message_ids.h"
#include "library/message_ids.h"
#include "mod_fixture.h"
#include "module/mod_internal.h"
#include "module/mod_types.h"
#include "pressel/run.h"

namespace mod_test {

// Adds to the shared fixture a builder for modules that name a document type and a counter over
// the internal log. The tests below pass module text to pParsed and then compare three results:
// the state of the module, the messages the listener recorded and the working copy in the XML
// folder. The state and the return value are checked apart because they can differ, as for an
// unreadable module whose parse still returns true.
class ModDriverTest : public ModTest {
 protected:
  // A module of the older generations, read through its document type.
  static std::string sOldModule(const std::string& dtd, const std::string& content,
                                const std::string& status = "") {
    // The file name in dtd is what sets one generation apart from another here; the identification
    // block stays the same for each case. The arguments go in as raw markup, so status can carry a
    // whole brexref element and content must be well formed.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE dmodule SYSTEM \"" + dtd +
           "\">\n<dmodule><idstatus><dmaddres><dmc><avee><modelic>AJ</modelic><sdc>A</sdc><chapnum>32</chapnum>"
           "<section>1</section><subsect>0</subsect><subject>00</subject><discode>01</discode><discodev>A</discodev>"
           "<incode>040</incode><incodev>A</incodev><itemloc>A</itemloc></avee></dmc><issno issno=\"001\" "
           "type=\"new\"/><language language=\"de\"/></dmaddres><status>" +
           status + "</status></idstatus>\n<content>" + content + "</content></dmodule>\n";
  }
  // Counts lines, not occurrences: a line that holds the part twice still adds one.
  std::size_t uCountLogLines(const std::string& part) const {
    std::size_t n = 0;
    for (const std::string& line : vLogLines()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
};

// Passed as the status of an old module. Where the parse reads it, the test expects the reference
// to end as unresolved, which makes the reading visible.
const char kBrexRef23[] =
    "<brexref><refdm><avee><modelic>DERVO</modelic><sdc>A</sdc><chapnum>00</chapnum><section>0</section>"
    "<subsect>0</subsect><subject>00</subject><discode>00</discode><discodev>A</discodev><incode>022</incode>"
    "<incodev>A</incodev><itemloc>D</itemloc></avee></refdm></brexref>";

// In the cases dm17 and dm22 brexRead is false because they carry no reference. In dm19 the
// reference is there and must still cause no message, while the same reference in dm20 must give
// the major and the error flag.
TEST_F(ModDriverTest, OlderGenerationsGetTheirRepairs) {
  struct SCase {
    const char* file;
    std::string text;
    const char* expected;  // in the working copy
    bool brexRead;
  } cases[] = {
      // Issue 1.9: attribute values lowered; the BREX reference is not read.
      {"dm19.xml",
       sOldModule("dm_aecma_avee_d_190.dtd", "<descript><para0><emphasis emph=\"BOLD\">x</emphasis></para0></descript>",
                  kBrexRef23),
       "emph=\"bold\"", false},
      // Issue 1.7: the parts names get their later names.
      {"dm17.xml",
       sOldModule("dm_aecma_avee_i_170.dtd", "<ipc><partno>P1</partno><manufact>M1</manufact></ipc>"),
       "<pnr>P1</pnr><mfc>M1</mfc>", false},
      {"dm20.xml", sOldModule("dm_aecma_proced_200.dtd", "<proced/>", kBrexRef23), "<proced vxid=\"VX$1\"/>", true},
      {"dm22.xml", sOldModule("wd_220.dtd", "<wrngdata/>"), "<wrngdata vxid=\"VX$1\"/>", false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.file);
    // A new listener for each case keeps the messages of one module from counting for the next.
    CRecordingListener listener;
    bool result = false;
    std::unique_ptr<CMod> module = pParsed(c.file, c.text, &result);
    ASSERT_TRUE(module);
    EXPECT_TRUE(result);
    EXPECT_TRUE(module->oIsParsed());
    EXPECT_NE(sWorkCopy(c.file).find(c.expected), std::string::npos) << sWorkCopy(c.file);
    EXPECT_EQ(listener.oHas(MSG_MAJOR, pressel_msg::kReferencedModuleTypeBREXNot), c.brexRead);
    // The mask picks out one flag, so other bits in the error value do not disturb the comparison.
    EXPECT_EQ((module->rCGetStatus().uGetBrexErr() & CDMStatus::guBrexUnresolved) != 0, c.brexRead);
  }
}

// Below issue 3 the inner hotspot is moved out to follow the outer one; in issue 4.1 it stays
// nested. Both shapes give the same numbers, as b follows a in document order either way: content
// element 1, figure 2, graphic 3, hotspot a 4, hotspot b 5.
TEST_F(ModDriverTest, StructureIsRepairedBelowIssueThreeOnly) {
  const std::string nested = "<figure><graphic><hotspot id=\"a\"><hotspot id=\"b\"/></hotspot></graphic></figure>";
  struct {
    const char* file;
    std::string text;
    const char* expected;
  } cases[] = {
      {"fig23.xml", sModule23({"descript", "<descript>" + nested + "</descript>", "", "new"}),
       "<hotspot id=\"a\" vxid=\"VX$4\"/><hotspot id=\"b\" vxid=\"VX$5\"/>"},
      {"fig41.xml", sModule41({"descript", "<description>" + nested + "</description>", "", "new"}),
       "<hotspot id=\"a\" vxid=\"VX$4\"><hotspot id=\"b\" vxid=\"VX$5\"/></hotspot>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::unique_ptr<CMod> module = pParsed(c.file, c.text);
    ASSERT_TRUE(module);
    EXPECT_TRUE(module->oIsParsed());
    EXPECT_NE(sWorkCopy(c.file).find(c.expected), std::string::npos) << sWorkCopy(c.file);
  }
}

TEST_F(ModDriverTest, SchemaVersionFourZeroWarnsAndParses) {
  CRecordingListener listener;
  // Starts as the opposite of what is expected, so the check passes only if the parse sets it.
  bool result = false;
  std::unique_ptr<CMod> module =
      pParsed("dm40.xml", sModule41({"descript", "<description/>", "", "new"}, "4-0"), &result);
  ASSERT_TRUE(module);
  EXPECT_TRUE(result);
  EXPECT_TRUE(module->oIsParsed());
  EXPECT_TRUE(listener.oHas(MSG_WARN, pressel_msg::kS1000dSchemaVersion40));
  EXPECT_EQ(uCountLogLines("S1000D schema version 4.0"), 1u);
  // Issue 4 modules have no applicability parsing of their own yet.
  EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kApplicDataS1000dV4X), 2u);
}

// A module that does not load is unreadable: one major with its first
// error, the file and the line; no working copy, and the run goes on.
TEST_F(ModDriverTest, ALoadErrorIsOneMajorAndTheModuleUnreadable) {
  // The first case holds two invalid elements on two lines, yet one major is expected, and it
  // names the line of the first. The second case gives just the beginning of the line text, so it
  // accepts whatever line number the parser reports for the missing end tag.
  struct SCase {
    const char* file;
    std::string text;
    const wchar_t* line;
  } cases[] = {
      {"invalid.xml", sModule41({"descript", "<description/>\n<bad>x</bad>\n<bad>y</bad>", "", "new"}), L"(Line 5)"},
      {"broken.xml", sModule41({"descript", "<description>", "", "new"}), L"(Line "},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.file);
    CRecordingListener listener;
    bool result = false;
    std::unique_ptr<CMod> module = pParsed(c.file, c.text, &result);
    ASSERT_TRUE(module);
    // True although the module is unreadable: a load error does not count as a failed parse, in
    // contrast to the missing elements further below, which return false.
    EXPECT_TRUE(result);
    EXPECT_TRUE(module->oIsUnreadable());
    EXPECT_FALSE(module->oIsParsed());
    EXPECT_EQ(uCount(listener, MSG_MAJOR, fundel_msg::kParserErrorSourceFileLine), 1u);
    EXPECT_FALSE(listener.oHas(MSG_CRITICAL, fundel_msg::kParserErrorSFile));
    EXPECT_TRUE(oHasText(listener, sToWString(c.file) + L" " + c.line));
    EXPECT_FALSE(std::filesystem::exists(msWorkXml + "/" + c.file));
  }
}

// The parse returns true but leaves oIsParsed false. The technical name is still filled in, while
// the root stays null because no elements are built from the content.
TEST_F(ModDriverTest, DeletedModuleKeepsStatusAndSkipsContent) {
  for (const char* type : {"deleted"}) {
    CRecordingListener listener;
    bool result = false;
    std::unique_ptr<CMod> module =
        pParsed("deleted.xml", sModule41({"descript", "<description id=\"d1\"/>", "", type}), &result);
    ASSERT_TRUE(module);
    EXPECT_TRUE(result);
    EXPECT_FALSE(module->oIsParsed());
    EXPECT_TRUE(listener.oHas(MSG_WARN, pressel_msg::kIssnoTYPEDeletedDataModule));
    EXPECT_EQ(module->rsGetTechname(), L"Tech 41");
    EXPECT_EQ(module->pGetRoot(), nullptr);
    EXPECT_FALSE(oHasText(listener, L"CMod::ParseFigures"));
    // The working copy is written all the same, without engine identifiers.
    const std::string copy = sWorkCopy("deleted.xml");
    // The start tag is matched up to its end, so a vxid attribute added to it would make the
    // search fail.
    EXPECT_NE(copy.find("<description id=\"d1\"/>"), std::string::npos);
  }
}

// Here the return value is false and no working copy is left, unlike a save that fails, where the
// module still counts as parsed. In the first case the content element does not belong to the
// schema's type; in the second there is no content element at all.
TEST_F(ModDriverTest, MissingElementsEndTheParseAsMajor) {
  struct SCase {
    const char* file;
    std::string text;
    const wchar_t* message;
  } cases[] = {
      {"notype.xml", sModule41({"descript", "<procedure/>", "", "new"}), L"CMod::oParse: COM error"},
      {"nocontent.xml", sModule23({"descript", "<descript/>", "", "new"}), L"CMod::oParse: "},
  };
  // Both tags are renamed so that the text stays well formed and the parse gets past loading. The
  // index ties these lines to the order of the cases, and 9 and 10 are the lengths of the two
  // tags. If a tag were not found, replace would throw on npos.
  cases[1].text.replace(cases[1].text.find("<content>"), 9, "<other>");
  cases[1].text.replace(cases[1].text.find("</content>"), 10, "</other>");
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.file);
    CRecordingListener listener;
    bool result = true;
    std::unique_ptr<CMod> module = pParsed(c.file, c.text, &result);
    ASSERT_TRUE(module);
    EXPECT_FALSE(result);
    EXPECT_FALSE(module->oIsParsed());
    EXPECT_TRUE(listener.oHas(MSG_MAJOR, pressel_msg::kFunctionFailure));
    EXPECT_TRUE(oHasText(listener, c.message));
    EXPECT_FALSE(std::filesystem::exists(msWorkXml + "/" + c.file));
  }
}

TEST_F(ModDriverTest, IdentifiersOfAnEarlierRunAreReplaced) {
  // The text has 120 letters, more than the 100 that may reach the log, so the cut has something
  // to remove.
  const std::string long100(120, 'L');
  std::unique_ptr<CMod> module = pParsed(
      "again.xml", sModule41({"descript",
                              "<description vxid=\"VX$7\"><para id=\"p1\" vxid=\"VX$3\">" + long100 +
                                  "</para><para id=\"p2\">B</para></description>",
                              "", "new"}));
  ASSERT_TRUE(module);
  EXPECT_TRUE(module->oIsParsed());
  // Two, because the description and p1 bring an identifier with them and p2 does not.
  EXPECT_EQ(uCountLogLines("VXID already exists"), 2u);
  for (const std::string& line : vLogLines()) {
    if (line.find("VXID already exists") != std::string::npos) {
      // The limit is 100 characters for the element's text and 120 for the rest of the line.
      EXPECT_LT(line.size(), 100u + 120u) << "the element's text is cut to 100 characters";
    }
  }
  // New numbers in construction order: the root, then the two paragraphs.
  EXPECT_EQ(module->pGetRoot()->rsGetVXId(), L"VX$1");
  // Ends the test before the null pointer would be used in the lines below.
  ASSERT_NE(module->pGetTagElementById(L"p1"), nullptr);
  EXPECT_EQ(module->pGetTagElementById(L"p1")->rsGetVXId(), L"VX$2");
  EXPECT_EQ(module->pGetTagElementById(L"p2")->rsGetVXId(), L"VX$3");
  const std::string copy = sWorkCopy("again.xml");
  // Only VX$7 can be searched for: VX$3, which p1 had before, is given out again to p2 and so is
  // rightly in the copy.
  EXPECT_EQ(copy.find("VX$7"), std::string::npos);
  EXPECT_NE(copy.find("<para id=\"p1\" vxid=\"VX$2\">"), std::string::npos);
}

TEST_F(ModDriverTest, WorkingCopyIsWrittenWholeUnderTheFileName) {
  mvHeads.clear();
  std::filesystem::create_directories(mDir.sPath("in/sub"));
  CFileHead& head = rHead("sub/whole.xml", sModule41({"descript", "<description/>", "", "new"}));
  // The head keeps the bare file name without its folder, so the copy lands directly in the XML
  // folder and not in a sub folder of it.
  EXPECT_EQ(head.rsGetFile(), L"whole.xml");
  std::unique_ptr<CMod> module(CMod::pCCreate(&head, nullptr, &mRun));
  ASSERT_TRUE(module);
  EXPECT_TRUE(CMod::oParse(module.get()));
  // Lists the folder whole, so that a temporary file left beside the copy would show up as a
  // second name.
  const auto names = [&] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(msWorkXml)) found.push_back(entry.path().filename());
    return found;
  };
  EXPECT_EQ(names(), std::vector<std::string>({"whole.xml"}));
  const std::string copy = sWorkCopy("whole.xml");
  // With start position 0, rfind matches only at the very beginning of the text, so nothing may
  // precede the declaration.
  EXPECT_EQ(copy.rfind("<?xml", 0), 0u);
  EXPECT_NE(copy.find("<description vxid=\"VX$1\"/>"), std::string::npos);
  EXPECT_NE(copy.find("</dmodule>"), std::string::npos);
  // Its rights are those of any file the process makes.
  const std::string plain = mDir.sPath("plain.txt");
  { std::ofstream(plain) << "x"; }
  // Comparing with a file just made by the same process keeps the check independent of the umask
  // the tests run under.
  EXPECT_EQ(std::filesystem::status(msWorkXml + "/whole.xml").permissions(),
            std::filesystem::status(plain).permissions());
  // A copy already there is replaced whole, and nothing is left beside it.
  const std::string old = msWorkXml + "/whole.xml";
  { std::ofstream(old) << std::string(100000, 'x'); }
  // A second module from the same head writes over the 100000 letters put there before. The filler
  // is far longer than the new copy, so a file overwritten in place without being cut would still
  // hold a tail of x.
  std::unique_ptr<CMod> again(CMod::pCCreate(&head, nullptr, &mRun));
  ASSERT_TRUE(again);
  EXPECT_TRUE(CMod::oParse(again.get()));
  EXPECT_EQ(names(), std::vector<std::string>({"whole.xml"}));
  const std::string replaced = sWorkCopy("whole.xml");
  EXPECT_EQ(replaced.rfind("<?xml", 0), 0u);
  EXPECT_EQ(replaced.find("xxx"), std::string::npos);
  EXPECT_NE(replaced.find("</dmodule>"), std::string::npos);
}

// The return value and the parsed state part ways in the last case: without the folder the save
// fails, which gives a major and false, but the content has been read by then.
TEST_F(ModDriverTest, WorkingCopyByRunKind) {
  struct SCase {
    eCreation kind;
    bool folder;  // the XML folder exists
    bool result;
    bool copy;
  } cases[] = {
      {CREA_NONE, true, true, true},
      {CREA_CHECK, true, true, false},
      // A save that fails comes after the content: parsed, but false.
      {CREA_NONE, false, false, false},
  };
  int n = 0;
  for (const SCase& c : cases) {
    // Each case has a file name of its own; otherwise the copy from the first case would be found
    // in the check run, which must write none.
    const std::string file = "kind" + std::to_string(n++) + ".xml";
    SCOPED_TRACE(file);
    mJob.eType = c.kind;
    // The folder is not made again afterwards, so a case that needs it has to come before this
    // one.
    if (!c.folder) std::filesystem::remove_all(msWorkXml);
    CRecordingListener listener;
    bool result = !c.result;
    std::unique_ptr<CMod> module = pParsed(file, sModule41({"descript", "<description/>", "", "new"}), &result);
    ASSERT_TRUE(module);
    EXPECT_EQ(result, c.result);
    EXPECT_TRUE(module->oIsParsed());
    EXPECT_EQ(std::filesystem::exists(msWorkXml + "/" + file), c.copy);
    EXPECT_EQ(listener.oHas(MSG_MAJOR, pressel_msg::kFunctionFailure), !c.result);
  }
  mJob.eType = CREA_NONE;
}

// The wiring module is put in the file list and analysed first, so that the container's reference,
// with information code 041, has a module to lead to.
TEST_F(ModDriverTest, ContainerOfAWiringModuleInAnElectricRun) {
  CFileList& list = *mRun.pCGetFileList();
  list.AddFileHead(sToWString(mDir.sWrite("in/wd.xml", sModule41({"wrngdata", "<wiringData/>", "", "new"}))));
  list.Analyse(nullptr, false);
  const std::string ref =
      "<dmRef><dmRefIdent><dmCode modelIdentCode=\"S1000DBIKE\" systemDiffCode=\"AAA\" systemCode=\"D00\" "
      "subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" disassyCode=\"00\" disassyCodeVariant=\"AA\" "
      "infoCode=\"041\" infoCodeVariant=\"A\" itemLocationCode=\"D\"/></dmRefIdent></dmRef>";
  std::string container = sModule41({"container", "<container>" + ref + "</container>", "", "new"});
  // A code of its own, so that the container is not the wiring module's twin.
  container.replace(container.find("infoCode=\"041\""), 14, "infoCode=\"042\"");
  // The container counts as wiring data only in a run with electrical data:
  // then its applicability is not parsed (no 36447 for issue 4).
  for (bool electric : {false, true}) {
    SCOPED_TRACE(electric);
    // Set before the module is created and parsed, since the run's configuration decides how the
    // container is treated.
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetCreateElectric(electric);
    CRecordingListener listener;
    bool result = false;
    std::unique_ptr<CMod> module = pParsed(electric ? "cont1.xml" : "cont0.xml", container, &result);
    ASSERT_TRUE(module);
    EXPECT_TRUE(result);
    EXPECT_TRUE(module->oIsContainer());
    // oIsContainer holds in both runs; only the applicability warnings differ, two without
    // electrical data and none with it.
    EXPECT_EQ(uCount(listener, MSG_WARN, pressel_msg::kApplicDataS1000dV4X), electric ? 0u : 2u);
  }
}

}  // namespace mod_test
