// The element object base: numbering per module, identifiers already in the
// DOM, version ranks.
#include <gtest/gtest.h>

#include "library/message_ids.h"
#include "tags/tag_element.h"
#include "tags/tag_fixture.h"

namespace tag_element_test {

using tag_test::TagTest;

// Registration does three things together: it takes the next number of the module, writes it into
// the DOM and makes the object findable. The false passed for the last object turns all of this
// off.
TEST_F(TagTest, ElementsAreNumberedPerModuleAndWrittenAsVxid) {
  CMod& first = rModule();
  CMod& second = rModule(4.1);
  const CXmlNode root = Load(L"<descript><para id=' a  b '/><para/><para/></descript>");
  const CXmlNodeList paras = root.selectNodes(L"para");
  CTagElement a(&first, paras.item(0));
  CTagElement b(&first, paras.item(1));
  CTagElement c(&second, paras.item(2));
  CTagElement unregistered(&first, root, false);
  EXPECT_EQ(a.rsGetVXId(), L"VX$1");
  EXPECT_EQ(b.rsGetVXId(), L"VX$2");
  EXPECT_EQ(c.rsGetVXId(), L"VX$1") << "each module counts from 1";
  // The id is trimmed and its inner blanks collapsed, and the lookup below needs that cleaned
  // form, not the text of the attribute.
  EXPECT_EQ(a.rsGetId(), L"a b");
  EXPECT_EQ(a.rsGetName(), L"para");
  EXPECT_EQ(paras.item(1).sGetAttribute(L"vxid"), L"VX$2");
  EXPECT_TRUE(unregistered.rsGetVXId().empty());
  EXPECT_TRUE(root.sGetAttribute(L"vxid").empty());
  EXPECT_EQ(first.pGetTagElementById(L"a b"), &a);
  EXPECT_EQ(first.pGetTagElementByVXId(L"VX$2"), &b);
  EXPECT_EQ(second.pGetTagElementByVXId(L"VX$1"), &c);
  EXPECT_EQ(a.eGetType(), eTagElement);
  EXPECT_EQ(a.eGetXREFType(), eXREFOther);
  EXPECT_TRUE(a.sGetLinkNum().empty());
  EXPECT_TRUE(a.sGetLinkTitle().empty());
  // A copy has the same fields and is not registered.
  const CTagElement copy(a);
  EXPECT_EQ(copy.rsGetVXId(), L"VX$1");
  EXPECT_EQ(first.pGetTagElementByVXId(L"VX$1"), &a);
}

// An identifier that is already in the input is never trusted: the element gets the next number as
// usual, and the old value survives only in the log.
TEST_F(TagTest, AnInputVxidIsRenumberedAndLoggedCut) {
  CMod& module = rModule();
  // Long enough to exceed the logged excerpt, so that the cut is visible.
  const std::wstring text(150, L'x');
  const CXmlNode root = Load(L"<descript><para vxid='VX$77'>" + text + L"</para></descript>");
  CTagElement first(&module, root);
  CTagElement para(&module, root.firstChild());
  // The root took 1, so the para gets 2. The 77 from the input is neither kept nor used to move
  // the counter on.
  EXPECT_EQ(para.rsGetVXId(), L"VX$2");
  EXPECT_EQ(root.firstChild().sGetAttribute(L"vxid"), L"VX$2");
  const std::vector<std::string> lines = vLogLines();
  ASSERT_EQ(lines.size(), 1u);
  // The excerpt is limited to 100 characters. The start tag takes 19 of them, which leaves room
  // for 81 of the 150 letters.
  const std::string expected = "VXID already exists: <para vxid=\"VX$77\">" + std::string(100 - 19, 'x');
  EXPECT_NE(lines[0].find(expected), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(" - <NoDMC> - \t"), std::string::npos) << "a made head has no code: " << lines[0];
}

// The null node has to be rejected before a number is taken, otherwise a failed object would leave
// a gap in the numbering.
TEST_F(TagTest, NullNodeIsAPointerError) {
  CMod& module = rModule();
  EXPECT_THROW(CTagElement(&module, CXmlNode()), CXmlError);
  EXPECT_EQ(module.uGetNextVXID(), 1u) << "nothing numbered for the failed object";
}

// Ranks are numbers in base 62. Digits come first, then each lower-case letter directly before its
// capital: a is 10, A is 11, b is 12. So zZ is 60 * 62 + 61 = 3781, and ZZZZ is the largest value,
// 62 to the fourth power less one.
TEST(TagVersRank, Decoding) {
  // Five characters are too many and give -1. Any other sign counts as a zero digit and is not
  // refused, so 1- gives 1 * 62 + 0 = 62; callers that need clean input must check it first.
  const struct {
    const wchar_t* text;
    std::int64_t value;
  } cases[] = {{L"", 0},  {L"0", 0},        {L"a", 10},     {L"A", 11},        {L"b", 12},   {L"z", 60},
               {L"Z", 61}, {L"10", 62},     {L"zZ", 3781},  {L"ZZZZ", 14776335}, {L"12345", -1}, {L"-", 0},
               {L"1-", 62}};
  for (const auto& c : cases) EXPECT_EQ(iDecodeVersRank(c.text), c.value) << c.text;
}

// Unlike the plain decoding, this path refuses other signs. An empty value passes as 0, while a
// dot or a letter outside the ASCII range fails.
TEST_F(TagTest, VersRankValuesAreCheckedAndReported) {
  const struct {
    const wchar_t* value;
    // The two 1.0 rows differ only in bit 4: with it the failure is also logged, without it only
    // the message is sent.
    DWORD flags;
    bool ok;
    std::int64_t result;
    std::size_t logLines;
  } cases[] = {{L"zZ", 0xFFFFFFFFu, true, 3781, 0},
               {L"", 0xFFFFFFFFu, true, 0, 0},
               {L"1.0", 0xFFFFFFFFu, false, -1, 1},
               {L"1.0", 0xFFFFFFFBu, false, -1, 0},
               {L"\u00E4", 4u, false, -1, 1}};
  // The log file grows over the whole loop, so the expected count is a running total and not the
  // count of one row.
  std::size_t lines = 0;
  for (const auto& c : cases) {
    mRun.SetUnitTestFlags(c.flags);
    CRecordingListener listener;
    // Starts at the value expected after a failure, so the failing rows show that no decoded
    // number has replaced it.
    std::int64_t result = -1;
    EXPECT_EQ(oIsAlnumOrReport(&mRun, 7, 36549, L"SRC", L"M1", L"V1", c.value, result), c.ok) << c.value;
    EXPECT_EQ(result, c.result) << c.value;
    EXPECT_EQ(uCount(listener, MSG_ERROR, pressel_msg::kModelVersionValueVersrankFROM), c.ok ? 0u : 1u) << c.value;
    if (!c.ok) {
      EXPECT_TRUE(oHasText(listener, std::wstring(L"SRC: MODEL 'M1' VERSION 'V1': the value for VERSRANK/FROM ('") +
                                         c.value + L"') is invalid."));
    }
    lines += c.logLines;
    EXPECT_EQ(vLogLines().size(), lines) << c.value;
  }
  const std::vector<std::string> log = vLogLines();
  ASSERT_FALSE(log.empty());
  // The first line comes from the third row, the first one to fail with logging on; its leading
  // column is the 7 passed as index.
  EXPECT_NE(log[0].find(" - 7 - \t"), std::string::npos) << "the index is the first column: " << log[0];
  EXPECT_NE(log[0].find("MODEL 'M1' VERSION 'V1': the value for"), std::string::npos) << log[0];
}

}  // namespace tag_element_test
