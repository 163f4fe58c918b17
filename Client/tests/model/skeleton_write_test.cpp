// The skeleton writer's rules and refusals: numbers, dates, BREX reference,
// schema location, escaping, text lines, and creating the file safely.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fenestra/lists.h"
#include "fundel/messages.h"
#include "fundel/registry.h"
#include "junctor/names.h"
#include "model/skeleton_fixture.h"
#include "quillon/base/message_ids.h"
#include "quillon/model/messages.h"

using namespace quillon;
using namespace quillon_test;

namespace {

// Checks single rules of the skeleton writer, mostly by searching the written bytes for a short
// piece, and its refusals by the reported id and parameters. The helper write runs the writer in a
// folder of its own and returns the result, content, name and reports as one SWritten, which the
// tests then inspect. Some tests ask the module directly for its document type or content, and the
// SkeletonFile tests call the writer themselves because they prepare the folder first.
struct SWritten {
  bool ok = false;
  std::string bytes;  // the file's content, empty when none was written
  std::vector<SReported> lines;
  // Empty when nothing was written. For XML it also carries the mark that write adds to a file
  // that is not well-formed.
  std::string name;
};

// Writes the entry into a fresh folder and reads back what is there.
SWritten write(CDataModule& module, SDmWriteContext context, bool withPrefix = false, bool sgmlExtension = false) {
  CTempDir folder;
  CReportRecorder report;
  CDataModuleFile writer(report);
  writer.SetContext(context);
  SWritten out;
  out.ok = writer.oWrite(module, folderOf(folder), withPrefix, sgmlExtension);
  // Reports, content and name are copied out because the recorder and the folder object end with
  // this call.
  out.lines = report.mvLines;
  const std::filesystem::path file = onlyFile(folder.sPath(""));
  if (!file.empty()) {
    out.bytes = readBytes(file);
    out.name = file.filename().string();
    // The mark travels in the name, so a test sees a malformed file by comparing or searching the
    // name, without a further field. SGML is exempt because xmllint reads it as XML.
    if (context.uFormBits != eMarkupSgml && !wellFormed(file)) out.name += " (not well-formed)";
  }
  return out;
}

bool has(const std::string& bytes, const std::string& piece) { return bytes.find(piece) != std::string::npos; }

std::unique_ptr<CDataModule> description(std::uint32_t issue, const SDmStatus& status) {
  // The code class has to suit the issue: schema 4 codes from guFirstIssue4Code on, avee codes
  // before it.
  return entry(L"descript", issue >= guFirstIssue4Code ? schema4Code() : aveeCode(), status);
}

}  // namespace

TEST(SkeletonWrite, IssueNumberSecurityAndDate) {
  struct SCase {
    int issueNumber, security;
    std::uint32_t issue;
    std::string issno, securityText;
  };
  // The issue number is padded to three digits and never cut: 7 gives 007, 1234 stays 1234.
  // Between codes 3 and 4 the security class goes from one digit to two, 1 to 01, and the inwork
  // attribute appears.
  const SCase cases[] = {
      {7, 1, 3, "issno=\"007\" type=\"new\">", "class=\"1\">"},
      {7, 1, 4, "issno=\"007\" type=\"new\" inwork=\"00\">", "class=\"01\">"},
      {1234, 12, 5, "issno=\"1234\" type=\"new\" inwork=\"00\">", "class=\"12\">"},
      {0, 1, 0, "issno=\"000\" type=\"new\">", "class=\"1\">"},
  };
  for (const SCase& c : cases) {
    // No BREX reference is needed here, because the codes in the table lie below 6.
    SDmStatus status = goldenStatus(c.issue, false);
    status.miIssueNumber = c.issueNumber;
    status.miSecurityClass = c.security;
    auto module = description(c.issue, status);
    const SWritten written = write(*module, {eMarkupSgml, c.issue});
    ASSERT_TRUE(written.ok) << c.issue;
    EXPECT_TRUE(has(written.bytes, c.issno)) << c.issue;
    EXPECT_TRUE(has(written.bytes, "<security " + c.securityText)) << c.issue;
    EXPECT_TRUE(has(written.bytes, "<issdate year=\"2009\" month=\"03\" day=\"05\">")) << c.issue;
  }
  // At code 11 the same values go into differently named elements and attributes, still with two
  // digits for the security class.
  SDmStatus status = goldenStatus(11);
  status.mdIssueDate = dGetDateUTC(2024, 12, 31, 0, 0, 0);
  auto module = description(11, status);
  const SWritten written = write(*module, {eMarkupXmlSchema, 11});
  EXPECT_TRUE(has(written.bytes, "<issueDate year=\"2024\" month=\"12\" day=\"31\"/>"));
  EXPECT_TRUE(has(written.bytes, "<security securityClassification=\"01\"/>"));
}

TEST(SkeletonWrite, BrexReferenceNeededFromIssueCodeSix) {
  // Codes 5 and 6 lie on either side of the limit, and 15 is the last row of the issue table.
  for (std::uint32_t issue : {0u, 5u, 6u, 9u, 11u, 15u}) {
    const SDmStatus status = goldenStatus(issue, false);
    auto module = description(issue, status);
    // Code 9 is written as SGML, for which descriptions have no template. The report expected is
    // still the one about the reference, so the missing reference is found first.
    const SWritten written = write(*module, {issue >= 10 ? eMarkupXmlSchema : eMarkupSgml, issue});
    if (issue < 6) {
      EXPECT_TRUE(written.ok) << issue;
      EXPECT_TRUE(written.lines.empty()) << issue;
      continue;
    }
    EXPECT_FALSE(written.ok) << issue;
    // The refusal comes without a file left in the folder.
    EXPECT_TRUE(written.bytes.empty() && written.name.empty()) << issue;
    ASSERT_EQ(written.lines.size(), 1u) << issue;
    EXPECT_EQ(written.lines[0].id, 50145u);
    EXPECT_EQ(written.lines[0].params,
              (std::vector<std::wstring>{L"S1000D-A-00-00-00-00A-040A-A", L"descript"}));
  }
}

TEST(SkeletonWrite, SchemaLocationFromTheSetting) {
  // The key must exist before the value is set. Values land in the test registry folder that the
  // global environment sets up.
  ASSERT_TRUE(oCreateRegKey(HKEY_CURRENT_USER, sGetRegKeyClient().c_str()));
  struct SCase {
    std::uint32_t issue;
    const wchar_t* type;
    std::string location;
  };
  // The location is the base from the setting, the schema path of the issue row and a file name.
  // At code 10 the path /S1000D_4-0/xml_schema_flat/ is followed by descript.xsd, whereas codes 6
  // and 7 use names such as descriptSchema.xsd. For codes 12 to 15 the location is empty.
  const SCase cases[] = {
      {6, L"descript", "https://schemas.example/S1000D_2-2/xml_schema/dm/descriptSchema.xsd"},
      {7, L"proced", "https://schemas.example/S1000D_2-2-1/xml_schema/dm/procedSchema.xsd"},
      {10, L"descript", "https://schemas.example/S1000D_4-0/xml_schema_flat/descript.xsd"},
      {11, L"proced", "https://schemas.example/S1000D_4-1/xml_schema_flat/proced.xsd"},
      {12, L"descript", ""}, {13, L"proced", ""}, {14, L"crew", ""}, {15, L"schedul", ""},
  };
  ASSERT_TRUE(oSetRegValue(HKEY_CURRENT_USER, sGetRegKeyClient().c_str(), L"S1000DSchemaBase",
                           std::wstring(L"https://schemas.example")));
  for (const SCase& c : cases) {
    const SDmStatus status = goldenStatus(c.issue);
    auto module = entry(c.type, c.issue >= 10 ? schema4Code() : aveeCode(), status);
    const SWritten written = write(*module, {eMarkupXmlSchema, c.issue});
    ASSERT_TRUE(written.ok) << c.issue;
    // The search includes the closing quote and line end, so an empty location matches only an
    // attribute that is present and empty.
    EXPECT_TRUE(has(written.bytes, "\txsi:noNamespaceSchemaLocation=\"" + c.location + "\"\r\n")) << c.issue;
    EXPECT_EQ(written.name.find("not well-formed"), std::string::npos) << c.issue;
  }
  // Taking the value away keeps it from later tests and brings back the default base, which the
  // next line checks.
  ASSERT_TRUE(oDelRegValue(HKEY_CURRENT_USER, sGetRegKeyClient().c_str(), L"S1000DSchemaBase"));
  EXPECT_EQ(sGetSchemaBase(), L"http://www.s1000d.org");
}

TEST(SkeletonWrite, DocTypeLines) {
  struct SCase {
    const wchar_t* type;
    std::uint32_t form, issue;
    bool age;
    std::wstring docType;
  };
  // The date in the identifier is the DTD date of the issue row: code 0 gives 19980102 and code 8
  // gives 20070228. At code 0 the code class decides the equipment wording, so an age code reads
  // Aircraft Ground Equipment. Form 4 has an empty internal subset in place of an identifier, and
  // a form without a markup bit gives no line.
  const SCase cases[] = {
      {L"descript", 1, 6, false, L"<!DOCTYPE dmodule PUBLIC \"-//S1000D//DTD S1000D Description 20050501//EN\">"},
      {L"crew", 1, 0, false,
       L"<!DOCTYPE dmodule PUBLIC \"-//AECMA CSDB//DTD Air Vehicle Engines Equipment AirCrew 19980102//EN\">"},
      {L"descript", 1, 0, true,
       L"<!DOCTYPE dmodule PUBLIC \"-//AECMA CSDB//DTD Aircraft Ground Equipment Description 19980102//EN\">"},
      {L"fault", 1, 3, false, L"<!DOCTYPE dmodule PUBLIC \"-//AECMA//DTD AECMA 1000D Air Fault 20010401//EN\">"},
      {L"fault", 2, 8, false, L"<!DOCTYPE dmodule PUBLIC \"-//S1000D//DTD S1000D Fault 20070228//EN//XML\" \"\">"},
      {L"crew", 1, 9, false, L"<!DOCTYPE dmodule PUBLIC \" //EN\">"},
      {L"ipd", 4, 6, false, L"<!DOCTYPE dmodule []>"},
      {L"ipd", 0, 6, false, L""},
  };
  for (const SCase& c : cases) {
    const SDmStatus status = goldenStatus(c.issue);
    std::unique_ptr<CDmc> code = c.age ? ageCode() : aveeCode();
    auto module = entry(c.type, std::move(code), status);
    // Asked of the module directly, without a file, so a row need not be one the writer accepts.
    EXPECT_EQ(module->sGetDocType({c.form, c.issue}), c.docType) << c.docType;
  }
}

TEST(SkeletonWrite, TextsAreEscapedForTheirForm) {
  SDmStatus status = goldenStatus(11);
  // A bare quote would end the attribute value early, and a bare ampersand would start an entity,
  // so these values break the file if one place forgets to escape.
  status.msLanguage = L"e\"n";
  status.msCountry = L"U&S";
  status.msRpcName = L"R<P>";
  status.mpBrexRef->msIssueNumber = L"0\"1";
  // No piece is searched for this value. The well-formedness mark in the name is what shows a
  // missing escape.
  status.mpBrexRef->msLanguage = L"d\"e";
  auto xmlModule = entry(L"proced", schema4Code(), status, L"A & B <C>", L"x \"y\"");
  const SWritten xml = write(*xmlModule, {eMarkupXmlSchema, 11});
  ASSERT_TRUE(xml.ok);
  EXPECT_TRUE(has(xml.bytes, "<techName>A &amp; B &lt;C&gt;</techName>"));
  EXPECT_TRUE(has(xml.bytes, "<language languageIsoCode=\"e&quot;n\" countryIsoCode=\"U&amp;S\"/>"));
  EXPECT_TRUE(has(xml.bytes, "<enterpriseName>R&lt;P&gt;</enterpriseName>"));
  EXPECT_TRUE(has(xml.bytes, "<simplePara>x &quot;y&quot;</simplePara>"));
  EXPECT_TRUE(has(xml.bytes, "<issueInfo issueNumber=\"0&quot;1\" inWork=\"00\"/>"));
  EXPECT_EQ(xml.name.find("not well-formed"), std::string::npos) << xml.name;

  SDmStatus issue2 = goldenStatus(8);
  issue2.msLanguage = L"e\"n";
  issue2.msCountry = L"U\"S";
  auto dtdModule = entry(L"descript", aveeCode(), issue2, L"A & B <C>");
  const SWritten dtd = write(*dtdModule, {eMarkupXmlDtd, 8});
  // The DTD form has its own element and attribute names, so its language attributes are checked
  // separately.
  ASSERT_TRUE(dtd.ok);
  EXPECT_TRUE(has(dtd.bytes, "<language language=\"e&quot;n\" country=\"U&quot;S\"/>"));
  EXPECT_EQ(dtd.name.find("not well-formed"), std::string::npos) << dtd.name;

  auto sgmlModule = entry(L"descript", aveeCode(), goldenStatus(1), L"A & B <C>");
  const SWritten sgml = write(*sgmlModule, {eMarkupSgml, 1});
  // SGML text escapes the ampersand and the opening bracket but leaves the closing one: <C>
  // becomes &lt;C>.
  EXPECT_TRUE(has(sgml.bytes, "<techname>A &amp; B &lt;C></techname>"));
}

TEST(SkeletonWrite, SgmlLossOfCharactersIsReported) {
  SDmStatus status = goldenStatus(1);
  // Two characters that the 8-bit form cannot hold, each replaced by one question mark.
  status.msOrigName = L"\u4e2d\u6587";
  auto module = entry(L"descript", aveeCode(), status, L"Caf\u00e9");
  const SWritten written = write(*module, {eMarkupSgml, 1});
  ASSERT_TRUE(written.ok) << "the 8-bit form is still written";
  EXPECT_TRUE(has(written.bytes, "<orig origname=\"??\">"));
  ASSERT_EQ(written.lines.size(), 1u) << "the accented letter has an entity and is not lost";
  // Code 23 goes with a file that was still written, while the refusals checked in these tests
  // carry 24.
  EXPECT_EQ(written.lines[0].code, 23u);
  EXPECT_EQ(written.lines[0].id, 50960u);
  // The parameters are the module code and the name of the field that lost characters, which lets
  // the user find the text.
  EXPECT_EQ(written.lines[0].params, (std::vector<std::wstring>{L"S1000D-A-00-00-00-00A-040A-A", L"ORIGNAME"}));
  EXPECT_EQ(sGetErrorTextW(eLangEnglish, quillon_msg::kDataModuleCharactersFieldCannot, L"X", L"ORIGNAME"),
            L"Data module 'X': characters of the field 'ORIGNAME' cannot be written in SGML and became '?'.");

  auto xmlModule = entry(L"descript", aveeCode(), goldenStatus(8), L"\u4e2d");
  const SWritten xml = write(*xmlModule, {eMarkupXmlDtd, 8});
  EXPECT_TRUE(xml.lines.empty()) << "XML keeps every character";
  // The character U+4E2D is written as its three UTF-8 bytes.
  EXPECT_TRUE(has(xml.bytes, "<techname>\xe4\xb8\xad</techname>"));
  // rfind with position 0 matches only at the start of the text, so a byte order mark before the
  // declaration would fail this.
  EXPECT_NE(xml.bytes.rfind("<?xml version=\"1.0\"?>\r\n", 0), std::string::npos) << "no byte order mark";
}

TEST(SkeletonWrite, ReasonForUpdateParagraphs) {
  struct SCase {
    std::wstring rfu;
    std::string paragraphs;
  };
  // A \r\n pair, a lone \r and a lone \n each end one paragraph. A break at the end opens one
  // more, so "one\n" gives "one" and an empty paragraph, but an empty text gives no paragraph at
  // all.
  const SCase cases[] = {
      {L"one\r\ntwo\rthree", "\t\t\t<rfu>\r\n\t\t\t\t<p>one</p>\r\n\t\t\t\t<p>two</p>\r\n\t\t\t\t<p>three</p>\r\n\t\t\t</rfu>\r\n"},
      {L"one\n", "\t\t\t<rfu>\r\n\t\t\t\t<p>one</p>\r\n\t\t\t\t<p></p>\r\n\t\t\t</rfu>\r\n"},
      {L"", "\t\t\t<rfu>\r\n\t\t\t</rfu>\r\n"},
  };
  for (const SCase& c : cases) {
    // The same text goes in as reason for update and as remarks, since both follow the same
    // paragraph rule.
    auto module = entry(L"descript", aveeCode(), goldenStatus(1), L"Engine", c.rfu, c.rfu);
    const SWritten written = write(*module, {eMarkupSgml, 1});
    EXPECT_TRUE(has(written.bytes, c.paragraphs)) << c.paragraphs;
    std::string remarks = c.paragraphs;
    // The expected remarks are the same lines with the outer tags exchanged; 5 and 6 are the
    // lengths of <rfu> and </rfu>.
    remarks.replace(remarks.find("<rfu>"), 5, "<remarks>");
    remarks.replace(remarks.find("</rfu>"), 6, "</remarks>");
    EXPECT_TRUE(has(written.bytes, remarks)) << remarks;
  }
}

TEST(SkeletonWrite, TypesThatCannotBeWritten) {
  // Crew and fault at issue 1.7 with an age code are refused without a message.
  for (const wchar_t* type : {L"crew", L"fault"}) {
    auto module = entry(type, ageCode(), goldenStatus(0));
    const SWritten written = write(*module, {eMarkupSgml, 0});
    EXPECT_FALSE(written.ok) << type;
    EXPECT_TRUE(written.lines.empty()) << type;
    EXPECT_TRUE(written.name.empty()) << type;
  }
  // A crew module with an avee code at issue 1.7 has no SGML template.
  auto crew = entry(L"crew", aveeCode(), goldenStatus(0));
  // oIsWritable does not cover a missing template. The module passes here, and the write below is
  // still refused, this time with a message.
  EXPECT_TRUE(crew->oIsWritable({eMarkupSgml, 0}));
  const SWritten written = write(*crew, {eMarkupSgml, 0});
  ASSERT_EQ(written.lines.size(), 1u);
  EXPECT_EQ(written.lines[0].id, 50770u);
  EXPECT_EQ(written.lines[0].params, (std::vector<std::wstring>{L"S1000D-A-00-00-00-00A-040A-A", L"crew"}));
  // Descriptions: SGML at 9 has none; a form without a markup bit has none.
  auto description9 = entry(L"descript", aveeCode(), goldenStatus(9));
  EXPECT_EQ(description9->sGetContent({eMarkupSgml, 9}), L"");
  EXPECT_EQ(description9->sGetContent({0, 6}), L"");
  // One content text serves both the schema form at code 6 and SGML at code 8, so an edit to that
  // template shows in both.
  EXPECT_EQ(description9->sGetContent({eMarkupXmlSchema, 6}), description9->sGetContent({eMarkupSgml, 8}));
}

TEST(SkeletonWrite, ContainerRefersToItsCodeWithVariantsA) {
  auto module = entry(L"container", schema4Code(L"Z", L"Z"), goldenStatus(11));
  // Built before the code is read below, so that check would notice if making the reference had
  // changed the module's own variants.
  const std::wstring content = module->sGetContent({eMarkupXmlSchema, 11});
  EXPECT_NE(content.find(L"disassyCodeVariant='A' infoCode='040' infoCodeVariant='A'"), std::wstring::npos);
  EXPECT_EQ(module->rGetCode().sGetDMC(), L"S1000D-A-00-00-00-00Z-040Z-A") << "its own code is unchanged";
  const SWritten written = write(*module, {eMarkupXmlSchema, 11}, true);
  // The file name follows the module's own code with variant Z, not the reference with variant A.
  EXPECT_EQ(written.name, "DMC-S1000D-A-00-00-00-00Z-040Z-A.xml");
}

TEST(DataModuleCreate, WordsAndLetters) {
  struct SCase {
    const wchar_t* value;
    int type;  // -1: none
  };
  // Case is ignored, and a value must be the full word or the single letter. "procedure" and "xx"
  // give no entry, so a matching beginning is not enough. Crew takes the letter c, which leaves x
  // for container.
  const SCase cases[] = {
      {L"PROCED", eDmProcedural}, {L"p", eDmProcedural},    {L"Proced", eDmProcedural}, {L"procedure", -1},
      {L"Q", -1},                 {L"", -1},                {L"descript", eDmDescription}, {L"D", eDmDescription},
      {L"crew", eDmAirCrew},      {L"c", eDmAirCrew},       {L"FAULT", eDmAirFault},    {L"f", eDmAirFault},
      {L"schedul", eDmSchedule},  {L"s", eDmSchedule},      {L"Brex", eDmBrex},         {L"b", eDmBrex},
      {L"IPD", eDmIPC},           {L"i", eDmIPC},           {L"container", eDmContainer}, {L"x", eDmContainer},
      {L"xx", -1},
  };
  const SDmStatus status = goldenStatus(6);
  for (const SCase& c : cases) {
    auto code = aveeCode();
    std::unique_ptr<CDataModule> module(CDataModule::pCCreate(code.get(), L"T", L"I", L"", L"", status, c.value));
    if (c.type < 0) {
      // After a refusal the code still belongs to the unique_ptr, which frees it at the end of
      // this round.
      EXPECT_EQ(module, nullptr) << c.value;
      continue;
    }
    code.release();  // the entry owns it now
    ASSERT_NE(module, nullptr) << c.value;
    EXPECT_EQ(module->iGetType(), c.type) << c.value;
    // One status serves the whole table and keeps its own BREX reference, so an entry that took
    // the same pointer would lead to a double delete.
    ASSERT_NE(module->pGetBrexRef(), nullptr);
    EXPECT_NE(module->pGetBrexRef(), status.mpBrexRef.get()) << "the entry holds a clone";
    EXPECT_EQ(module->sGetSchemaName(), module->sGetTypeName());
  }
}

TEST(DataModuleList, RowOfTheImportList) {
  auto module = entry(L"fault", aveeCode(), goldenStatus(6), L"Engine", L"one\r\ntwo", L"x\ny");
  CSortListCtrl list;
  for (const wchar_t* title : {L"DMC", L"Type", L"Techname", L"Infoname", L"Issue", L"Security", L"Originator", L"RFU",
                               L"Remarks"})
    list.iAddColumn(title, 80, eSortText);
  // Nine columns have titles, and the row expected below has ten texts: the last one, "0", lies in
  // the hidden column.
  list.SetHiddenCols(1);
  module->AddToList(list, 42);
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetItemData(0), 42u);
  // The list shows a line break as a pilcrow, with \r\n counting as one. Issue and security appear
  // as plain 7 and 1, without the padding they get in a file.
  const std::vector<std::wstring> expected = {L"S1000D-A-00-00-00-00A-040A-A", L"fault", L"Engine", L"Removal", L"7",
                                              L"1", L"Origin", L"one\u00b6two", L"x\u00b6y", L"0"};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(list.GetItemText(0, static_cast<int>(i)), expected[i]) << i;
}

TEST(SkeletonFile, ExistingTargetIsLeftUntouched) {
  CTempDir folder;
  // The name must be exactly what the writer would choose for this module: no prefix and the short
  // SGML extension. Otherwise the two would not collide.
  const std::string path = folder.sWrite("S1000D-A-00-00-00-00A-040A-A.sgm", "mine");
  CReportRecorder report;
  CDataModuleFile writer(report);
  auto module = entry(L"descript", aveeCode(), goldenStatus(0));
  EXPECT_FALSE(writer.oWrite(*module, folderOf(folder), false, false));
  EXPECT_EQ(readBytes(path), "mine");
  ASSERT_EQ(report.mvLines.size(), 1u);
  EXPECT_EQ(report.mvLines[0].code, 24u);
  EXPECT_EQ(report.mvLines[0].id, 39011u);
  // The message names the full path, joined from folder and file name.
  EXPECT_EQ(report.mvLines[0].params, (std::vector<std::wstring>{wide(path)}));
}

TEST(SkeletonFile, PlantedLinkIsNotFollowed) {
  CTempDir folder;
  const std::string target = folder.sPath("elsewhere.txt");
  const std::string link = folder.sPath("DMC-S1000D-A-00-00-00-00A-040A-A.sgml");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);  // dangling: the target does not exist yet
  CReportRecorder report;
  CDataModuleFile writer(report);
  auto module = entry(L"descript", aveeCode(), goldenStatus(0));
  // A check that follows links finds no file here, so the link's own name has to count as taken.
  // If the writer created the file through it, elsewhere.txt would appear.
  EXPECT_FALSE(writer.oWrite(*module, folderOf(folder), true, true));
  EXPECT_FALSE(std::filesystem::exists(target));
  ASSERT_EQ(report.mvLines.size(), 1u);
  // The same id as for an ordinary file in the way.
  EXPECT_EQ(report.mvLines[0].id, 39011u);
}

TEST(SkeletonFile, FolderThatCannotTakeTheFile) {
  CTempDir folder;
  CReportRecorder report;
  CDataModuleFile writer(report);
  writer.SetContext({eMarkupXmlSchema, 4});
  auto module = entry(L"descript", aveeCode(), goldenStatus(4));
  const std::wstring missing = folderOf(folder) + L"/missing";
  // The writer does not create the missing folder; it reports the path it could not write.
  EXPECT_FALSE(writer.oWrite(*module, missing, false, false));
  ASSERT_EQ(report.mvLines.size(), 1u);
  EXPECT_EQ(report.mvLines[0].id, 39018u);
  EXPECT_EQ(report.mvLines[0].params, (std::vector<std::wstring>{missing + L"/S1000D-A-00-00-00-00A-040A-A.xml"}));
  // The context stays set after a failed write.
  EXPECT_EQ(writer.rGetContext().uIssueCode, 4u);
}

TEST(SkeletonFile, CodeThatWouldLeaveTheFolderIsRefused) {
  CTempDir folder;
  CReportRecorder report;
  CDataModuleFile writer(report);
  // The slashes in the variant would act as separators in the file name, and the dots would lead
  // up and out of the folder.
  auto code = std::make_unique<CDmcAvee>(L"..", L"00", L"A/../..", L"040", L"A", L"A", L"A", L"00", L"0", L"0", L"00");
  auto module = entry(L"descript", std::move(code), goldenStatus(0));
  EXPECT_FALSE(writer.oWrite(*module, folderOf(folder), false, false));
  ASSERT_EQ(report.mvLines.size(), 1u);
  // Reported under the same id as a folder that cannot take the file.
  EXPECT_EQ(report.mvLines[0].id, 39018u);
  EXPECT_TRUE(onlyFile(folder.sPath("")).empty());
}
