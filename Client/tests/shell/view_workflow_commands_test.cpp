// The workflow commands against the sample development server: the sample
// project has a workflow whose text names the author, who has no rights in
// the second project; the file dialogs and the workflow editor are recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fundel/encodings.h"
#include "quillon/base/globals.h"
#include "quillon/shell/command_update.h"
#include "quillon/shell/main_frame.h"
#include "quillon/shell/zeran_view.h"
#include "server_database_query.h"
#include "shell_server_fixture.h"
#include "view_operations_fake.h"

namespace {

using devtest::kHandbook;
using devtest::kSample;
using shelltest::CRecordingOperations;
using WorkflowCalls = std::vector<std::string>;

std::string sBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Replace(std::wstring& text, const std::wstring& from, const std::wstring& to) {
  for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

class CWorkflowCommandTest : public shelltest::CShellServerTest {
 protected:
  void Open(std::int32_t project, const wchar_t* name) {
    ASSERT_TRUE(View().oSwitchToProject(project, name));
    shelltest::Boxes().clear();
  }
  std::filesystem::path File(const char* name) const { return mFolder.rPath() / name; }
  bool oEnabled(std::uint32_t id) { return oIsCommandEnabled(id, ReadCommandState(&Frame(), &View())); }
  // The administrator exports the sample project's workflow into the file.
  void ExportSample(const std::filesystem::path& file) {
    LogOn(L"admin");
    Open(kSample, L"Sample");
    CRecordingOperations operations;
    operations.msChosenPath = file.wstring();
    View().OnCommand(32922);
  }
  std::int64_t iHistoryRows() {
    return shelltest::iQueryDatabase(mFolder.rPath() / "server.db",
                                     "SELECT count(*) FROM workflow_history WHERE project_id = 1");
  }
};

TEST_F(CWorkflowCommandTest, ExportWritesTheServersTextAsUtf8WithoutMark) {
  LogOn(L"admin");
  Open(kSample, L"Sample");
  CRecordingOperations operations;
  ASSERT_EQ(gProject.miOptions1 & 0x10, 0x10);
  operations.msChosenPath = File("sample.xpdl").wstring();
  View().OnCommand(32922);
  EXPECT_EQ(operations.mvCalls, WorkflowCalls{"save file 50853 50858 xpdl"});
  EXPECT_TRUE(shelltest::Boxes().empty());
  const std::string bytes = sBytes(File("sample.xpdl"));
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], '<');
  EXPECT_NE(bytes.find("Id=\"User2\""), std::string::npos);  // the author

  // Without a workflow: 50888 first; Cancel ends, OK exports the empty one.
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
  gProject.miOptions1 &= ~0x10;
  operations.mvCalls.clear();
  CRecordingOperations::AnswerBoxes({IDCANCEL});
  View().OnCommand(32922);
  EXPECT_EQ(operations.mvCalls, WorkflowCalls{});
  ASSERT_EQ(shelltest::Boxes().size(), 1u);
  EXPECT_EQ(shelltest::Boxes()[0].substr(0, 29), L"This project has no workflow,");
  operations.msChosenPath = File("empty.xpdl").wstring();
  View().OnCommand(32922);
  EXPECT_EQ(sBytes(File("empty.xpdl")).substr(0, 5), "<?xml");
  // A path that cannot be written: the error box, nothing else.
  shelltest::Boxes().clear();
  operations.msChosenPath = File("no/such/folder.xpdl").wstring();
  View().OnCommand(32922);
  EXPECT_EQ(shelltest::Boxes().size(), 2u);  // 50888, then the write error
}

TEST_F(CWorkflowCommandTest, ImportWithMissingUsersGoesThroughTheEditor) {
  const std::filesystem::path file = File("sample.xpdl");
  ExportSample(file);
  Open(kHandbook, L"Handbook");
  ASSERT_EQ(gProject.miOptions1 & 0x10, 0x10);
  CRecordingOperations operations;
  operations.msChosenPath = file.wstring();

  // No to 50109 changes nothing.
  CRecordingOperations::AnswerBoxes({IDNO});
  View().OnCommand(32923);
  EXPECT_EQ(operations.mvCalls, WorkflowCalls{});
  EXPECT_EQ(shelltest::Boxes().at(0).substr(0, 28), L"This project has a workflow,");

  // Yes, the author is missing: 50409, the editor; still missing gives 50290.
  shelltest::Boxes().clear();
  CRecordingOperations::AnswerBoxes({IDYES, IDOK});
  View().OnCommand(32923);
  EXPECT_EQ(operations.mvCalls, (WorkflowCalls{"open file 50855 50858 xpdl", "workflow editor"}));
  ASSERT_EQ(shelltest::Boxes().size(), 3u);
  EXPECT_EQ(shelltest::Boxes()[1].substr(0, 30), L"One or more users/usergroups i");
  EXPECT_EQ(shelltest::Boxes()[2].substr(0, 28), L"The workflow could not be ad");
  EXPECT_NE(operations.msEditorInput.find(L"User2"), std::wstring::npos);

  // Cancel of 50409 and of the editor leave the workflow as it was.
  operations.mvCalls.clear();
  CRecordingOperations::AnswerBoxes({IDYES, IDCANCEL});
  View().OnCommand(32923);
  EXPECT_EQ(operations.mvCalls, WorkflowCalls{"open file 50855 50858 xpdl"});
  operations.mvCalls.clear();
  operations.mbEditorOK = false;
  CRecordingOperations::AnswerBoxes({IDYES, IDOK});
  View().OnCommand(32923);
  EXPECT_EQ(operations.mvCalls, (WorkflowCalls{"open file 50855 50858 xpdl", "workflow editor"}));

  // The editor assigns the administrator: the second call imports (with
  // new-workflow false, which the server checks against the project).
  operations.mbEditorOK = true;
  operations.mfnEditWorkflow = [](const std::wstring& text) {
    std::wstring edited = text;
    Replace(edited, L"Id=\"User2\"", L"Id=\"User1\"");
    Replace(edited, L"Id=\"UserGroup2\"", L"Id=\"UserGroup1\"");
    return edited;
  };
  shelltest::Boxes().clear();
  CRecordingOperations::AnswerBoxes({IDYES, IDOK});
  View().OnCommand(32923);
  EXPECT_EQ(shelltest::Boxes().size(), 2u);
  EXPECT_EQ(gProject.miOptions1 & 0x10, 0x10);
}

TEST_F(CWorkflowCommandTest, RemovalKeepsOrDropsTheHistoryAndImportEnablesTheCommands) {
  const std::filesystem::path file = File("sample.xpdl");
  ExportSample(file);
  CRecordingOperations operations;
  operations.msChosenPath = file.wstring();
  const std::int64_t history = iHistoryRows();
  ASSERT_GT(history, 0);

  // No to 50110, and Cancel to 50111, remove nothing.
  CRecordingOperations::AnswerBoxes({IDNO, IDYES, IDCANCEL});
  View().OnCommand(32924);
  View().OnCommand(32924);
  EXPECT_EQ(gProject.miOptions1 & 0x10, 0x10);
  // Yes, then No to 50111: the workflow goes, the history stays.
  CRecordingOperations::AnswerBoxes({IDYES, IDNO});
  View().OnCommand(32924);
  EXPECT_EQ(gProject.miOptions1 & 0x10, 0);
  EXPECT_EQ(iHistoryRows(), history);
  EXPECT_FALSE(oEnabled(32924));
  ASSERT_TRUE(View().oSwitchToProject(kSample, L"Sample"));
  EXPECT_EQ(gProject.miOptions1 & 0x10, 0);  // the server agrees

  // An import whose users all exist never opens the editor; the commands
  // that need a workflow become enabled.
  shelltest::Boxes().clear();
  operations.mvCalls.clear();
  View().OnCommand(32923);
  EXPECT_EQ(operations.mvCalls, WorkflowCalls{"open file 50855 50858 xpdl"});
  EXPECT_TRUE(shelltest::Boxes().empty());
  EXPECT_EQ(gProject.miOptions1 & 0x10, 0x10);
  EXPECT_TRUE(oEnabled(32924));
  // Yes to 50111 removes the history too.
  CRecordingOperations::AnswerBoxes({IDYES, IDYES});
  View().OnCommand(32924);
  EXPECT_EQ(iHistoryRows(), 0);
}

TEST_F(CWorkflowCommandTest, AnUnreadableFileIsNotSent) {
  LogOn(L"admin");
  Open(kSample, L"Sample");
  CRecordingOperations operations;
  operations.msChosenPath = File("gone.xpdl").wstring();
  CRecordingOperations::AnswerBoxes({IDYES});
  View().OnCommand(32923);
  ASSERT_EQ(shelltest::Boxes().size(), 2u);  // 50109, then 39014
  EXPECT_EQ(shelltest::Boxes()[1], L"File '" + operations.msChosenPath + L"' was not found.");
  EXPECT_EQ(gProject.miOptions1 & 0x10, 0x10);
}

TEST_F(CWorkflowCommandTest, TheDialogsOpenTheirWindowsSomeAfterTheSaveQuestion) {
  LogOn(L"admin");
  Open(kSample, L"Sample");
  CRecordingOperations operations;
  View().OnCommand(32921);
  View().OnCommand(32931);
  operations.mbSaveAnswer = false;
  View().OnCommand(32925);
  EXPECT_EQ(operations.mvCalls,
            (WorkflowCalls{"frame 32921", "save question", "frame 32931", "save question"}));
}

}  // namespace
