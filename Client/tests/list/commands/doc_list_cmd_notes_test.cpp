// The notes of the marked files against the sample server: another user's
// check-out, one text for several files with each note id kept, unchanged
// texts, deletions with a foreign check-out, and the export.
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>

#include "doc_list_cmd_fixture.h"
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/file_dialog_steps.h"

namespace {

using dialogtest::sMessage;

// Runs the note commands with a scripted note dialog. The handler set in SetUp counts each call,
// keeps a copy of the request and passes it on to mfnAnswer, where a test changes the text or asks
// for deletion; with no mfnAnswer the dialog counts as cancelled. The tests then compare the notes
// on the server, the note ids in the marked rows and the message boxes.
class DocListCmdNotesTest : public cmdtest::CDocListCmdTest {
 protected:
  void SetUp() override {
    CDocListCmdTest::SetUp();
    if (HasFatalFailure()) return;
    SetNoteDialog([this](SNoteDialogRequest& request) {
      ++miDialogs;
      // Copied before mfnAnswer runs, so mSeen holds what the command offered, not what the test
      // wrote into the request.
      mSeen = request;
      return mfnAnswer ? mfnAnswer(request) : false;
    });
  }
  void TearDown() override {
    // The note handler captures this and the export chooser refers to locals of its test, so
    // neither may stay set.
    SetNoteDialog(nullptr);
    SetNotesExportChooser(nullptr);
    CDocListCmdTest::TearDown();
  }
  // The note ids and texts the server holds for the file.
  std::vector<std::string> vNotes(int fileId) {
    // Notes refer to files.id while the tests know a file by its doclist_id, hence the join. Each
    // result reads as note id, bar, text.
    return vQuery("SELECT n.id, n.text FROM notes n JOIN files f ON f.id = n.file_id WHERE f.doclist_id = " +
                  std::to_string(fileId) + " ORDER BY n.id");
  }
  int miDialogs = 0;
  SNoteDialogRequest mSeen;
  std::function<bool(SNoteDialogRequest&)> mfnAnswer;
};

TEST_F(DocListCmdNotesTest, AnotherUsersCheckOutWithoutANoteDoesNothing) {
  RunSql("UPDATE files SET checked_out_by = 1, checked_out_at = 'localhost' WHERE file_id = 1102");
  Fill();
  Mark({1102});
  CDocumListCmd(mpList).EditNote();
  EXPECT_EQ(miDialogs, 0);
  RunSql("INSERT INTO notes (file_id, user_id, created, text) SELECT id, 1, 45000, 'Busy' FROM files WHERE file_id = 1102");
  // The note went straight into the database, so the list is filled and marked again before the
  // command looks at the row.
  Fill();
  Mark({1102});
  CDocumListCmd(mpList).EditNote();
  EXPECT_EQ(miDialogs, 1);
  EXPECT_TRUE(mSeen.mbReadOnly) << "a note of another user's check-out is shown read-only";
  EXPECT_EQ(mSeen.msText, L"Busy");
  EXPECT_EQ(mSeen.msAuthor, L"Administrator");
}

TEST_F(DocListCmdNotesTest, OneTextForThreeFilesKeepsEachFilesOwnNoteId) {
  Fill();
  Mark({1002, 1102, 1103});
  mfnAnswer = [](SNoteDialogRequest& request) {
    request.msText = L"Check the torque values.";
    return true;
  };
  CDocumListCmd(mpList).EditNote();
  ASSERT_EQ(miDialogs, 1);
  // The ending ", ..." is five characters long and stands for the other marked files, as one
  // dialog serves all three.
  EXPECT_EQ(mSeen.msName.substr(mSeen.msName.size() - 5), L", ...");
  std::set<std::int32_t> ids;
  for (CDocum* row : vMarked()) {
    const auto notes = vNotes(row->miOriginalID);
    ASSERT_EQ(notes.size(), 1u) << row->miOriginalID;
    // Ties the row to the stored note: if miNote is 12, the server must hold exactly "12|Check the
    // torque values." for this file.
    EXPECT_EQ(notes[0], std::to_string(row->miNote) + "|Check the torque values.") << "the row follows its own note";
    ids.insert(row->miNote);
  }
  // The set drops duplicates, so three entries prove that no two files share a note.
  EXPECT_EQ(ids.size(), 3u);
}

TEST_F(DocListCmdNotesTest, AnUnchangedTextSendsNothingEvenWithTheMessageOption) {
  Fill();
  Mark({1104});
  const auto before = vNotes(1104);
  mfnAnswer = [](SNoteDialogRequest& request) {
    // The message is requested but the text stays as offered, so neither the notes nor
    // server_messages may change.
    request.mbMessage = true;
    return true;
  };
  CDocumListCmd(mpList).EditNote();
  EXPECT_EQ(mSeen.msText, L"Please check the figures.");
  EXPECT_EQ(vNotes(1104), before);
  EXPECT_EQ(vQuery("SELECT COUNT(*) FROM server_messages WHERE title = 'Note'"), std::vector<std::string>{"0"});
}

TEST_F(DocListCmdNotesTest, TheDeleteButtonDeletesTheNotesOfBothKeys) {
  Fill();
  Mark({1104, 1102});
  // 1104 brings its note from the sample and 1102 gets one here, so there is something to delete
  // for both rows.
  RunSql("INSERT INTO notes (file_id, user_id, created, text) SELECT id, 2, 45000, 'n' FROM files WHERE file_id = 1102");
  Fill();
  Mark({1104, 1102});
  mfnAnswer = [](SNoteDialogRequest& request) {
    request.mbDelete = true;
    return true;
  };
  CDocumListCmd(mpList).EditNote();
  EXPECT_TRUE(vNotes(1102).empty());
  EXPECT_TRUE(vNotes(1104).empty());
  // The rows must follow without another Fill(); 0 stands for no note.
  for (const CDocum* row : vMarked()) EXPECT_EQ(row->miNote, 0) << row->miFileID;
}

TEST_F(DocListCmdNotesTest, DeletingSkipsAnotherUsersCheckOutAndSaysSo) {
  // With the sample's note of 1104 all four marked rows have one. Only 1103 is checked out by user
  // 1, so three notes go and one stays.
  RunSql("INSERT INTO notes (file_id, user_id, created, text) SELECT id, 2, 45000, 'n' FROM files WHERE file_id IN (1002, 1102, 1103);"
      "UPDATE files SET checked_out_by = 1, checked_out_at = 'localhost' WHERE file_id = 1103");
  Fill();
  Mark({1002, 1102, 1103, 1104});
  dialogtest::rAnswers() = {IDYES};
  CDocumListCmd(mpList).DeleteNotes();
  EXPECT_TRUE(vNotes(1002).empty());
  EXPECT_TRUE(vNotes(1102).empty());
  EXPECT_TRUE(vNotes(1104).empty());
  EXPECT_EQ(vNotes(1103).size(), 1u);
  EXPECT_EQ(vBoxes(), (std::vector<std::wstring>{sMessage(quillon_msg::kReallyWantDeleteAllNotes), sMessage(quillon_msg::kNotAllNotesMarkedFiled)}));
}

TEST_F(DocListCmdNotesTest, TheExportDownloadsTheNotesFileOrSaysThatThereIsNone) {
  Fill();
  const std::filesystem::path target = mFolder.rPath() / "notes.xml";
  SetNotesExportChooser([&](std::wstring& path) {
    path = target.wstring();
    return true;
  });
  Mark({1102});
  CDocumListCmd(mpList).ExportNotes();
  // 1102 has no note, so the command ends with this box and writes no file, although the chooser
  // supplied a path.
  EXPECT_EQ(vBoxes(), std::vector<std::wstring>{sMessage(quillon_msg::kNoNotesExported)});
  EXPECT_FALSE(std::filesystem::exists(target));
  Mark({1104, 1102});
  CDocumListCmd(mpList).ExportNotes();
  ASSERT_TRUE(std::filesystem::exists(target));
  std::ostringstream content;
  content << std::ifstream(target).rdbuf();
  // The closing quote is part of the search text, so the file name has to match to its end.
  EXPECT_NE(content.str().find("<note file=\"DMC-ZS-A-00-70-00-00A-040A-A_001-00_EN-US.XML\""), std::string::npos)
      << content.str();
  // This piece occurs in the name of 1102 but not in that of 1104, so it would betray an entry for
  // the file without a note.
  EXPECT_EQ(content.str().find("00-50-00"), std::string::npos) << "a file without a note is left out";
}

}  // namespace
