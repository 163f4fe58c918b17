// The own TOC format: variables, the information checks of a TOC file and
// of a described sub-TOC, items, sub-TOCs and attachments.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../publication/publication_fixture.h"
#include "dataset/data_set.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "input/file_list.h"
#include "library/message_ids.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "pressel_test_helpers.h"
#include "temp_folder.h"
#include "toc/toc_test_xml.h"

namespace toc_zeran_test {
using SVars = std::vector<std::pair<std::string, std::string>>;

// A set of variables that passes the information checks; the tests change or remove one at a time.
// The two blanks in the title are intended: the read is expected to give "Bike book" with one.
SVars BaseVars() {
  return {{"Title", "Bike  book"}, {"Modelic", "BIKE"}, {"Issuer", "C3002"}, {"Number", "00001"}, {"IssNo", "001"}};
}

// Names and values are not escaped, so they must be fit for an XML attribute. The order of the
// vector becomes the order in the file.
std::string sVars(const SVars& vars) {
  std::string text;
  for (const auto& [name, value] : vars) text += "<TocVar Name=\"" + name + "\" Value=\"" + value + "\"/>";
  return text;
}

// The language belongs to the TocStruct element and is no variable, so With and Without can't
// change it.
std::string sToc(const SVars& vars, const std::string& items, const std::string& language = "en") {
  return "<?xml version=\"1.0\"?>\n<TocStruct language=\"" + language + "\">" + sVars(vars) + items + "</TocStruct>\n";
}

std::string sItem(int type, const std::string& inner) {
  return "<Item Type=\"" + std::to_string(type) + "\">" + inner + "</Item>";
}

// Works on its own copy, so the caller's set stays as it was. An existing name keeps its position
// and gets the new value, which avoids a duplicate variable; an unknown name is appended. Names
// are compared exactly: "qa" would not replace "QA".
SVars With(SVars vars, const std::string& name, const std::string& value) {
  for (auto& var : vars)
    if (var.first == name) {
      var.second = value;
      return vars;
    }
  vars.emplace_back(name, value);
  return vars;
}

// Removing a name that isn't there changes nothing, so a misspelt name would quietly test the
// complete set.
SVars Without(SVars vars, const std::string& name) {
  std::erase_if(vars, [&](const auto& var) { return var.first == name; });
  return vars;
}

// A TOC file in a temporary folder, read outside a run.
class CZeranFile {
 public:
  // The file has to be written before the read, but the constructor does not read yet: each test
  // calls oRead or ReadItems itself, so that it can expect an exception there. The path is widened
  // character by character, which is enough for ASCII names.
  explicit CZeranFile(const std::string& text) : mPath(mTemp / "toc.xml") {
    PutFile(mPath, text);
    mpToc = std::make_unique<CTocEntryZERAN>(nullptr, nullptr, std::wstring(mPath.begin(), mPath.end()));
  }
  CTocEntryZERAN& rToc() { return *mpToc; }

 private:
  // The order of the members matters: mPath is built from mTemp, and on destruction the entry goes
  // first and the folder last.
  CTempFolder mTemp;
  std::string mPath;
  std::unique_ptr<CTocEntryZERAN> mpToc;
};

TEST(TocOwnFormat, Variables) {
  // An error of 0 means that no message is looked for. "1tt" shows that an unknown part does not
  // end the read: the value falls back to 0 and message 36660 is reported. "004-01" is split into
  // issue and in-work, but with a third part the in-work number is back at 00 while the issue
  // stays 004.
  const struct {
    const char* name;
    SVars vars;
    DWORD qa;
    const wchar_t* issNo;
    const wchar_t* inWork;
    DWORD error;
  } cases[] = {
      {"QA parts add up", With(BaseVars(), "QA", "1TT+2TO"), 65, L"001", L"00", 0},
      {"QA 0", With(BaseVars(), "qa", "0"), 0, L"001", L"00", 0},
      {"QA parts are case-sensitive", With(BaseVars(), "QA", "1tt"), 0, L"001", L"00", 36660},
      {"issue and in-work", With(BaseVars(), "IssNo", "004-01"), 0, L"004", L"01", 0},
      {"issue alone", With(BaseVars(), "IssNo", "004"), 0, L"004", L"00", 0},
      {"three parts", With(BaseVars(), "IssNo", "004-01-02"), 0, L"004", L"00", 0},
  };
  for (const auto& c : cases) {
    // Reset and listener live inside the loop, so a message recorded for one case can't satisfy
    // the check of the next.
    CHubReset reset;
    CRecordingListener listener;
    CZeranFile file(sToc(c.vars, ""));
    ASSERT_TRUE(file.rToc().oRead(false, true, nullptr)) << c.name;
    const CTocEntryZERAN& toc = file.rToc();
    EXPECT_EQ(toc.uGetQA(), c.qa) << c.name;
    EXPECT_EQ(toc.rsGetIssNo(), c.issNo) << c.name;
    EXPECT_EQ(toc.rsGetInWork(), c.inWork) << c.name;
    if (c.error != 0) {
      EXPECT_TRUE(listener.oHas(MSG_ERROR, c.error)) << c.name;
    }
    // From here on the values are the same for all cases: changing QA or IssNo must not disturb
    // the other variables. No case sets a security class, so 01 is what the read supplies by
    // itself.
    EXPECT_EQ(toc.rsGetTitle(), L"Bike book") << c.name;
    EXPECT_EQ(toc.rsGetCode(), L"BIKE-C3002-00001") << c.name;
    EXPECT_EQ(toc.rsGetSecurity(), L"01") << c.name;
    EXPECT_EQ(toc.rsGetLanguage(), L"en") << c.name;
    // The issue type is derived from the issue number: 001 is a new issue, and the 004 of the
    // other cases counts as changed.
    EXPECT_EQ(toc.eGetIssType(), std::wstring(c.issNo) == L"001" ? eIssNew : eIssChanged) << c.name;
  }
  // The table compares the sum of the QA parts; this read checks the level that goes with the same
  // value.
  CHubReset reset;
  CZeranFile file(sToc(With(BaseVars(), "QA", "1TT+2TO"), ""));
  file.rToc().oRead(false, true, nullptr);
  EXPECT_EQ(file.rToc().uGetQALvl(), 2u);
}

TEST(TocOwnFormat, InformationChecksWithBothMessageSets) {
  const std::string title255(255, 'x');
  const std::string title256(256, 'x');
  // Each case names two messages, because the same check reports under one id for the variables of
  // the file itself and under another for a sub-TOC described inside a RefToc element. Where ends
  // is true the read is given up with an exception; otherwise the finding is reported and the read
  // still succeeds. An id of 0 stands for a case without a finding.
  const struct {
    const char* name;
    SVars vars;
    DWORD fileId;
    DWORD describedId;
    bool ends;
  } cases[] = {
      {"title of 255 characters", With(BaseVars(), "Title", title255), 0, 0, false},
      {"title of 256 characters", With(BaseVars(), "Title", title256), 36293, 36311, false},
      {"no title", Without(BaseVars(), "Title"), 36292, 36310, true},
      {"no model code", Without(BaseVars(), "Modelic"), 36294, 36312, true},
      {"model code too short", With(BaseVars(), "Modelic", "B"), 36295, 36313, false},
      {"no issuer", Without(BaseVars(), "Issuer"), 36296, 36314, true},
      {"issuer not 5 characters", With(BaseVars(), "Issuer", "C30"), 36297, 36315, false},
      {"no number", Without(BaseVars(), "Number"), 36298, 36316, true},
      {"number not digits", With(BaseVars(), "Number", "12a"), 36299, 36317, false},
      {"empty issue", With(BaseVars(), "IssNo", ""), 36300, 36318, true},
      {"issue too long", With(BaseVars(), "IssNo", "1234"), 36301, 36319, true},
      {"reason for update too long", With(BaseVars(), "Rfu", title256), 36302, 36320, false},
      {"remarks too long", With(BaseVars(), "Remark", title256), 36303, 36321, false},
      {"security class 00", With(BaseVars(), "SecClass", "00"), 36653, 36654, true},
      {"security class of one digit", With(BaseVars(), "SecClass", "2"), 36653, 36654, true},
  };
  // In the described variant the faulty variables sit in the RefToc item, and the main TOC gets
  // number 00009 so that its code differs from the 00001 of the sub-TOC. With equal codes the read
  // could end for that reason instead, as the first case of SubTocFailures shows.
  for (const auto& c : cases) {
    for (bool fromFile : {true, false}) {
      CHubReset reset;
      CRecordingListener listener;
      const std::string what = std::string(c.name) + (fromFile ? " (file)" : " (described)");
      // A described sub-TOC comes with a main TOC whose variables are complete.
      CZeranFile file(fromFile ? sToc(c.vars, "")
                               : sToc(With(BaseVars(), "Number", "00009"),
                                      sItem(8192, "<RefToc>" + sVars(c.vars) + "</RefToc>")));
      const DWORD id = fromFile ? c.fileId : c.describedId;
      // The critical message comes on top of the single finding checked below, and it too has one
      // id for the file and one for the described sub-TOC.
      if (c.ends) {
        EXPECT_THROW(file.rToc().oRead(false, false, nullptr), CVXAbort) << what;
        EXPECT_TRUE(listener.oHas(MSG_CRITICAL, fromFile ? pressel_msg::kTOCFileTOCInformationIncomplete : pressel_msg::kTOCCodeTOCInformationIncomplete)) << what;
      } else {
        EXPECT_TRUE(file.rToc().oRead(false, false, nullptr)) << what;
        EXPECT_FALSE(listener.oHas(MSG_CRITICAL, fromFile ? pressel_msg::kTOCFileTOCInformationIncomplete : pressel_msg::kTOCCodeTOCInformationIncomplete)) << what;
      }
      // Whether the finding is an error or a warning is left open here. The case without an id is
      // the title of exactly 255 characters, the longest that passes: it must arrive whole, in the
      // file's TOC as well as in the sub-TOC, which is the first entry of the main list.
      if (id != 0) {
        EXPECT_TRUE(listener.oHas(MSG_ERROR, id) || listener.oHas(MSG_WARN, id)) << what;
      } else {
        const CTocEntryTOC& toc =
            fromFile ? file.rToc() : *static_cast<const CTocEntryTOC*>(file.rToc().rvGetTOC().at(0));
        EXPECT_EQ(toc.rsGetTitle().size(), 255u) << what;
      }
    }
  }
  // One character over the limit is reported above, but the title is still used, shortened to 255.
  CHubReset reset;
  CZeranFile file(sToc(With(BaseVars(), "Title", title256), ""));
  file.rToc().oRead(false, true, nullptr);
  EXPECT_EQ(file.rToc().rsGetTitle(), std::wstring(255, L'x')) << "cut to 255 characters";
}

// One line of the expected list. The list is flat: a nested entry follows its parent and differs
// by its level, so the order of these lines is the order of the document.
struct SExpect {
  DWORD uType;
  std::wstring sTitle;
  DWORD uLevel;
  std::wstring sPreNum;  // "-" for kinds without one
  DWORD uChapNum;
};

// Asks each kind that has a number in turn and gives "-" for the others, which keeps "has no such
// number" apart from an empty one. A CTocEntryZERAN is also a CTocEntryTOC, so nested TOCs of the
// own format are caught by the last cast.
std::wstring sPreNum(const CTocEntry* entry) {
  if (const auto* chap = dynamic_cast<const CTocEntryChap*>(entry)) return chap->rsGetPreNum();
  if (const auto* dm = dynamic_cast<const CTocEntryDM*>(entry)) return dm->rsGetPreNum();
  if (const auto* toc = dynamic_cast<const CTocEntryTOC*>(entry)) return toc->rsGetPreNum();
  return L"-";
}
// Goes through the same kinds as sPreNum; a new numbered kind has to be added to both.
DWORD uChapNum(const CTocEntry* entry) {
  if (const auto* chap = dynamic_cast<const CTocEntryChap*>(entry)) return chap->uGetChapNum();
  if (const auto* dm = dynamic_cast<const CTocEntryDM*>(entry)) return dm->uGetChapNum();
  if (const auto* toc = dynamic_cast<const CTocEntryTOC*>(entry)) return toc->uGetChapNum();
  return 0;
}

// The size is asserted first because the loop indexes both lists. A failed ASSERT returns from
// this helper only, and the calling test goes on, so a caller that then indexes the list can't
// rely on its size.
void ExpectList(const CTocEntryTOC& toc, const std::vector<SExpect>& expected, const std::string& what) {
  ASSERT_EQ(toc.rvGetTOC().size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const CTocEntry* entry = toc.rvGetTOC()[i];
    const std::string at = what + ", entry " + std::to_string(i);
    EXPECT_EQ(static_cast<DWORD>(entry->eGetType()), expected[i].uType) << at;
    EXPECT_EQ(entry->rsGetTitle(), expected[i].sTitle) << at;
    EXPECT_EQ(entry->uGetLevel(), expected[i].uLevel) << at;
    EXPECT_EQ(sPreNum(entry), expected[i].sPreNum) << at;
    EXPECT_EQ(uChapNum(entry), expected[i].uChapNum) << at;
  }
}

// A run whose input folder holds the own-format files given.
class CZeranRun : public CPublicationRun {
 public:
  explicit CZeranRun(eCreation kind = CREA_CHECK) : CPublicationRun(kind) {}
  // The file must be both in the folder and in the file list. Call this for all files before Read,
  // which analyses the list once at its start.
  void Add(const std::string& name, const std::string& text) {
    Put("job/Input/" + name, text);
    mList.AddFileHead(mTemp.Wide("job/Input/" + name));
  }
  // The order counts: the list is analysed before the entry uses it, run and file list are set
  // before oRead, and FillDmc works on the entries that the read has made. The reference returned
  // points into mpToc, so a second Read makes it invalid.
  CTocEntryZERAN& Read(const std::string& name) {
    mList.Analyse(nullptr, false);
    mpToc = std::make_unique<CTocEntryZERAN>(nullptr, nullptr, mTemp.Wide("job/Input/" + name));
    mpToc->SetRun(this);
    mpToc->SetFileList(&mList);
    mpToc->oRead(false, false, nullptr);
    mpToc->FillDmc(&mList);
    return *mpToc;
  }
  // Declared before mpToc, which is given a pointer to this list, so the list outlives the entry.
  CFileList mList;
  std::unique_ptr<CTocEntryZERAN> mpToc;
};

// Follows the chapter counter through a whole file: the title page takes 1, First 2, the chapter
// with the empty name 3, the chapter inside the sub-TOC 4 and After 5. The items of type 2048 and
// 1 give no entry and use up no number.
TEST(TocOwnFormat, ItemsChaptersAndSubTocs) {
  CHubReset reset;
  CRecordingListener listener;
  CZeranRun run;
  // The number 00002 fits the file name the main TOC attaches, so no complaint about the code may
  // come. The language "de" differs from the main file on purpose.
  const std::string sub =
      sToc(With(BaseVars(), "Number", "00002"), sItem(256, "<Name>Sub chapter</Name>" +
                                                         sItem(0, "<Name>Inner</Name><Attach>inner.pdf</Attach>")),
           "de");
  const std::string main = sToc(
      BaseVars(),
      sItem(4096, "<Name>Title page</Name><Attach>DMC-BIKE-A-00-00-00-00A-001A-D.xml</Attach>") +
          sItem(256, "<Name>First</Name>" + sItem(0, "<Attach>noname.pdf</Attach>") +
                         sItem(0, "<Name>Doc</Name><Attach>DMC-BIKE-A-00-00-00-00A-002A-D.SGM</Attach>") +
                         sItem(0, "<Name>No file</Name>") + sItem(1, "")) +
          sItem(512, "<Name></Name>") + sItem(2048, "<Name>Skipped</Name>") + sItem(1, "") +
          sItem(8192, "<Name>Sub</Name><Attach>PMC-BIKE-C3002-00002.xml</Attach>") +
          sItem(256, "<Name>After</Name>"));
  run.Add("main.xml", main);
  run.Add("PMC-BIKE-C3002-00002.xml", sub);
  run.Add("DMC-BIKE-A-00-00-00-00A-001A-D.xml", toc_test_xml::sDm41("001"));
  run.Add("DMC-BIKE-A-00-00-00-00A-002A-D.xml", toc_test_xml::sDm41("002"));
  const CTocEntryZERAN& toc = run.Read("main.xml");
  // Of the four items below First just Doc is listed. The documents without a name or without a
  // file are left out, but the nameless one had already moved the counter below chapter 2, so Doc
  // has number 2 there.
  ExpectList(toc,
             {
                 {CTocEntry::TE_DM, L"Title page", 0, L"", 1},
                 {CTocEntry::TE_CHAP, L"First", 0, L"", 2},
                 {CTocEntry::TE_DM, L"Doc", 1, L"2.", 2},  // the item without Name took number 1
                 {CTocEntry::TE_CHAP, L"Chapter 3", 0, L"", 3},
                 {CTocEntry::TE_ZERAN, L"Bike book", 0, L"", 1},  // its items took number 4
                 {CTocEntry::TE_CHAP, L"After", 0, L"", 5},
             },
             "main");
  const auto* titlePage = static_cast<const CTocEntryDM*>(toc.rvGetTOC()[0]);
  EXPECT_TRUE(titlePage->oIsFlagTitle());
  EXPECT_EQ(titlePage->rsGetDMC(), L"BIKE-A-00-00-00-00A-001A-D");
  EXPECT_FALSE(titlePage->rsGetDMCode().empty());
  // The item asks for a .SGM file, while the folder holds the module as .xml; the entry carries
  // the name of the file that is really there.
  EXPECT_EQ(static_cast<const CTocEntryDM*>(toc.rvGetTOC()[2])->rsGetFile(), L"DMC-BIKE-A-00-00-00-00A-002A-D.xml");
  // Type 512 sets the appendix flag, though the title made up for the empty name is still "Chapter
  // 3".
  EXPECT_TRUE(static_cast<const CTocEntryChap*>(toc.rvGetTOC()[3])->oIsFlagAppendix());
  EXPECT_TRUE(listener.oHas(MSG_WARN, pressel_msg::kTOCFileChapterWithoutDescription)) << "chapter without description";
  EXPECT_TRUE(listener.oHas(MSG_WARN, pressel_msg::kTOCFileDataModuleEntry)) << "document without file";
  // The cast relies on the type TE_ZERAN, which ExpectList has compared for this entry.
  const auto& subToc = *static_cast<const CTocEntryZERAN*>(toc.rvGetTOC()[4]);
  EXPECT_TRUE(subToc.oIsFlagExist());
  EXPECT_EQ(subToc.rsGetCode(), L"BIKE-C3002-00002");
  EXPECT_EQ(subToc.rsGetLanguage(), L"en") << "the main TOC's language is taken";
  EXPECT_TRUE(listener.oHas(MSG_WARN, pressel_msg::kTOCFileLanguageDiffersFrom));
  EXPECT_FALSE(listener.oHas(MSG_ERROR, pressel_msg::kPMCIOCCodeDoesNot));
  // The sub-TOC keeps its entries in a list of its own, so levels start again at 0 while the
  // chapter number goes on with 4.
  ExpectList(subToc, {{CTocEntry::TE_CHAP, L"Sub chapter", 0, L"", 4}, {CTocEntry::TE_FILE, L"Inner", 1, L"-", 0}},
             "sub-TOC continues the counter");
  // A missing attachment does not remove the entry: Inner is in the list above and the message
  // comes in addition.
  EXPECT_TRUE(listener.oHas(MSG_ERROR, fundel_msg::kFileNotFound)) << "inner.pdf is not in the input folder";
}

// The same file is read for two kinds of run. Lists nested below a chapter are dropped in both:
// since the list is flat, the item of type 3 inside chapter C would show up as a fourth entry of
// the CREA_FM run.
TEST(TocOwnFormat, IndexListsOnlyAtTheTopOfAFrameMakerRun) {
  for (eCreation kind : {CREA_FM, CREA_CHECK}) {
    CHubReset reset;
    CZeranRun run(kind);
    run.Add("main.xml", sToc(BaseVars(), sItem(1, "") + sItem(5, "") + sItem(256, "<Name>C</Name>" + sItem(3, ""))));
    const CTocEntryZERAN& toc = run.Read("main.xml");
    if (kind == CREA_FM) {
      ASSERT_EQ(toc.rvGetTOC().size(), 3u);
      EXPECT_TRUE(static_cast<const CTocEntryVZ*>(toc.rvGetTOC()[0])->oIsFlagIVZ());
      EXPECT_TRUE(static_cast<const CTocEntryVZ*>(toc.rvGetTOC()[1])->oIsFlagIDX());
      // Five is the size of BaseVars; the other kind of run leaves this list empty.
      EXPECT_EQ(toc.rvGetTocVars().size(), 5u) << "variables kept for the book";
    } else {
      EXPECT_EQ(toc.rvGetTOC().size(), 1u);
      EXPECT_TRUE(toc.rvGetTocVars().empty());
    }
  }
}

// An attachment outside the input folder is treated like one that doesn't exist: the entry stays
// in the list without the exist flag, the error is reported and no PDF reaches the data set.
TEST(TocOwnFormat, AttachmentsStayInsideTheInputFolder) {
  const struct {
    const char* name;
    const char* attach;
    // The file the test creates; empty creates none. For "../outside.pdf" it does exist next to
    // the input folder, so that case fails for its place and not for want of a file.
    const char* file;  // below the job folder
    bool found;
  } cases[] = {
      {"file in the input folder", "a.pdf", "Input/a.pdf", true},
      {"relative subfolder", "sub/b.PDF", "Input/sub/b.PDF", true},
      {"parent folder", "../outside.pdf", "outside.pdf", false},
      {"absolute path", "/etc/hostname", "", false},
      {"missing file", "c.pdf", "", false},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CRecordingListener listener;
    CZeranRun run;
    // Written with Put and not with Add, so the PDF isn't entered in the file list by the test.
    if (*c.file != 0) run.Put(std::string("job/") + c.file, "%PDF-1.4");
    run.Add("main.xml", sToc(BaseVars(), sItem(0, std::string("<Name>N</Name><Attach>") + c.attach + "</Attach>")));
    const CTocEntryZERAN& toc = run.Read("main.xml");
    ASSERT_EQ(toc.rvGetTOC().size(), 1u) << c.name;
    const auto* file = static_cast<const CTocEntryFile*>(toc.rvGetTOC()[0]);
    EXPECT_EQ(file->oIsFlagExist(), c.found) << c.name;
    EXPECT_EQ(run.pCGetDataSet()->rwGetPdfFiles().size(), c.found ? 1u : 0u) << c.name;
    EXPECT_EQ(listener.oHas(MSG_ERROR, fundel_msg::kFileNotFound), !c.found) << c.name;
  }
}

// Just the sub-TOC that has the code of the main TOC ends the run. The other failures leave the
// read going, and a message tells of them.
TEST(TocOwnFormat, SubTocFailures) {
  const struct {
    const char* name;
    std::string item;
    std::string subText;  // the sub-TOC file PMC-S.xml, when not empty
    DWORD id;
    bool critical;
  } cases[] = {
      {"sub-TOC with the main TOC's code", sItem(8192, "<Name>S</Name><Attach>PMC-S.xml</Attach>"),
       sToc(BaseVars(), ""), 36278, true},
      {"missing file", sItem(8192, "<Name>S</Name><Attach>none.xml</Attach>"), "", 36180, false},
      {"no name", sItem(8192, "<Attach>PMC-S.xml</Attach>"), "", 36290, false},
      {"no file name", sItem(8192, "<Name>S</Name>"), "", 36285, false},
      {"empty sub-TOC, code not in its name",
       sItem(8192, "<Name>S</Name><Attach>PMC-S.xml</Attach>"), sToc(With(BaseVars(), "Number", "00002"), ""), 36228,
       false},
      {"ignored expanded sub-TOC", sItem(0, "<SubToc ignore=\"yes\"><TocName>X</TocName></SubToc>"), "", 36288, false},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CRecordingListener listener;
    CZeranRun run;
    run.Add("main.xml", sToc(BaseVars(), c.item));
    if (!c.subText.empty()) run.Add("PMC-S.xml", c.subText);
    if (c.critical) {
      EXPECT_THROW(run.Read("main.xml"), CVXAbort) << c.name;
      EXPECT_TRUE(listener.oHas(MSG_CRITICAL, c.id)) << c.name;
      continue;
    }
    // Reached by the cases that don't end the run. The message may be an error or a warning.
    const CTocEntryZERAN& toc = run.Read("main.xml");
    EXPECT_TRUE(listener.oHas(MSG_ERROR, c.id) || listener.oHas(MSG_WARN, c.id)) << c.name;
    // An ignored sub-TOC leaves no entry at all, whereas the others stay in the list as an entry
    // marked with errors.
    if (c.id == 36288) {
      EXPECT_TRUE(toc.rvGetTOC().empty()) << c.name;
    } else {
      ASSERT_EQ(toc.rvGetTOC().size(), 1u) << c.name;
      EXPECT_TRUE(static_cast<const CTocEntryTOC*>(toc.rvGetTOC()[0])->oHasErrors()) << c.name;
    }
  }
  // A sub-TOC already expanded in the main file needs no variables of its own. Its chapter lands
  // in the main list at level 0 with number 1, and the next chapter goes on with 2, as if the
  // wrapping item weren't there.
  CHubReset reset;
  CRecordingListener listener;
  CZeranRun run;
  run.Add("main.xml", sToc(BaseVars(), sItem(0, "<SubTocEx><TocStruct>" + sItem(256, "<Name>Expanded</Name>") +
                                                    "</TocStruct></SubTocEx>") +
                                           sItem(256, "<Name>Next</Name>")));
  ExpectList(run.Read("main.xml"),
             {{CTocEntry::TE_CHAP, L"Expanded", 0, L"", 1}, {CTocEntry::TE_CHAP, L"Next", 0, L"", 2}},
             "expanded sub-TOC read in place");
}
}  // namespace toc_zeran_test

namespace toc_zeran_test {
// The item read for a TOC database: entries the publishing read leaves out
// are kept, nothing is checked for publishing, and a file that is no TOC
// file of the own format ends the read.
TEST(TocOwnFormatItems, EveryEntryWithItsLevelAndTexts) {
  CHubReset reset;
  // Each item stands for a rule: type 2048 is kept here although the publishing read skips it, a
  // document may have entries below it, an item that wraps an expanded sub-TOC gives way to the
  // items inside, an ignored sub-TOC vanishes with its content, and a type that isn't a number is
  // read as 0.
  CZeranFile file(
      "<TocStruct language=\"de\" name=\"Handbuch\"><TocVar Name=\"Title\" Value=\"T\"/><TocVar Name=\"X\"/>" +
      sItem(2048, "<Name>Additional</Name>" + sItem(0x4000, "<Name>File</Name><Attach>a.pdf</Attach>")) +
      sItem(0, "<Name>No file</Name>" + sItem(256, "<Name>Below a document</Name>")) + sItem(3, "") +
      sItem(8192, "<Name>Sub</Name><SubTocId>12</SubTocId>") +
      sItem(0, "<SubTocEx><TocStruct>" + sItem(512, "<Name>Expanded</Name>") + "</TocStruct></SubTocEx>") +
      sItem(0, "<SubToc ignore=\"yes\"><TocStruct>" + sItem(256, "<Name>Ignored</Name>") + "</TocStruct></SubToc>") +
      "<Item Type=\"x\"><Name>Not a number</Name><DocNumber>4001</DocNumber></Item></TocStruct>");
  SZeranTocContent content;
  // Title is the only one of the identification variables present; the publishing read would end
  // on such a file.
  ASSERT_NO_THROW(file.rToc().ReadItems(content)) << "no identification variables needed";
  EXPECT_EQ(content.sName, L"Handbuch");
  EXPECT_EQ(content.sLanguage, L"de");
  using SVar = std::pair<std::wstring, std::wstring>;
  // A variable without a Value attribute is kept with an empty value, not dropped.
  EXPECT_EQ(content.vVars, (std::vector<SVar>{{L"Title", L"T"}, {L"X", L""}}));
  // In document order, parents before children. Expanded has level 0 because its wrapping item
  // doesn't count.
  const struct {
    DWORD type, level;
    const wchar_t *name, *attach, *docNumber, *subTocId;
  } expected[] = {
      {2048, 0, L"Additional", L"", L"", L""},   {0x4000, 1, L"File", L"a.pdf", L"", L""},
      {0, 0, L"No file", L"", L"", L""},         {256, 1, L"Below a document", L"", L"", L""},
      {3, 0, L"", L"", L"", L""},                {8192, 0, L"Sub", L"", L"", L"12"},
      {512, 0, L"Expanded", L"", L"", L""},      {0, 0, L"Not a number", L"", L"4001", L""},
  };
  // Must hold before the loop, which indexes vItems by the size of the table.
  ASSERT_EQ(content.vItems.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const SZeranTocItem& item = content.vItems[i];
    const std::string at = "entry " + std::to_string(i);
    EXPECT_EQ(item.uType, expected[i].type) << at;
    EXPECT_EQ(item.uLevel, expected[i].level) << at;
    EXPECT_EQ(item.sName, expected[i].name) << at;
    EXPECT_EQ(item.sAttach, expected[i].attach) << at;
    EXPECT_EQ(item.sDocNumber, expected[i].docNumber) << at;
    EXPECT_EQ(item.sSubTocId, expected[i].subTocId) << at;
  }
}

// Three ways to fail: XML that is not well-formed, a document element that differs by upper and
// lower case alone, and a DTD. The last file is well-formed and its entity is declared, yet the
// read ends instead of expanding it.
TEST(TocOwnFormatItems, AFileThatIsNoOwnTocFileEndsTheRead) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"cut off", "<TocStruct><Item Type=\"256\">"},
      {"another document element", "<tocstruct/>"},
      {"a DTD", "<!DOCTYPE TocStruct [<!ENTITY e \"x\">]><TocStruct><Item><Name>&e;</Name></Item></TocStruct>"},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CZeranFile file(c.text);
    SZeranTocContent content;
    EXPECT_THROW(file.rToc().ReadItems(content), CVXAbort) << c.name;
  }
}
}  // namespace toc_zeran_test
