// The DMRL rows of stored modules: the issue-4 layout as a Schema4 row, the
// older layout's AGE code, absent parts null, and files that are no module
// left out.
#include "dev_server_fixture.h"

#include "rpcmain/free.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace devtest {
namespace {

// Gives cells of several kinds: single attributes, a date put together from three, two remark
// paragraphs, and a reference with a code, issue and language of its own.
const char* const kIssue4 = R"(<?xml version="1.0"?>
<dmodule xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="../schema/proced.xsd">
<identAndStatusSection><dmAddress><dmIdent>
<dmCode modelIdentCode="ZS" systemDiffCode="A" systemCode="00" subSystemCode="1" subSubSystemCode="2" assyCode="30"
 disassyCode="00" disassyCodeVariant="A" infoCode="520" infoCodeVariant="A" itemLocationCode="A"/>
<language languageIsoCode="en" countryIsoCode="US"/><issueInfo issueNumber="002" inWork="01"/></dmIdent>
<dmAddressItems><issueDate year="2024" month="12" day="31"/><dmTitle><techName>Pump</techName>
<infoName>Removal</infoName></dmTitle></dmAddressItems></dmAddress>
<dmStatus issueType="changed"><security securityClassification="01"/>
<responsiblePartnerCompany enterpriseCode="K0001"><enterpriseName>Partner</enterpriseName></responsiblePartnerCompany>
<originator enterpriseCode="K0002"><enterpriseName>Origin</enterpriseName></originator>
<brexDmRef><dmRef><dmRefIdent><dmCode modelIdentCode="S1000D" systemDiffCode="A" systemCode="00" subSystemCode="0"
 subSubSystemCode="0" assyCode="00" disassyCode="00" disassyCodeVariant="A" infoCode="022" infoCodeVariant="A"
 itemLocationCode="D"/><issueInfo issueNumber="001" inWork="00"/><language languageIsoCode="en" countryIsoCode="US"/>
</dmRefIdent></dmRef></brexDmRef>
<remarks><simplePara>one</simplePara><simplePara>two</simplePara></remarks></dmStatus></identAndStatusSection>
<content><procedure/></content></dmodule>
)";

// Has no schema location and no infoname, so the test shows where the schema cell comes from
// without the one and that the other gives null.
const char* const kAge = R"(<?xml version="1.0"?>
<dmodule><idstatus><dmaddres><dmc><age><modelic>0010</modelic><supeqvc>B</supeqvc><ecscs>12</ecscs><eidc>E1</eidc>
<cidc>C1</cidc><discode>00</discode><discodev>A</discodev><incode>040</incode><incodev>A</incodev><itemloc>D</itemloc>
</age></dmc><dmtitle><techname>Tester</techname></dmtitle><issno issno="001" type="new"/>
<issdate year="2009" month="03" day="05"/></dmaddres><status><security class="1"/></status></idstatus>
<content><descript/></content></dmodule>
)";

class DmrlRowsTest : public CDevServerTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(iLogOn(mLogon, L"author", kSamplePassword), kAuthor);
    Store(5001, "Dmrl\\a.xml", kIssue4);
    Store(5002, "Dmrl\\b.xml", kAge);
    // A text CGM under an .xml name. Store gives it the same kind as the two modules, so only its
    // content sets it apart.
    Store(5003, "Dmrl\\c.xml", "BEGMF 'no module'; ENDMF;");
  }
  // Writes the content to the store folder and then adds the row that refers to it. The folder on
  // disk is fixed, so storePath has to begin with "Dmrl\"; with another prefix the row and the
  // file would not meet.
  void Store(int fileId, const std::string& storePath, const char* text) {
    std::filesystem::path file = mFolder.rPath() / "Files" / "Dmrl";
    std::filesystem::create_directories(file);
    // Takes the part after the first backslash: in "Dmrl\a.xml" that is at 4, so the file is
    // a.xml. The temporary stream closes at the end of the statement, so the file is complete
    // before its row exists.
    std::ofstream(file / storePath.substr(storePath.find('\\') + 1), std::ios::binary) << text;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((mFolder.rPath() / "server.db").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    // The file id serves as the doclist id and in the name as well: 5001 becomes m5001.xml. The
    // values go into the text unescaped, so storePath must hold no apostrophe.
    const std::string sql = "INSERT INTO files (file_id, doclist_id, project_id, kind, name, issue, store_path) VALUES (" +
                            std::to_string(fileId) + ", " + std::to_string(fileId) + ", 1, 0, 'm" +
                            std::to_string(fileId) + ".xml', 1, '" + storePath + "')";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  SContextHandle mLogon{};
};

// Reads the row's text members as an array that starts at mpwCell1, so index 0 is that member and
// the members must lie next to each other as pointers. The index is not checked. A null cell
// becomes "<null>", which keeps an absent part distinct from an empty text.
std::wstring sCell(const SDmrlRow& row, int index) {
  const wchar_t* const* cells = &row.mpwCell1;
  return cells[index] != nullptr ? cells[index] : L"<null>";
}

TEST_F(DmrlRowsTest, ModulesGiveTheirRowsAndOtherFilesNone) {
  const SSessionContext session = Session(kAuthor, kSample);
  // Allocated with malloc to the size of the header and four items, and freed by the test itself
  // after the call.
  auto* ids = static_cast<SIntList*>(std::malloc(RpcListBytes<std::int32_t>(4)));
  ids->miCount = 4;
  const std::int32_t wanted[] = {5001, 5002, 5003, 9999};
  std::memcpy(ids->pItems(), wanted, sizeof wanted);
  SDmrlRowList* rows = nullptr;
  wchar_t* error = nullptr;
  ASSERT_TRUE(ZERAN_GetDmrlRows(&session, ids, &rows, &error)) << sTake(error);
  std::free(ids);
  ASSERT_NE(rows, nullptr);
  // Four ids go in and two rows come back, in the order asked for: row 0 is 5001 and row 1 is
  // 5002.
  ASSERT_EQ(rows->miCount, 2) << "the CGM file and the unknown id give no row";
  const SDmrlRow& schema4 = rows->pItems()[0];
  EXPECT_EQ(schema4.miKind, 3);
  // Pairs of cell index and text; cells not named here are not checked. Cell 25 is built from the
  // brexDmRef: the code's parts joined with hyphens, where 0 and 0 become "00", 00 and A become
  // "00A", 022 and A become "022A", then "_001-00" for the issue and "_en-US" for the language.
  // Cell 20 is the schema's file name without folder and extension.
  const std::pair<int, const wchar_t*> expected4[] = {
      {0, L"ZS"},        {3, L"1"},          {4, L"2"},       {5, L"30"},      {8, L"520"},     {11, L"<null>"},
      {15, L"002"},      {16, L"2024-12-31"}, {17, L"changed"}, {18, L"en"},    {19, L"US"},     {20, L"proced"},
      {21, L"Pump"},     {22, L"Removal"},   {23, L"one\ntwo"}, {24, L"<null>"},
      {25, L"S1000D-A-00-00-00-00A-022A-D_001-00_en-US"}, {26, L"Origin"}, {27, L"K0002"}, {28, L"Partner"},
      {29, L"K0001"},    {30, L"01"}};
  for (const auto& [index, text] : expected4) EXPECT_EQ(sCell(schema4, index), text) << index;
  const SDmrlRow& age = rows->pItems()[1];
  EXPECT_EQ(age.miKind, 2);
  // Both layouts share the cells from 15 on, and cell 8 for the information code. Cells 11 to 14
  // take supeqvc, ecscs, eidc and cidc, which is why 11 is null in the first row. Without a schema
  // location, cell 20 names the element inside content.
  const std::pair<int, const wchar_t*> expectedAge[] = {
      {0, L"0010"}, {1, L"<null>"}, {11, L"B"}, {12, L"12"}, {13, L"E1"}, {14, L"C1"}, {8, L"040"},
      {15, L"001"}, {16, L"2009-03-05"}, {17, L"new"}, {20, L"descript"}, {21, L"Tester"}, {22, L"<null>"},
      {30, L"1"}};
  for (const auto& [index, text] : expectedAge) EXPECT_EQ(sCell(age, index), text) << index;
  // Comes last because schema4 and age are references into this list.
  FreeRpcDmrlRows(rows);
}

}  // namespace
}  // namespace devtest
