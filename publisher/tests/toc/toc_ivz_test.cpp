// The print index lines of a TOC: numbering, modules of the publication and
// missing ones, sub-TOCs, containers, appendix A and the placeholder pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fundel/message_ids.h"
#include "tags/tag_refs.h"
#include "toc/placeholder_pages.h"
#include "toc/toc_ivz.h"
#include "toc/toc_ivz_fixture.h"
#include "xml/document.h"

namespace toc_ivz_test {

// A line as "level|number|text|file|icon|flags" (flags: L no link, B
// bullet, C chapter, M markup), with "+" when it has a module.
std::string sRow(const CIvzLines::SLine& line) {
  // Letters are added in a fixed order, so a wiring alternative that is linkless, bulleted and
  // markup reads LBM. Empty fields keep their bars: a chapter has nothing between the last three,
  // as it has no file and no icon.
  std::string flags;
  if (line.moNoLink) flags += 'L';
  if (line.moBullet) flags += 'B';
  if (line.moChapter) flags += 'C';
  if (line.moMarkup) flags += 'M';
  return std::to_string(line.muLevel) + "|" + sToString(std::wstring(line.msNumber)) + "|" +
         sToString(std::wstring(line.msText)) + "|" + std::string(line.msFile) + "|" + std::string(line.msIcon) + "|" +
         flags + (line.mpCMod != nullptr ? "+" : "");
}
std::vector<std::string> vRows(const CIvzLines& entries) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < entries.size(); ++i) rows.push_back(sRow(entries[i]));
  return rows;
}

const std::string kNotInPub =
    "<span class=\"ClsModuleUnavail\">%s <span class=\"ClsModuleUnavailMsg\">(Data module not in this "
    "publication)</span></span>";
// The opening tag takes 31 characters and %s the next two, so the code goes between positions 31
// and 33. It is inserted as given; the caller passes it already escaped.
std::string sNotInPub(const std::string& dmc) { return kNotInPub.substr(0, 31) + dmc + kNotInPub.substr(33); }

// An own-format sub-TOC with its code.
class CIvzSubToc : public CTocEntryZERAN {
 public:
  // root serves as parent too, so the sub-TOC stands directly below it. Without the exists flag
  // the entry is one whose sub-TOC is not there, which gets a placeholder page when the index is
  // written.
  CIvzSubToc(CTocEntry* root, const wchar_t* code, const wchar_t* title, bool exists) : CTocEntryZERAN(root, root) {
    msCode = code;
    msTitle = title;
    if (exists) SetFlagExist();
  }
};

// Entries appended after rReadToc come behind those from the file and have no module unless a test
// sets one, because rReadToc makes modules for the entries it finds at that time.
template <class T, class... TArgs>
T* Append(CTocEntryTOC& toc, TArgs&&... args) {
  T* entry = new T(std::forward<TArgs>(args)...);
  toc.rvGetTOCNotConst().push_back(entry);
  return entry;
}

TEST_F(TocIvzTest, MainTreeNumbersItsModulesAndSortsAppendixByCode) {
  CIvzRun run;
  run.rSettings().rGetIniConfig().SetCreateElectric(true);
  run.AddModule("001", "descript", "Frame", "Description");
  run.AddModule("002");
  // 100, 020 and 071 are not named by the TOC, so they go to appendix A. They are added out of
  // order to show the sorting by code: 020, 071, 100.
  run.AddModule("100", "descript", "Late", "B");
  run.AddModule("020", "descript", "Early", "A");
  run.AddModule("071", "wrngdata", "Wires", "Data");
  // An empty item name takes the title from the module, Frame - Description, while Two stands as
  // given. The PDF item names a file that does not exist and gives no line.
  run.Add("BIKE-C3002-00001.xml",
          sToc(sChapItem("Chap &lt;1&gt; \u00e4", sDocItem("", "001") + sDocItem("Two", "002")) +
               "<Item Type=\"0\"><Name>PDF</Name><Attach>missing.pdf</Attach></Item>"));
  CTocEntryTOC& toc = run.rReadToc("BIKE-C3002-00001.xml");
  auto* external = Append<CTocEntryEx>(toc, &toc, &toc);
  external->SetTitle(L"Other book");
  external->SetPreNum(L"X.");
  external->SetChapNum(4);
  Append<CTocEntryVZ>(toc, &toc, &toc);
  Append<CTocEntryDM>(toc, &toc, &toc)->SetLevel(CTocEntry::guNoLevel);

  for (bool write : {false, true}) {
    CIvzLines entries;
    std::vector<std::string> files;
    // A start value other than the result proves that the call sets it. It comes back as 4, the
    // lines before the appendix: chapter, two modules and external book.
    DWORD main = 99;
    run.pCGetToc()->BuildIVZ_PDF(write, run.sPdf(), entries, files, &main, 0);
    EXPECT_EQ(vRows(entries), (std::vector<std::string>{
                                  "0|1|Chap <1> \xe4|||C",
                                  "1|1.1|Frame - Description|" + sDmFile("001") + "||+",
                                  "1|1.2|Two|" + sDmFile("002") + "||+",
                                  "0|X.4|Other book|||",
                                  "1|A.1|Early - A|" + sDmFile("020") + "||+",
                                  "1|A.2|<span class=\"ClsModuleUnavail\">Wires - Data <span "
                                  "class=\"ClsModuleUnavailMsg\">(Wiring)</span></span>|" +
                                      sDmFile("071") + "||LM+",
                                  "1|A.3|Late - B|" + sDmFile("100") + "||+",
                              }))
        << write;
    EXPECT_EQ(main, 4u);
    EXPECT_EQ(files, (std::vector<std::string>{sDmFile("001"), sDmFile("002"), sDmFile("020"), sDmFile("100")}));
    EXPECT_EQ(run.pModule("002")->rsGetTocNum(), L"1.2");
    EXPECT_EQ(run.pModule("100")->rsGetTocNum(), L"A.3");
  }
  // A sub-TOC call (no main count) has no appendix.
  CIvzLines entries;
  std::vector<std::string> files;
  // The null count leaves the appendix out, so the four lines of the main part remain. Base 2
  // shifts the levels: the first module goes from 1 to 3.
  toc.BuildIVZ_PDF(false, run.sPdf(), entries, files, nullptr, 2);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[1].muLevel, 3u) << "level base added";
}

TEST_F(TocIvzTest, ListTocNumbersWithGapsForModulesInContainers) {
  CIvzRun run;
  run.AddModule("001");
  run.AddModule("002");
  run.AddModule("003");
  run.MakeModules();
  CTocEntryList list;
  for (const char* code : {"001", "002", "003"}) {
    auto* entry = Append<CTocEntryDM>(list, &list, &list);
    entry->SetMod(run.pModule(code));
    entry->SetTitle(L"M" + sToWString(code));
  }
  // Module 002 now lies in 003 as its container. Its entry still uses up number 2 before it is
  // dropped, so the lines are numbered 1 and 3.
  run.pModule("002")->SetInContainer(run.pModule("003"));
  CIvzLines entries;
  std::vector<std::string> files;
  list.BuildIVZ_PDF(true, run.sPdf(), entries, files, nullptr, 0);
  EXPECT_EQ(vRows(entries), (std::vector<std::string>{"0|1|M001|" + sDmFile("001") + "||+",
                                                       "0|3|M003|" + sDmFile("003") + "||+"}));
  EXPECT_EQ(static_cast<const CTocEntryDM*>(list.rvGetTOC()[1])->uGetChapNum(), 2u) << "numbered, then left out";
}

TEST_F(TocIvzTest, MissingModulesAndSubTocsGetPlaceholderPagesOnlyWhenWriting) {
  // foundMissing tells whether the sub-TOC that exists is shown as absent all the same. That
  // happens when writing without reference pursuit; with pursuit it keeps its title and its black
  // icon and gets no page.
  struct SCase {
    bool write;
    bool refPursuit;
    const char* foundIcon;
    bool foundMissing;
  } cases[] = {
      {false, false, "fa-book-black.png", false},
      {true, false, "fa-book-grey.png", true},
      {true, true, "fa-book-black.png", false},
  };
  for (const SCase& c : cases) {
    CIvzRun run;
    run.rSettings().rGetIniConfig().SetRefPursuit(c.refPursuit);
    run.AddModule("001");
    run.Add("BIKE-C3002-00001.xml", sToc(sDocItem("One", "001")));
    CTocEntryTOC& toc = run.rReadToc("BIKE-C3002-00001.xml");
    auto* missing = Append<CTocEntryDM>(toc, &toc, &toc);
    // The key holds characters that are treated differently in two places. In the file name slash
    // and backslash become underscores and the ampersand stays, VXDummy_X_Y_Z&1.xml; in the text
    // the slashes stay and the ampersand is escaped.
    missing->SetDMC(L"X/Y\\Z&1");
    missing->SetChapNum(2);
    auto* found = Append<CIvzSubToc>(toc, &toc, L"SUB-1", L"Found", true);
    found->SetLevel(1);
    Append<CTocEntryChap>(*found, found, found, 7u, L"S.")->SetTitle(L"Inner");
    Append<CIvzSubToc>(toc, &toc, L"SUB/2", L"Absent", false);
    CIvzLines entries;
    std::vector<std::string> files;
    DWORD main = 0;
    run.pCGetToc()->BuildIVZ_PDF(c.write, run.sPdf(), entries, files, &main, 0);
    // Without writing, the missing module and the absent sub-TOC get no file. The module line is
    // marked as unavailable in any case; the sub-TOC then keeps its plain title and the black
    // icon.
    const std::string dummy = c.write ? "VXDummy_X_Y_Z&1.xml" : "";
    const std::string absent = c.write ? "VXDummy_SUB_2.xml" : "";
    const std::string found1 = c.foundMissing ? "VXDummy_SUB-1.xml" : "";
    const std::string foundText =
        c.foundMissing ? "<span class=\"ClsModuleUnavail\">SUB-1 <span class=\"ClsModuleUnavailMsg\">(Sub TOC not in "
                         "this publication)</span></span>"
                       : "Found";
    const std::string absentText =
        c.write ? "<span class=\"ClsModuleUnavail\">SUB/2 <span class=\"ClsModuleUnavailMsg\">(Sub TOC not in this "
                  "publication)</span></span>"
                : "Absent";
    const std::string flags = c.write ? "LM" : "";
    EXPECT_EQ(vRows(entries), (std::vector<std::string>{
                                  "0|1|One|" + sDmFile("001") + "||+",
                                  "0|2|" + sNotInPub("X/Y\\Z&amp;1") + "|" + dummy + "||LM",
                                  "1||" + foundText + "|" + found1 + "|" + c.foundIcon + "|" + (c.foundMissing ? "LM" : ""),
                                  "2|S.7|Inner|||C",
                                  "0||" + absentText + "|" + absent + "|" +
                                      (c.write ? "fa-book-grey.png" : "fa-book-black.png") + "|" + flags,
                              }))
        << c.write << c.refPursuit;
    // The list follows the order of the lines: the module, then the placeholders. Names that are
    // empty in this case are skipped, leaving one, four or three files.
    std::vector<std::string> expectedFiles {sDmFile("001")};
    for (const std::string& name : {dummy, found1, absent})
      if (!name.empty()) expectedFiles.push_back(name);
    EXPECT_EQ(files, expectedFiles) << c.write << c.refPursuit;
    for (const std::string& name : expectedFiles)
      if (name.rfind("VXDummy_", 0) == 0) {
        EXPECT_TRUE(run.Has("pdf/" + name)) << name;
      }
    // One is taken off because the first file is the module's own, which the call lists but does
    // not put into the folder. The cases give 0, 3 and 2 pages.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.mTemp / "pdf"), {}),
              static_cast<long>(expectedFiles.size() - 1))
        << "one page per placeholder, nothing when not writing";
  }
}

TEST_F(TocIvzTest, PlaceholderPagesByteForByte) {
  enum eKind { kMissingModule, kSubToc, kUnreadableModule };
  struct SCase {
    const char* language;
    eKind kind;
    const char* golden;
  } cases[] = {
      {"en", kMissingModule, "placeholder_dm_en.xml"},
      {"de", kSubToc, "placeholder_subtoc_de.xml"},
      {"en", kUnreadableModule, "placeholder_unreadable_en.xml"},
  };
  for (const SCase& c : cases) {
    CIvzRun run;
    run.Add("BIKE-C3002-00001.xml", sToc("", c.language, "Bike &amp; b\u00fccher"));
    CTocEntryTOC& toc = run.rReadToc("BIKE-C3002-00001.xml");
    if (c.kind == kSubToc) {
      // The key has three characters that are special in XML. They stay as they are in the file
      // name and have to be escaped inside the page.
      Append<CIvzSubToc>(toc, &toc, L"K<&>1", L"Sub", false);
    } else {
      auto* reference = Append<CTocEntryDM>(toc, &toc, &toc);
      reference->SetDMC(L"K<&>1");
      if (c.kind == kUnreadableModule) {
        reference->SetUnreadable();
        reference->SetTitle(L"Wheel <front> & b\u00fcgel \u2013 remove");
      }
    }
    CIvzLines entries;
    std::vector<std::string> files;
    run.pCGetToc()->BuildIVZ_PDF(true, run.sPdf(), entries, files, nullptr, 0);
    ASSERT_EQ(files, (std::vector<std::string>{"VXDummy_K<&>1.xml"})) << c.golden;
    std::string page = run.sPdfFile(files[0]);
    // The issue date of an own-format TOC is the day it was read.
    const std::string date = sToString(toc.sGetIssDate());
    // The first place with the date is replaced, so the golden file does not depend on the day of
    // the run. If the page lacked the date, replace would throw, as npos is past the end.
    page.replace(page.find(date), date.size(), "yyyy-mm-dd");
    ExpectGolden(page, c.golden);
    CXmlDocument doc = CXmlDocument::create();
    EXPECT_TRUE(doc.loadXML(sToWString(page))) << c.golden << ": the escaped key keeps the page well-formed";
  }
}

TEST_F(TocIvzTest, PlaceholderThatCannotBeWrittenIsReportedAndStaysInTheIndex) {
  CIvzRun run;
  CRecordingListener listener;
  run.Add("BIKE-C3002-00001.xml", sToc(""));
  CTocEntryTOC& toc = run.rReadToc("BIKE-C3002-00001.xml");
  Append<CTocEntryDM>(toc, &toc, &toc)->SetDMC(L"GONE");
  CIvzLines entries;
  std::vector<std::string> files;
  // The folder is not created. The failure costs an error message, but the file name stays in the
  // list and the line in the index, so the index does not depend on whether the page could be
  // saved.
  run.pCGetToc()->BuildIVZ_PDF(true, run.mTemp.Wide("no/such/folder"), entries, files, nullptr, 0);
  EXPECT_EQ(files, (std::vector<std::string>{"VXDummy_GONE.xml"}));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].msFile, "VXDummy_GONE.xml");
  EXPECT_TRUE(listener.oHas(MSG_ERROR, fundel_msg::kFileCannotSaved));
}

TEST_F(TocIvzTest, PlaceholderPagesWrittenBesideTheBuildAreTheSameAndTellFailuresInOrder) {
  for (const std::size_t writers : {0u, 1u, 3u}) {
    CIvzRun run;
    run.Add("BIKE-C3002-00001.xml", sToc(""));
    CTocEntryTOC& toc = run.rReadToc("BIKE-C3002-00001.xml");
    for (int i = 0; i < 40; ++i) Append<CTocEntryDM>(toc, &toc, &toc)->SetDMC(L"K" + std::to_wstring(i));
    CIvzLines direct, beside;
    std::vector<std::string> directFiles, besideFiles;
    run.pCGetToc()->BuildIVZ_PDF(true, run.sPdf(), direct, directFiles, nullptr, 0);
    std::filesystem::create_directories(run.mTemp / "beside");
    {
      // The pages object is published for the length of this block, and the build finds it there
      // without an argument. The guard is declared second, so it is gone before the object it
      // points to. Finish comes before the comparison, since until then pages may still be
      // unwritten.
      pressel_toc::CPlaceholderPages pages(writers);
      const pressel_toc::CPublishedPlaceholderPages::CGuard published(&pages);
      run.pCGetToc()->BuildIVZ_PDF(true, run.mTemp.Wide("beside"), beside, besideFiles, nullptr, 0);
      pages.Finish();
    }
    ASSERT_EQ(besideFiles, directFiles) << writers;
    ASSERT_EQ(directFiles.size(), 40u);
    EXPECT_EQ(vRows(beside), vRows(direct)) << writers;
    for (const std::string& file : directFiles)
      EXPECT_EQ(run.Read("beside/" + file), run.sPdfFile(file)) << writers << ": " << file;

    // Pages that cannot be written: told when the pages are finished, in the order given.
    CRecordingListener listener;
    // pages lives outside the block this time: the guard ends after the build, and the failures
    // are held back until Finish, as the check before that call proves.
    pressel_toc::CPlaceholderPages pages(writers);
    {
      const pressel_toc::CPublishedPlaceholderPages::CGuard published(&pages);
      CIvzLines entries;
      std::vector<std::string> files;
      run.pCGetToc()->BuildIVZ_PDF(true, run.mTemp.Wide("no/such/folder"), entries, files, nullptr, 0);
    }
    EXPECT_FALSE(listener.oHas(MSG_ERROR, fundel_msg::kFileCannotSaved)) << writers << ": told at the end";
    pages.Finish();
    std::vector<std::wstring> told;
    for (const SMsgEvent& event : listener.mvEvents)
      if (event.eType == MSG_ERROR && event.uId == fundel_msg::kFileCannotSaved) told.push_back(event.sText);
    ASSERT_EQ(told.size(), 40u) << writers;
    // Entry i has the key K followed by i, so message i must name that page. The .xml in the
    // search text keeps K1 from matching K10.
    for (std::size_t i = 0; i < told.size(); ++i)
      EXPECT_NE(told[i].find(L"VXDummy_K" + std::to_wstring(i) + L".xml"), std::wstring::npos) << writers << ": " << i;
  }
}

TEST_F(TocIvzTest, ContainerAlternativesAreBulletLinesWithTheContainersNumber) {
  CIvzRun run;
  run.AddModule("001");
  run.AddModule("071", "wrngdata", "Wires", "Data");
  run.Add("BIKE-C3002-00001.xml", sToc(""));
  run.rReadToc("BIKE-C3002-00001.xml");
  CMod& owner = *run.pModule("001");
  CXmlDocument doc = CXmlDocument::create();
  // The reference has info code 009, which no module here has. The lines therefore show that their
  // text comes from the reference and the file from the target module.
  ASSERT_TRUE(doc.loadXML(L"<refs><dmRef><dmRefIdent><dmCode modelIdentCode=\"BIKE\" systemDiffCode=\"A\" "
                          L"systemCode=\"00\" subSystemCode=\"0\" subSubSystemCode=\"0\" assyCode=\"00\" "
                          L"disassyCode=\"00\" disassyCodeVariant=\"A\" infoCode=\"009\" infoCodeVariant=\"A\" "
                          L"itemLocationCode=\"D\"/></dmRefIdent></dmRef></refs>"));
  const CXmlNode node = doc.documentElement().firstChild();
  auto make = [&](int state, CMod* target) {
    auto reference = std::make_unique<CTagRexDM>(&owner, node, false);
    reference->miLinkState = state;
    reference->mpTargetMod = target;
    return reference;
  };
  std::vector<std::unique_ptr<CTagRexDM>> owned;
  // State 2 counts as missing although a module is there, state 0 with a module gives a link,
  // state 1 without a module is missing, and the wiring module, also in state 0, depends on
  // electric creation.
  owned.push_back(make(2, run.pModule("001")));  // defect, even with a module
  owned.push_back(make(0, run.pModule("001")));
  owned.push_back(make(1, nullptr));
  owned.push_back(make(0, run.pModule("071")));
  std::vector<CTagRexDM*> references;
  for (auto& reference : owned) references.push_back(reference.get());
  const std::string dmc = "BIKE-A-00-00-00-00A-009A-D";
  ASSERT_EQ(sToString(pressel_toc::sRexDMCode(*references[0])), dmc);

  for (bool electric : {false, true}) {
    pressel_toc::SIvzContext context;
    context.oWrite = true;
    context.sFolder = run.sPdf();
    context.eLang = eLangEnglish;
    context.oCreateElectric = electric;
    context.pRoot = run.pCGetToc()->pGetMainTocEntry();
    CIvzLines entries;
    std::vector<std::string> files;
    // Level 3 and number 2.1 are the container's and go to the four alternatives unchanged, so the
    // number does not count up.
    pressel_toc::ExpandContainer(context, references, entries, files, 3, L"2.1");
    const std::string wiring = electric ? "<span class=\"ClsModuleUnavail\">" + dmc +
                                              " <span class=\"ClsModuleUnavailMsg\">(Wiring)</span></span>"
                                        : dmc;
    EXPECT_EQ(vRows(entries), (std::vector<std::string>{
                                  "3|2.1|" + sNotInPub(dmc) + "|VXDummy_" + dmc + ".xml||LBM",
                                  "3|2.1|" + dmc + "|" + sDmFile("001") + "||B+",
                                  "3|2.1|" + sNotInPub(dmc) + "|VXDummy_" + dmc + ".xml||LBM",
                                  "3|2.1|" + wiring + "|" + sDmFile("071") + "||" + (electric ? "LBM+" : "B+"),
                              }))
        << electric;
    // Both missing references have the same code and so the same page name, and the list takes it
    // twice. The linkless wiring line adds no file.
    std::vector<std::string> expected {"VXDummy_" + dmc + ".xml", sDmFile("001"), "VXDummy_" + dmc + ".xml"};
    if (!electric) expected.push_back(sDmFile("071"));
    EXPECT_EQ(files, expected) << electric;
    EXPECT_EQ(run.pModule("071")->rsGetTocNum(), L"2.1");
  }
}

TEST(TocIvzLine, SettersMakeLinklessMarkupLines) {
  CHubReset reset;
  // The setters share one signature, so a pointer to member lets one loop run them. The expected
  // texts show two ways of escaping: in the wiring line the umlaut stays as it is, in the module
  // line it becomes a character reference.
  const struct {
    const char* name;
    void (SVZEntry::*setter)(eLanguage, const std::wstring&);
    eLanguage language;
    const wchar_t* subject;
    const char* text;
  } cases[] = {
      {"wiring, escaped", &SVZEntry::SetWiring, eLangEnglish, L"A<&>\u00e4",
       "<span class=\"ClsModuleUnavail\">A&lt;&amp;&gt;\xe4 <span class=\"ClsModuleUnavailMsg\">(Wiring)</span></span>"},
      {"wiring, German", &SVZEntry::SetWiring, eLangGerman, L"W",
       "<span class=\"ClsModuleUnavail\">W <span class=\"ClsModuleUnavailMsg\">(Verkabelung)</span></span>"},
      {"module, code escaped", &SVZEntry::SetNotInPub, eLangEnglish, L"A<B\u00e4",
       "<span class=\"ClsModuleUnavail\">A&lt;B&#xE4; <span class=\"ClsModuleUnavailMsg\">(Data module not in this "
       "publication)</span></span>"},
      {"sub-TOC", &SVZEntry::SetSubTocNotInPub, eLangEnglish, L"T'",
       "<span class=\"ClsModuleUnavail\">T&apos; <span class=\"ClsModuleUnavailMsg\">(Sub TOC not in this "
       "publication)</span></span>"},
  };
  for (const auto& c : cases) {
    SVZEntry line;
    (line.*c.setter)(c.language, c.subject);
    EXPECT_EQ(sToString(line.msText), c.text) << c.name;
    EXPECT_TRUE(line.moNoLink && line.moMarkup) << c.name;
  }
  // Slash and backslash become underscores, while dashes and underscores of the key are kept.
  EXPECT_EQ(pressel_toc::sPlaceholderName(L"A/B\\C"), "VXDummy_A_B_C.xml");
  EXPECT_EQ(pressel_toc::sPlaceholderName(L"DMC-1_2"), "VXDummy_DMC-1_2.xml");
}

}  // namespace toc_ivz_test
