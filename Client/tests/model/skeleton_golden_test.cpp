// Skeleton files of new data modules against golden files over types,
// markup forms and issues, with the file names each choice gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/skeleton_fixture.h"

using namespace quillon;
using namespace quillon_test;

namespace {

// Writes one data module per table row into a fresh folder and compares file name and bytes with a
// stored golden file. Rows with a failure id take the other path: the writer must refuse, report
// that id once and leave no file. The folder text names both the row in failure output and the
// directory of its golden file, so a new row that succeeds needs a directory of that name.
struct SGoldenCase {
  const char* folder;
  const wchar_t* type;
  // The issue is the code of a row in the issue table, not an issue number: 8 stands for issue 2.3
  // and 10 for 4.0.
  std::uint32_t form, issue;
  // The prefix puts DMC- before the code in the file name. The extension flag chooses .sgml over
  // .sgm for SGML files.
  bool withPrefix, sgmlExtension;
  DWORD failure;  // 0: written as the golden file in the folder
};

}  // namespace

TEST(SkeletonWrite, GoldenFilesOfTypesFormsAndIssues) {
  // The first 32 rows cross eight types with the same four pairs of form and issue. The last
  // twelve add issues at which a type's outcome or text may differ, such as fault in form 1,
  // written at codes 0 to 5 in this table and refused at 7.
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
    // A new folder per row, because onlyFile gives no path once a second file lies beside the
    // first.
    CTempDir folder;
    CReportRecorder report;
    CDataModuleFile writer(report);
    writer.SetContext({c.form, c.issue});
    const SDmStatus status = goldenStatus(c.issue);
    auto module = entry(c.type, c.issue >= guFirstIssue4Code ? schema4Code() : aveeCode(), status);
    const bool written = writer.oWrite(*module, folderOf(folder),
                                       c.withPrefix, c.sgmlExtension);
    if (c.failure != 0) {
      EXPECT_FALSE(written) << c.folder;
      // Guards the reads of the first line below.
      ASSERT_EQ(report.mvLines.size(), 1u) << c.folder;
      EXPECT_EQ(report.mvLines[0].code, 24u);
      EXPECT_EQ(report.mvLines[0].id, c.failure) << c.folder;
      // The table holds just the type letter, while the message carries the type name, so the
      // expected text is taken from the module.
      EXPECT_EQ(report.mvLines[0].params,
                (std::vector<std::wstring>{L"S1000D-A-00-00-00-00A-040A-A", module->sGetTypeName()}))
          << c.folder;
      EXPECT_TRUE(onlyFile(folder.sPath("")).empty()) << c.folder << ": nothing is left on disk";
      continue;
    }
    ASSERT_TRUE(written) << c.folder;
    EXPECT_TRUE(report.mvLines.empty()) << c.folder;
    const std::filesystem::path golden = std::filesystem::path(QUILLON_MODEL_DATA) / "skeletons" / c.folder;
    // The golden directory must hold exactly one file. Otherwise this path is empty and the file
    // name check below fails.
    const std::filesystem::path expected = onlyFile(golden.string());
    const std::filesystem::path actual = onlyFile(folder.sPath(""));
    ASSERT_FALSE(actual.empty()) << c.folder;
    EXPECT_EQ(actual.filename(), expected.filename()) << c.folder;
    // A byte comparison, so a changed line ending or encoding fails as well as changed text.
    EXPECT_EQ(readBytes(actual), readBytes(expected)) << c.folder;
    // Form 1 is SGML, whose tags without an end tag or closing slash are no well-formed XML.
    if (c.form != 1) {
      EXPECT_TRUE(wellFormed(actual)) << c.folder;
    }
  }
}
