// Flattening and the checks of the TOC tree, and the TOC file of a run:
// reading, the information block, the code check, the output language and
// the forwards.
#include <gtest/gtest.h>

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
#include "toc/toc_file.h"
#include "toc/toc_test_xml.h"

namespace toc_file_test {
using toc_test_xml::sDmRef;
using toc_test_xml::SPm41;

// An own-format TOC whose identification a test sets.
class CSetToc : public CTocEntryZERAN {
 public:
  // The members set here are inherited, so they cannot go into the initialiser list and are
  // assigned in the body, after the base constructor has run. A null root and parent make a main
  // TOC; a nested one passes its enclosing TOC for both.
  CSetToc(CTocEntry* root, CTocEntry* parent, const wchar_t* code, const wchar_t* modelic, const wchar_t* language,
          DWORD qa, const wchar_t* security)
      : CTocEntryZERAN(root, parent) {
    msCode = code;
    msModelic = modelic;
    msLanguage = language;
    muQA = qa;
    msSecurity = security;
  }
};

// Makes the entry on the heap and hands the raw pointer to the tree. The receiving TOC does not
// become root or parent by itself, so callers name it again among the arguments, as in
// Append(*sub, sub, sub).
template <class T, class... TArgs>
T* Append(CTocEntryTOC& toc, TArgs&&... args) {
  T* entry = new T(std::forward<TArgs>(args)...);
  toc.rvGetTOCNotConst().push_back(entry);
  return entry;
}

TEST(TocFlatten, VectorsByMaskWithSubTocWarnings) {
  CHubReset reset;
  CRecordingListener listener;
  CPublicationRun run(CREA_CHECK);
  CSetToc main(nullptr, nullptr, L"MAIN", L"BIKE", L"en", 0x01, L"02");
  main.SetRun(&run);
  Append<CTocEntryChap>(main, &main, &main, 1u, L"");
  auto* dm1 = Append<CTocEntryDM>(main, &main, &main);
  auto* sub = Append<CSetToc>(main, &main, &main, L"SUB", L"bike", L"de", 0x10, L"03");
  auto* dm2 = Append<CTocEntryDM>(*sub, sub, sub);
  auto* inner = Append<CSetToc>(*sub, sub, sub, L"INNER", L"", L"fr", 0x10, L"03");
  auto* dm3 = Append<CTocEntryDM>(main, &main, &main);
  std::vector<CTocEntry*> modules, tocs;
  // The tree is walked depth first in entry order: main gives dm1, then SUB is entered and gives
  // dm2, then main goes on with dm3.
  main.BuildVector(modules, 16);
  main.BuildVector(tocs, 704);
  EXPECT_EQ(modules, (std::vector<CTocEntry*>{dm1, dm2, dm3})) << "a sub-TOC's content right after its entry";
  EXPECT_EQ(tocs, (std::vector<CTocEntry*>{sub, inner}));
  // A number alone does not tell the warnings of SUB and INNER apart, so a row also names a piece
  // of the text. The rows for SUB come from de against en, 0x10 against 0x01 and 03 against 02;
  // INNER's empty model code is shown as two dashes. A false row must find no match.
  const struct {
    DWORD id;
    const wchar_t* text;
    bool expected;
  } warnings[] = {
      {36656, L"'SUB'", false},                       // model codes equal without case
      {36657, L"'SUB': LANGUAGE differs from the main TOC (de - en)", true},
      {36658, L"'SUB': QA is higher than the main TOC (secver > firstver)", true},
      {36659, L"'SUB': SECURITY CLASS is higher than the main TOC (03 > 02)", true},
      {36656, L"'INNER': MODELIC differs from the main TOC (-- - bike)", true},
      {36657, L"'INNER'", true},                      // fr reduces to en, the sub-TOC's de stays
  };
  for (const auto& w : warnings) {
    bool found = false;
    for (const SMsgEvent& e : listener.mvEvents)
      found = found || (e.uId == w.id && e.sText.find(w.text) != std::wstring::npos);
    EXPECT_EQ(found, w.expected) << w.id << " " << std::wstring(w.text).size();
  }
  EXPECT_EQ(run.pCGetDataSet()->uGetMaxSecClass(), 3u);
  EXPECT_TRUE(main.oHasMods());
  CSetToc chapters(nullptr, nullptr, L"C", L"", L"", 0, L"01");
  Append<CTocEntryChap>(chapters, &chapters, &chapters, 1u, L"");
  Append<CTocEntryFile>(chapters, &chapters, &chapters);
  EXPECT_FALSE(chapters.oHasMods()) << "chapters and files only";
  // The id goes to the direct entries of main, SUB itself among them. dm2 lies one level deeper
  // and keeps the 1 it had without any call.
  main.SetDBTocActIDToChildren(9);
  EXPECT_EQ(dm1->uGetDBTocActID(), 9u);
  EXPECT_EQ(sub->uGetDBTocActID(), 9u);
  EXPECT_EQ(dm2->uGetDBTocActID(), 1u) << "sub-TOCs are not descended into";
}

TEST(TocFlatten, UsedPdfFilesAndTitleCheckSkipsEntriesWithoutModule) {
  CHubReset reset;
  CRecordingListener listener;
  CSetToc main(nullptr, nullptr, L"MAIN", L"", L"", 0, L"01");
  // A PDF is listed when it is flagged both as PDF and as existing. a.pdf has both flags,
  // missing.pdf lacks the second, and b.pdf has both but sits in a sub-TOC, which shows that the
  // search goes down. The folder is cut off: /in/a.pdf becomes a.pdf.
  auto* pdf = Append<CTocEntryFile>(main, &main, &main, L"/in/a.pdf");
  pdf->SetFlagPDF();
  pdf->SetFlagExist();
  Append<CTocEntryFile>(main, &main, &main, L"/in/missing.pdf")->SetFlagPDF();
  auto* sub = Append<CSetToc>(main, &main, &main, L"SUB", L"", L"", 0, L"01");
  auto* inner = Append<CTocEntryFile>(*sub, sub, sub, L"/in/b.pdf");
  inner->SetFlagPDF();
  inner->SetFlagExist();
  // Flagged as existing but never given a module, this entry has no module titles to compare with;
  // the title check has to pass over it without a warning.
  Append<CTocEntryDM>(main, &main, &main)->SetFlagExist();
  std::vector<std::wstring> files;
  main.GetUsedDataPDFs(files);
  EXPECT_EQ(files, (std::vector<std::wstring>{L"a.pdf", L"b.pdf"}));
  main.CheckTocDmTitle();
  EXPECT_FALSE(listener.oHas(MSG_WARN, pressel_msg::kRefdmTechnameTOCDiffersFrom) || listener.oHas(MSG_WARN, pressel_msg::kRefdmInfonameTOCDiffersFrom));
}

// A run that reads its TOC from an analysed input folder.
class CTocFileRun : public CPublicationRun {
 public:
  explicit CTocFileRun(ePubEnviron environ = PUBENV_ZERAN) : CPublicationRun(CREA_CHECK, environ), mToc(this) {}
  void Add(const std::string& name, const std::string& text) {
    Put("job/Input/" + name, text);
    mList.AddFileHead(mTemp.Wide("job/Input/" + name));
  }
  // The list is analysed before the TOC is read, because the read looks the file up among the
  // input heads. headOnly stops after the identification and leaves the entries out.
  void Read(const std::string& name, bool headOnly) {
    mList.Analyse(nullptr, false);
    mToc.Read(mTemp.Wide("job/Input/" + name), &mList, headOnly);
  }
  CFileList mList;
  CTOCFile mToc;
};

TEST(TocFileRead, HeadInformationCodeCheckAndEntries) {
  CHubReset reset;
  CRecordingListener listener;
  CTocFileRun run;
  SPm41 pm;
  pm.sContent = "<content>" + sDmRef("001") + sDmRef("002") + "</content>";
  // The file name is lower case with underscores while the code is BIKE-C3002-00001-00. Both
  // reduce to BIKEC30020000100, so no code error may come.
  run.Add("bike_c3002_00001_00.xml", toc_test_xml::sText(pm));
  run.Read("bike_c3002_00001_00.xml", true);
  ASSERT_NE(run.mToc.pGetMainTocEntry(), nullptr);
  EXPECT_TRUE(run.mToc.oIsTocPM());
  EXPECT_FALSE(run.mToc.oIsTocIO()) << "a publication module is not an IO TOC here";
  EXPECT_TRUE(run.mToc.pGetMainTocEntry()->rvGetTOC().empty()) << "head only";
  EXPECT_FALSE(listener.oHas(MSG_ERROR, pressel_msg::kPMCIOCCodeDoesNot)) << "dashes and underscores removed, the name upper-cased";
  EXPECT_TRUE(run.mList.pCFindFile(L"bike_c3002_00001_00.xml")->oIsUsed());
  // The information block opens and closes with the same number, 36061, and has five lines
  // between. Comparing the whole list checks their order and that none comes twice; other message
  // types, such as warnings, are filtered out first.
  const DWORD block[] = {36061, 36323, 36060, 36064, 36063, 36062, 36061};
  std::vector<DWORD> ids;
  for (const SMsgEvent& e : listener.mvEvents)
    if (e.eType == MSG_BLOCK || e.eType == MSG_INIT || e.eType == MSG_BLOCK_END) ids.push_back(e.uId);
  EXPECT_EQ(ids, std::vector<DWORD>(std::begin(block), std::end(block)));
  EXPECT_EQ(run.mToc.rSGetLangUsed().sLang, L"en");
  EXPECT_EQ(run.mToc.rSGetLangUsed().uLang, 2u);
  EXPECT_EQ(run.mToc.rsGetCode(), L"BIKE-C3002-00001-00");
  std::wstring modelic, issuer, number, volume;
  run.mToc.FillPMCElem(modelic, issuer, number, volume);
  EXPECT_EQ(modelic + L"|" + issuer + L"|" + number + L"|" + volume, L"BIKE|C3002|00001|00");
  // After Clear the same object reads the file again, this time whole. mToc.Read is called
  // directly because the list has been analysed already by the first read.
  run.mToc.Clear();
  CRecordingListener second;
  run.mToc.Read(run.mTemp.Wide("job/Input/bike_c3002_00001_00.xml"), &run.mList, false);
  EXPECT_EQ(run.mToc.pGetMainTocEntry()->rvGetTOC().size(), 2u);
  std::vector<CTocEntry*> modules;
  run.mToc.BuildVector(modules, 16);
  EXPECT_EQ(modules.size(), 2u);
  EXPECT_TRUE(run.mToc.oHasMods());
}

// A TOC file read whole is parsed once: the head's read loads it as the
// content's read does. What the content's read looks up and finds wrong is
// told once, after the head's information block, where it always was.
TEST(TocFileRead, WholeReadTellsTheContentsFaultsAfterTheHead) {
  // The three pieces make two schemas. open, any and close let pm hold whatever children there
  // are. open and close alone leave the type without a content model, so pm must be empty and its
  // child elements make the file invalid. Attributes are free in both through anyAttribute, so
  // nothing but the children decides.
  const std::string open = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"pm\"><xs:complexType>";
  const std::string close = "<xs:anyAttribute processContents=\"skip\"/></xs:complexType></xs:element></xs:schema>";
  const std::string any = "<xs:sequence><xs:any processContents=\"skip\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xs:sequence>";
  const struct {
    const char* name;
    std::string schema;  // empty: none on disk
    eMessageType type;   // of the message after the block; MSG_INFO: none
    DWORD id;
  } cases[] = {
      {"valid against its schema", open + any + close, MSG_INFO, 0},
      {"not valid against its schema", open + close, MSG_CRITICAL, fundel_msg::kParserErrorSourceFileLine},
      {"its schema missing", "", MSG_WARN, fundel_msg::kFileNotFound},
  };
  SPm41 pm;
  pm.sContent = "<content>" + sDmRef("001") + sDmRef("002") + "</content>";
  for (const auto& c : cases) {
    CHubReset reset;
    CRecordingListener listener;
    CTocFileRun run;
    run.pCGetPubSetsNotConst()->rGetIniMain().SetDTDCatalog(run.mTemp.Wide("dtd"));
    // The file goes where the catalogue folder is searched for the issue 4.1 schema of a
    // publication module. An empty text writes nothing, which makes the missing-schema case.
    if (!c.schema.empty()) run.Put("dtd/S1000D-Schema/S1000D_4-1/pm.xsd", c.schema);
    run.Put("job/Input/pm.xml", toc_test_xml::sText(pm));
    CFileList files(run.pCGetPubSets());  // its heads look their schemas up in the run's folder
    files.AddFileHead(run.mTemp.Wide("job/Input/pm.xml"));
    files.Analyse(nullptr, false);
    if (c.type == MSG_CRITICAL)
      EXPECT_THROW(run.mToc.Read(run.mTemp.Wide("job/Input/pm.xml"), &files, false), CVXAbort) << c.name;
    else
      run.mToc.Read(run.mTemp.Wide("job/Input/pm.xml"), &files, false);
    // Holds after the abort too: the head has been taken over before the content's fault is
    // raised.
    EXPECT_EQ(run.mToc.rsGetCode(), L"BIKE-C3002-00001-00") << c.name;
    // blockEnd starts one past the last event, a position no event has, so the assertion below
    // fails if the block never ended. found counts the expected message and at remembers its last
    // position.
    std::size_t blockEnd = listener.mvEvents.size(), found = 0, at = 0;
    for (std::size_t i = 0; i < listener.mvEvents.size(); ++i) {
      const SMsgEvent& e = listener.mvEvents[i];
      if (e.eType == MSG_BLOCK_END) blockEnd = i;
      if (c.id != 0 && e.eType == c.type && e.uId == c.id) ++found, at = i;
    }
    ASSERT_LT(blockEnd, listener.mvEvents.size()) << c.name;
    if (c.id == 0) {
      EXPECT_EQ(run.mToc.pGetMainTocEntry()->rvGetTOC().size(), 2u) << c.name;
      EXPECT_FALSE(listener.oHas(MSG_WARN, fundel_msg::kFileNotFound)) << c.name;

      continue;
    }
    EXPECT_EQ(found, 1u) << c.name;
    EXPECT_GT(at, blockEnd) << c.name << ": after the information block";
  }
}

TEST(TocFileRead, UnknownMissingAndMismatchedFiles) {
  // The rows vary whether the file is registered and whether it exists. A file on disk but
  // unregistered and one that is nowhere end in different critical messages, and a registered file
  // can still fail for its content.
  const struct {
    const char* name;
    const char* file;     // read
    bool listed;          // among the input files
    bool onDisk;
    const char* text;
    DWORD critical;       // 0: read, with error 36228
  } cases[] = {
      {"not an input file but on disk", "toc.txt", false, true, "x", 36184},
      {"nowhere", "gone.xml", false, false, "", 39014},
      {"not a TOC", "DMC-BIKE.xml", true, true, "", 36183},
      {"code not in the name", "other.xml", true, true, "", 0},
  };
  SPm41 pm;
  for (const auto& c : cases) {
    CHubReset reset;
    CRecordingListener listener;
    CTocFileRun run;
    // An empty text is filled in by file name: DMC-BIKE.xml gets a data module, which is no TOC,
    // and the others get the default publication module. Its code does not occur in other.xml,
    // which is what the last row needs.
    const std::string text = *c.text != 0 ? std::string(c.text)
                             : std::string(c.file) == "DMC-BIKE.xml" ? toc_test_xml::sDm41("001")
                                                                     : toc_test_xml::sText(pm);
    if (c.listed)
      run.Add(c.file, text);
    else if (c.onDisk)
      run.Put(std::string("job/Input/") + c.file, text);
    if (c.critical != 0) {
      EXPECT_THROW(run.Read(c.file, true), CVXAbort) << c.name;
      EXPECT_TRUE(listener.oHas(MSG_CRITICAL, c.critical)) << c.name;
    } else {
      run.Read(c.file, true);
      EXPECT_TRUE(listener.oHas(MSG_ERROR, pressel_msg::kPMCIOCCodeDoesNot)) << c.name;
    }
  }
}

// The run's own texts are German for a German publication, English for any
// other; the files are named by the publication's own language where it is
// a plain code of letters.
TEST(TocFileRead, OutputLanguage) {
  // In the KORLA rows the files are named by the language of the run's texts, so fr gives en there
  // and fr elsewhere. fra shows that a code need not have two letters, f1 and ../x fail the
  // letters rule, and sx falls back to en although it is made of letters. Upper case is lowered:
  // ES becomes es.
  const struct {
    const char* language;
    bool korla;
    const wchar_t* used;
    const wchar_t* file;
  } cases[] = {{"EN", false, L"en", L"en"},   {"fr", false, L"en", L"fr"},   {"ja", false, L"en", L"ja"},
               {"ES", false, L"en", L"es"},   {"sx", false, L"en", L"en"},   {"de", false, L"de", L"de"},
               {"fr", true, L"en", L"en"},    {"de", true, L"de", L"de"},    {"../x", false, L"en", L"en"},
               {"f1", false, L"en", L"en"},   {"fra", false, L"en", L"fra"}};
  for (const auto& c : cases) {
    CHubReset reset;
    CTocFileRun run(c.korla ? PUBENV_KORLA : PUBENV_ZERAN);
    SPm41 pm;
    pm.sLanguage = c.language;
    run.Add("BIKE-C3002-00001-00.xml", toc_test_xml::sText(pm));
    run.Read("BIKE-C3002-00001-00.xml", true);
    EXPECT_EQ(run.mToc.rSGetLangUsed().sLang, c.used) << c.language << (c.korla ? " KORLA" : "");
    EXPECT_EQ(run.mToc.rSGetLangUsed().uLang, std::wstring(c.used) == L"en" ? 2u : 1u) << c.language;
    EXPECT_EQ(run.mToc.rSGetLangUsed().sFileLang, c.file) << c.language << (c.korla ? " KORLA" : "");
  }
}

// A run whose own file list holds the input files.
class CListRun : public CPublicationRun {
 public:
  explicit CListRun(eTocStruct structure) : CPublicationRun(CREA_CHECK) {
    pCGetPubSetsNotConst()->rGetIniTOC().SetTocStruct(structure);
  }
  void Add(const std::string& name, const std::string& text) {
    Put("job/Input/" + name, text);
    pCGetFileList()->AddFileHead(mTemp.Wide("job/Input/" + name));
  }
  // Builds the TOC from the run's own file list, so no TOC file is named. The analysis comes
  // first, before the list is turned into entries. The reference points into the run's TOC and
  // must not outlive the run.
  const CTocEntryTOC& ReadFL() {
    pCGetFileList()->Analyse(nullptr, false);
    pCGetTocNotConst()->ReadFL();
    return *pCGetToc()->pGetMainTocEntry();
  }
};

TEST(TocList, TocListKeepsTheHighestIssuePerCodeAndLanguage) {
  CHubReset reset;
  CRecordingListener listener;
  CListRun run(TOCSTRUCT_TOCLIST);
  SPm41 first, second, other;
  first.sIssNo = "001";
  second.sIssNo = "002";
  second.sTitle = "<pmTitle>Newer</pmTitle>";
  other.sNumber = "00003";
  other.sTitle = "<pmTitle>Other</pmTitle>";
  // The newer issue is added before the older one, and b.xml has 002 while a.xml has 001. So
  // neither taking the last file added nor the first name in the alphabet would give the right
  // result. Four files leave two entries, as the data module is not a TOC.
  run.Add("b.xml", toc_test_xml::sText(second));
  run.Add("a.xml", toc_test_xml::sText(first));
  run.Add("c.xml", toc_test_xml::sText(other));
  run.Add("DMC-BIKE-A-00-00-00-00A-001A-D.xml", toc_test_xml::sDm41("001"));
  const CTocEntryTOC& list = run.ReadFL();
  EXPECT_EQ(list.eGetType(), CTocEntry::TE_LIST);
  EXPECT_TRUE(listener.oHas(MSG_WARN, pressel_msg::kIOCPMCLanguageUsedInput));
  ASSERT_EQ(list.rvGetTOC().size(), 2u);
  const auto* kept = static_cast<const CTocEntryPM*>(list.rvGetTOC()[0]);
  EXPECT_EQ(kept->rsGetTitle(), L"Newer");
  EXPECT_EQ(kept->rsGetLinkTitle(), L"Newer");
  EXPECT_EQ(kept->pCGetRoot(), &list);
  EXPECT_EQ(kept->pCGetParent(), &list);
  EXPECT_TRUE(kept->oIsFlagExist());
  EXPECT_EQ(kept->rvGetTOC().size(), 0u);
  EXPECT_FALSE(listener.oHas(MSG_WARN, pressel_msg::kIOCPMCLanguageDiffersFrom)) << "list items keep their language";
  EXPECT_EQ(static_cast<const CTocEntryPM*>(list.rvGetTOC()[1])->rsGetCode(), L"BIKE-C3002-00003-00");
  EXPECT_EQ(list.rsGetCode(), L"UNORDEREDLIST-XXXXX-00001-00");
  EXPECT_EQ(list.rsGetModelic() + L"|" + list.rsGetIssuer() + L"|" + list.rsGetNumber(), L"UNORDEREDLIST|XXXXX|00001");
  EXPECT_EQ(list.rsGetTitle(), L"Unordered Toc List");
  EXPECT_TRUE(run.pCGetToc()->oIsTocList());
  std::vector<std::wstring> pdfs;
  run.pCGetToc()->GetUsedDataPDFs(pdfs);
  EXPECT_TRUE(pdfs.empty());
}

TEST(TocList, FileListInKeyOrderWithoutBrexAndTheHeadFromTheJob) {
  // A code is taken over when it has four parts: M-I-N-V gives M, the three parts of A-B-C leave
  // the model code empty, and an empty code gives the default. A language is split when it has two
  // parts: en-GB gives en and GB, while en and en-GB-x stay whole without a country.
  const struct {
    const wchar_t* code;
    const wchar_t* language;
    const wchar_t* modelic;
    const wchar_t* outLanguage;
    const wchar_t* country;
  } heads[] = {
      {L"", L"en-GB", L"UNORDEREDLIST", L"en", L"GB"},
      {L"A-B-C", L"en", L"", L"en", L""},
      {L"M-I-N-V", L"en-GB-x", L"M", L"en-GB-x", L""},
  };
  for (const auto& h : heads) {
    CHubReset reset;
    CListRun run(TOCSTRUCT_NONE);
    run.pCGetPubSetsNotConst()->rGetIniTOC().SetTocCode(h.code);
    run.pCGetPubSetsNotConst()->rGetIniTOC().SetTocLang(h.language);
    // Neither the order of adding (003, 001, 002) nor the order of names (w has 002, y has 001, z
    // has 003) is the order of the codes, so the expected result needs sorting by key. x.xml is
    // the BREX module and drops out.
    run.Add("z.xml", toc_test_xml::sDm41("003"));
    run.Add("y.xml", toc_test_xml::sDm41("001"));
    run.Add("x.xml", toc_test_xml::sDm41("022", "brex"));
    run.Add("w.xml", toc_test_xml::sDm41("002"));
    const CTocEntryTOC& list = run.ReadFL();
    ASSERT_EQ(list.rvGetTOC().size(), 3u) << "no BREX module";
    for (DWORD i = 0; i < 3; ++i) {
      const auto* dm = static_cast<const CTocEntryDM*>(list.rvGetTOC()[i]);
      EXPECT_EQ(dm->uGetChapNum(), i + 1);
      EXPECT_EQ(dm->rsGetDMC(), L"BIKE-A-00-00-00-00A-00" + std::to_wstring(i + 1) + L"A-D") << "key order";
      EXPECT_TRUE(dm->oIsFlagExist());
      EXPECT_EQ(dm->rsGetIssNo(), L"001");
      EXPECT_FALSE(dm->rsGetDMCode().empty());
    }
    EXPECT_EQ(list.rsGetModelic(), h.modelic) << h.code;
    EXPECT_EQ(list.rsGetLanguage(), h.outLanguage) << h.language;
    EXPECT_EQ(static_cast<const CTocEntryList&>(list).rsGetCountry(), h.country) << h.language;
    EXPECT_EQ(list.rsGetTitle(), L"Unordered File List");
  }
}

TEST(TocFileRead, OwnFormatRootAndItsModules) {
  CHubReset reset;
  CRecordingListener listener;
  CTocFileRun run;
  run.Add("BIKE-C3002-00001.xml",
          "<TocStruct language='EN'><TocVar Name='Title' Value='Own'/><TocVar Name='Modelic' Value='BIKE'/>"
          "<TocVar Name='Issuer' Value='C3002'/><TocVar Name='Number' Value='00001'/><TocVar Name='IssNo' "
          "Value='002'/><Item Type='0'><Name>M</Name><Attach>DMC-BIKE-A-00-00-00-00A-001A-D.xml</Attach></Item>"
          "</TocStruct>");
  run.Add("DMC-BIKE-A-00-00-00-00A-001A-D.xml", toc_test_xml::sDm41("001"));
  run.Read("BIKE-C3002-00001.xml", false);
  EXPECT_TRUE(run.mToc.oIsTocZERAN());
  EXPECT_TRUE(listener.oHas(MSG_INIT, pressel_msg::kTOCType));
  EXPECT_FALSE(listener.oHas(MSG_ERROR, pressel_msg::kPMCIOCCodeDoesNot));
  EXPECT_EQ(run.mToc.rSGetLangUsed().sLang, L"en");
  ASSERT_EQ(run.mToc.pGetMainTocEntry()->rvGetTOC().size(), 1u);
  const auto* dm = static_cast<const CTocEntryDM*>(run.mToc.pGetMainTocEntry()->rvGetTOC()[0]);
  EXPECT_EQ(dm->rsGetDMC(), L"BIKE-A-00-00-00-00A-001A-D");
  // volume is filled beforehand to show that the call leaves it alone for an own-format TOC; an
  // empty start value could not tell untouched from emptied.
  std::wstring modelic, issuer, number, volume = L"keep";
  run.mToc.FillPMCElem(modelic, issuer, number, volume);
  EXPECT_EQ(modelic + L"|" + issuer + L"|" + number + L"|" + volume, L"BIKE|C3002|00001|keep");
}
}  // namespace toc_file_test
