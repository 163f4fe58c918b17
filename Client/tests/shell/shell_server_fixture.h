// The main frame and view (offscreen) logged on to a fresh sample
// development server; message boxes are recorded, the client key is empty
// before and after, and the recent-projects list is a map of the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <map>
#include <memory>
#include <tuple>

#include "client_key_fixture.h"
#include "dev_server_fixture.h"
#include "quillon/tools/recent_projects.h"

class CMainFrame;
class CZeranView;

namespace shelltest {

// Remembers per project what the list would keep.
class CRecentProjectsMap : public IRecentProjects {
 public:
  std::int32_t iGetDocLanguage(std::int32_t projectId) override;
  void SetDocLanguage(std::int32_t projectId, std::int32_t language) override { mmapLanguage[projectId] = language; }
  std::uint32_t uGetLastToc(std::int32_t) override { return 0; }
  std::int32_t iGetFolderId(std::int32_t projectId, int field) override;
  void AddProject(std::int32_t projectId) override { mvAdded.push_back(projectId); }

  std::map<std::int32_t, std::int32_t> mmapLanguage;
  std::map<std::tuple<std::int32_t, int>, std::int32_t> mmapFolders;
  std::vector<std::tuple<std::int32_t, int>> mvFolderReads;
  std::vector<std::int32_t> mvAdded;
};

class CShellServerTest : public devtest::CDevServerTest {
 protected:
  // With s1000d, the server holds the sample's S1000D project too.
  explicit CShellServerTest(bool s1000d = false);
  ~CShellServerTest() override;
  // Logs on with the sample password and builds the frame with its view.
  void LogOn(const wchar_t* user);
  CMainFrame& Frame() { return *mpFrame; }
  CZeranView& View() { return *mpView; }
  // Closes every modal dialog as soon as it opens; counts them.
  void CloseModalsAsTheyOpen();
  int miModalsClosed = 0;
  CRecentProjectsMap mRecent;

 private:
  int miArgc = 1;
  char mName[16] = "quillon_tests";
  char* mArgv[2] = {mName, nullptr};
  std::unique_ptr<QApplication> mpApp;
  std::unique_ptr<CMainFrame> mpFrame;
  CZeranView* mpView = nullptr;
  QTimer mCloser;
  PFN_MessageBoxExW mpfnPrevious = nullptr;
};

}  // namespace shelltest
