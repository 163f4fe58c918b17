// Reading TOCs in a run with an analysed input folder: module files, PDF
// files in place of external publications, sub-TOCs and their checks, the
// IO schema and the KORLA link titles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../publication/publication_fixture.h"
#include "dataset/data_set.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "input/file_head.h"
#include "input/file_list.h"
#include "library/message_ids.h"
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
  // Every run here is a check run. The flags have all bits set unless a test passes its own value,
  // as the candidate test does with 0.
  explicit CTocRun(ePubEnviron environ = PUBENV_ZERAN, DWORD flags = 0xFFFFFFFFu)
      : CPublicationRun(CREA_CHECK, environ, flags) {}
  // These three overrides answer from plain members, so a test has to set them before Read, which
  // is when the TOC reader can ask for them.
  const std::wstring& rsGetDTDCatalogSchema() const override { return msSchemaFolder; }
  bool oIsMandantQOR() const override { return moQOR; }
  bool oIsRefPursuit() const override { return moPursuit; }

  // Only writes the file and notes its name; the file list learns of it in Read. Order matters:
  // the first name becomes the main TOC, and the others enter the list in the order of the calls.
  void Add(const std::string& name, const std::string& text) {
    Put("job/Input/" + name, text);
    mvNames.push_back(name);
  }
  // Analyses the files, then reads the first as the main TOC.
  CTocEntryIO& Read(bool pm = true) {
    // At least one file must have been added, as front() below needs an entry. The list is filled
    // and analysed before the TOC is read, because references are resolved against it. Call this
    // once per run: a second call would enter the same names again.
    for (const std::string& name : mvNames) mList.AddFileHead(mTemp.Wide("job/Input/" + name));
    mList.Analyse(nullptr, false);
    const std::wstring path = mTemp.Wide("job/Input/" + mvNames.front());
    // The flag picks the reader class: CTocEntryPM for publication modules, CTocEntryIO for the io
    // vocabulary.
    if (pm)
      mpMain = std::make_unique<CTocEntryPM>(nullptr, nullptr, path);
    else
      mpMain = std::make_unique<CTocEntryIO>(nullptr, nullptr, path);
    // Run and file list are set before oRead, since reading already uses both. The result of oRead
    // is not passed on; tests judge the entries and messages, and an abort leaves this method as
    // an exception.
    mpMain->SetRun(this);
    mpMain->SetFileList(&mList);
    // Widened character by character, which is enough for the plain ASCII names used here.
    const std::wstring name(mvNames.front().begin(), mvNames.front().end());
    mpMain->oRead(false, false, mList.pCFindFile(name));
    return *mpMain;
  }
  // The run's own list is the one the TOC was read with, until the run ends.
  void UseListForRun() {
    // The original pointer is kept for the destructor. Call this once at most, as a second call
    // would save the address of mList in place of the run's own list.
    mpOwnList = mpFileList;
    mpFileList = &mList;
  }
  ~CTocRun() override {
    // This body runs before mList is destroyed and before the base destructor. Without the swap
    // back, the base class would be left with a pointer to a member that no longer exists.
    if (mpOwnList != nullptr) mpFileList = mpOwnList;
  }
  // Null means the lists were never swapped and the destructor has nothing to restore.
  CFileList* mpOwnList = nullptr;
  // The index counts the flat entry list, in which entries inside chapters follow their chapter.
  // It must name a sub-TOC: at() throws for an index out of range, but for another kind of entry
  // the cast gives null, which is dereferenced here.
  CTocEntryIO& rSub(std::size_t index) { return *dynamic_cast<CTocEntryIO*>(mpMain->rvGetTOC().at(index)); }

  std::wstring msSchemaFolder;
  // QOR changes how a differing issue type is treated: with it the sub-TOC is read with a warning,
  // without it the file is refused with an error.
  bool moQOR = false;
  // When false, references to sub-TOCs are not followed and keep just what the reference states.
  bool moPursuit = true;
  CFileList mList;
  std::vector<std::string> mvNames;
  // Declared after mList, so the TOC is destroyed first, while the list it was given still exists.
  std::unique_ptr<CTocEntryIO> mpMain;
};

// A sub-TOC with two module references, so a test can tell a file that was read (two entries) from
// one that was not (none). It is returned by value, and tests change single fields of their copy.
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
  // Three references for three outcomes: 001 has a file, 002 has none, and 022 has a file whose
  // content is a BREX module.
  main.sContent = "<content>" + sDmRef("001") + sDmRef("002") + sDmRef("022") + "</content>";
  run.Add("main.xml", toc_test_xml::sText(main));
  run.Add("DMC-BIKE-A-00-00-00-00A-001A-D.xml", toc_test_xml::sDm41("001"));
  run.Add("DMC-BIKE-A-00-00-00-00A-022A-D.xml", toc_test_xml::sDm41("022", "brex"));
  const CTocEntryIO& toc = run.Read();
  ASSERT_EQ(toc.rvGetTOC().size(), 3u) << "the BREX module keeps its entry, which shows it is not printed";
  // The static casts rely on the content above holding nothing but module references, so that each
  // position is known to be a CTocEntryDM.
  const auto* found = static_cast<const CTocEntryDM*>(toc.rvGetTOC()[0]);
  const auto* missing = static_cast<const CTocEntryDM*>(toc.rvGetTOC()[1]);
  const auto* brex = static_cast<const CTocEntryDM*>(toc.rvGetTOC()[2]);
  EXPECT_EQ(found->sGetFullName(), run.mTemp.Wide("job/Input/DMC-BIKE-A-00-00-00-00A-001A-D.xml"));
  EXPECT_EQ(missing->sGetFullName(), L"") << "no input file";
  EXPECT_EQ(brex->sGetFullName(), run.mTemp.Wide("job/Input/DMC-BIKE-A-00-00-00-00A-022A-D.xml"));
  EXPECT_FALSE(listener.oHas(MSG_ERROR, pressel_msg::kBREXModulesNotPermittedTOC));
  // Looking up by entry has to agree with looking up by name. An entry without a file, a null
  // entry and an entry without a key all give null, so callers must test the result.
  EXPECT_EQ(run.mList.pCFindByTocEntry(found), run.mList.pCFindFile(L"DMC-BIKE-A-00-00-00-00A-001A-D.xml"));
  EXPECT_EQ(run.mList.pCFindByTocEntry(missing), nullptr);
  EXPECT_EQ(run.mList.pCFindByTocEntry(nullptr), nullptr);
  CTocEntryDM empty(nullptr, nullptr);
  EXPECT_EQ(run.mList.pCFindByTocEntryNotConst(&empty), nullptr) << "an entry without key";
}

TEST(TocPmRun, RunFindsTheModuleFilesOfItsEntries) {
  CHubReset reset;
  CRecordingListener listener;
  CTocRun run;
  SPm41 main;
  main.sContent = "<content>" + sDmRef("001") + sDmRef("002") + "</content>";
  run.Add("main.xml", toc_test_xml::sText(main));
  run.Add("DMC-BIKE-A-00-00-00-00A-001A-D.xml", toc_test_xml::sDm41("001"));
  const CTocEntryIO& toc = run.Read();
  // Needed between Read and uBuildModules: the entries were resolved against mList, while the run
  // searches its own list until the two are swapped.
  run.UseListForRun();
  std::vector<CTocEntry*> entries;
  // Collects just the entries of the module type, in TOC order, so entries[0] is 001 and
  // entries[1] is 002.
  toc.BuildVector(entries, CTocEntry::TE_DM);
  ASSERT_EQ(entries.size(), 2u);
  // The found file becomes a module of the data set; only the missing one fails.
  EXPECT_EQ(run.uBuildModules(entries), 1u);
  ASSERT_NE(run.pCGetDataSet(), nullptr);
  EXPECT_EQ(run.pCGetDataSet()->rvGetMods().size(), 1u);
  EXPECT_TRUE(static_cast<CTocEntryDM*>(entries[0])->oIsFlagExist());
  EXPECT_FALSE(static_cast<CTocEntryDM*>(entries[1])->oIsFlagExist());
  // The missing one is a placeholder, said once as a major.
  EXPECT_TRUE(static_cast<CTocEntryDM*>(entries[1])->oIsUnreadable());
  std::vector<std::wstring> missing;
  // Gathered by hand instead of with oHas, because the number of messages and the module code in
  // the text matter too.
  for (const SMsgEvent& e : listener.mvEvents)
    if (e.eType == MSG_MAJOR && e.uId == 36567) missing.push_back(e.sText);
  ASSERT_EQ(missing.size(), 1u) << "only the missing file";
  EXPECT_NE(missing[0].find(L"002"), std::wstring::npos);
  EXPECT_TRUE(listener.oHas(MSG_ERROR, pressel_msg::kDataModulesMissingFromInput));
  EXPECT_FALSE(listener.oHas(MSG_CRITICAL, pressel_msg::kDataModulesMissingFromInput)) << "a check run goes on";
}

TEST(TocPmRun, PdfFilesReplaceExternalPublications) {
  const struct {
    const char* name;
    const char* code;
    // The two path rows do write a real file, so their refusal comes from the path in the code and
    // not from an absent file.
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
    // Read flat, this content gives four entries: the chapter at 0, the external publication at 1,
    // then modules 001 and 002. The modules around the reference show that replacing it neither
    // drops nor shifts its neighbours.
    main.sContent = std::string("<content><pmEntry><pmEntryTitle>C</pmEntryTitle><externalPubRef><externalPubRefIdent>"
                                "<externalPubCode>") +
                    c.code + "</externalPubCode><externalPubTitle>Book</externalPubTitle></externalPubRefIdent>"
                    "</externalPubRef>" + sDmRef("001") + "</pmEntry>" + sDmRef("002") + "</content>";
    run.Add("main.xml", toc_test_xml::sText(main));
    // Put is used instead of Add, so the PDF lies on disk without being entered in the list of
    // files to analyse.
    if (*c.file != 0) run.Put(std::string("job/") + c.file, "%PDF-1.4");
    const CTocEntryIO& toc = run.Read();
    ASSERT_EQ(toc.rvGetTOC().size(), 4u) << c.name;
    const CTocEntry* entry = toc.rvGetTOC()[1];
    // Level and parent must be the same whether the entry was replaced or not: a PDF entry takes
    // over the place of the publication in its chapter.
    EXPECT_EQ(entry->uGetLevel(), 1u) << c.name;
    EXPECT_EQ(entry->pCGetParent(), toc.rvGetTOC()[0]) << c.name;
    if (c.replaced) {
      ASSERT_EQ(entry->eGetType(), CTocEntry::TE_FILE) << c.name;
      const auto* file = static_cast<const CTocEntryFile*>(entry);
      EXPECT_EQ(file->rsGetTitle(), L"Book") << c.name;
      EXPECT_EQ(file->rsGetFile(), L"Manual.PDF") << c.name;
      EXPECT_TRUE(file->oIsFlagExist() && file->oIsFlagPDF()) << c.name;
      EXPECT_FALSE(listener.oHas(MSG_ERROR, fundel_msg::kFileNotFound)) << c.name;
      ASSERT_EQ(run.pCGetDataSet()->rwGetPdfFiles().size(), 1u) << c.name;
      // The data set keeps one record per PDF with the TOC entries that refer to it. These are
      // pointers to the entries themselves, hence the comparison by address; the const_cast just
      // matches the element type of the vector.
      const CPubDataSet::SPdfContext& record = run.pCGetDataSet()->rwGetPdfFiles().begin()->second;
      EXPECT_EQ(record.msPath, run.mTemp.Wide("job/Input/Manual.PDF")) << c.name;
      EXPECT_EQ(record.mvTocFiles, std::vector<CTocEntryFile*>{const_cast<CTocEntryFile*>(file)}) << c.name;
    } else {
      EXPECT_TRUE(run.pCGetDataSet()->rwGetPdfFiles().empty()) << c.name;
      EXPECT_EQ(entry->eGetType(), CTocEntry::TE_EX) << c.name;
      // A code ending in .pdf that cannot be used is an error, and the entry stays an external
      // publication. EXT-1 is no PDF name, so it stays one without any message.
      EXPECT_EQ(listener.oHas(MSG_ERROR, fundel_msg::kFileNotFound), std::string(c.code) != "EXT-1") << c.name;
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
  // Flat positions: module 001 at 0, the sub-TOC with a file at 1, the chapter at 2 and the
  // sub-TOC without a file at 3. Entries read from the sub-TOC's file are not in this list but in
  // the sub-TOC's own.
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
  EXPECT_FALSE(listener.oHas(MSG_WARN, pressel_msg::kReferenceReferenceDiffersFromFile)) << "titles that differ only in case";
  EXPECT_EQ(found.uGetLevel(), 0u);
  // The sub-TOC is the second entry, so it has number 2. Its first module carries 2 again and the
  // second one 3.
  EXPECT_EQ(found.uGetChapNum(), 2u);
  EXPECT_TRUE(run.mList.pCFindFile(std::wstring(L"PMC-BIKE-C3002-00002-00_001-00_EN-US.xml"))->oIsUsed());
  ASSERT_EQ(found.rvGetTOC().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto* dm = static_cast<const CTocEntryDM*>(found.rvGetTOC()[i]);
    EXPECT_EQ(dm->uGetChapNum(), 2u + i) << "numbered on from the sub-TOC's own number";
    // Root and parent are the sub-TOC itself, not the main TOC, and levels start again at 0 inside
    // it.
    EXPECT_EQ(dm->pCGetRoot(), &found);
    EXPECT_EQ(dm->pCGetParent(), &found);
    EXPECT_EQ(dm->uGetLevel(), 0u);
  }
  CTocEntryIO& absent = run.rSub(3);
  EXPECT_FALSE(absent.oIsFlagExist());
  EXPECT_TRUE(absent.oHasErrors());
  // The chapter comes third on the outer level, after module 001 and the first sub-TOC, and the
  // reference inside it carries that number.
  EXPECT_EQ(absent.rsGetPreNum(), L"3.");
  EXPECT_EQ(absent.uGetLevel(), 1u);
  // The reference was written without a title, and there is no file to supply one, so the title
  // stays empty.
  EXPECT_EQ(absent.rsGetTitle(), L"") << "what the reference states";
  EXPECT_EQ(absent.rsGetIssNo(), L"001") << "what the reference states";
  EXPECT_TRUE(listener.oHas(MSG_ERROR, pressel_msg::kReferencedTOCDoesntExist));
}

TEST(TocPmRun, CandidateFilesAreTested) {
  const struct {
    const char* name;
    std::vector<SPm41> files;
    SPm41 reference;
    bool referenceIssueType;
    // The last row passes 0 and expects the reason for the mismatch to be reported along with the
    // error.
    DWORD unitTestFlags;
    // The text is built from the reference, not from the file: code, issue number, in-work number,
    // language and country. That is why it shows 003 although the file on disk has 002.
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
    // The index in front keeps names apart and shows which candidate was taken. In the first row
    // file 0 has issue 002 and file 1 has issue 001; the reference asks for 001, so the name
    // starting with 1 is expected.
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
      // The id alone would not show which reference failed, so the text must hold the expected
      // code as well.
      for (const SMsgEvent& e : listener.mvEvents)
        named = named || (e.uId == 36180 && e.sText.find(c.errorText) != std::wstring::npos);
      EXPECT_TRUE(named) << c.name;
    }
    bool reason = false;
    // The null test stands before the comparison, because the conversion reads the string. Its two
    // pointers mark begin and end of the narrow text, which is widened one character at a time and
    // must match completely.
    for (const SMsgEvent& e : listener.mvEvents)
      reason = reason || (e.uId == pressel_msg::kCandidateMismatch && c.warning != nullptr &&
                          e.sText == std::wstring(c.warning, c.warning + std::string(c.warning).size()));
    EXPECT_EQ(reason, c.warning != nullptr) << c.name;
  }
}

// Id and text part must occur in the same message; two messages that each meet one condition do
// not count.
bool oHasText(const CRecordingListener& listener, DWORD id, const std::wstring& part) {
  for (const SMsgEvent& e : listener.mvEvents)
    if (e.uId == id && e.sText.find(part) != std::wstring::npos) return true;
  return false;
}

TEST(TocPmRun, SubTocChecks) {
  struct SCase {
    const char* name;
    SPm41 reference;
    std::string refTitle;
    SPm41 file;
    std::string fileName;  // empty: the usual name
    bool qor;
    bool pursuit;
    eMessageType type;
    // This id must be reported with the type given, and the other ids checked below must not
    // appear as error or warning. With 0 the type is ignored and none of them may appear.
    DWORD id;  // 0: no message expected
    bool exist;
    // Independent of exist: a code missing from the file name is an error, yet the file is read
    // with its two entries.
    bool error;
    std::size_t entries;
  };
  // Each variant differs from the plain sub-TOC in one respect, language and country counting as
  // one, so that a message can be traced to a single cause.
  SPm41 changed = SubPm("00002");
  changed.sIssueType = "changed";
  SPm41 german = SubPm("00002");
  german.sLanguage = "de";
  german.sCountry = "DE";
  SPm41 empty = SubPm("00002");
  empty.sContent = "<content/>";
  SPm41 noContent = SubPm("00002");
  noContent.sContent = "";
  const std::vector<SCase> cases = {
      {"code not in the file name", SubPm("00002"), "", SubPm("00002"), "PMC-OTHER.xml", false, true, MSG_ERROR, 36228,
       true, true, 2},
      {"issue type differs", SubPm("00002"), "", changed, "", false, true, MSG_ERROR, 36180, false, true, 0},
      {"issue type differs, QOR mandator (the file's type wins)", SubPm("00002"), "", changed, "", true, true, MSG_WARN,
       36344, true, false, 2},
      {"language differs from the owner's", german, "", german, "", false, true, MSG_WARN, 36306, true, false, 2},
      {"reference title differs", SubPm("00002"), "<pmTitle>Other title</pmTitle>", SubPm("00002"), "", false, true,
       MSG_WARN, 36344, true, false, 2},
      {"empty sub-TOC", SubPm("00002"), "", empty, "", false, true, MSG_WARN, 36305, true, false, 0},
      {"sub-TOC without content", SubPm("00002"), "", noContent, "", false, true, MSG_WARN, 36305, true, false, 0},
      {"reference pursuit off", SubPm("00002"), "<pmTitle>Stated</pmTitle>", SubPm("00002"), "", false, false,
       MSG_ERROR, 0, false, false, 0},
  };
  for (const SCase& c : cases) {
    CHubReset reset;
    CRecordingListener listener;
    CTocRun run;
    run.moQOR = c.qor;
    run.moPursuit = c.pursuit;
    SPm41 main;
    // The last argument makes the reference state its issue type. Without it there would be
    // nothing for the type in the file to differ from.
    main.sContent = "<content>" + toc_test_xml::sPmRef(c.reference, c.refTitle, true) + "</content>";
    run.Add("main.xml", toc_test_xml::sText(main));
    run.Add(c.fileName.empty() ? toc_test_xml::sFileName(c.file) : c.fileName, toc_test_xml::sText(c.file));
    run.Read();
    CTocEntryIO& sub = run.rSub(0);
    if (c.id != 0) {
      EXPECT_TRUE(listener.oHas(c.type, c.id)) << c.name;
    }
    // A second message would mean that one difference set off several checks, so each listed id
    // other than the expected one is ruled out as error and as warning.
    for (DWORD id : {36180u, 36228u, 36305u, 36306u, 36344u})
      if (id != c.id) {
        EXPECT_FALSE(listener.oHas(MSG_ERROR, id) || listener.oHas(MSG_WARN, id)) << c.name << " " << id;
      }
    EXPECT_EQ(sub.oIsFlagExist(), c.exist) << c.name;
    EXPECT_EQ(sub.oHasErrors(), c.error) << c.name;
    EXPECT_EQ(sub.rvGetTOC().size(), c.entries) << c.name;
    if (c.id == 36306) {
      // The file says German, but after the warning the entry carries the language of the main
      // TOC.
      EXPECT_EQ(sub.sGetTxtLanguage(), L"en-US") << "the owner's language is taken";
    }
    if (!c.pursuit) {
      // The file has the title Sub 00002, so Stated proves that the title came from the reference
      // and the file was not read.
      EXPECT_EQ(sub.rsGetTitle(), L"Stated") << c.name;
    }
  }
}

TEST(TocPmRun, ReferencesThatEndTheRun) {
  SPm41 main;
  SPm41 sub = SubPm("00002");
  SPm41 back = sub;
  // Together with the second row this makes a circle: main refers to sub, and sub refers back to
  // main. It has to be detected while reading, or the two files would be followed without end.
  back.sContent = "<content>" + toc_test_xml::sPmRef(main) + "</content>";  // refers to its owner
  const struct {
    const char* name;
    std::string content;
    bool withBack;
    DWORD critical;
  } cases[] = {
      {"reference to the TOC itself", "<content>" + toc_test_xml::sPmRef(main) + "</content>", false, 36278},
      {"reference to an enclosing TOC", "<content>" + toc_test_xml::sPmRef(sub) + "</content>", true, 36278},
      {"reference without code", "<content><pmRef><pmRefIdent/></pmRef></content>", false, 36196},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CRecordingListener listener;
    CTocRun run;
    // Only the content changes from row to row. The code of main stays the same, which is what
    // makes the references built above point to it.
    main.sContent = c.content;
    run.Add("main.xml", toc_test_xml::sText(main));
    if (c.withBack) run.Add(toc_test_xml::sFileName(back), toc_test_xml::sText(back));
    // The abort leaves Read as an exception, and the critical message must already have reached
    // the listener by then.
    EXPECT_THROW(run.Read(), CVXAbort) << c.name;
    EXPECT_TRUE(listener.oHas(MSG_CRITICAL, c.critical)) << c.name;
  }
  CHubReset reset;
  CRecordingListener listener;
  // This part needs no files: an owner with a code and a node below it are enough, since the tpc
  // element ends the parsing with an abort.
  CTocEntryPM owner(nullptr, nullptr);
  owner.SetCode(L"BIKE-C3002-00001-00");
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXML(L"<refpm><tpc>x</tpc></refpm>"));
  CTocEntryPM node(&owner, &owner);
  EXPECT_THROW(node.oParseSub(doc.documentElement(), 0, 1, L"", nullptr), CVXAbort) << "a TPC reference";
  EXPECT_TRUE(listener.oHas(MSG_CRITICAL, pressel_msg::kSubTOCDescribedTagTPC));
}

TEST(TocPmRun, SubTocCodeDiffersFromItsFile) {
  CHubReset reset;
  CRecordingListener listener;
  CTocRun run;
  const SPm41 sub = SubPm("00002");
  run.Add("sub.xml", toc_test_xml::sText(sub));
  // Read is not used, so the list is filled and analysed by hand; Add has merely written the file.
  run.mList.AddFileHead(run.mTemp.Wide("job/Input/sub.xml"));
  run.mList.Analyse(nullptr, false);
  CTocEntryPM owner(nullptr, nullptr);
  // Three different codes are in play: the owner has 00001, the node 00003 from its reference and
  // the file 00002. The owner's code has to differ too, as a match with an enclosing TOC ends the
  // run.
  owner.SetCode(L"BIKE-C3002-00001-00");
  CTocEntryPM node(&owner, &owner, run.mTemp.Wide("job/Input/sub.xml"));
  node.SetCode(L"BIKE-C3002-00003-00");
  // True marks the read of a sub-TOC, where Read passes false for the main one. A differing code
  // does not make it fail: the file is read, the message names the file's code and the node is
  // marked as having errors.
  ASSERT_TRUE(node.oRead(true, false, run.mList.pCFindFile(L"sub.xml")));
  EXPECT_TRUE(oHasText(listener, pressel_msg::kStatusEntriesMainSubToc, L"BIKE-C3002-00002-00"));
  EXPECT_TRUE(node.oHasErrors());
  EXPECT_EQ(node.rsGetCode(), L"BIKE-C3002-00003-00") << "the node keeps the reference's code";
}

TEST(TocPmRun, SingleEntryCorrectionReachesSubTocs) {
  CHubReset reset;
  CTocRun run;
  SPm41 main;
  const SPm41 sub = SubPm("00002");
  // One chapter holds everything, so its number 1. says nothing. The correction removes it and
  // moves the chapter's content up one level, which has to reach the sub-TOC and the entries read
  // from its file.
  main.sContent = "<content><pmEntry><pmEntryTitle>Only</pmEntryTitle>" + toc_test_xml::sPmRef(sub) + sDmRef("001") +
                  "</pmEntry></content>";
  run.Add("main.xml", toc_test_xml::sText(main));
  run.Add(toc_test_xml::sFileName(sub), toc_test_xml::sText(sub));
  CTocEntryIO& toc = run.Read();
  // The chapter entry stays in the list, so the sub-TOC is still at index 1.
  ASSERT_EQ(toc.rvGetTOC().size(), 3u);
  CTocEntryIO& found = run.rSub(1);
  EXPECT_EQ(found.rsGetPreNum(), L"");
  EXPECT_EQ(found.uGetLevel(), 0u);
  // The sub-TOC no longer hangs below the chapter but directly below the main TOC.
  EXPECT_EQ(found.pCGetParent(), &toc);
  ASSERT_EQ(found.rvGetTOC().size(), 2u);
  const auto* inner = static_cast<const CTocEntryDM*>(found.rvGetTOC()[0]);
  EXPECT_EQ(inner->rsGetPreNum(), L"") << "the sub-TOC's entries lose the leading 1.";
  EXPECT_EQ(inner->uGetLevel(), 0u) << "their levels stay";
  EXPECT_EQ(inner->pCGetParent(), &found);
}

TEST(TocIoRun, SchemaValidation) {
  // Left open on purpose of the table: the io element has no end tag here, and each row appends
  // its own ending, with or without the extra element.
  const std::string head =
      "<?xml version='1.0'?>\n<io><idstatus><ioaddres><ioc><modelic>AJ</modelic><orig>C0419</orig>"
      "<seqnum>00001</seqnum></ioc><title>IO</title><issno issno='001' type='new'/>"
      "<language language='en' country='US'/></ioaddres></idstatus><content><refdm><avee><modelic>AJ</modelic>"
      "<sdc>A</sdc><chapnum>00</chapnum><section>0</section><subsect>0</subsect><subject>00</subject>"
      "<discode>00</discode><discodev>A</discodev><incode>001</incode><incodev>A</incodev><itemloc>D</itemloc>"
      "</avee></refdm></content>";
  const struct {
    const char* name;
    std::string text;
    bool schema;
    bool valid;
  } cases[] = {
      {"valid", head + "</io>", true, true},
      {"not valid", head + "<extra/></io>", true, false},
      {"no schema", head + "<extra/></io>", false, true},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CRecordingListener listener;
    CTocRun run;
    // Set before Read, as validation takes place while the TOC is read. Without a folder the extra
    // element passes unnoticed.
    if (c.schema) run.msSchemaFolder = std::wstring(ZERAN_TEST_DATA L"/toc");
    run.Add("io.xml", c.text);
    if (c.valid) {
      // The single entry is the one refdm in the content; the extra element adds none.
      EXPECT_EQ(run.Read(false).rvGetTOC().size(), 1u) << c.name;
    } else {
      EXPECT_THROW(run.Read(false), CVXAbort) << c.name;
      EXPECT_TRUE(listener.oHas(MSG_CRITICAL, fundel_msg::kParserErrorSourceFileLine)) << c.name;
    }
    // The missing schema is a warning and not an abort. It must appear exactly in the row without
    // a folder, also when compared with the row that fails validation.
    EXPECT_EQ(listener.oHas(MSG_WARN, fundel_msg::kFileNotFound), !c.schema) << c.name;
  }
}

TEST(TocPmRun, KorlaLinkTitles) {
  const struct {
    const char* name;
    std::string refTitle;
    // In a KORLA run the link title comes from the reference and the title from the file, so the
    // two may differ. In the ZERAN run above, the file's title was used for both.
    const wchar_t* link;
    // Only an empty title in the reference brings this warning. Link also differs from Sub 00002,
    // yet it has text and is accepted without it.
    bool warned;
  } cases[] = {
      {"title with text", "<pmTitle>Link</pmTitle>", L"Link", false},
      {"start and end tag", "<pmTitle></pmTitle>", L"<leer>", true},
      {"empty-element tag", "<pmTitle/>", L"\u00A0", true},
  };
  for (const auto& c : cases) {
    CHubReset reset;
    CRecordingListener listener;
    CTocRun run(PUBENV_KORLA);
    SPm41 main;
    const SPm41 sub = SubPm("00002");
    main.sContent = "<content>" + toc_test_xml::sPmRef(sub, c.refTitle) + "</content>";
    run.Add("main.xml", toc_test_xml::sText(main));
    run.Add(toc_test_xml::sFileName(sub), toc_test_xml::sText(sub));
    run.Read();
    // The two empty forms are kept apart: start and end tag give the placeholder text, an
    // empty-element tag gives a no-break space.
    EXPECT_EQ(run.rSub(0).rsGetLinkTitle(), c.link) << c.name;
    EXPECT_EQ(run.rSub(0).rsGetTitle(), L"Sub 00002") << c.name;
    EXPECT_EQ(listener.oHas(MSG_WARN, pressel_msg::kReferenceReferenceTitleEmptyDiffers), c.warned) << c.name;
  }
}
}  // namespace toc_sub_test
