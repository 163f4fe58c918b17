#include <gtest/gtest.h>

#include "fenestra/help.h"

TEST(FenestraHelpPopups, PopupIds) {
  const struct {
    DWORD help;
    int ctrl;
    bool isStatic;
    bool shown;
    DWORD id;
  } cases[] = {
      {312, 1001, false, true, 20448233}, {312, 1, false, true, 501}, {312, 2, false, true, 502},
      {312, 1, true, true, 501},          {312, 1005, true, false, 0}, {0, 7, false, true, 7},
  };
  for (const auto& c : cases) {
    DWORD id = 0;
    EXPECT_EQ(oGetPopupId(c.help, c.ctrl, c.isStatic, id), c.shown) << c.ctrl;
    EXPECT_EQ(id, c.id) << c.ctrl;
  }
}

TEST(FenestraHelpPopups, ReaderOfTopicBlocks) {
  std::map<DWORD, std::wstring> topics;
  ASSERT_TRUE(oReadContextHelp("\xEF\xBB\xBF"
                               "preamble\r\n"
                               ".topic 20448233\r\n"
                               "Name of the document.\r\n"
                               "Second line, \xC3\xA4.\r\n"
                               "\r\n"
                               ".topic 0x1F5\n"
                               "\n"
                               "OK ends the dialog.\n"
                               ".topic IDH_NAME\n"
                               "skipped\n"
                               ".topic 502\n"
                               ".topic 20448233\n"
                               "a repeated id keeps its first text\n"
                               ".topical 9\n",
                               topics));
  EXPECT_EQ(topics.size(), 3u);
  EXPECT_EQ(topics[20448233], L"Name of the document.\nSecond line, \u00e4.");
  EXPECT_EQ(topics[501], L"OK ends the dialog.");
  EXPECT_EQ(topics[502], L"");

  std::map<DWORD, std::wstring> none;
  EXPECT_FALSE(oReadContextHelp("", none));
  EXPECT_FALSE(oReadContextHelp(".topic\n.topic 12x\n.topic 99999999999\ntext", none));
  EXPECT_TRUE(none.empty());
}
