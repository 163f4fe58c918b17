// What the administration dialogs' tests share: an offscreen application, a
// sample development server with the administrator logged on, rows added to
// its database, and message boxes answered from a queue and recorded.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "dev_server_fixture.h"

namespace admintest {

class CAdminDialogTest : public devtest::CDevServerTest {
 protected:
  CAdminDialogTest();
  ~CAdminDialogTest() override;

  void Execute(const char* sql);
  // Removes the sample's metadata definitions and values, for tests that lay
  // down their own.
  void ClearSampleMetadata() { Execute("DELETE FROM meta_values; DELETE FROM meta_fields;"); }
  void LogOn(const wchar_t* user, std::int32_t projectId = devtest::kSample);
  // The next boxes' answers (IDYES, IDNO, IDCANCEL, IDOK); a box without a
  // queued answer gets IDOK.
  static void Answer(std::vector<int> answers);
  // The texts of the boxes shown since the last call.
  static std::vector<std::wstring> vShown();

 private:
  static int Box(const wchar_t* text, const wchar_t*, UINT, LANGID);
  static std::deque<int>& rAnswers();
  static std::vector<std::wstring>& rShown();

  int miArgc = 1;
  char* mArgv[2] = {const_cast<char*>("admin_tests"), nullptr};
  std::unique_ptr<QApplication> mpApp;
  void* mpPreviousBox = nullptr;
};

}  // namespace admintest
