// Links on the clipboard: the URL's bytes, the encoded identity, the anchor,
// and a clipboard that cannot be written.
#include <gtest/gtest.h>

#include "clipboard/clipboard.h"
#include "fundel/cipher.h"
#include "fundel/clipboard.h"
#include "fundel/messages.h"
#include "quillon/base/message_ids.h"
#include "quillon/operations/docum.h"
#include "quillon/list/commands/zeran_link.h"
#include "../../tools/box_recorder.h"

namespace zeran_link_test {

CDocum Row(const std::wstring& name, bool document, std::int32_t language, std::int32_t original) {
  CDocum row;
  row.msFileName = name;
  row.moIsDocument = document;
  row.miLanguage = language;
  row.miOriginalID = original;
  return row;
}

std::string sTail(const std::string& url) {
  const std::size_t id = url.find("/ZERAN-Link/") + 12;
  const std::size_t tail = url.find('/', id);
  return tail == std::string::npos ? std::string() : url.substr(tail);
}

TEST(ZeranLink, UrlTailAndEncodedIdentity) {
  struct SCase {
    const wchar_t* project;
    const wchar_t* file;
    const char* tail;
  } cases[] = {
      {L"Alpha Beta", L"a b.cgm", "/-/Alpha+Beta/a+b.cgm"},
      {L"", L"", ""},
      {L"", L"x.xml", "/-/x.xml"},
      {L"Pr\u0152j", L"a.xml", "/-/Pr?j/a.xml"},
      {L"P", L"it's <a>&\".xml", "/-/P/it%27s+%3Ca%3E%26%22.xml"},
  };
  for (const SCase& c : cases) {
    const SZeranLink link = ZeranLinkFor(Row(c.file, false, 2, 4711), c.project, 8283);
    EXPECT_EQ(link.msUrl.rfind("http://localhost:8283/ZERAN-Link/", 0), 0u) << link.msUrl;
    EXPECT_EQ(sTail(link.msUrl), c.tail) << link.msUrl;
  }
  // Beside a character that the URI encoding escapes, the "?" is escaped too.
  EXPECT_EQ(sEncodeLinkPart(L"\u0152 \u00e9"), "%3F+%C3%A9");
  const SZeranLink link = ZeranLinkFor(Row(L"a b.cgm", false, 2, 4711), L"Alpha Beta", 8283);
  const std::string id = link.msUrl.substr(33, link.msUrl.find('/', 33) - 33);
  EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos) << id;
  EXPECT_EQ(sDecodeText(id), std::string("0|") + gppcLangShortA[2] + "|4711");
  EXPECT_EQ(sDecodeText(sZeranLinkId(Row(L"d.xml", true, 0, 12))), std::string("1|") + gppcLangShortA[0] + "|12");
  EXPECT_EQ(ZeranLinkFor(Row(L"a", true, 1, 1), L"P", 9001).msUrl.rfind("http://localhost:9001/", 0), 0u);
}

TEST(ZeranLink, AnchorShowsProjectAndFileEscaped) {
  EXPECT_EQ(sColorToHex(RGB(0, 58, 115)), "003A73");
  EXPECT_EQ(sColorToHex(RGB(255, 1, 16)), "FF0110");
  const SZeranLink link = ZeranLinkFor(Row(L"it's.xml", true, 2, 5), L"Alpha \u0152", 8283);
  const std::string head = "<a href='" + link.msUrl + "' style='color:#003A73' target='_blank'>";
  ASSERT_EQ(link.msAnchor.rfind(head, 0), 0u) << link.msAnchor;
  EXPECT_EQ(link.msUrl.find('\''), std::string::npos) << "the name cannot end the attribute";
  const std::string text = link.msAnchor.substr(head.size());
  EXPECT_EQ(text.find("ZERAN &gt; Alpha "), text.find("ZERAN")) << text;
  EXPECT_EQ(text.find('\''), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 4), "</a>");
}

TEST(ZeranLink, ClipboardHoldsBothFormsOrTheUserIsTold) {
  CMemoryClipboard board;
  SetClipboardProvider(&board);
  tools_test::CToolBoxes boxes;
  const CDocum row = Row(L"a b.cgm", false, 2, 4711);
  ASSERT_TRUE(oCopyZeranLink(row, L"Alpha Beta", 8283, nullptr));
  std::string text;
  ASSERT_TRUE(oClipboardCopyFrom(text));
  EXPECT_EQ(text, ZeranLinkFor(row, L"Alpha Beta", 8283).msUrl);
  std::string html;
  ASSERT_TRUE(board.oOpen());
  EXPECT_TRUE(board.oGetData(RegisterClipboardFormatA("HTML Format"), html));
  board.Close();
  EXPECT_NE(html.find("color:#003A73"), std::string::npos);
  EXPECT_TRUE(boxes.rvTexts().empty());

  board.SetHeldElsewhere(true);
  EXPECT_FALSE(oCopyZeranLink(row, L"Alpha Beta", 8283, nullptr)) << "no balloon after a failure";
  EXPECT_TRUE(boxes.oShown(quillon_msg::kCouldNotCopyDataInto));
  SetClipboardProvider(nullptr);
}

}  // namespace zeran_link_test
