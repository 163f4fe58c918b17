/*
 * Runs whole imports through `oFdkImport` with recording handlers in the global
 * `gpConvHandlerChain` and checks what reached them. Each handler writes one line per call into
 * the fixture's `mLog`, so the order of lines shows the order of passes across handlers; the
 * host's own call log shows which events were still converted. `SetUp` registers the reader hook,
 * names the rules file and creates the chain. Handlers must be added with `Add` before the import
 * starts, and the order of adding is the order expected in the log.
 */
#include <gtest/gtest.h>

#include "chain/conv_handler_chain.h"
#include "doc/fm_doc.h"
#include "fdk/client.h"
#include "fdk/host_api.h"
#include "host_test.h"
#include "rules/node_list.h"

namespace {

// Records its calls into a shared log; wants the passes it is told to.
class CRecordingHandler : public CConvHandler {
 public:
  // The log is kept by reference and must outlive the handler. In the fixture it does: the chain
  // is deleted in `TearDown`, before `mLog` is destroyed.
  CRecordingHandler(std::string name, std::vector<std::string>& log, bool pass1 = false, bool pass2 = false,
                    bool pass3AndPost = false)
      : msName(std::move(name)), mrLog(log), moPass1(pass1), moPass2(pass2), moPass3AndPost(pass3AndPost) {}
  SConvResult OnEvent(const SFdkEvent& event, FdkConvObj object) override {
    mrLog.push_back(msName + " event " + std::to_string(event.iKind) + " " + event.sText);
    // The pair {0, 0} marks the event as swallowed: later handlers do not get it and the host does
    // not convert it. The line is logged first, so the log still proves that this handler saw it.
    if (event.iKind == kFdkInstruction && event.sText == "swallow") return {0, 0};
    return CConvHandler::OnEvent(event, object);
  }
  void SetRules(const CNodeList& rules) override { mrLog.push_back(msName + " rules " + std::to_string(rules.iCount())); }
  bool oWantsPass1() const override { return moPass1; }
  bool oWantsPass2() const override { return moPass2; }
  void BeginPass1(FdkObj) override { mrLog.push_back(msName + " begin1"); }
  void Pass1Component(FdkObj, FdkObj component) override {
    mrLog.push_back(msName + " pass1 " + sFdkGetString(component, kFdkPropFileName));
  }
  void EndPass1(FdkObj) override { mrLog.push_back(msName + " end1"); }
  void Pass2Component(FdkObj, FdkObj component, CFmDoc& document) override {
    mrLog.push_back(msName + " pass2 " + (document.uDocument() != 0 ? "open" : "closed"));
    // The 7 is there to be overwritten: the book test expects 0 in each component after the
    // import, which shows that the flag is reset after pass 2.
    FdkSetInt(component, kFdkPropComponentFlag, 7);
    // The handler appends but does not save. The text can be found in the reopened file only
    // because the import saves the component after the handlers ran.
    FdkAppendText(document.uDocument(), {kFdkTextString, "added in pass 2"});
  }
  // Pass 3 takes the second component only, and only when it wants pass 3.
  bool oWantsPass3() const override { return moPass3AndPost; }
  // The choice rests on the file name, so it depends on `sBook` calling its second component c2.
  bool oTakesPass3Component(FdkObj, FdkObj component) override {
    return moPass3AndPost && sFdkGetString(component, kFdkPropFileName).ends_with("c2.fm");
  }
  void Pass3Component(FdkObj, FdkObj component, CFmDoc& document) override {
    mrLog.push_back(msName + " pass3 " + sFdkGetString(component, kFdkPropFileName) + " " +
                    (document.uDocument() != 0 ? "open" : "closed"));
  }
  bool oWantsPostPass() const override { return moPass3AndPost; }
  void PostPass(FdkObj imported, bool book) override {
    mrLog.push_back(msName + " post " + (imported != 0 ? "object" : "none") + (book ? " book" : " document"));
  }
  void EndConversion() override { mrLog.push_back(msName + " end"); }

 private:
  std::string msName;
  std::vector<std::string>& mrLog;
  bool moPass1, moPass2, moPass3AndPost;
};

class Chain : public CHostTest {
 protected:
  // The base class must be set up first, since the rest works on the host it prepares. Only the
  // reader hook is registered; the other client entries keep their defaults.
  void SetUp() override {
    CHostTest::SetUp();
    SFdkClientEntries entries;
    entries.pReaderHook = ReaderEventHook;
    FdkRegisterClient(entries);
    // One start line and one rule, "A 1", give a list of one rule, which the handlers log as
    // "rules 1".
    PutFile(mTemp / "rules.txt", "#SGMLPLUS-READ-WRITE-START\nA 1\n");
    FdkSetApplication(mTemp / "rules.txt", mTemp / "app/doc.dtd");
    // Owned by the global pointer and deleted in `CHostTest::TearDown`, so a test that deletes it
    // earlier must set the pointer to null.
    gpConvHandlerChain = new CConvHandlerChain;
  }
  void Add(const std::string& name, bool pass1 = false, bool pass2 = false, bool pass3AndPost = false) {
    gpConvHandlerChain->AddHandler(std::make_unique<CRecordingHandler>(name, mLog, pass1, pass2, pass3AndPost));
  }
  // Matches the text anywhere in a line, not just at its start. Callers therefore pass a leading
  // blank, as in " post", or a word from the middle, as in "swallow", to get the lines of all
  // handlers.
  std::vector<std::string> vLogOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : mLog)
      if (line.find(prefix) != std::string::npos) out.push_back(line);
    return out;
  }
  // A book of two components, with an instruction before the book begins.
  std::string sBook() {
    PutFile(mTemp / "c1.fxml", "<?swallow?><Chapter>One</Chapter>");
    PutFile(mTemp / "c2.fxml", "<Chapter>Two</Chapter>");
    PutFile(mTemp / "x.book",
                "<?early?><!DOCTYPE Book [<!ENTITY bkc1 SYSTEM \"c1.fxml\"><!ENTITY bkc2 SYSTEM \"c2.fxml\">]>"
                "<Book>&bkc1;&bkc2;</Book>");
    return mTemp / "x.book";
  }
  CTempFolder mTemp;
  std::vector<std::string> mLog;
};


// The first handler wants passes 1 and 2, the second passes 1 and 3 and the post pass. Calls
// alternate between handlers for each component, rather than one handler finishing the book before
// the next one starts.
TEST_F(Chain, BookImportRunsThePassesInChainOrder) {
  Add("first", true, true);
  Add("second", true, false, true);
  ASSERT_TRUE(oFdkImport(sBook()));
  // Pass 2 reaches every handler that takes part in the chain, not only
  // the one that wants it; the component was saved and its flag set to 0.
  const std::vector<std::string> passes = {
      "first begin1", "second begin1", "first pass1 " + mTemp / "c1.fm", "second pass1 " + mTemp / "c1.fm",
      "first pass1 " + mTemp / "c2.fm", "second pass1 " + mTemp / "c2.fm", "first end1", "second end1",
      "first pass2 open", "second pass2 open", "first pass2 open", "second pass2 open",
      "second pass3 " + mTemp / "c2.fm" + " open", "first post object book", "second post object book",
      "first end", "second end"};
  // Event and rules lines are taken out because they come in between the passes; what is left must
  // equal the list exactly, so an extra or missing call fails too.
  std::vector<std::string> log;
  for (const std::string& line : mLog)
    if (line.find(" event ") == std::string::npos && line.find(" rules ") == std::string::npos) log.push_back(line);
  EXPECT_EQ(log, passes);
  EXPECT_EQ(vLogOf("rules"), (std::vector<std::string>{"first rules 1", "second rules 1"}));
  CFmDoc saved;
  ASSERT_TRUE(saved.oOpen(mTemp / "c1.fm", 0, 0, 0, 0));
  auto items = vFdkGetText(uFdkGetId(saved.uDocument(), kFdkPropMainFlow), kFdkTextString);
  // One imported text plus one text from each of the two handlers makes 3 items. Item 2 is thus
  // the addition of the second handler, which did not ask for pass 2 itself.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].sText, "One");
  EXPECT_EQ(items[2].sText, "added in pass 2");

  FdkObj book = uFdkGetId(0, kFdkPropActiveBook);
  for (FdkObj c = uFdkGetId(book, kFdkPropFirstComponent); c != 0; c = uFdkGetId(c, kFdkPropNextComponent))
    EXPECT_EQ(iFdkGetInt(c, kFdkPropComponentFlag), 0);
  // Compare the single-document test, where a book that is not the imported one keeps 200 by 400.
  EXPECT_EQ(iFdkGetInt(book, kFdkPropBookWindowHeight), 600);
  EXPECT_EQ(iFdkGetInt(book, kFdkPropBookWindowWidth), 600);
  // Comparing the whole list, with the book's id in it, shows that generation ran once and for
  // this book.
  EXPECT_EQ(vCalls("generate"), std::vector<std::string>{"generate " + std::to_string(book) + " 1 1"});
  EXPECT_EQ(sFdkGetString(book, kFdkPropStatusLine), "Konvertierung beendet\n");
  EXPECT_EQ(sFdkConsoleText(), kBanner + "Daten einlesen...\n" + kBanner + "Konvertierung beendet\n");
}

// Both instructions come from `sBook`: "early" stands before the book element, "swallow" inside
// the first component. In the log, 14 is the kind of an instruction and 15 the kind of text.
TEST_F(Chain, InstructionsOutsideABeginAreDroppedAndSwallowedEventsNotConverted) {
  Add("first");
  Add("second");
  ASSERT_TRUE(oFdkImport(sBook()));
  EXPECT_TRUE(vLogOf("early").empty()) << "no handler sees an instruction before the book begins";
  EXPECT_TRUE(vCalls("convert 14 early").empty());
  // Only the first handler has a line, since its {0, 0} ended the walk before the second was
  // asked.
  EXPECT_EQ(vLogOf("swallow"), std::vector<std::string>{"first event 14 swallow"});
  EXPECT_TRUE(vCalls("convert 14 swallow").empty());
  EXPECT_EQ(vCalls("convert 15"), (std::vector<std::string>{"convert 15 One", "convert 15 Two"}));
}

// The handler wants all passes, so their absence comes from the kind of import and not from the
// handler. The post pass and the end call still run for a document.
TEST_F(Chain, SingleDocumentRunsNoPassAndLeavesTheActiveBookAlone) {
  Add("first", true, true, true);
  // A different book is made active before the import, so that code which wrongly took the active
  // book for the imported one would change its window size.
  FdkObj other = uFdkNewBook(mTemp / "other.book");
  FdkSetId(0, kFdkPropActiveBook, other);
  PutFile(mTemp / "single.xml", "<Doc><?inside?>Text</Doc>");
  ASSERT_TRUE(oFdkImport(mTemp / "single.xml"));
  EXPECT_TRUE(vLogOf("begin1").empty());
  EXPECT_TRUE(vLogOf("pass").empty());
  EXPECT_EQ(vLogOf("inside"), std::vector<std::string>{"first event 14 inside"});
  EXPECT_EQ(gpConvHandlerChain->iMode(), CConvHandlerChain::kModeDocument);
  EXPECT_NE(gpConvHandlerChain->uImportedObject(), 0u);
  EXPECT_EQ(iFdkGetInt(other, kFdkPropBookWindowHeight), 200);
  EXPECT_EQ(iFdkGetInt(other, kFdkPropBookWindowWidth), 400);
  EXPECT_TRUE(vCalls("generate").empty());
  EXPECT_EQ(vLogOf(" post"), std::vector<std::string>{"first post object document"});
  // The text " end" would also match a line "first end1", so the single entry also shows that pass
  // 1 was not ended.
  EXPECT_EQ(vLogOf(" end"), std::vector<std::string>{"first end"});
}

// Imports the same book twice, first without client hooks and then with an empty chain, and
// expects the same conversion calls. The expected list is measured rather than written out.
TEST_F(Chain, EmptyChainConvertsAsTheDefault) {
  const std::string book = sBook();
  FdkRegisterClient({});
  ASSERT_TRUE(oFdkImport(book));
  const std::vector<std::string> plain = vCalls("convert");
  // The reset keeps the calls of the first run out of the second list. It comes before the hook is
  // registered, so that the second run starts from a fresh host.
  FdkResetHost();
  SFdkClientEntries entries;
  entries.pReaderHook = ReaderEventHook;
  FdkRegisterClient(entries);
  ASSERT_TRUE(oFdkImport(book));
  EXPECT_EQ(vCalls("convert"), plain);
  EXPECT_EQ(sFdkConsoleText(), kBanner + "Daten einlesen...\n" + kBanner + "Konvertierung beendet\n");
}

// The missing file costs one alert of kind 3. The handlers still get a rule list, an empty one, so
// they can rely on `SetRules` being called.
TEST_F(Chain, UnopenableRulesFileAlertsAndTheImportGoesOn) {
  Add("first");
  FdkSetApplication(mTemp / "missing.txt", "");
  PutFile(mTemp / "single.xml", "<Doc/>");
  ASSERT_TRUE(oFdkImport(mTemp / "single.xml"));
  EXPECT_EQ(vFdkAlerts(), (std::vector<SFdkAlert>{{3, "The read/write rules file could not be opened"}}));
  EXPECT_EQ(vLogOf("rules"), std::vector<std::string>{"first rules 0"});
}

TEST_F(Chain, WithoutAChainEventsGoToTheDefaultConversion) {
  delete gpConvHandlerChain;
  // Needed because `TearDown` deletes the pointer again; deleting null does nothing, while a stale
  // pointer would be deleted twice.
  gpConvHandlerChain = nullptr;
  ASSERT_TRUE(oFdkImport(sBook()));
  // The count is 2 because neither "early" nor "swallow" is held back when no chain exists. The
  // plug-in's stage messages are missing as well.
  EXPECT_EQ(vCalls("convert 14").size(), 2u) << "both instructions converted";
  EXPECT_EQ(sFdkConsoleText(), "");
  EXPECT_EQ(WriterEventHook({kFdkCharacters, "x"}, 0), 1);
}

}  // namespace
