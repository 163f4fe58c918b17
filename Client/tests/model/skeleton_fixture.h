// Entries, a report recorder and file helpers of the skeleton tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fundel/dates.h"
#include "quillon/model/data_module_file.h"
#include "temp_dir.h"
#include "win/utf8.h"

namespace quillon_test {

using namespace quillon;

// Builds data module entries from fixed codes and status values, records what a writer reports,
// and reads back what it left in a folder. A test joins a code and a status through entry, runs
// the writer with a CReportRecorder on a temporary folder, then looks at the recorded lines and at
// the path onlyFile gives.
struct SReported {
  DWORD code;
  DWORD id;
  std::vector<std::wstring> params;
};

class CReportRecorder : public IFrameReportSink {
 public:
  void ReportMessage(DWORD code, DWORD messageId, const std::vector<std::wstring>& params) override {
    mvLines.push_back({code, messageId, params});
  }
  std::vector<SReported> mvLines;
};

// With the default variants the code reads S1000D-A-00-00-00-00A-040A-A, the text the tests expect
// in reports and file names.
inline std::unique_ptr<CDmc> aveeCode(const wchar_t* disassyVariant = L"A", const wchar_t* infoVariant = L"A") {
  return std::make_unique<CDmcAvee>(L"S1000D", L"00", disassyVariant, L"040", infoVariant, L"A", L"A", L"00", L"0",
                                    L"0", L"00");
}
inline std::unique_ptr<CDmc> schema4Code(const wchar_t* disassyVariant = L"A", const wchar_t* infoVariant = L"A") {
  return std::make_unique<CDmcSchema4>(L"S1000D", L"00", disassyVariant, L"040", infoVariant, L"A", L"A", L"00",
                                       L"0", L"0", L"00");
}
inline std::unique_ptr<CDmc> ageCode() {
  return std::make_unique<CDmcAge>(L"MIC", L"00", L"A", L"040", L"A", L"A", L"AB", L"CD", L"EF", L"GH");
}

// The status of the golden entries: issue 7 of 5 March 2009, security 1,
// English (US), and a BREX reference of issue 001-00 in English (US).
inline SDmStatus goldenStatus(std::uint32_t issueCode, bool withBrex = true) {
  SDmStatus status;
  status.miIssueNumber = 7;
  status.mdIssueDate = dGetDateUTC(2009, 3, 5, 0, 0, 0);
  status.miSecurityClass = 1;
  status.msLanguage = L"en";
  status.msCountry = L"US";
  status.msRpcName = L"Partner";
  status.msRpcCage = L"K0001";
  status.msOrigName = L"Origin";
  status.msOrigCage = L"K0002";
  if (withBrex) {
    // The class of the BREX code changes at the same issue code as the module codes the tests
    // choose.
    if (issueCode >= guFirstIssue4Code)
      status.mpBrexRef = std::make_unique<CDmcSchema4>(L"S1000D", L"00", L"A", L"022", L"A", L"D", L"A", L"00",
                                                           L"0", L"0", L"00");
    else
      status.mpBrexRef = std::make_unique<CDmcAvee>(L"S1000D", L"00", L"A", L"022", L"A", L"D", L"A", L"00", L"0",
                                                        L"0", L"00");
    status.mpBrexRef->msIssueNumber = L"001";
    status.mpBrexRef->msInWork = L"00";
    status.mpBrexRef->msLanguage = L"en";
    status.mpBrexRef->msCountry = L"US";
  }
  return status;
}

inline std::unique_ptr<CDataModule> entry(const std::wstring& type, std::unique_ptr<CDmc> code, const SDmStatus& status,
                                   const std::wstring& techName = L"Engine", const std::wstring& rfu = L"one\r\ntwo",
                                   const std::wstring& remarks = L"") {
  // pCCreate takes over the code only when it returns an entry. Releasing on success prevents a
  // second delete, and on a refusal the unique_ptr still frees the code.
  std::unique_ptr<CDataModule> made(
      CDataModule::pCCreate(code.get(), techName, L"Removal", rfu, remarks, status, type));
  if (made) code.release();
  return made;
}

inline std::string readBytes(const std::filesystem::path& path) {
  // Binary mode keeps \r\n as it stands in the file. A file that cannot be opened reads as an
  // empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline std::wstring wide(const std::string& path) { return sUtf8ToUtf16(path); }

inline std::filesystem::path onlyFile(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(folder)) files.push_back(item.path());
  // An empty folder and one with two or more entries both give an empty path.
  return files.size() == 1 ? files.front() : std::filesystem::path();
}

inline bool wellFormed(const std::filesystem::path& file) {
  // Without a schema or DTD option xmllint tests well-formedness alone. The quotes keep a path
  // with spaces in one piece.
  const std::string command = std::string(QUILLON_XMLLINT) + " --noout '" + file.string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}


// The folder of a temporary folder, without its trailing separator.
inline std::wstring folderOf(const CTempDir& folder) {
  std::string path = folder.sPath("");
  // The writer puts its own slash between folder and file name.
  path.pop_back();
  return wide(path);
}

}  // namespace quillon_test
