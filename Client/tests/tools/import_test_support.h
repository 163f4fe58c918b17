// What the import and DTD transfer tests share: the frame's reports as a
// recorder sees them, a sample development server with a logged-on user and
// a cache root of its own, and small file helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../server/server_test_support.h"
#include "quillon/base/globals.h"
#include "quillon/base/worker_reports.h"
#include "quillon/server/callbacks.h"

namespace import_test {

namespace fs = std::filesystem;

struct SReport {
  DWORD uCode = 0;
  std::wstring sText;  // the text of a text report, the title of report 0
  int iKind = -1;      // report 0 only
  bool oCancel = false;
};

class CReportRecorder : public IWorkerReportHandler {
 public:
  CReportRecorder() { SetWorkerReportHandler(this); }
  ~CReportRecorder() override { SetWorkerReportHandler(nullptr); }
  CReportRecorder(const CReportRecorder&) = delete;
  CReportRecorder& operator=(const CReportRecorder&) = delete;
  void OnWorkerReport(SWorkerReport& report) override {
    SReport seen;
    seen.uCode = report.muCode;
    if (report.muCode == kReportOpenProgress) {
      const auto* open = static_cast<const SProgressOpen*>(report.mpPayload);
      seen.sText = open->msTitle;
      seen.iKind = open->miKind;
      seen.oCancel = open->mbCancelAllowed;
    } else if (oIsTextReport(report.muCode) && report.mpPayload) {
      seen.sText = static_cast<const wchar_t*>(report.mpPayload);
    }
    mvReports.push_back(seen);
  }
  std::vector<DWORD> vCodes() const {
    std::vector<DWORD> codes;
    for (const SReport& report : mvReports) codes.push_back(report.uCode);
    return codes;
  }
  std::vector<std::wstring> vTexts(DWORD code) const {
    std::vector<std::wstring> texts;
    for (const SReport& report : mvReports)
      if (report.uCode == code) texts.push_back(report.sText);
    return texts;
  }
  bool oSaw(DWORD code) const { return !vTexts(code).empty(); }
  std::vector<SReport> mvReports;
};

inline void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}
inline std::string sReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A sample server, the admin logged on, English, the cache root below a
// temporary folder and the project's flag word 0.
class CImportServerTest : public devtest::CDevServerTest {
 protected:
  void SetUp() override {
    RegisterServerCallbacks();
    ASSERT_EQ(devtest::iLogOn(mLogon, L"admin", devtest::kSamplePassword), devtest::kAdmin);
    gSession = devtest::Session(devtest::kAdmin);
    gSession.miLanguage = eLangEnglish;
    mPreviousCacheRoot = gsCacheRoot;
    gsCacheRoot = (mLocal.rPath() / "cache").wstring();
    gProject.miFlags = 0;
  }
  void TearDown() override {
    gSession = SSessionContext{};
    gsCacheRoot = mPreviousCacheRoot;
    gProject.miFlags = 0;
  }
  fs::path ServerDtds() const { return mFolder.rPath() / "DTDs"; }
  fs::path LocalDtds() const { return mLocal.rPath() / "cache" / "__Publish" / "DTDs"; }

  SContextHandle mLogon{};
  devtest::CTempFolder mLocal;
  server_test::CShownBoxes mShown;
  std::wstring mPreviousCacheRoot;
};

}  // namespace import_test
