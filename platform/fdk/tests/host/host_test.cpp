#include <gtest/gtest.h>

#include "fdk/structure_api.h"
#include "fdk_test.h"

namespace {

class Host : public CFdkTest {
 protected:
  CTempFolder mTemp;
};

TEST_F(Host, SavedDocumentsKeepEveryByte) {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  FdkObj document = uFdkNewDocument(mTemp / "a.fm");
  const std::vector<SFdkTextItem> items = {
      {kFdkTextString, bytes}, {kFdkTextLineEnd, {}}, {kFdkTextString, "\\x41 <s>&amp;"}, {kFdkTextLineEnd, {}}};
  for (const SFdkTextItem& item : items) FdkAppendText(document, item);
  ASSERT_EQ(uFdkSave(document, mTemp / "b.fm", vFdkGetSaveDefaultParams(), nullptr), document);
  EXPECT_EQ(sFdkGetString(document, kFdkPropFileName), mTemp / "b.fm");
  iFdkClose(document, 1);
  CFdkScript status;
  FdkObj reopened = uFdkOpen(mTemp / "b.fm", vFdkGetOpenDefaultParams(), &status);
  ASSERT_NE(reopened, 0u);
  EXPECT_FALSE(oFdkCheckStatus(status, FV_FileAlreadyOpen));
  EXPECT_EQ(vFdkGetText(uFdkGetId(reopened, kFdkPropMainFlow), kFdkTextString | kFdkTextLineEnd), items);
  EXPECT_EQ(vFdkGetText(uFdkGetId(reopened, kFdkPropMainFlow), kFdkTextLineEnd).size(), 2u);
}

TEST_F(Host, OpenStatesAndScriptedFailures) {
  PutFile(mTemp / "t.txt", "first\r\n\nlast");
  CFdkScript status;
  FdkObj document = uFdkOpen(mTemp / "t.txt", {}, &status);
  ASSERT_NE(document, 0u);
  const std::vector<SFdkTextItem> lines = {
      {kFdkTextString, "first"}, {kFdkTextLineEnd, {}}, {kFdkTextLineEnd, {}}, {kFdkTextString, "last"}};
  EXPECT_EQ(vFdkGetText(uFdkGetId(document, kFdkPropMainFlow), 0x11), lines);
  EXPECT_EQ(uFdkOpen(mTemp / "t.txt", {}, &status), document);
  EXPECT_TRUE(oFdkCheckStatus(status, FV_FileAlreadyOpen));

  EXPECT_EQ(uFdkOpen(mTemp / "none", {}, &status), 0u);
  EXPECT_EQ(status, (CFdkScript{{FS_OpenNativeError, 0}}));
  FdkScriptOpenFailure(mTemp / "t.txt", -44, {99, 3});
  EXPECT_EQ(uFdkOpen(mTemp / "t.txt", {}, &status), 0u);
  EXPECT_EQ(status, (CFdkScript{{FS_OpenNativeError, -44}, {kFdkOpenStatusBit, 99}, {kFdkOpenStatusBit, 3}}));
  EXPECT_EQ(uFdkOpen(mTemp / "t.txt", {}, &status), document) << "a scripted failure counts once";
  EXPECT_EQ(iFdkClose(document, 1), 0);
  EXPECT_EQ(iFdkClose(document, 1), -1);
  EXPECT_EQ(uFdkSave(document, mTemp / "x.fm", {}, nullptr), 0u);
}

TEST_F(Host, PropertiesMenusConsoleAndEntries) {
  EXPECT_EQ(sFdkGetString(0, kFdkPropCurrentFolder), std::filesystem::current_path().string());
  FdkSetString(0, kFdkPropCurrentFolder, "/rules");
  EXPECT_EQ(sFdkGetString(0, kFdkPropCurrentFolder), "/rules");
  FdkSetStrings(0, 7, {"a", "b"});
  EXPECT_EQ(vFdkGetStrings(0, 7), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(iFdkGetInt(999, 1), 0);

  EXPECT_NE(uFdkGetNamedObject(0, kFdkTypeMenu, "!MakerMainMenu"), 0u);
  FdkObj menu = uFdkDefineMenu("M", "label");
  EXPECT_EQ(uFdkDefineMenu("M", "again"), 0u);
  FdkObj command = uFdkDefineAndAddCommand(4, menu, "Tag", "Label", "\\!X");
  EXPECT_EQ(vFdkMenuItems(menu), std::vector<FdkObj>{command});
  EXPECT_EQ(uFdkDefineAndAddCommand(4, command, "T2", "L", ""), 0u) << "a command is no menu";

  FdkPrintf("%s %d\n", "\x9f", 5);
  FdkAlert("text", 3);
  EXPECT_EQ(sFdkConsoleText(), "\x9f 5\n");
  EXPECT_EQ(vFdkAlerts(), (std::vector<SFdkAlert>{{3, "text"}}));

  FdkStructNotify(1, 2, "f", 3);
  FdkSimpleGenerate(0, 1, 1);
  EXPECT_EQ(vFdkCallLog(), std::vector<std::string>{"struct-notify 1 2 f 3"}) << "no generation without a book";
  SFdkChannel* channel = pFdkChannelOpen(mTemp / "none");
  EXPECT_EQ(channel, nullptr);
}

}  // namespace
