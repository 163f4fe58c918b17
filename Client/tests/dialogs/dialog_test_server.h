// The document dialogs' tests: the sample development server with the
// sample's attachments and reviews and the TOC project, the administrator
// logged on to the sample project, and a recorder of the boxes shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dev_server_fixture.h"
#include "fenestra/messages.h"
#include "quillon/base/globals.h"

namespace dialogs_test {

class CDialogSampleServer {
 public:
  CDialogSampleServer();
  std::uint16_t uPort() const { return mServer.uPort(); }
  std::int64_t iManualType() const { return miManual; }
  const std::filesystem::path& rFolder() const { return mFolder.rPath(); }

 private:
  std::int64_t iFill(const std::filesystem::path& folder);
  devtest::CTempFolder mFolder;
  std::int64_t miManual;
  devtest::CDevServerProcess mServer;
};

// Records every box's text and answers from the given answer (IDYES by default).
class CBoxRecorder {
 public:
  CBoxRecorder();
  ~CBoxRecorder();
  CBoxRecorder(const CBoxRecorder&) = delete;
  CBoxRecorder& operator=(const CBoxRecorder&) = delete;
  static std::vector<std::wstring>& rvTexts();
  static int& riAnswer();

 private:
  PFN_MessageBoxExW mPrevious;
};

// The server, the administrator logged on to the project, English.
class CDialogServerTest : public ::testing::Test {
 protected:
  explicit CDialogServerTest(int projectId = devtest::kSample);
  ~CDialogServerTest() override;
  // The row id of module 1101 (English) in the issue.
  int iModuleRow(int issue) const { return iFileRow(1101, issue); }
  // The row id of the English file in the issue.
  int iFileRow(int fileId, int issue) const;
  // Logs the administrator on to the project again.
  static void LogOn(int projectId);

  CDialogSampleServer mServer;
  CBoxRecorder mBoxes;
};

}  // namespace dialogs_test
