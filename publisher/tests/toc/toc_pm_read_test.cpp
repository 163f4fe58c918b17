// Reading publication modules and IO TOCs outside a run: numbering and
// levels, the single-entry correction, identification and failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "pressel_test_helpers.h"
#include "temp_folder.h"
#include "toc/toc_test_xml.h"
#include "xml/error.h"

namespace toc_pm_read_test {
using toc_test_xml::sDmRef;
using toc_test_xml::SPm41;

// A TOC file written to a temporary folder, analysed and read.
class CReadPm {
 public:
  // The path and head are set up before the file exists, so the body has to write the file first
  // and analyse it afterwards. The flag pm picks the class under test, a publication module or an
  // IO TOC; both are held through the CTocEntryIO base.
  explicit CReadPm(const std::string& text, const std::string& name = "pm.xml", bool pm = true)
      : mPath(mTemp / name), mHead(std::wstring(mPath.begin(), mPath.end())) {
    PutFile(mPath, text);
    mHead.oAnalyse(static_cast<CMessage::CBlock*>(nullptr));
    const std::wstring path(mPath.begin(), mPath.end());
    if (pm)
      mpToc = std::make_unique<CTocEntryPM>(nullptr, nullptr, path);
    else
      mpToc = std::make_unique<CTocEntryIO>(nullptr, nullptr, path);
  }
  // Hands the analysed head to the TOC, which keeps its address. It may be called again on the
  // same object, first for the head only and then for the whole file.
  bool oRead(bool headOnly = false) { return mpToc->oRead(false, headOnly, &mHead); }
  CTocEntryIO& rToc() { return *mpToc; }
  const CFileHead& rHead() const { return mHead; }

 private:
  // The order of these members matters. The path needs the folder and the head needs the path; on
  // destruction the TOC goes first, while the head it points to still exists, and the folder goes
  // last.
  CTempFolder mTemp;
  std::string mPath;
  CFileHead mHead;
  std::unique_ptr<CTocEntryIO> mpToc;
};

// One expected row of the flat entry list. Rows stand in reading order with a parent before its
// children, so iParent points to an earlier row.
struct SEntry {
  DWORD uType;
  std::wstring sTitle;  // title, DMC info part or code
  DWORD uLevel;
  std::wstring sPreNum;
  DWORD uChapNum;
  int iParent;  // index in the list, -1 for the TOC itself
};

// The number getters are reached through the concrete classes, hence the chain of casts. Any other
// type gives "-", which can't be mistaken for the empty prefix of a first-level entry.
std::wstring sPreNumOf(const CTocEntry* entry) {
  if (const auto* dm = dynamic_cast<const CTocEntryDM*>(entry)) return dm->rsGetPreNum();
  if (const auto* chap = dynamic_cast<const CTocEntryChap*>(entry)) return chap->rsGetPreNum();
  if (const auto* ex = dynamic_cast<const CTocEntryEx*>(entry)) return ex->rsGetPreNum();
  if (const auto* toc = dynamic_cast<const CTocEntryTOC*>(entry)) return toc->rsGetPreNum();
  return L"-";
}
// Other types give 0. Expected numbers start at 1, so an entry of a type without a number can't
// match a row by accident.
DWORD uChapNumOf(const CTocEntry* entry) {
  if (const auto* dm = dynamic_cast<const CTocEntryDM*>(entry)) return dm->uGetChapNum();
  if (const auto* chap = dynamic_cast<const CTocEntryChap*>(entry)) return chap->uGetChapNum();
  if (const auto* ex = dynamic_cast<const CTocEntryEx*>(entry)) return ex->uGetChapNum();
  if (const auto* toc = dynamic_cast<const CTocEntryTOC*>(entry)) return toc->uGetChapNum();
  return 0;
}
// Modules are told apart by their information code, other entries by title. Six leading parts are
// cut off: AJ-A-00-00-00-00A-001A-D leaves 001A-D, and the text up to the next dash is 001A. When
// no dash is left, find returns npos, npos + 1 wraps to 0 and nothing more is erased.
std::wstring sNameOf(const CTocEntry* entry) {
  if (const auto* dm = dynamic_cast<const CTocEntryDM*>(entry)) {  // the info code part
    std::wstring part = dm->rsGetDMC();
    for (int i = 0; i < 6; ++i) part.erase(0, part.find(L'-') + 1);
    return part.substr(0, part.find(L'-'));
  }
  return entry->rsGetTitle();
}

// Compares the list row by row. The size check comes first because the loop indexes both lists. A
// failed ASSERT leaves only this function, so the calling test goes on.
void ExpectEntries(const CTocEntryTOC& toc, const std::vector<SEntry>& expected, const char* what) {
  const std::vector<CTocEntry*>& list = toc.rvGetTOC();
  ASSERT_EQ(list.size(), expected.size()) << what;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const SEntry& e = expected[i];
    const CTocEntry* entry = list[i];
    const std::string at = std::string(what) + ", entry " + std::to_string(i);
    EXPECT_EQ(static_cast<DWORD>(entry->eGetType()), e.uType) << at;
    EXPECT_EQ(sNameOf(entry), e.sTitle) << at;
    EXPECT_EQ(entry->uGetLevel(), e.uLevel) << at;
    EXPECT_EQ(sPreNumOf(entry), e.sPreNum) << at;
    EXPECT_EQ(uChapNumOf(entry), e.uChapNum) << at;
    // Parents and root are compared by address, so an equal-looking entry in another place doesn't
    // pass. The root is the TOC itself at every depth.
    EXPECT_EQ(entry->pCGetParent(), e.iParent < 0 ? static_cast<const CTocEntry*>(&toc) : list[e.iParent]) << at;
    EXPECT_EQ(entry->pCGetRoot(), &toc) << at;
  }
}

// The level given to a title that the single-entry correction takes out of the numbering. A title
// above it gets the value one lower.
constexpr DWORD kNo = CTocEntry::guNoLevel;

TEST(TocPmRead, NumberingAndLevelsOfTheContent) {
  CHubReset reset;
  SPm41 pm;
  // The text mixes direct references, nested entries, a second title within one entry, an external
  // publication, and a comment and unknown element that must take no number. The double blank in
  // the first title checks that white space is collapsed.
  pm.sContent = "<content>" + sDmRef("001") + "<pmEntry><pmEntryTitle>Chapter  one</pmEntryTitle>" + sDmRef("002") +
                sDmRef("003") + "<pmEntry><pmEntryTitle>Section</pmEntryTitle>" + sDmRef("004") +
                "<pmEntryTitle>Second</pmEntryTitle>" + sDmRef("005") +
                "</pmEntry><externalPubRef><externalPubRefIdent><externalPubCode>EXT-1</externalPubCode>"
                "<externalPubTitle>Other</externalPubTitle></externalPubRefIdent></externalPubRef>"
                "<!-- skipped --><unknown/></pmEntry><pmEntry>" +
                sDmRef("006") + "</pmEntry></content>";
  CReadPm read(toc_test_xml::sText(pm));
  ASSERT_TRUE(read.oRead());
  // A prefix is made of the numbers above an entry. "Section" follows 002 and 003 in chapter 2, so
  // it is number 3 and its module gets "2.3." and 1. The second title keeps number 3 and starts
  // its modules at 1 again. The external publication then goes on with 4 in chapter 2, and module
  // 006 with 3 on the first level.
  ExpectEntries(read.rToc(),
                {
                    {CTocEntry::TE_DM, L"001A", 0, L"", 1, -1},             // directly in content
                    {CTocEntry::TE_CHAP, L"Chapter one", 0, L"", 2, -1},    // numbered on from the content
                    {CTocEntry::TE_DM, L"002A", 1, L"2.", 1, 1},            // after a title: from 1
                    {CTocEntry::TE_DM, L"003A", 1, L"2.", 2, 1},
                    {CTocEntry::TE_CHAP, L"Section", 1, L"2.", 3, 1},
                    {CTocEntry::TE_DM, L"004A", 2, L"2.3.", 1, 4},
                    {CTocEntry::TE_CHAP, L"Second", 1, L"2.3.", 3, 4},      // a second title: under the first
                    {CTocEntry::TE_DM, L"005A", 2, L"2.3.", 1, 6},
                    {CTocEntry::TE_EX, L"Other (EXT-1)", 1, L"2.", 4, 1},
                    {CTocEntry::TE_DM, L"006A", 0, L"", 3, -1},             // an entry without title adds no level
                },
                "4.1 content");
}

TEST(TocPmRead, SingleEntryCorrection) {
  CHubReset reset;
  // The same situation in the older markup, with an extra title directly in the content. That
  // title becomes a chapter above the single entry.
  const std::string issue2 =
      "<?xml version='1.0'?>\n<pm xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
      "xsi:noNamespaceSchemaLocation='http://www.s1000d.org/S1000D_2-3/xml_schema_flat/pm.xsd'><idstatus><pmaddres>"
      "<pmc><modelic>AJ</modelic><pmissuer>C0419</pmissuer><pmnumber>00001</pmnumber><pmvolume>00</pmvolume></pmc>"
      "<pmtitle>Two</pmtitle><issno issno='002' type='new'/><language language='de' country='DE'/></pmaddres>"
      "</idstatus><content><title>Book</title><pmentry><title>Only</title><refdm><avee><modelic>AJ</modelic>"
      "<sdc>A</sdc><chapnum>00</chapnum><section>0</section><subsect>0</subsect><subject>00</subject>"
      "<discode>00</discode><discodev>A</discodev><incode>001</incode><incodev>A</incodev><itemloc>D</itemloc>"
      "</avee></refdm><refextp><pubcode>EXT</pubcode></refextp></pmentry></content></pm>";
  SPm41 pm;
  pm.sContent = "<content><pmEntry><pmEntryTitle>Only</pmEntryTitle>" + sDmRef("001") + sDmRef("002") +
                "</pmEntry></content>";
  // A single titled entry would push everything below it down one level. The correction gives the
  // title kNo and moves its children up: 001A would have level 1 and prefix "1.", but ends with
  // level 0, no prefix and the TOC as parent. The children keep their numbers 1 and 2. With "Book"
  // on top, that title gets kNo - 1 and stays the parent of "Only".
  const struct {
    const char* name;
    std::string text;
    std::vector<SEntry> entries;
  } cases[] = {
      {"4.1",
       toc_test_xml::sText(pm),
       {{CTocEntry::TE_CHAP, L"Only", kNo, L"", 1, -1},
        {CTocEntry::TE_DM, L"001A", 0, L"", 1, -1},
        {CTocEntry::TE_DM, L"002A", 0, L"", 2, -1}}},
      {"2.3 with a title in the content (not counted)",
       issue2,
       {{CTocEntry::TE_CHAP, L"Book", kNo - 1, L"", 1, -1},
        {CTocEntry::TE_CHAP, L"Only", kNo, L"", 1, 0},
        {CTocEntry::TE_DM, L"001A", 0, L"", 1, -1},
        {CTocEntry::TE_EX, L"EXT", 0, L"", 2, -1}}},
  };
  // An entry without a title puts no chapter into the list, so this text and the next give rows
  // for modules only.
  SPm41 untitled;
  untitled.sContent = "<content><pmEntry>" + sDmRef("001") + sDmRef("002") + "</pmEntry></content>";
  SPm41 lone;
  lone.sContent = "<content>" + sDmRef("001") + "</content>";
  const struct {
    const char* name;
    std::string text;
    std::vector<SEntry> entries;
  } uncorrected[] = {
      // Nothing to take away: the modules stay on the first level, printed and listed.
      {"one untitled entry", toc_test_xml::sText(untitled),
       {{CTocEntry::TE_DM, L"001A", 0, L"", 1, -1}, {CTocEntry::TE_DM, L"002A", 0, L"", 2, -1}}},
      {"one reference", toc_test_xml::sText(lone), {{CTocEntry::TE_DM, L"001A", 0, L"", 1, -1}}},
  };
  // Each case gets its own reader, and so its own folder, head and TOC.
  for (const auto& c : cases) {
    CReadPm read(c.text);
    ASSERT_TRUE(read.oRead()) << c.name;
    ExpectEntries(read.rToc(), c.entries, c.name);
  }
  for (const auto& c : uncorrected) {
    CReadPm read(c.text);
    ASSERT_TRUE(read.oRead()) << c.name;
    ExpectEntries(read.rToc(), c.entries, c.name);
  }
}

TEST(TocPmRead, IdentificationAndStatus) {
  CHubReset reset;
  CRecordingListener listener;
  SPm41 pm;
  // Issue and in-work number are joined with a dash, giving "002-01" below.
  pm.sIssNo = "002";
  pm.sInWork = "01";
  // The long title wins over the short one, and its line break and outer blanks are reduced,
  // leaving "Bike manual".
  pm.sTitle = "<pmTitle> Bike \n manual </pmTitle><shortPmTitle>Short</shortPmTitle>";
  pm.sIssueType = "changed";
  // Values are changed on the way in: security class 2 is padded to "02", the verification type
  // becomes level 1, and the medium's absent middle part shows as "---" between type and location.
  pm.sStatus =
      "<security securityClassification=\"2\"/><responsiblePartnerCompany enterpriseCode=\"RPC1\"/>"
      "<originator enterpriseCode=\"ORIG1\"/><qualityAssurance><firstVerification type=\"tabtop\"/>"
      "</qualityAssurance><pubMedia pubMediaType=\"CD\" mediaLocation=\"Shelf\"/>";
  CReadPm read(toc_test_xml::sText(pm));
  ASSERT_TRUE(read.oRead(true));
  // The cast holds because the reader creates a publication module by default. It is a reference
  // to the same object, so the checks after the second read see its new state.
  const CTocEntryPM& toc = static_cast<const CTocEntryPM&>(read.rToc());
  EXPECT_EQ(toc.rsGetCode(), L"BIKE-C3002-00001-00");
  EXPECT_EQ(toc.rsGetTitle(), L"Bike manual");
  EXPECT_EQ(toc.sGetTxtIssNo(), L"002-01");
  EXPECT_EQ(toc.rsGetIssType(), L"changed");
  EXPECT_EQ(toc.eGetIssType(), eIssChanged);
  EXPECT_EQ(toc.sGetTxtLanguage(), L"en-US");
  EXPECT_EQ(toc.sGetIssDate(), L"2024-05-17");
  EXPECT_EQ(toc.rsGetSecurity(), L"02");
  EXPECT_EQ(toc.rsGetRpc(), L"RPC1");
  EXPECT_EQ(toc.rsGetOrig(), L"ORIG1");
  EXPECT_EQ(toc.uGetQALvl(), 1u);
  EXPECT_EQ(toc.sGetMedia(), L"CD | --- | Shelf");
  EXPECT_EQ(std::make_tuple(toc.rsGetModelic(), toc.rsGetIssuer(), toc.rsGetNumber(), toc.rsGetPMVolume()),
            std::make_tuple(std::wstring(L"BIKE"), std::wstring(L"C3002"), std::wstring(L"00001"),
                            std::wstring(L"00")));
  EXPECT_EQ(toc.sGetTocType(), L"Publication Module");
  EXPECT_EQ(toc.rsGetIdStatus().find(L"<identAndStatusSection><pmAddress>"), 0u) << "markup shrunk";
  EXPECT_TRUE(toc.rvGetTOC().empty()) << "head only";
  EXPECT_FALSE(toc.oHasErrors());
  EXPECT_EQ(toc.pcGetFileHead(), &read.rHead());
  // The full read follows the head-only read on the same object. It must leave the title as it was
  // and must not warn that the reference differs from the file.
  ASSERT_TRUE(read.oRead(false));
  EXPECT_EQ(toc.rsGetTitle(), L"Bike manual") << "the identification is read once";
  EXPECT_FALSE(listener.oHas(MSG_WARN, pressel_msg::kReferenceReferenceDiffersFromFile));
}

// A short title is taken as it stands, double blank included. If both titles are absent or blank,
// a text with the code in brackets takes their place, and only then is the error reported and the
// entry marked.
TEST(TocPmRead, TitleFallbacks) {
  const struct {
    const char* name;
    std::string title;
    const wchar_t* language;
    const wchar_t* expected;
    bool error;
  } cases[] = {
      {"short title only", "<shortPmTitle>Short  one</shortPmTitle>", L"", L"Short  one", false},
      {"neither", "", L"", L"Publication without title (BIKE-C3002-00001-00)", true},
      {"neither, German node", "", L"de", L"Publikation ohne Titel (BIKE-C3002-00001-00)", true},
      {"white space title", "<pmTitle> \n </pmTitle>", L"", L"Publication without title (BIKE-C3002-00001-00)", true},
      {"short title of one blank", "<shortPmTitle> </shortPmTitle>", L"",
       L"Publication without title (BIKE-C3002-00001-00)", true},
  };
  for (const auto& c : cases) {
    // Hub and listener are new for each case, so an error from one title can't satisfy or spoil
    // the check of the next.
    CHubReset reset;
    CRecordingListener listener;
    SPm41 pm;
    pm.sTitle = c.title;
    CReadPm read(toc_test_xml::sText(pm));
    // The language has to be set before the read, because the replacement title is worded during
    // it. The node's language decides: "de" gives the German text although the file is in en-US,
    // and an empty one gives English.
    read.rToc().SetLanguage(c.language);
    ASSERT_TRUE(read.oRead(true)) << c.name;
    EXPECT_EQ(read.rToc().rsGetTitle(), c.expected) << c.name;
    EXPECT_EQ(read.rToc().oHasErrors(), c.error) << c.name;
    EXPECT_EQ(listener.oHas(MSG_ERROR, pressel_msg::kTOCWithoutTitle), c.error) << c.name;
  }
}

TEST(TocPmRead, FailuresEndTheRead) {
  SPm41 pm;
  const std::string good = toc_test_xml::sText(pm);
  // Replaces each occurrence in its own copy of the text. The search goes on behind the inserted
  // part, so a replacement that contained the searched text would not be replaced again.
  auto replaced = [&](std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  };
  // A non-zero number expects an abort together with that critical message; 0 expects the XML
  // exception. Cutting 8 characters off leaves the document element open. Renaming both its tags
  // keeps the text well-formed, so that case gets past the parser; the blank in "<pm " spares
  // longer names such as pmAddress.
  const struct {
    const char* name;
    std::string text;
    DWORD critical;  // 0: CXmlError
  } cases[] = {
      {"not well-formed", good.substr(0, good.size() - 8), 39042},
      {"wrong document element", replaced(replaced(good, "<pm ", "<pmx "), "</pm>", "</pmx>"), 36153},
      {"no identification section", replaced(good, "identAndStatusSection", "idSection"), 0},
      {"no code in the address", replaced(good, toc_test_xml::sPmCode(pm), ""), 36196},
      {"main TOC without content", replaced(good, "<content/>", ""), 0},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CRecordingListener listener;
    // The constructor already analyses the faulty file without checking the result. It must not
    // throw, since only the read below is expected to.
    CReadPm read(c.text);
    if (c.critical == 0) {
      EXPECT_THROW(read.oRead(), CXmlError) << c.name;
    } else {
      EXPECT_THROW(read.oRead(), CVXAbort) << c.name;
      EXPECT_TRUE(listener.oHas(MSG_CRITICAL, c.critical)) << c.name;
    }
  }
}

TEST(TocPmRead, ModuleReferencesWithoutCodeAreDropped) {
  CHubReset reset;
  CRecordingListener listener;
  SPm41 pm;
  // The first reference has no code, the second is complete. The gap is reported as an error, yet
  // the read as a whole succeeds.
  pm.sContent = "<content><dmRef><dmRefIdent/></dmRef>" + sDmRef("001") + "</content>";
  CReadPm read(toc_test_xml::sText(pm));
  ASSERT_TRUE(read.oRead());
  // Stops the test here if the count is wrong, as the last check takes the first element and casts
  // it to a module.
  ASSERT_EQ(read.rToc().rvGetTOC().size(), 1u);
  EXPECT_TRUE(listener.oHas(MSG_ERROR, pressel_msg::kTOCEntryEmptyReference));
  EXPECT_EQ(static_cast<const CTocEntryDM*>(read.rToc().rvGetTOC()[0])->uGetChapNum(), 1u)
      << "a dropped entry takes no number";
}

TEST(TocIoRead, IssueTwoIoTocWithoutSchema) {
  CHubReset reset;
  CRecordingListener listener;
  // The text declares its own entity and names no schema. It also holds an in-work number and an
  // external reference, neither of which may show up in the result.
  const std::string io =
      "<?xml version='1.0'?>\n<!DOCTYPE io [<!ENTITY t 'Wheels'>]>\n<io><idstatus><ioaddres>"
      "<ioc><modelic>AJ</modelic><orig>C0419</orig><seqnum>00001</seqnum></ioc><title>IO &t;</title>"
      "<issno issno='002' inwork='01' type='new'/><language>de_DE</language></ioaddres><iostatus/></idstatus>"
      "<content><title>Start</title><ioentry><title>Inner</title><refdm><avee><modelic>AJ</modelic><sdc>A</sdc>"
      "<chapnum>00</chapnum><section>0</section><subsect>0</subsect><subject>00</subject><discode>00</discode>"
      "<discodev>A</discodev><incode>001</incode><incodev>A</incodev><itemloc>D</itemloc></avee></refdm>"
      "</ioentry><refextp><pubcode>NOT-IN-IO</pubcode></refextp></content></io>";
  // The last argument selects the IO TOC class instead of the publication module.
  CReadPm read(io, "io.xml", false);
  ASSERT_TRUE(read.oRead());
  const CTocEntryIO& toc = read.rToc();
  EXPECT_TRUE(listener.oHas(MSG_WARN, fundel_msg::kFileNotFound)) << "no io.xsd: read without validation";
  EXPECT_EQ(toc.rsGetCode(), L"AJ-C0419-00001");
  EXPECT_EQ(toc.rsGetTitle(), L"IO Wheels") << "internal subset entities expand";
  EXPECT_EQ(toc.sGetTxtIssNo(), L"002") << "an IO TOC shows the issue number alone";
  EXPECT_EQ(toc.sGetTxtLanguage(), L"de-DE") << "language text with underscore";
  EXPECT_EQ(toc.rsGetIssuer(), L"C0419");
  EXPECT_EQ(toc.sGetTocType(), L"Info Object");
  // The three entries are the chapters "Start" and "Inner" and the module. The check must stop the
  // test on a mismatch because the lines below use index 2.
  ASSERT_EQ(toc.rvGetTOC().size(), 3u) << "external references are not read in IO TOCs";
  EXPECT_EQ(toc.rvGetTOC()[2]->eGetType(), CTocEntry::TE_DM);
  // The prefix stays here, whereas a module under a single titled entry of a publication module
  // loses it in SingleEntryCorrection.
  EXPECT_EQ(static_cast<const CTocEntryDM*>(toc.rvGetTOC()[2])->rsGetPreNum(), L"1.") << "ioentry numbering";
}
}  // namespace toc_pm_read_test
