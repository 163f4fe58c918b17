// Reading TOCs in a run with an analysed input folder: module files, PDF
// files in place of external publications, sub-TOCs and their checks, the
// IO schema and the KORLA link titles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../publication/publication_fixture.h"
#include "fundel/exception.h"
#include "pressel/file_head.h"
#include "pressel/file_list.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "pressel_test_helpers.h"
#include "toc/toc_test_xml.h"

namespace toc_sub_test {
using toc_test_xml::sDmRef;
using toc_test_xml::SPm41;

// A run whose input folder holds the files given, in this order.
class CTocRun : public CPublicationRun {
 public:
  explicit CTocRun(ePubEnviron environ = PUBENV_ZERAN, DWORD flags = 0xFFFFFFFFu)
      : CPublicationRun(CREA_CHECK, environ, flags) {}
  const std::wstring& rsGetDTDCatalogSchema() const override { return msSchemaFolder; }

  void Add(const std::string& name, const std::string& text) {
    Put("job/Input/" + name, text);
    mvNames.push_back(name);
  }
  // Analyses the files, then reads the first as the main TOC.
  CTocEntryIO& Read(bool pm = true) {
    for (const std::string& name : mvNames) mList.AddFileHead(mTemp.Wide("job/Input/" + name));
    mList.Analyse(nullptr, false);
    const std::wstring path = mTemp.Wide("job/Input/" + mvNames.front());
    if (pm)
      mpMain = std::make_unique<CTocEntryPM>(nullptr, nullptr, path);
    else
      mpMain = std::make_unique<CTocEntryIO>(nullptr, nullptr, path);
    mpMain->SetFileList(&mList);
    const std::wstring name(mvNames.front().begin(), mvNames.front().end());
    mpMain->oRead(false, false, mList.pCFindFile(name));
    return *mpMain;
  }
  CTocEntryIO& rSub(std::size_t index) { return *dynamic_cast<CTocEntryIO*>(mpMain->rvGetTOC().at(index)); }

  std::wstring msSchemaFolder;
  CFileList mList;
  std::vector<std::string> mvNames;
  std::unique_ptr<CTocEntryIO> mpMain;
};

SPm41 SubPm(const std::string& number, const std::string& issNo = "001") {
  SPm41 pm;
  pm.sNumber = number;
  pm.sIssNo = issNo;
  pm.sTitle = "<pmTitle>Sub " + number + "</pmTitle>";
  pm.sContent = "<content>" + sDmRef("010") + sDmRef("011") + "</content>";
  return pm;
}

TEST(TocPmRun, ModuleFilesAreLookedUp) {
  CHubReset reset;
  CRecordingListener listener;
  CTocRun run;
  SPm41 main;
  main.sContent = "<content>" + sDmRef("001") + sDmRef("002") + sDmRef("022") + "</content>";
  run.Add("main.xml", toc_test_xml::sText(main));
  run.Add("DMC-BIKE-A-00-00-00-00A-001A-D.xml", toc_test_xml::sDm41("001"));
  run.Add("DMC-BIKE-A-00-00-00-00A-022A-D.xml", toc_test_xml::sDm41("022", "brex"));
  const CTocEntryIO& toc = run.Read();
  ASSERT_EQ(toc.rvGetTOC().size(), 2u) << "the BREX module is dropped";
  const auto* found = static_cast<const CTocEntryDM*>(toc.rvGetTOC()[0]);
  const auto* missing = static_cast<const CTocEntryDM*>(toc.rvGetTOC()[1]);
  EXPECT_EQ(found->sGetFullName(), run.mTemp.Wide("job/Input/DMC-BIKE-A-00-00-00-00A-001A-D.xml"));
  EXPECT_EQ(missing->sGetFullName(), L"") << "no input file";
  EXPECT_TRUE(listener.oHas(MSG_ERROR, 36622));
  EXPECT_EQ(run.mList.pCFindByTocEntry(found), run.mList.pCFindFile(L"DMC-BIKE-A-00-00-00-00A-001A-D.xml"));
  EXPECT_EQ(run.mList.pCFindByTocEntry(missing), nullptr);
  EXPECT_EQ(run.mList.pCFindByTocEntry(nullptr), nullptr);
  CTocEntryDM empty(nullptr, nullptr);
  EXPECT_EQ(run.mList.pCFindByTocEntryNotConst(&empty), nullptr) << "an entry without key";
}

TEST(TocPmRun, PdfFilesReplaceExternalPublications) {
  const struct {
    const char* name;
    const char* code;
    const char* file;  // written below the job folder; empty: none
    bool replaced;
  } cases[] = {
      {"PDF present, ending in capitals", "Manual.PDF", "Input/Manual.PDF", true},
      {"PDF missing", "Gone.pdf", "", false},
      {"path leaving the input folder", "../outside.pdf", "outside.pdf", false},
      {"path into a folder", "sub/inner.pdf", "Input/sub/inner.pdf", false},
      {"not a PDF code", "EXT-1", "", false},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CRecordingListener listener;
    CTocRun run;
    SPm41 main;
    main.sContent = std::string("<content><pmEntry><pmEntryTitle>C</pmEntryTitle><externalPubRef><externalPubRefIdent>"
                                "<externalPubCode>") +
                    c.code + "</externalPubCode><externalPubTitle>Book</externalPubTitle></externalPubRefIdent>"
                    "</externalPubRef>" + sDmRef("001") + "</pmEntry>" + sDmRef("002") + "</content>";
    run.Add("main.xml", toc_test_xml::sText(main));
    if (*c.file != 0) run.Put(std::string("job/") + c.file, "%PDF-1.4");
    const CTocEntryIO& toc = run.Read();
    ASSERT_EQ(toc.rvGetTOC().size(), 4u) << c.name;
    const CTocEntry* entry = toc.rvGetTOC()[1];
    EXPECT_EQ(entry->uGetLevel(), 1u) << c.name;
    EXPECT_EQ(entry->pCGetParent(), toc.rvGetTOC()[0]) << c.name;
    if (c.replaced) {
      ASSERT_EQ(entry->eGetType(), CTocEntry::TE_FILE) << c.name;
      const auto* file = static_cast<const CTocEntryFile*>(entry);
      EXPECT_EQ(file->rsGetTitle(), L"Book") << c.name;
      EXPECT_EQ(file->rsGetFile(), L"Manual.PDF") << c.name;
      EXPECT_TRUE(file->oIsFlagExist() && file->oIsFlagPDF()) << c.name;
      EXPECT_FALSE(listener.oHas(MSG_ERROR, 39014)) << c.name;
    } else {
      EXPECT_EQ(entry->eGetType(), CTocEntry::TE_EX) << c.name;
      EXPECT_EQ(listener.oHas(MSG_ERROR, 39014), std::string(c.code) != "EXT-1") << c.name;
    }
  }
}

TEST(TocPmRun, SubTocsAreFollowedAndNumbered) {
  CHubReset reset;
  CRecordingListener listener;
  CTocRun run;
  SPm41 main;
  const SPm41 sub = SubPm("00002");
  SPm41 missing = SubPm("00009");
  main.sContent = "<content>" + sDmRef("001") + toc_test_xml::sPmRef(sub, "<pmTitle>SUB 00002</pmTitle>") +
                  "<pmEntry><pmEntryTitle>C</pmEntryTitle>" + toc_test_xml::sPmRef(missing) + "</pmEntry></content>";
  run.Add("main.xml", toc_test_xml::sText(main));
  run.Add(toc_test_xml::sFileName(sub), toc_test_xml::sText(sub));
  CTocEntryIO& toc = run.Read();
  ASSERT_EQ(toc.rvGetTOC().size(), 4u);
  CTocEntryIO& found = run.rSub(1);
  EXPECT_EQ(found.eGetType(), CTocEntry::TE_PM);
  EXPECT_TRUE(found.oIsFlagExist());
  EXPECT_FALSE(found.oHasErrors());
  EXPECT_EQ(found.rsGetCode(), L"BIKE-C3002-00002-00");
  EXPECT_EQ(found.rsGetTitle(), L"Sub 00002") << "the file's title wins";
  EXPECT_EQ(found.rsGetLinkTitle(), L"Sub 00002");
  EXPECT_FALSE(listener.oHas(MSG_WARN, 36344)) << "titles that differ only in case";
  EXPECT_EQ(found.uGetLevel(), 0u);
  EXPECT_EQ(found.uGetChapNum(), 2u);
  EXPECT_TRUE(run.mList.pCFindFile(std::wstring(L"PMC-BIKE-C3002-00002-00_001-00_EN-US.xml"))->oIsUsed());
  ASSERT_EQ(found.rvGetTOC().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto* dm = static_cast<const CTocEntryDM*>(found.rvGetTOC()[i]);
    EXPECT_EQ(dm->uGetChapNum(), 2u + i) << "numbered on from the sub-TOC's own number";
    EXPECT_EQ(dm->pCGetRoot(), &found);
    EXPECT_EQ(dm->pCGetParent(), &found);
    EXPECT_EQ(dm->uGetLevel(), 0u);
  }
  CTocEntryIO& absent = run.rSub(3);
  EXPECT_FALSE(absent.oIsFlagExist());
  EXPECT_TRUE(absent.oHasErrors());
  EXPECT_EQ(absent.rsGetPreNum(), L"3.");
  EXPECT_EQ(absent.uGetLevel(), 1u);
  EXPECT_EQ(absent.rsGetTitle(), L"") << "what the reference states";
  EXPECT_EQ(absent.rsGetIssNo(), L"001") << "what the reference states";
  EXPECT_TRUE(listener.oHas(MSG_ERROR, 36180));
}

TEST(TocPmRun, CandidateFilesAreTested) {
  const struct {
    const char* name;
    std::vector<SPm41> files;
    SPm41 reference;
    bool referenceIssueType;
    DWORD unitTestFlags;
    std::wstring errorText;  // of 36180; empty: the file is read
    const char* warning;     // 39035 reason, when shown
  } cases[] = {
      {"second file has the issue number", {SubPm("00002", "002"), SubPm("00002", "001")}, SubPm("00002"), false,
       0xFFFFFFFFu, L"", nullptr},
      {"no file fits", {SubPm("00002", "002")}, SubPm("00002", "003"), false, 0xFFFFFFFFu,
       L"BIKE-C3002-00002-00_003_00_en_US", nullptr},
      {"reasons shown in unit tests", {SubPm("00002", "002")}, SubPm("00002", "003"), false, 0,
       L"BIKE-C3002-00002-00_003_00_en_US", "ISSNO wrong"},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CRecordingListener listener;
    CTocRun run(PUBENV_ZERAN, c.unitTestFlags);
    SPm41 main;
    main.sContent = "<content>" + toc_test_xml::sPmRef(c.reference, "", c.referenceIssueType) + "</content>";
    run.Add("main.xml", toc_test_xml::sText(main));
    for (std::size_t i = 0; i < c.files.size(); ++i)
      run.Add(std::to_string(i) + toc_test_xml::sFileName(c.files[i]), toc_test_xml::sText(c.files[i]));
    run.Read();
    CTocEntryIO& sub = run.rSub(0);
    if (c.errorText.empty()) {
      EXPECT_TRUE(sub.oIsFlagExist()) << c.name;
      EXPECT_EQ(sub.rsGetFile(), L"1" + std::wstring(L"PMC-BIKE-C3002-00002-00_001-00_EN-US.xml")) << c.name;
    } else {
      EXPECT_FALSE(sub.oIsFlagExist()) << c.name;
      bool named = false;
      for (const SMsgEvent& e : listener.mvEvents)
        named = named || (e.uId == 36180 && e.sText.find(c.errorText) != std::wstring::npos);
      EXPECT_TRUE(named) << c.name;
    }
    bool reason = false;
    for (const SMsgEvent& e : listener.mvEvents)
      reason = reason || (e.uId == 39035 && c.warning != nullptr &&
                          e.sText == std::wstring(c.warning, c.warning + std::string(c.warning).size()));
    EXPECT_EQ(reason, c.warning != nullptr) << c.name;
  }
}
}  // namespace toc_sub_test
