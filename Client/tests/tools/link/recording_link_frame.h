// A main frame for link targets that records what is done to it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "quillon/tools/link_resolution.h"

namespace link_test {

// Stands in for the main window: each action appends a line to mvCalls, and the mb members decide
// which steps succeed. The two queries, iCurrentProjectId and iListFolderId, answer without a
// line, so expected lists hold actions alone.
class CRecordingLinkFrame : public IZeranLinkFrame {
 public:
  CRecordingLinkFrame() { SetZeranLinkFrame(this); }
  // The lock orders the link server thread's last calls before the end of
  // the frame (a test does not join that thread).
  ~CRecordingLinkFrame() override {
    // The frame is unregistered first, so that no new call finds it; taking the lock then waits
    // for a Record that is still running before the members go.
    SetZeranLinkFrame(nullptr);
    const std::lock_guard lock(mLock);
  }

  void BringToForeground(int timeoutMs) override { Record("foreground " + std::to_string(timeoutMs)); }
  int iCurrentProjectId() override { return miProject; }
  bool oConfirmProjectChange() override {
    Record("ask 50401");
    return mbConfirm;
  }
  int iListFolderId(bool) override { return miShownFolder; }
  void ToggleFolderPane(bool documents) override { Record(documents ? "toggle documents" : "toggle graphics"); }
  bool oOpenProject(const std::wstring& name, int projectId) override {
    // The name is narrowed character by character, which suits the plain ASCII names of the tests.
    Record("open " + std::to_string(projectId) + " " + std::string(name.begin(), name.end()));
    // The project changes on success alone, so a later iCurrentProjectId tells the caller the
    // truth about the failed case too.
    if (mbOpens) miProject = projectId;
    return mbOpens;
  }
  void CloseProject() override { Record("close project"); }
  void DeselectAll(bool) override { Record("deselect"); }
  bool oSelectFolder(bool, int folderId) override {
    Record("select " + std::to_string(folderId));
    if (mbSelects) miShownFolder = folderId;
    return mbSelects;
  }
  void MarkRows(bool documents, const std::map<int, std::pair<std::wstring, int>>& rows, bool idColumn) override {
    // A std::map runs in ascending id order, so several rows are recorded in a fixed order
    // whatever order they were inserted in.
    for (const auto& [id, row] : rows)
      Record(std::string(documents ? "mark document " : "mark graphic ") + std::to_string(id) + " " +
             std::string(row.first.begin(), row.first.end()) + " " + std::to_string(row.second) +
             (idColumn ? " by id" : ""));
  }
  void FocusPane(bool) override { Record("focus"); }

  int miProject = 1;
  int miShownFolder = -1;
  bool mbConfirm = true;
  bool mbOpens = true;
  bool mbSelects = true;
  std::vector<std::string> mvCalls;

 private:
  void Record(const std::string& call) {
    const std::lock_guard lock(mLock);
    mvCalls.push_back(call);
  }
  std::mutex mLock;
};

}  // namespace link_test
