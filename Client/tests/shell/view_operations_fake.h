// A recorder in place of the operations the view's command handlers call:
// every call is written in order; the targets, the save answer and the
// answers of the windows are set by the test. While it lives it is the installed set, and message boxes
// are recorded and answered from a script (OK once the script is used up).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "client_key_fixture.h"
#include "fenestra/messages.h"
#include "quillon/shell/view_operations.h"

namespace shelltest {

// Only one recorder may live at a time: the destructor leaves no set installed and does not put an
// earlier one back.
class CRecordingOperations : public IViewOperations {
 public:
  // The boxes and the scripted answers are static and outlive a recorder, so both are emptied
  // here. A script must therefore be set after the recorder is made.
  CRecordingOperations() : mpfnPreviousBox(SetMessageBoxFunction(&Answer)) {
    SetViewOperations(this);
    Boxes().clear();
    rAnswers().clear();
  }
  ~CRecordingOperations() override {
    SetViewOperations(nullptr);
    SetMessageBoxFunction(mpfnPreviousBox);
  }
  // A copy's destructor would remove the installed set while the first recorder still lives.
  CRecordingOperations(const CRecordingOperations&) = delete;
  CRecordingOperations& operator=(const CRecordingOperations&) = delete;

  // The answers of the next boxes (IDYES, IDNO, IDCANCEL, IDOK).
  static void AnswerBoxes(std::deque<int> answers) { rAnswers() = std::move(answers); }

  // Read anew at each call, so a test may change mTargets between two commands.
  SViewTargets Targets() override { return mTargets; }
  bool oSaveQuestion() override {
    mvCalls.push_back("save question");
    return mbSaveAnswer;
  }
  void RefreshViews() override { mvCalls.push_back("refresh views"); }
  void RefillLists() override { mvCalls.push_back("refill lists"); }
  void StartBulkImport(bool excel, bool documents) override {
    mvCalls.push_back(std::string(excel ? "import by Excel " : "import by folders ") + (documents ? "1" : "0"));
  }
  void ImportFiles(bool documents) override { mvCalls.push_back(documents ? "import documents" : "import graphics"); }
  bool oSettingsDialog() override {
    mvCalls.push_back("settings dialog");
    return mbSettingsOK;
  }
  void ClearCache(std::int32_t projectId) override { mvCalls.push_back("clear cache " + std::to_string(projectId)); }
  // A handler row is recorded by its place and command, with the step's
  // answer when there is one; the view's own steps run instead, since they
  // act through these operations.
  void RunHandler(eHandlerPlace place, const FnCommandHandler& handler, const SCommandCall& call) override {
    if (place == eHandlerPlace::kView) return handler(call);
    std::string text = std::string(pcPlaceName(place)) + " " + std::to_string(call.muId);
    // An answer of 0 counts as none and is not written: command 32794 on a list gives "list
    // 32794", and with the answer 1 "list 32794 1".
    if (call.miAnswer != 0) text += " " + std::to_string(call.miAnswer);
    mvCalls.push_back(text);
  }
  static const char* pcPlaceName(eHandlerPlace place) {
    switch (place) {
      case eHandlerPlace::kFolderTree: return "folder tree";
      case eHandlerPlace::kList: return "list";
      case eHandlerPlace::kMainLists: return "main lists";
      case eHandlerPlace::kMainDocuments: return "main documents";
      case eHandlerPlace::kMainGraphics: return "main graphics";
      case eHandlerPlace::kFileLists: return "file lists";
      case eHandlerPlace::kDocumentLists: return "document lists";
      case eHandlerPlace::kToc: return "toc";
      case eHandlerPlace::kTocEditor: return "toc editor";
      case eHandlerPlace::kFrame: return "frame";
      case eHandlerPlace::kView: return "view";
    }
    // The switch has no default, so a compiler can warn when a new place is not named here; this
    // line serves values outside the enumeration.
    return "";
  }
  int iAskDelete(bool documents) override {
    mvCalls.push_back(documents ? "ask delete documents" : "ask delete graphics");
    return miDeleteAnswer;
  }
  bool oChooseFile(bool save, DWORD titleId, DWORD filterId, const wchar_t* defaultExtension,
                   std::wstring& path) override {
    // Of the default extension only its presence is recorded; the word xpdl is fixed text.
    mvCalls.push_back(std::string(save ? "save file " : "open file ") + std::to_string(titleId) + " " +
                      std::to_string(filterId) + (defaultExtension ? " xpdl" : ""));
    // An empty path plays the cancelled window and leaves the caller's path as it was.
    if (msChosenPath.empty()) return false;
    path = msChosenPath;
    return true;
  }
  void StartProgram(const std::vector<std::wstring>& arguments) override {
    mvCalls.push_back("start program");
    // Kept beside the call record, so a test can compare the arguments one by one; a second start
    // replaces them.
    mvProgram = arguments;
  }
  bool oEditWorkflow(std::wstring& xpdl) override {
    mvCalls.push_back("workflow editor");
    // Taken before the cancel check, so a test sees what the editor was given even when it is
    // cancelled.
    msEditorInput = xpdl;
    if (!mbEditorOK) return false;
    // Without a function the text comes back unchanged, like an OK with no edit.
    xpdl = mfnEditWorkflow ? mfnEditWorkflow(xpdl) : xpdl;
    return true;
  }
  bool oBulkImportDialog(SBulkImportChoice& choice) override {
    mvCalls.push_back("bulk import dialog");
    if (!mbBulkOK) return false;
    choice = mBulkChoice;
    return true;
  }
  // These texts go to their own list, so they never appear in the order of mvCalls.
  void ShowLanguageChanged(const std::wstring& text) override { mvLanguageBoxes.push_back(text); }
  bool oChooseProject(std::int32_t presetId, std::wstring& name, std::uint32_t& projectId) override {
    mvCalls.push_back("choose project " + std::to_string(presetId));
    // Project 0 plays the cancelled window, and the caller's name and id stay untouched.
    if (miChosenProject == 0) return false;
    name = msChosenProject;
    projectId = static_cast<std::uint32_t>(miChosenProject);
    return true;
  }
  bool oRecentProject(DWORD position, std::wstring& name, std::uint32_t& projectId) override {
    mvCalls.push_back("recent project " + std::to_string(position));
    if (miChosenProject == 0) return false;
    name = msChosenProject;
    projectId = static_cast<std::uint32_t>(miChosenProject);
    return true;
  }
  // The path is narrowed character by character, so a test should use plain ASCII to find it again
  // in the record.
  void ReadDmrl(const std::wstring& path) override {
    mvCalls.push_back("read DMRL " + std::string(path.begin(), path.end()));
  }

  SViewTargets mTargets;
  // By default the save question, the workflow editor and the bulk import go through, while the
  // settings, delete, file and project windows act as cancelled until the test sets an answer.
  bool mbSaveAnswer = true;
  bool mbSettingsOK = false;
  int miDeleteAnswer = -1;
  std::wstring msChosenPath;
  std::vector<std::wstring> mvProgram;
  bool mbEditorOK = true;
  std::function<std::wstring(const std::wstring&)> mfnEditWorkflow;
  std::wstring msEditorInput;
  bool mbBulkOK = true;
  SBulkImportChoice mBulkChoice;
  std::vector<std::wstring> mvLanguageBoxes;
  std::int32_t miChosenProject = 0;
  std::wstring msChosenProject;
  std::vector<std::string> mvCalls;

 private:
  // Static because the message box function is a plain function pointer, which carries no object
  // to read a member from.
  static std::deque<int>& rAnswers() {
    static std::deque<int> answers;
    return answers;
  }
  // Each box takes the front answer: after IDYES and IDNO the third box gets IDOK. A null text is
  // recorded as empty, since a string cannot be built from null.
  static int Answer(const wchar_t* text, const wchar_t*, UINT, LANGID) {
    Boxes().push_back(text ? text : L"");
    if (rAnswers().empty()) return IDOK;
    const int answer = rAnswers().front();
    rAnswers().pop_front();
    return answer;
  }
  PFN_MessageBoxExW mpfnPreviousBox;
};

}  // namespace shelltest
