// Skeleton files of new data modules: goldens over types, forms and issues,
// the refusals, escaping, and creating the file without replacing anything.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fenestra/lists.h"
#include "fundel/dates.h"
#include "fundel/messages.h"
#include "fundel/registry.h"
#include "junctor/names.h"
#include "quillon/model/data_module_file.h"
#include "temp_dir.h"
#include "win/utf8.h"

using namespace quillon;

namespace {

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

std::unique_ptr<CDmc> aveeCode(const wchar_t* disassyVariant = L"A", const wchar_t* infoVariant = L"A") {
  return std::make_unique<CDmcAvee>(L"S1000D", L"00", disassyVariant, L"040", infoVariant, L"A", L"A", L"00", L"0",
                                    L"0", L"00");
}
std::unique_ptr<CDmc> schema4Code(const wchar_t* disassyVariant = L"A", const wchar_t* infoVariant = L"A") {
  return std::make_unique<CDmcSchema4>(L"S1000D", L"00", disassyVariant, L"040", infoVariant, L"A", L"A", L"00",
                                       L"0", L"0", L"00");
}
std::unique_ptr<CDmc> ageCode() {
  return std::make_unique<CDmcAge>(L"MIC", L"00", L"A", L"040", L"A", L"A", L"AB", L"CD", L"EF", L"GH");
}

// The status of the golden entries: issue 7 of 5 March 2009, security 1,
// English (US), and a BREX reference of issue 001-00 in English (US).
SDmStatus goldenStatus(std::uint32_t issueCode, bool withBrex = true) {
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

std::unique_ptr<CDataModule> entry(const std::wstring& type, std::unique_ptr<CDmc> code, const SDmStatus& status,
                                   const std::wstring& techName = L"Engine", const std::wstring& rfu = L"one\r\ntwo",
                                   const std::wstring& remarks = L"") {
  std::unique_ptr<CDataModule> made(
      CDataModule::pCCreate(code.get(), techName, L"Removal", rfu, remarks, status, type));
  if (made) code.release();
  return made;
}

std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::wstring wide(const std::string& path) { return sUtf8ToUtf16(path); }

std::filesystem::path onlyFile(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& item : std::filesystem::directory_iterator(folder)) files.push_back(item.path());
  return files.size() == 1 ? files.front() : std::filesystem::path();
}

bool wellFormed(const std::filesystem::path& file) {
  const std::string command = std::string(QUILLON_XMLLINT) + " --noout '" + file.string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

// Registry values of these tests live in a folder of their own.
class CRegistryFolder : public ::testing::Environment {
 public:
  void SetUp() override { setenv("ZERAN_REGISTRY_DIR", mFolder.sPath("").c_str(), 1); }

 private:
  CTempDir mFolder;
};
const auto* const gRegistry = ::testing::AddGlobalTestEnvironment(new CRegistryFolder);

struct SGoldenCase {
  const char* folder;
  const wchar_t* type;
  std::uint32_t form, issue;
  bool withPrefix, sgmlExtension;
  DWORD failure;  // 0: written as the golden file in the folder
};

}  // namespace

TEST(SkeletonWrite, GoldenFilesOfTypesFormsAndIssues) {
  const SGoldenCase cases[] = {
      {"descript-form1-issue1", L"D", 1, 1, true, true, 0},
      {"descript-form2-issue8", L"D", 2, 8, false, true, 0},
      {"descript-form4-issue6", L"D", 4, 6, true, false, 0},
      {"descript-form4-issue11", L"D", 4, 11, false, false, 0},
      {"proced-form1-issue1", L"P", 1, 1, true, true, 0},
      {"proced-form2-issue8", L"P", 2, 8, false, true, 0},
      {"proced-form4-issue6", L"P", 4, 6, true, false, 0},
      {"proced-form4-issue11", L"P", 4, 11, false, false, 0},
      {"crew-form1-issue1", L"C", 1, 1, true, true, 0},
      {"crew-form2-issue8", L"C", 2, 8, false, true, 0},
      {"crew-form4-issue6", L"C", 4, 6, true, false, 0},
      {"crew-form4-issue11", L"C", 4, 11, false, false, 0},
      {"fault-form1-issue1", L"F", 1, 1, true, true, 0},
      {"fault-form2-issue8", L"F", 2, 8, false, true, 0},
      {"fault-form4-issue6", L"F", 4, 6, true, false, 0},
      {"fault-form4-issue11", L"F", 4, 11, false, false, 0},
      {"schedul-form1-issue1", L"S", 1, 1, true, true, 0},
      {"schedul-form2-issue8", L"S", 2, 8, false, true, 0},
      {"schedul-form4-issue6", L"S", 4, 6, true, false, 0},
      {"schedul-form4-issue11", L"S", 4, 11, false, false, 0},
      {"brex-form1-issue1", L"B", 1, 1, true, true, 50770},
      {"brex-form2-issue8", L"B", 2, 8, false, true, 0},
      {"brex-form4-issue6", L"B", 4, 6, true, false, 0},
      {"brex-form4-issue11", L"B", 4, 11, false, false, 0},
      {"ipd-form1-issue1", L"I", 1, 1, true, true, 0},
      {"ipd-form2-issue8", L"I", 2, 8, false, true, 0},
      {"ipd-form4-issue6", L"I", 4, 6, true, false, 0},
      {"ipd-form4-issue11", L"I", 4, 11, false, false, 0},
      {"container-form1-issue1", L"X", 1, 1, true, true, 50770},
      {"container-form2-issue8", L"X", 2, 8, false, true, 0},
      {"container-form4-issue6", L"X", 4, 6, true, false, 50770},
      {"container-form4-issue11", L"X", 4, 11, false, false, 0},
      {"descript-form1-issue0", L"D", 1, 0, true, true, 0},
      {"descript-form1-issue8", L"D", 1, 8, false, true, 0},
      {"descript-form4-issue9", L"D", 4, 9, true, false, 0},
      {"descript-form4-issue12", L"D", 4, 12, false, false, 0},
      {"fault-form1-issue0", L"F", 1, 0, true, true, 0},
      {"fault-form1-issue2", L"F", 1, 2, false, true, 0},
      {"fault-form1-issue3", L"F", 1, 3, true, false, 0},
      {"fault-form1-issue5", L"F", 1, 5, false, false, 0},
      {"fault-form1-issue7", L"F", 1, 7, true, true, 50770},
      {"brex-form4-issue10", L"B", 4, 10, false, true, 50770},
      {"ipd-form4-issue10", L"I", 4, 10, true, false, 50770},
      {"container-form4-issue10", L"X", 4, 10, false, false, 50770},
  };
  for (const SGoldenCase& c : cases) {
    CTempDir folder;
    CReportRecorder report;
    CDataModuleFile writer(report);
    writer.SetContext({c.form, c.issue});
    const SDmStatus status = goldenStatus(c.issue);
    auto module = entry(c.type, c.issue >= guFirstIssue4Code ? schema4Code() : aveeCode(), status);
    const bool written = writer.oWrite(*module, wide(folder.sPath("")).substr(0, folder.sPath("").size() - 1),
                                       c.withPrefix, c.sgmlExtension);
    if (c.failure != 0) {
      EXPECT_FALSE(written) << c.folder;
      ASSERT_EQ(report.mvLines.size(), 1u) << c.folder;
      EXPECT_EQ(report.mvLines[0].code, 24u);
      EXPECT_EQ(report.mvLines[0].id, c.failure) << c.folder;
      EXPECT_EQ(report.mvLines[0].params,
                (std::vector<std::wstring>{L"S1000D-A-00-00-00-00A-040A-A", module->sGetTypeName()}))
          << c.folder;
      EXPECT_TRUE(onlyFile(folder.sPath("")).empty()) << c.folder << ": nothing is left on disk";
      continue;
    }
    ASSERT_TRUE(written) << c.folder;
    EXPECT_TRUE(report.mvLines.empty()) << c.folder;
    const std::filesystem::path golden = std::filesystem::path(QUILLON_MODEL_DATA) / "skeletons" / c.folder;
    const std::filesystem::path expected = onlyFile(golden.string());
    const std::filesystem::path actual = onlyFile(folder.sPath(""));
    ASSERT_FALSE(actual.empty()) << c.folder;
    EXPECT_EQ(actual.filename(), expected.filename()) << c.folder;
    EXPECT_EQ(readBytes(actual), readBytes(expected)) << c.folder;
    if (c.form != 1) EXPECT_TRUE(wellFormed(actual)) << c.folder;
  }
}
