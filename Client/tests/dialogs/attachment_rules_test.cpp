// The attachment dialogs' rules, and reading, exporting and importing
// attachments against the development server's sample.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialog_test_server.h"
#include "quillon/dialogs/attached_files.h"
#include "quillon/dialogs/attachment_rules.h"
#include "quillon/server/review_calls.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"
#include "win/utf8.h"

namespace {

using namespace quillon;

// Fills only the administration flag and the two kind levels; the other rights stay false or 0. A
// smaller level grants more, so 6 is the weakest used here.
SUserRights Rights(int documents, int graphics, bool administration = false) {
  return SUserRights{administration, false, 0, documents, graphics, 0};
}

// Kind 1 is documents and 2 is graphics. A remembered kind gives way when its own level is 6 and
// the other kind's is lower: remembered 1 with documents 6 and graphics 3 shows 2. With 6 on both
// sides there is nothing better to fall back to, and the remembered kind stays.
TEST(AttachmentRules, KindShownFallsBackByRights) {
  struct SCase {
    int remembered, documents, graphics, shown;
  } cases[] = {{1, 6, 3, 2}, {1, 5, 6, 1}, {2, 3, 6, 1}, {2, 6, 6, 2}, {1, 6, 6, 1}, {2, 4, 4, 2}};
  for (const SCase& c : cases)
    EXPECT_EQ(iAttachKindShown(c.remembered, Rights(c.documents, c.graphics)), c.shown)
        << c.remembered << " " << c.documents << " " << c.graphics;
}

TEST(AttachmentRules, TwoAttachmentsOfOneFileMarkItOnce) {
  wchar_t first[] = L"DMC-A.XML", second[] = L"DMC-B.XML";
  SAttachment a{}, b{}, c{};
  // Rows a and b share file 10 and differ in miNumber4, 2 and then 1; c belongs to file 11.
  a.miNumber3 = 10, a.mpwText5 = first, a.miNumber4 = 2;
  b.miNumber3 = 10, b.mpwText5 = first, b.miNumber4 = 1;
  c.miNumber3 = 11, c.mpwText5 = second, c.miNumber4 = 2;
  // The map is keyed by miNumber3 and holds the text with miNumber4, so three rows give two
  // entries. For file 10, b's value 1 replaces a's 2, which makes the order of the rows count.
  const auto files = MarkAttachedFiles({&a, &b, &c});
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files.at(10), std::make_pair(std::wstring(first), 1)) << "the later row wins";
}

TEST(AttachmentRules, ReactivateAndDeleteByVersionListAndRights) {
  // The context's flags stand, in order, for the current version, a deactivated list and an
  // administrator. The level is the user's right, where 5 is read only.
  struct SCase {
    const char* what;
    int selected, level;
    SFileAttachContext context;
    bool deleted, reactivate, remove;
  } cases[] = {
      {"old version, deleted", 1, 4, {false, false, false}, true, true, false},
      {"current version", 1, 2, {true, false, false}, true, false, true},
      {"deactivated list", 1, 2, {false, true, false}, true, false, false},
      {"deactivated list, administrator", 1, 2, {false, true, true}, true, false, true},
      {"not deleted", 1, 2, {false, false, false}, false, false, false},
      {"two rows", 2, 2, {false, false, false}, true, false, false},
      {"read rights", 1, 5, {true, false, true}, true, false, false},
  };
  for (const SCase& c : cases) {
    // Reactivating needs one deleted attachment in an older version whose list is still active.
    // Deleting needs one row and either the current version or an administrator, yet level 5
    // blocks it even when both hold, as the last case shows.
    const SAttachButtons buttons = FileAttachButtons(c.selected, c.level, c.context, c.deleted);
    EXPECT_EQ(buttons.moReactivate, c.reactivate) << c.what;
    EXPECT_EQ(buttons.moDelete, c.remove) << c.what;
  }
  // With no row selected, these four buttons are off. Two selected rows still cannot be read,
  // since reading takes a single one.
  const SAttachButtons none = AttachTypeButtons(0, 0);
  EXPECT_FALSE(none.moMarkOrExport || none.moRead || none.moListExport || none.moDelete);
  EXPECT_FALSE(AttachTypeButtons(2, 0).moRead);
}

TEST(AttachmentRules, RememberedTypeThatIsGoneFallsBackToTheFirst) {
  wchar_t manual[] = L"Manual", photo[] = L"Photo", description[] = L"Hand\r\nbooks", empty[] = L"";
  const SAttachType types[] = {{4, manual, description}, {7, photo, empty}};
  // The third argument is an id and the result a position: id 7 stands second and gives 1. An
  // unknown id such as 99 or -1 gives 0, but an empty list gives -1, which must not be used as an
  // index.
  EXPECT_EQ(iAttachTypeIndex(types, 2, 7), 1);
  EXPECT_EQ(iAttachTypeIndex(types, 2, 99), 0);
  EXPECT_EQ(iAttachTypeIndex(types, 2, -1), 0);
  EXPECT_EQ(iAttachTypeIndex(types, 0, 7), -1);
  // The line break \r\n inside the description becomes one pilcrow, so the entry stays on one
  // line. An empty description drops the separator too, leaving just the name.
  EXPECT_EQ(sAttachTypeText(types[0]), L"Manual  -  Hand\u00b6books");
  EXPECT_EQ(sAttachTypeText(types[1]), L"Photo");
}

TEST(AttachedFiles, NamesAndHeadsThatAreRefused) {
  // A name must be a plain file name: empty text, the two dot folders and both kinds of slash are
  // refused on every platform. Leading dots alone do no harm, so "..notes.txt" passes.
  for (const wchar_t* name : {L"", L".", L"..", L"../x", L"a/b", L"a\\b"}) EXPECT_FALSE(oIsSafeFileName(name)) << name;
  EXPECT_TRUE(oIsSafeFileName(L"..notes.txt"));
  // The ending is compared without regard to case, as "run.EXE" and "w.AppImage" show, and covers
  // programs of Windows as well as Linux.
  for (const wchar_t* name : {L"run.EXE", L"x.sh", L"y.desktop", L"z.run", L"w.AppImage", L"v.bat"})
    EXPECT_FALSE(oMayOpenFetched(name)) << name;
  EXPECT_TRUE(oMayOpenFetched(L"photo.png"));
}

// Replaces the function that opens files by one that notes the path, so a test sees what would be
// opened without starting a program. It also owns the last attachment list fetched.
class AttachmentServer : public dialogs_test::CDialogServerTest {
 protected:
  AttachmentServer() {
    mPrevious = SetFileOpener([this](const std::wstring& path, bool) { mvOpened.push_back(path); });
  }
  // The recording opener holds this fixture's address, so the earlier one must be back before the
  // fixture is gone.
  ~AttachmentServer() override { SetFileOpener(mPrevious); }
  // The attachments of the file row, by name.
  const SAttachment* pFind(int fileRow, const wchar_t* name) {
    // The result points into mpList, and the next call frees that list. Copy what you need, or
    // find the row again, before calling pFind a second time.
    FreeRpcAttachments(mpList);
    EXPECT_TRUE(oRpcGetAttachments(gSession, 0, fileRow, kAttachDocuments, 0, mpList));
    // A failed EXPECT does not end the function, so a list that is still null has to be skipped
    // here.
    for (int i = 0; mpList != nullptr && i < mpList->miCount; ++i)
      if (rpcmain::sTextOf(mpList->pItems()[i].mpwText1) == name) return &mpList->pItems()[i];
    return nullptr;
  }
  void TearDown() override { FreeRpcAttachments(mpList); }

  SAttachmentList* mpList = nullptr;
  std::vector<std::wstring> mvOpened;
  FileOpener mPrevious;
};

TEST_F(AttachmentServer, ReadOpensOnlyHarmlessFiles) {
  const int row = iModuleRow(1);
  const SAttachment* manual = pFind(row, L"manual.pdf");
  ASSERT_NE(manual, nullptr);
  EXPECT_TRUE(oReadAttachment(*manual));
  ASSERT_EQ(mvOpened.size(), 1u);
  const std::string opened = sUtf16ToUtf8(mvOpened[0]);
  // None of the three execute bits may be set on the fetched file, whoever the user is.
  EXPECT_EQ(std::filesystem::status(opened).permissions() &
                (std::filesystem::perms::owner_exec | std::filesystem::perms::group_exec | std::filesystem::perms::others_exec),
            std::filesystem::perms::none);
  // The mask keeps the nine ordinary permission bits, so the folder must have exactly 0700.
  EXPECT_EQ(std::filesystem::status(std::filesystem::path(opened).parent_path()).permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_all)
      << "the fetched files' folder is private";
  for (const wchar_t* name : {L"tool.exe", L"plain.bin"}) {
    // This frees the list that manual points into, so manual must not be used from here on.
    const SAttachment* refused = pFind(row, name);
    ASSERT_NE(refused, nullptr) << name;
    EXPECT_FALSE(oReadAttachment(*refused)) << name;
  }
  // Still the one entry from manual.pdf: neither refused file reached the opener.
  EXPECT_EQ(mvOpened.size(), 1u);
}

TEST_F(AttachmentServer, AttachmentNamedUpwardsIsNotWrittenOutside) {
  const SAttachment* hostile = pFind(iModuleRow(1), L"../x");
  ASSERT_NE(hostile, nullptr);
  devtest::CTempFolder target;
  // Exporting into a subfolder makes "../x" point to x in the temporary folder itself, where the
  // test can look for it.
  const std::filesystem::path inner = target.rPath() / "export";
  std::filesystem::create_directories(inner);
  EXPECT_EQ(iExportAttachments({hostile}, sUtf8ToUtf16(inner.string())), 0);
  EXPECT_FALSE(std::filesystem::exists(target.rPath() / "x"));
  EXPECT_FALSE(oReadAttachment(*hostile));
  EXPECT_TRUE(mvOpened.empty());
}

TEST_F(AttachmentServer, LaterVersionListsEarlierAttachmentsAndDeletedBit) {
  const int second = iModuleRow(2);
  const SAttachment* retired = pFind(second, L"retired.txt");
  ASSERT_NE(retired, nullptr);
  // Bit 0 of miNumber2 marks the attachment as deleted; it is still listed.
  EXPECT_EQ(retired->miNumber2 & 1, 1);
  ASSERT_NE(pFind(second, L"photo.png"), nullptr);
  EXPECT_EQ(pFind(iModuleRow(1), L"photo.png"), nullptr) << "a later attachment is not in an older version";
  // The calls in between have freed the list behind retired, so the row is found again and its id
  // copied out before the next fetch.
  const int id = pFind(second, L"retired.txt")->miId;
  // Writing 0 clears the deleted bit on the server; the next pFind reads the row afresh to prove
  // it.
  EXPECT_TRUE(oRpcSetAttachmentFlags(gSession, id, 0));
  EXPECT_EQ(pFind(second, L"retired.txt")->miNumber2 & 1, 0);
}

// Counts the calls, so a test can tell that the progress was opened and closed once each, or not
// at all.
class RecordingProgress : public IAttachImportProgress {
 public:
  void Open() override { ++miOpened; }
  void Close() override { ++miClosed; }
  int miOpened = 0, miClosed = 0;
};

TEST_F(AttachmentServer, ImportUploadsUnderProgressAndFailedUploadOpensNone) {
  const int row = iModuleRow(2);
  const int type = static_cast<int>(mServer.iManualType());
  RecordingProgress failed;
  // The source file does not exist, so the import has to fail before it opens the progress, and no
  // row may appear on the server.
  EXPECT_FALSE(oImportAttachment(type, L"/nonexistent/quillon/notes.txt", L"gone", kAttachDocuments, row, failed));
  EXPECT_EQ(failed.miOpened, 0);
  EXPECT_EQ(pFind(row, L"notes.txt"), nullptr);

  devtest::CTempFolder source;
  const std::filesystem::path file = source.rPath() / "notes.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // import reads it.
  std::ofstream(file) << "attached text\n";
  RecordingProgress progress;
  EXPECT_TRUE(oImportAttachment(type, sUtf8ToUtf16(file.string()), L"Some notes", kAttachDocuments, row, progress));
  EXPECT_EQ(progress.miOpened, 1);
  EXPECT_EQ(progress.miClosed, 1);
  const SAttachment* imported = pFind(row, L"notes.txt");
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(rpcmain::sTextOf(imported->mpwText2), L"Some notes");
  // Only the type's id was passed in; its name comes back with the row.
  EXPECT_EQ(rpcmain::sTextOf(imported->mpwText4), L"Manual");
  EXPECT_TRUE(oReadAttachment(*imported));
  ASSERT_EQ(mvOpened.size(), 1u);
  // Reads the file that was handed to the opener, which closes the circle: the text went up to the
  // server and came back unchanged.
  std::ifstream in(sUtf16ToUtf8(mvOpened[0]));
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "attached text");
}

}  // namespace
