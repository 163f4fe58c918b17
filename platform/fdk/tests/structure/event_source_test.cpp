#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>

#include "fdk/structure_api.h"
#include "fdk_test.h"

namespace {

// Records every event with its conversion object's type and attributes.
std::vector<std::string>* gpEvents = nullptr;

FdkConvResult RecordEvent(const SFdkEvent& event, FdkConvObj object) {
  std::string line = std::to_string(event.iKind) + ":" + std::to_string(iFdkConvObjType(object)) + ":" + event.sText;
  for (const SFdkAttribute& attribute : vFdkConvObjAttributes(object))
    line += " " + attribute.sName + "=" + (attribute.vValues.empty() ? "" : attribute.vValues[0]);
  gpEvents->push_back(line);
  return iFdkDefaultReaderConversion(event, object);
}

class EventSource : public CFdkTest {
 protected:
  void SetUp() override {
    CFdkTest::SetUp();
    gpEvents = &mEvents;
    SFdkClientEntries entries;
    entries.pReaderHook = RecordEvent;
    FdkRegisterClient(entries);
  }
  std::vector<std::string> mEvents;
  CTempFolder mTemp;
};

TEST_F(EventSource, DocumentEventsInOrder) {
  PutFile(mTemp / "doc.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><?before x?>\n<Doc a=\"1\" b=\"\xc3\xa4\"><?Fm Quillon-Ident?>"
              "<Para>one  \t two\n  next</Para>\n</Doc><?after?>");
  ASSERT_TRUE(oFdkImport(mTemp / "doc.xml"));
  const std::vector<std::string> expected = {
      "1:0:", "14:21:before x", "7:4:", "9:9:Doc a=1 b=\xe4", "14:21:Fm Quillon-Ident", "9:9:Para", "15:21:one two",
      "13:21:", "15:21: next", "10:9:Para", "13:21:", "10:9:Doc a=1 b=\xe4", "8:4:", "14:21:after", "2:0:"};
  EXPECT_EQ(mEvents, expected);
  // The default conversion made a document beside the file, with its text.
  const std::string saved = GetFile(mTemp / "doc.fm");
  EXPECT_NE(saved.find("<s>one two</s><br/>\n<s> next</s><br/>\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("<pi>Fm Quillon-Ident</pi>"), std::string::npos) << saved;
}

TEST_F(EventSource, TheDefaultConversionBuildsTheElementTree) {
  PutFile(mTemp / "doc.xml", "<Doc id=\"D1\"><Para>one</Para><Para>two<Em>three</Em></Para></Doc>");
  ASSERT_TRUE(oFdkImport(mTemp / "doc.xml"));
  FdkObj document = uFdkOpen(mTemp / "doc.fm", {}, nullptr);
  FdkObj root = uFdkGetId(uFdkGetId(document, kFdkPropMainFlow), kFdkPropRootElement);
  auto name = [](FdkObj element) { return sFdkGetString(uFdkGetId(element, kFdkPropElementDefinition), kFdkPropName); };
  EXPECT_EQ(name(root), "Doc");
  EXPECT_EQ(vFdkGetAttributes(document, root)[0].vValues, std::vector<std::string>{"D1"});
  std::vector<FdkObj> paras = vFdkChain(uFdkGetId(root, kFdkPropFirstChild), kFdkPropNextSibling);
  ASSERT_EQ(paras.size(), 2u);
  EXPECT_EQ(name(uFdkGetId(paras[1], kFdkPropFirstChild)), "Em");
  EXPECT_EQ(vFdkGetText(paras[1], kFdkTextString),
            (std::vector<SFdkTextItem>{{kFdkTextString, "two"}, {kFdkTextString, "three"}}));
  EXPECT_EQ(uFdkGetNamedObject(document, kFdkTypeElementDefinition, "Para"), uFdkGetId(paras[0], kFdkPropElementDefinition))
      << "one definition a name";
}

TEST_F(EventSource, BookComponentsAreTheBkcEntities) {
  PutFile(mTemp / "c1.fxml", "<?Fm Document c1.fm?>\n<Chapter>One</Chapter>");
  PutFile(mTemp / "sub/c2.xml", "<Chapter>Two</Chapter>");
  PutFile(mTemp / "x.book",
              "<!DOCTYPE Book [<!ENTITY bkc1 SYSTEM \"c1.fxml\"><!ENTITY bkc2 SYSTEM \"sub/c2.xml\">"
              "<!ENTITY other SYSTEM \"c1.fxml\">]><Book>&bkc1;&other;&bkc2;</Book>");
  ASSERT_TRUE(oFdkImport(mTemp / "x.book"));
  const std::vector<std::string> expected = {
      "1:0:", "3:2:", "9:9:Book", "5:3:", "14:21:Fm Document c1.fm", "9:9:Chapter", "15:21:One",
      "10:9:Chapter", "6:3:", "5:3:", "9:9:Chapter", "15:21:Two", "10:9:Chapter", "6:3:", "10:9:Book", "4:2:", "2:0:"};
  EXPECT_EQ(mEvents, expected);
  FdkObj book = uFdkGetId(0, kFdkPropActiveBook);
  EXPECT_EQ(sFdkGetString(book, kFdkPropFileName), mTemp / "x.book");
  FdkObj first = uFdkGetId(book, kFdkPropFirstComponent);
  EXPECT_EQ(sFdkGetString(first, kFdkPropFileName), mTemp / "c1.fm");
  EXPECT_EQ(sFdkGetString(uFdkGetId(first, kFdkPropNextComponent), kFdkPropFileName), mTemp / "sub/c2.fm");
  EXPECT_NE(GetFile(mTemp / "sub/c2.fm").find("<s>Two</s>"), std::string::npos);
}

TEST_F(EventSource, ReadsNothingFromOutsideTheBooksFolder) {
  PutFile(mTemp / "secret.xml", "<Secret>outside</Secret>");
  PutFile(mTemp / "book/inside.xml", "<Chapter>inside</Chapter>");
  struct SCase {
    const char* pcName;
    std::string sDeclarations;
  };
  const std::vector<SCase> cases = {
      {"parent folder", "<!ENTITY bkc1 SYSTEM \"../secret.xml\">"},
      {"absolute path", "<!ENTITY bkc1 SYSTEM \"" + mTemp / "secret.xml" + "\">"},
      {"file URL", "<!ENTITY bkc1 SYSTEM \"file://" + mTemp / "secret.xml" + "\">"},
      {"network", "<!ENTITY bkc1 SYSTEM \"http://127.0.0.1:9/x.xml\">"},
      {"folder inside", "<!ENTITY bkc1 SYSTEM \"sub/../../secret.xml\">"},
  };
  for (const SCase& c : cases) {
    mEvents.clear();
    FdkResetHost();
    PutFile(mTemp / "book/x.book", "<!DOCTYPE Book [" + c.sDeclarations +
                                   "<!ENTITY plain SYSTEM \"../secret.xml\">]><Book>&bkc1;&plain;</Book>");
    EXPECT_FALSE(oFdkImport(mTemp / "book/x.book")) << c.pcName;
    EXPECT_EQ(mEvents, (std::vector<std::string>{"1:0:", "3:2:", "9:9:Book", "10:9:Book", "4:2:", "2:0:"})) << c.pcName;
    const std::vector<std::string> log = vFdkCallLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "refused bkc1"), log.end()) << c.pcName;
  }
  // An external DTD is never read either.
  mEvents.clear();
  PutFile(mTemp / "book/d.xml", "<!DOCTYPE Doc SYSTEM \"../evil.dtd\"><Doc>&ent;</Doc>");
  PutFile(mTemp / "evil.dtd", "<!ENTITY ent \"expanded\">");
  oFdkImport(mTemp / "book/d.xml");
  for (const std::string& event : mEvents) EXPECT_EQ(event.find("expanded"), std::string::npos) << event;
}

TEST_F(EventSource, BrokenFilesStillEndTheImport) {
  PutFile(mTemp / "broken.book", "<Book><Open>text");
  EXPECT_FALSE(oFdkImport(mTemp / "broken.book"));
  EXPECT_EQ(mEvents.back(), "2:0:");
  EXPECT_EQ(mEvents[mEvents.size() - 2], "4:2:");
  mEvents.clear();
  EXPECT_FALSE(oFdkImport(mTemp / "missing.xml"));
  EXPECT_EQ(mEvents, (std::vector<std::string>{"1:0:", "2:0:"}));
}

TEST_F(EventSource, ExportWritesTheFlowAsXmlThroughTheWriterHook) {
  FdkObj document = uFdkNewDocument(mTemp / "d.fm");
  FdkAppendText(document, {kFdkTextString, "a < b & c"});
  FdkAppendText(document, {kFdkTextLineEnd, {}});
  ASSERT_TRUE(oFdkExport(document, mTemp / "out.xml"));
  EXPECT_EQ(GetFile(mTemp / "out.xml"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<document>a &lt; b &amp; c\n</document>\n");
}

}  // namespace

// A component that is a FIFO, a folder or a device is no file of the book:
// the import fails at once with the reason, never blocks, and calls no
// folder "empty".
TEST_F(EventSource, AComponentThatIsNoRegularFileFailsAtOnceWithItsReason) {
  std::filesystem::create_directories(mTemp / "book/folder.xml");
  ASSERT_EQ(mkfifo((mTemp / "book/fifo.xml").c_str(), 0600), 0);
  struct SCase {
    const char* pcName;
    std::string sTarget, sReason;
  };
  const std::vector<SCase> cases = {{"folder", "folder.xml", "Is a directory"},
                                    {"FIFO", "fifo.xml", "not a regular file"}};
  for (const SCase& c : cases) {
    FdkResetHost();
    PutFile(mTemp / "book/x.book", "<!DOCTYPE Book [<!ENTITY bkc1 SYSTEM \"" + c.sTarget + "\">]><Book>&bkc1;</Book>");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(oFdkImport(mTemp / "book/x.book")) << c.pcName;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.pcName;
    const SFdkImportFault fault = FdkImportFault();
    EXPECT_EQ(fault.eKind, eFdkImportFault::Missing) << c.pcName;
    EXPECT_EQ(fault.sDetail, c.sReason) << c.pcName;
  }
  // The import file itself is read the same way.
  EXPECT_FALSE(oFdkImport(mTemp / "book/fifo.xml"));
  EXPECT_EQ(FdkImportFault().sDetail, "not a regular file");
}
