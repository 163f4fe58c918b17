#include "fundel/clipboard.h"

#include <gtest/gtest.h>

#include "clipboard/clipboard.h"

namespace {

class Clipboard : public ::testing::Test {
 protected:
  void SetUp() override { SetClipboardProvider(&mBoard); }
  void TearDown() override { SetClipboardProvider(nullptr); }
  CMemoryClipboard mBoard;
};

TEST_F(Clipboard, TextInBothWidths) {
  ASSERT_TRUE(oClipboardCopyTo(std::wstring(L"Stra\u00DFe \u0416 \xD83D\xDE00")));
  std::wstring wide;
  ASSERT_TRUE(oClipboardCopyFrom(wide));
  EXPECT_EQ(wide, L"Stra\u00DFe \u0416 \xD83D\xDE00");
  std::string narrow = "unchanged";
  EXPECT_FALSE(oClipboardCopyFrom(narrow)) << "only the wide form is there";
  EXPECT_EQ(narrow, "unchanged");

  ASSERT_TRUE(oClipboardCopyTo(std::string()));
  ASSERT_TRUE(mBoard.oOpen());
  std::string bytes;
  ASSERT_TRUE(mBoard.oGetData(CF_TEXT, bytes));
  mBoard.Close();
  EXPECT_EQ(bytes, std::string(1, '\0')) << "an empty text is its terminating zero";
  EXPECT_FALSE(mBoard.oHasFormat(CF_UNICODETEXT)) << "copying empties the clipboard first";
  ASSERT_TRUE(oClipboardCopyFrom(narrow));
  EXPECT_EQ(narrow, "");
}

TEST_F(Clipboard, FailuresLeaveTheTextAlone) {
  ASSERT_TRUE(mBoard.oOpen());
  ASSERT_TRUE(mBoard.oSetData(CF_BITMAP, "pixels"));
  mBoard.Close();
  std::string text = "kept";
  EXPECT_FALSE(oClipboardCopyFrom(text));
  EXPECT_EQ(text, "kept");
  mBoard.SetHeldElsewhere(true);
  EXPECT_FALSE(oClipboardCopyTo(std::string("x")));
  mBoard.SetHeldElsewhere(false);
  SetClipboardProvider(nullptr);
  EXPECT_FALSE(oClipboardCopyTo(std::string("x"))) << "no provider";
  EXPECT_FALSE(oClipboardCopyFrom(text));
}

TEST_F(Clipboard, HtmlFormatHeader) {
  std::string empty = sClipboardHtmlContent("");
  EXPECT_EQ(empty,
            "Version:0.9\r\nStartHTML:00000097\r\nEndHTML:00000169\r\nStartFragment:00000133\r\n"
            "EndFragment:00000133\r\n<html><body>\r\n<!--StartFragment-->\r\n<!--EndFragment-->\r\n</body>\r\n</html>");
  std::string fragment = "<b>\xC3\xA4</b>";  // UTF-8 bytes, copied unchanged
  std::string content = sClipboardHtmlContent(fragment);
  EXPECT_EQ(content.substr(133, fragment.size()), fragment);
  EXPECT_NE(content.find("EndFragment:00000142"), std::string::npos);
  EXPECT_NE(content.find("EndHTML:00000178"), std::string::npos);
  EXPECT_EQ(content.size(), 178u);
  EXPECT_EQ(content.find("<html>"), 97u);
  EXPECT_EQ(content.find("<!--EndFragment-->"), 142u);

  ASSERT_TRUE(oClipboardCopyToHTML("plain", fragment));
  UINT format = RegisterClipboardFormatA("HTML Format");
  ASSERT_TRUE(mBoard.oOpen());
  std::string html, plain;
  EXPECT_TRUE(mBoard.oGetData(format, html));
  EXPECT_TRUE(mBoard.oGetData(CF_TEXT, plain));
  mBoard.Close();
  EXPECT_EQ(html, content + '\0');
  EXPECT_EQ(plain, std::string("plain\0", 6));
}

}  // namespace
