// The ICN of a new graphic: the template taken apart, the check of the
// typed parts, the composed name and the name put on the clipboard.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "../tools/qt_app.h"
#include "../server/server_test_support.h"
#include "clipboard/clipboard.h"
#include "fundel/clipboard.h"
#include "quillon/dialogs/dlg_file_new_icn.h"

namespace dialogs_test {
namespace {

using namespace quillon;

// Checks how an ICN file name is split into a prefix, nine parts and an extension, how the parts
// are judged and how they are joined again. oParseIcnFileName fills SIcnParts, uCheckIcnParts
// returns a message number or 0, and sComposeIcn and sIcnFileName build the name without and with
// the extension. The dialog tests take the same path through the edits, calling OnInitDialog and
// OnOK directly instead of running a modal loop, with a memory clipboard installed for their
// duration.
TEST(IcnName, TemplatesAreTakenApartAsText) {
  struct SCase {
    const wchar_t* file;
    bool valid;
    const wchar_t* prefix = L"";
    const wchar_t* mi = L"";
    const wchar_t* extension = L"";
    const wchar_t* composed = L"";
  };
  // Folders are cut off, and the case of prefix and extension is kept. A missing prefix stays
  // missing, and an empty third part survives as "A--A". The first refused name lacks its ninth
  // part and extension; another has a letter in the number "0000x".
  const SCase cases[] = {
      {L"C:\\graphics\\icn-AB1-A-1234-A-12345-00001-A-03-1.cgm", true, L"icn", L"AB1", L"cgm",
       L"icn-AB1-A-1234-A-12345-00001-A-01-1"},
      {L"AB1-A-1234-A-12345-00001-A-03-1.TIF", true, L"", L"AB1", L"TIF", L"AB1-A-1234-A-12345-00001-A-01-1"},
      {L"ICN-AB1-A--A-12345-00001-A-03-1.png", true, L"ICN", L"AB1", L"png", L"ICN-AB1-A--A-12345-00001-A-01-1"},
      {L"ICN-AB1-A-1234-A-12345-00001-A-03", false},
      {L"picture.gif", false},
      {L"../ICN-AB1-A-1234-A-12345-0000x-A-03-1.cgm", false},
      {L"", false},
  };
  for (const SCase& c : cases) {
    SIcnParts parts;
    ASSERT_EQ(oParseIcnFileName(c.file, parts), c.valid) << c.file;
    if (!c.valid) continue;
    EXPECT_EQ(parts.msPrefix, c.prefix);
    EXPECT_EQ(parts.mvParts[0], c.mi);
    // The valid templates carry "03" in this place; parsing restarts it at "01", which is why the
    // composed names differ from the templates there.
    EXPECT_EQ(parts.mvParts[7], L"01");
    EXPECT_EQ(parts.msExtension, c.extension);
    EXPECT_EQ(sComposeIcn(parts), c.composed);
  }
}

TEST(IcnName, CheckNamesTheFirstFault) {
  SIcnParts good;
  ASSERT_TRUE(oParseIcnFileName(L"ICN-AB1-A-1234-A-12345-00001-A-03-1.cgm", good));
  struct SCase {
    int part;  // -1: the extension
    const wchar_t* text;
    DWORD message;
  };
  // Part 2 may be empty. For the extension, blanks alone are refused, blanks around a text are
  // tolerated, and a text with path characters gets a message of its own.
  const SCase cases[] = {
      {0, L"ICN", 37035},  // read as the prefix: only eight parts follow
      {0, L"A", 37036},     {1, L"ABCDE", 37037}, {3, L"AB", 37040},  {4, L"1234", 37039},
      {5, L"1234a", 37041}, {6, L"1", 37042},     {7, L"1", 37043},   {8, L"A", 37044},
      {2, L"", 0},          {-1, L"  ", 50175},   {-1, L" TIF ", 0},  {-1, L"x/..", 50174},
  };
  for (const SCase& c : cases) {
    // Each case starts from a fresh copy of the good parts, so exactly one field differs from it.
    SIcnParts parts = good;
    (c.part < 0 ? parts.msExtension : parts.mvParts[static_cast<std::size_t>(c.part)]) = c.text;
    EXPECT_EQ(uCheckIcnParts(parts), c.message) << c.part << " " << QString::fromWCharArray(c.text).toStdString();
  }
  // Wrong SDC and wrong version: only the SDC is named.
  SIcnParts two = good;
  two.mvParts[1] = L"ABCDE", two.mvParts[7] = L"1";
  EXPECT_EQ(uCheckIcnParts(two), 37037u);
  SIcnParts upper = good;
  upper.msExtension = L" TIF ";
  // The blanks around the extension are trimmed, but its upper case stays.
  EXPECT_EQ(sIcnFileName(upper), L"ICN-AB1-A-1234-A-12345-00001-A-01-1.TIF");
}

class IcnDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    mpPrevious = pGetClipboardProvider();
    SetClipboardProvider(&mClipboard);
  }
  // mClipboard dies with the fixture, so the earlier provider must be back before that, or a
  // dangling pointer would stay registered.
  void TearDown() override { SetClipboardProvider(mpPrevious); }
  CMemoryClipboard mClipboard;
  IClipboardProvider* mpPrevious = nullptr;
};

TEST_F(IcnDialog, OkPutsTheNameWithoutExtensionOnTheClipboard) {
  CDlgFileNewICN dialog(L"icn-AB1-A-1234-A-12345-00001-A-03-1.cgm");
  // The name has to be parsed before OnInitDialog, which puts the parts into the edits.
  ASSERT_TRUE(dialog.oSetFromFileName());
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.pGetEdit(0)->text(), QStringLiteral("icn"));
  EXPECT_TRUE(dialog.pGetEdit(0)->isReadOnly());
  // Edit 0 holds the prefix, so edit n shows part n - 1: edit 8 is part 7, the one restarted at
  // "01".
  EXPECT_EQ(dialog.pGetEdit(8)->text(), QStringLiteral("01"));
  EXPECT_EQ(dialog.pGetEdit(1)->maxLength(), 14);
  EXPECT_EQ(dialog.pGetExtension()->currentText(), QStringLiteral("cgm"));
  EXPECT_EQ(dialog.pGetExtension()->count(), 8);
  dialog.OnOK();
  std::wstring name, clipboard;
  dialog.GetFileName(name);
  EXPECT_EQ(name, L"icn-AB1-A-1234-A-12345-00001-A-01-1.cgm");
  ASSERT_TRUE(oClipboardCopyFrom(clipboard));
  EXPECT_EQ(clipboard, L"icn-AB1-A-1234-A-12345-00001-A-01-1");
}

TEST_F(IcnDialog, RefusalShowsOneMessageAndStaysOpen) {
  CDlgFileNewICN dialog(L"AB1-A-1234-A-12345-00001-A-03-1.cgm");
  ASSERT_TRUE(dialog.oSetFromFileName());
  dialog.OnInitDialog();
  dialog.pGetEdit(2)->setText(QStringLiteral("A+B"));
  // A second wrong field, to show that only the first one, the SDC in edit 2, is reported.
  dialog.pGetEdit(8)->setText(QStringLiteral("1"));
  server_test::CShownBoxes boxes;
  dialog.OnOK();
  ASSERT_EQ(boxes.rvShown().size(), 1u);
  // The message quotes the name as typed, with both wrong values and without a prefix, since the
  // template had none.
  EXPECT_EQ(boxes.rvShown()[0].sText, L"ICN 'AB1-A+B-1234-A-12345-00001-A-1-1' has a incorrect field 'SDC'.");
  std::wstring name;
  dialog.GetFileName(name);
  // A refused OK must not leave a file name behind for the caller.
  EXPECT_TRUE(name.empty());
  EXPECT_FALSE(CDlgFileNewICN(L"no-icn.cgm").oSetFromFileName());
}

}  // namespace
}  // namespace dialogs_test
