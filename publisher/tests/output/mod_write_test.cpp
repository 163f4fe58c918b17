// The module XML writer: skips, the declaration, failures that leave the
// file as parsed, the BREX mark and the viewer preview's data-set list.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "library/message_ids.h"
#include "fundel/message_ids.h"
#include "output/output_fixture.h"

namespace out_test {

// Runs CMod::oWrite on parsed modules and checks its return value, the messages it reports and the
// working copy it leaves on disk. Each test sets the run kind and options first, then parses a
// module through pModule, then alters what the write will meet (the working copy, the defect mark,
// a list beside the input) and only then writes. Where messages matter, the listener is created
// after the parse, so what it records comes from the write.
class ModWriteTest : public OutputTest {};

// The paragraph text P matters: the test of the replaced working copy searches for it and changes
// it.
const mod_test::SModuleText kDesc23 = {"descript", "<descript><para0><title>T</title><para>P</para></para0></descript>",
                                       "", "new"};

// The three flags are independent. A deleted module in a normal run opens the message block, is
// warned about and stays unwritten; a wiring module in an electric run is skipped before the block
// is even opened, without a warning.
TEST_F(ModWriteTest, RunKindsDecideOnDeletedAndWiringModules) {
  struct SCase {
    const char* name;
    eCreation kind;
    bool electric;
    mod_test::SModuleText text;
    bool blockOpened;  // 36089
    bool warned;       // 36389
    bool written;      // the file carries the new declaration
  } cases[] = {
      {"deleted, normal run", CREA_NEW, false, {"descript", "<descript/>", "", "deleted"}, true, true, false},
      {"deleted, viewer preview", CREA_PrvwIETD, false, {"descript", "<descript/>", "", "deleted"}, true, false, true},
      {"wiring, electric run", CREA_NEW, true, {"wrngdata", "<wrngdata/>", "", "new"}, false, false, false},
      {"wiring, electric FrameMaker run", CREA_FM, true, {"wrngdata", "<wrngdata/>", "", "new"}, true, false, true},
      {"wiring, run without wiring data", CREA_NEW, false, {"wrngdata", "<wrngdata/>", "", "new"}, true, false, true},
  };
  int n = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetKind(c.kind);
    // Set for every case, false included, because the run's configuration is shared and an earlier
    // true would carry over.
    mRun.pCGetPubSetsNotConst()->rGetIniConfig().SetCreateElectric(c.electric);
    const std::string file = "kind" + std::to_string(n++) + ".xml";
    std::unique_ptr<CMod> module = pModule(file, mod_test::sModule23(c.text));
    ASSERT_TRUE(module);
    // Taken between parse and write, as the reference for the cases where the write must not touch
    // the file.
    const std::string parsed = sWorkCopy(file);
    CRecordingListener listener;
    // A skipped module still counts as success; only the file and the messages tell it apart from
    // a written one.
    EXPECT_TRUE(CMod::oWrite(module.get()));
    EXPECT_EQ(oHasId(listener, pressel_msg::kWriteDataModule), c.blockOpened);
    EXPECT_EQ(listener.oHas(MSG_WARN, pressel_msg::kIssnoTYPEDeletedDataModule), c.warned);
    const std::string after = sWorkCopy(file);
    // rfind with position 0 can match only at the start, so this is a prefix test. The
    // single-quoted declaration without an encoding is the sign that the writer produced the file.
    EXPECT_EQ(after.rfind("<?xml version='1.0'?>\n", 0) == 0, c.written) << after;
    if (!c.written) {
      EXPECT_EQ(after, parsed);
    }
  }
}

TEST_F(ModWriteTest, OneDeclarationOfVersionOnlyWhateverTheInputDeclared) {
  SetKind(CREA_NEW);
  for (const char* head : {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n", "<?xml version=\"1.0\"?>\n", ""}) {
    SCOPED_TRACE(head);
    std::string text = mod_test::sModule23(kDesc23);
    // Swaps the declaration of the generated text for the one under test. This relies on that text
    // holding a declaration that ends in "?>" and a line feed; the 3 skips exactly those
    // characters.
    text = head + text.substr(text.find("?>\n") + 3);
    std::unique_ptr<CMod> module = pModule("decl.xml", text);
    ASSERT_TRUE(module);
    EXPECT_TRUE(CMod::oWrite(module.get()));
    const std::string out = sWorkCopy("decl.xml");
    // The root must follow the new declaration directly, so an encoding or a second declaration
    // from the input cannot stand between them.
    EXPECT_EQ(out.rfind("<?xml version='1.0'?>\n<dmodule ", 0), 0u) << out;
    EXPECT_EQ(uCountText(out, "<?xml"), 1u);
    EXPECT_TRUE(Output("decl.xml"));
  }
}

TEST_F(ModWriteTest, FailuresLeaveTheFileAsParsed) {
  SetKind(CREA_NEW);
  struct SCase {
    const char* name;
    std::string afterParse;  // the working copy replaced by this text; empty: kept
    std::string content;
    std::wstring message;
  } cases[] = {
      {"no content section", "<?xml version=\"1.0\"?>\n<dmodule><idstatus/></dmodule>\n", "",
       L"CMod::oWrite: COM error"},
      {"no type element", "<?xml version=\"1.0\"?>\n<dmodule><idstatus/><content><other/></content></dmodule>\n", "",
       L"CMod::oWrite: COM error"},
      {"working copy does not parse", "<dmodule><content>", "", L"CMod::oWrite: "},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CMod> module = pModule("fail.xml", mod_test::sModule23(kDesc23));
    ASSERT_TRUE(module);
    // Done after a successful parse, so the failure arises in the write. It also needs the write
    // to read this copy: with the tree kept from the parse it would succeed.
    mDir.sWrite("out/__Work/XML/fail.xml", c.afterParse);
    CRecordingListener listener;
    EXPECT_FALSE(CMod::oWrite(module.get()));
    EXPECT_TRUE(listener.oHas(MSG_MAJOR, pressel_msg::kFailureAt));
    // The first two cases load but lack an element the write needs and must report a COM error.
    // For the unparsable copy only the common prefix is checked, not the parser's own wording.
    EXPECT_TRUE(oHasText(listener, c.message));
    // The comparison is with the text put in place above, so a failed write must leave no partial
    // output behind.
    EXPECT_EQ(sWorkCopy("fail.xml"), c.afterParse);
  }
}

// The write starts from the tree the parse kept only while the working copy
// is the file the parse saved: a copy put in its place since, of the same
// size, is what is written.
TEST_F(ModWriteTest, AWorkingCopyReplacedSinceTheParseIsWhatIsWritten) {
  SetKind(CREA_NEW);
  for (const bool renamed : {true, false}) {
    SCOPED_TRACE(renamed ? "renamed over" : "written in place");
    // Parsed anew in each round, so the second round does not start from the first one's changed
    // copy.
    std::unique_ptr<CMod> module = pModule("replaced.xml", mod_test::sModule23(kDesc23));
    ASSERT_TRUE(module);
    std::string copy = sWorkCopy("replaced.xml");
    const std::size_t text = copy.find(">P</para>");
    ASSERT_NE(text, std::string::npos) << copy;
    // One letter for another keeps the length, so the file size cannot reveal the change. The + 1
    // steps over the ">" that the search text begins with.
    copy[text + 1] = 'Q';
    if (renamed) {
      mDir.sWrite("out/__Work/XML/replaced.new", copy);
      // Puts a different file under the old name, whereas the other branch keeps the file and
      // changes its content and time.
      std::filesystem::rename(msWorkXml + "/replaced.new", msWorkXml + "/replaced.xml");
    } else {
      // Another time of change than the parse's save, whatever the clock's steps.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      mDir.sWrite("out/__Work/XML/replaced.xml", copy);
    }
    EXPECT_TRUE(CMod::oWrite(module.get()));
    EXPECT_NE(sWorkCopy("replaced.xml").find(">Q</para>"), std::string::npos) << sWorkCopy("replaced.xml");
  }
}

TEST_F(ModWriteTest, BrexDefectMarksTheDocumentElement) {
  SetKind(CREA_NEW);
  // Any value but 0 is expected to give the same mark; 2 stands for the non-zero ones, and 0 must
  // leave vxstate empty.
  for (DWORD defect : {0u, 2u}) {
    SCOPED_TRACE(defect);
    std::unique_ptr<CMod> module = pModule("brex.xml", mod_test::sModule23(kDesc23));
    ASSERT_TRUE(module);
    module->SetBrexDefect(defect);
    EXPECT_TRUE(CMod::oWrite(module.get()));
    const CXmlDocument out = Output("brex.xml");
    ASSERT_TRUE(out);
    EXPECT_EQ(out.documentElement().sGetAttribute(L"vxstate"), defect != 0 ? L"brexerror" : L"");
  }
}

TEST_F(ModWriteTest, ViewerPreviewCopiesTheDataSetList) {
  SetKind(CREA_PrvwIETD);
  mRun.pCGetPubSetsNotConst()->rGetIniMain().SetTStyle(L"xsl/prvwIETD_$$lang$$.xsl");
  // The start tag has a line of its own ending in CR LF, which is where the script is expected to
  // go. Of the three names, m1.htm and m2.html must become m1.xml and m2.xml, while a.b.htm, with
  // a further dot, must stay.
  const std::string list = "<?xml version=\"1.0\"?>\n<dslist a=\"1\">\r\n<ds filename='m1.htm'/>\n<ds filename='m2.html'/>\n"
                           "<ds filename='a.b.htm'/>\n</dslist>\n";
  struct SCase {
    const char* name;
    std::string list;  // empty: no list beside the module
    bool targetBlocked;
    std::wstring expectedName;
  } cases[] = {
      {"list with its start-tag line", list, false, L"ds0.ds.xml"},
      {"no list", "", false, L""},
      {"list without a start-tag line", "<dslist><ds filename='m1.htm'/></dslist>", false, L"ds2.ds.xml"},
      {"target cannot be written", list, true, L""},
  };
  int n = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The names follow the order of the table, and expectedName spells them out: the third case is
    // ds2. Inserting or moving a case shifts them.
    const std::string base = "ds" + std::to_string(n++);
    std::unique_ptr<CMod> module = pModule(base + ".xml", mod_test::sModule23(kDesc23));
    ASSERT_TRUE(module);
    // Placed beside the input only after the parse, so it is the write that has to find it.
    if (!c.list.empty()) mDir.sWrite("in/" + base + ".ds.xml", c.list);
    // A directory that is not empty takes the target's name, so no file can be created there. The
    // module itself must still be written, with a warning and no list name.
    if (c.targetBlocked) std::filesystem::create_directories(msWorkXml + "/" + base + ".ds.xml/x");
    CRecordingListener listener;
    EXPECT_TRUE(CMod::oWrite(module.get()));
    EXPECT_EQ(module->rsGetDsFile(), c.expectedName);
    EXPECT_EQ(listener.oHas(MSG_WARN, fundel_msg::kFileCannotSaved), c.targetBlocked);
    if (c.expectedName.empty()) continue;
    const std::string copy = sWorkCopy(base + ".ds.xml");
    EXPECT_EQ(uCountText(copy, "filename='m1.xml'"), 1u) << copy;
    // Tells the full list from the one without a start-tag line; the blocked case uses the same
    // text but has already left the loop body. In the short list the names are still changed, but
    // no script is inserted.
    if (c.list == list) {
      EXPECT_NE(copy.find("<dslist a=\"1\">\r\n<script "), std::string::npos) << copy;
      EXPECT_NE(copy.find("suppl-online_de.xsl"), std::string::npos) << copy;
      EXPECT_NE(copy.find("filename='m2.xml'"), std::string::npos);
      EXPECT_NE(copy.find("filename='a.b.htm'"), std::string::npos);
    } else {
      EXPECT_EQ(copy.find("<script"), std::string::npos);
    }
  }
}

}  // namespace out_test
