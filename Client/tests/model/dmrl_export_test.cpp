// The DMRL export: a real workbook checked by openpyxl and read back by the
// DMRL reader into entries equal to the rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "dmrl_fixture.h"
#include "quillon/model/dmrl_excel_writer.h"
#include "quillon/model/dmrl_list.h"
#include "temp_dir.h"
#include "win/utf8.h"

namespace quillon_test {
namespace {

using namespace quillon;

// Sheet names, the header row, the header's format, the filter and the
// type of every filled cell, one line each.
constexpr const char* kReport = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print("sheets", ",".join(book.sheetnames))
for ws in book.worksheets:
    head = [c.value for c in ws[1]]
    a1 = ws["A1"]
    print(ws.title, "header", ",".join(head))
    print(ws.title, "format", a1.font.b, a1.font.sz, a1.fill.fgColor.rgb[-6:], bool(ws.auto_filter.ref))
    types = {c.data_type for row in ws.iter_rows() for c in row if c.value is not None}
    print(ws.title, "types", ",".join(sorted(types)))
    for row in ws.iter_rows(min_row=2):
        print(ws.title, "row", "|".join("" if c.value is None else c.value for c in row))
)";

std::string sRun(const std::string& book) {
  const std::string command = "/usr/bin/python3 -c '" + std::string(kReport) + "' " + book + " 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

CDmrlRows::Texts aveeTexts(const std::wstring& model, const std::wstring& techName) {
  CDmrlRows::Texts t;
  const wchar_t* values[31] = {nullptr, L"A", L"00", L"0", L"0", L"00", L"00", L"A", L"040", L"A", L"A",
                               nullptr, nullptr, nullptr, nullptr, L"001", L"2009-03-05", L"new", L"en", L"US",
                               L"descript", nullptr, L"Info", nullptr, nullptr, nullptr, L"Origin", L"K0002",
                               L"Partner", L"K0001", L"01"};
  for (std::size_t i = 0; i < 31; ++i)
    if (values[i]) t[i] = values[i];
  t[0] = model;
  t[21] = techName;
  return t;
}

TEST(DmrlExport, WritesStringCellsThatOpenpyxlAndTheReaderReadBack) {
  const std::wstring longRfu(300, L'r');
  CDmrlRows rows;
  CDmrlRows::Texts avee = aveeTexts(L"0010", L"=1+1");
  avee[23] = L"remark";
  avee[24] = longRfu;
  rows.Add(eDmrlAvee, avee);
  CDmrlRows::Texts age = aveeTexts(L"0010", L"Age");
  age[11] = L"AB", age[12] = L"CD", age[13] = L"EF", age[14] = L"GH";
  rows.Add(eDmrlAge, age);
  rows.Add(eDmrlSchema4, aveeTexts(L"S1000D", L"Schema"));
  rows.Add(9, aveeTexts(L"OTHER", L"never written"));

  CTempDir dir;
  const std::string book = dir.sPath("dmrl.xlsx");
  CScriptedBoxes boxes;
  CDMRLExcelWriter writer(rows.pList());
  writer.SetShowBook(false);
  ASSERT_TRUE(writer.oSave(sUtf8ToUtf16(book)));
  EXPECT_TRUE(boxes.rvTexts().empty());

  const std::string report = sRun(book);
  EXPECT_NE(report.find("sheets AVEE,AGE,Schema4\n"), std::string::npos) << report;
  EXPECT_NE(report.find("AVEE header MODELIC,SDC,CHAPNUM,SECT.,SUBS.,SUBJECT,DISC,DV,INCODE,IV,LC,DMTYPE,TECHNAME,"
                        "INFONAME,REMARKS,ISSDATE,ISSNO,SECUR,RPCNCAGE,RPCNAME,ORIGNCAGE,ORIGNAME,BREXREF,LANGUAGE,"
                        "COUNTRY,ISSTYPE,RFU\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("AGE header MODELIC,SUPEQVC,ECSCS,EIDC,CIDC,DISC"), std::string::npos) << report;
  EXPECT_NE(report.find("Schema4 header MODELIC,SDC,SC,SSC,SSSC,AC,DISC"), std::string::npos) << report;
  for (const char* sheet : {"AVEE", "AGE", "Schema4"}) {
    EXPECT_NE(report.find(std::string(sheet) + " format True 9.0 B8E3F7 True\n"), std::string::npos) << report;
    EXPECT_NE(report.find(std::string(sheet) + " types s\n"), std::string::npos) << report;
  }
  EXPECT_NE(report.find("AVEE row 0010|A|00|0|0|00|00|A|040|A|A|descript|=1+1|Info|remark|2009-03-05|001|01|K0001|"
                        "Partner|K0002|Origin||en|US|new|" + std::string(300, 'r') + "\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("AGE row 0010|AB|CD|EF|GH|00|"), std::string::npos) << report;
  EXPECT_EQ(report.find("never written"), std::string::npos) << report;

  // Read back, sheet by sheet through the chooser.
  for (std::size_t pick = 0; pick < 3; ++pick) {
    auto* reader = new CDMRLFileExcel(eMarkupXmlSchema, [pick](const std::wstring& file,
                                                                 const std::vector<SDMRLSheet*>& sheets,
                                                                 std::size_t& chosen) {
      EXPECT_EQ(file, L"dmrl.xlsx");
      EXPECT_EQ(sheets.size(), 3u);
      chosen = pick;
      return true;
    });
    CDMRLList list(reader, nullptr);
    ASSERT_TRUE(list.oRead(sUtf8ToUtf16(book))) << pick;
    ASSERT_EQ(list.rvGetEntries().size(), 1u);
    const CDataModule& entry = *list.rvGetEntries()[0];
    const wchar_t* codes[] = {L"0010-A-00-00-00-00A-040A-A", L"0010-AB-CD-EF-GH-00A-040A-A",
                              L"S1000D-A-00-00-00-00A-040A-A"};
    const wchar_t* techNames[] = {L"=1+1", L"Age", L"Schema"};
    EXPECT_EQ(entry.rGetCode().sGetDMC(), codes[pick]);
    EXPECT_EQ(entry.msTechName, techNames[pick]);
    EXPECT_EQ(entry.msInfoName, L"Info");
    EXPECT_EQ(entry.miIssueNumber, 1);
    EXPECT_EQ(entry.miSecurityClass, 1);
    EXPECT_EQ(entry.msOrigName, L"Origin");
    EXPECT_EQ(entry.msRpcCage, L"K0001");
    EXPECT_EQ(entry.msLanguage, L"en");
    EXPECT_EQ(entry.msReasonForUpdate, pick == 0 ? longRfu : L"");
    EXPECT_EQ(entry.msRemarks, pick == 0 ? L"remark" : L"");
  }
}

TEST(DmrlExport, AFailedSaveIsReported) {
  CScriptedBoxes boxes;
  CDmrlRows rows;
  rows.Add(eDmrlAvee, aveeTexts(L"S1000D", L"Tech"));
  CDMRLExcelWriter writer(rows.pList());
  writer.SetShowBook(false);
  EXPECT_FALSE(writer.oSave(L"/nonexistent/folder/dmrl.xlsx"));
  EXPECT_EQ(boxes.rvTexts(), std::vector<std::wstring>{L"File '/nonexistent/folder/dmrl.xlsx' cannot be saved."});
}

TEST(DmrlExport, RefusesAnEmptySelection) {
  CScriptedBoxes boxes;
  CDmrlRows rows;
  CDMRLExcelWriter writer(rows.pList());
  EXPECT_FALSE(writer.oSave(L"/nonexistent/never.xlsx"));
  ASSERT_EQ(boxes.rvTexts().size(), 1u);
  EXPECT_NE(boxes.rvTexts()[0].find(L"No data modules selected..."), std::wstring::npos);
}

}  // namespace
}  // namespace quillon_test
