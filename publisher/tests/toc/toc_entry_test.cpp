// The TOC entry classes: initial values, file names, flags, display texts,
// states, ownership and the TOC file's answers without a main entry.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "fundel/exception.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "pressel/toc_entry.h"
#include "pressel/toc_entry_toc.h"
#include "pressel_test_helpers.h"
#include "toc/toc_file.h"

namespace toc_entry_test {
// Own-format TOC whose QA value and identification a test sets.
class CTestZeranToc : public CTocEntryZERAN {
 public:
  using CTocEntryZERAN::CTocEntryZERAN;
  // Sets the raw bit value, from which the level is worked out on request.
  void SetQA(DWORD qa) { muQA = qa; }
  void SetModelic(const std::wstring& code) { msModelic = code; }
  void SetIssType(const std::wstring& type) { msIssType = type; }
  void SetInWorkText(const std::wstring& text) { msInWork = text; }
};

// Opens up the country, which together with the language makes the language text. This TOC type is
// built without arguments.
class CTestListToc : public CTocEntryList {
 public:
  void SetCountry(const std::wstring& country) { msCountry = country; }
};

class CTestPmToc : public CTocEntryPM {
 public:
  using CTocEntryPM::CTocEntryPM;
  // Sets the three parts in the order in which the media text joins them.
  void SetMedia(const std::wstring& type, const std::wstring& code, const std::wstring& location) {
    msMediaType = type;
    msMediaCode = code;
    msMediaLocation = location;
  }
};

// An index list that counts its destruction.
class CCountedVZ : public CTocEntryVZ {
 public:
  // The counter belongs to the caller and is kept by reference, so it must outlive the entry.
  CCountedVZ(CTocEntry* root, CTocEntry* parent, int& count) : CTocEntryVZ(root, parent), mrCount(count) {}
  // The destructor overrides a virtual one, so deletion through a base class pointer is counted as
  // well.
  ~CCountedVZ() override { ++mrCount; }

 private:
  int& mrCount;
};

TEST(TocEntryClasses, NewTocHasTheInitialValues) {
  CTestZeranToc toc(nullptr, nullptr);
  // Issue and in-work number are joined by a dash. Once the in-work text is emptied below, the
  // dash goes with it and '001' is left.
  EXPECT_EQ(toc.sGetTxtIssNo(), L"001-00");
  EXPECT_EQ(toc.sGetTxtLanguage(), L"xx");
  EXPECT_EQ(toc.sGetMI(), L"--");
  EXPECT_EQ(toc.uGetQA(), 0u);
  EXPECT_EQ(toc.uGetQALvl(), 0u);
  // A new TOC answers true here although nothing has been added to it.
  EXPECT_TRUE(toc.oHasChildren());
  EXPECT_EQ(toc.eGetRootType(), 0u);
  EXPECT_EQ(toc.rsGetIssType(), L"new");
  EXPECT_EQ(toc.uGetChapNum(), 1u);
  EXPECT_EQ(toc.uGetDBTocActID(), 1u);
  EXPECT_EQ(toc.uGetDBActID(), 0u);
  EXPECT_EQ(toc.sGetTocType(), L"ZERAN");
  EXPECT_EQ(toc.sGetIssDate().size(), 10u) << "yyyy-MM-dd of the construction time";
  EXPECT_EQ(toc.sGetMedia(), L" |  | ") << "three empty parts joined by \" | \"";
  CTestListToc list;
  EXPECT_EQ(list.rsGetSecurity(), L"01") << "the default class of a TOC without its own";
  EXPECT_EQ(list.sGetTocType(), L"File List");
  EXPECT_EQ(list.sGetMedia(), L" |  | ");
  toc.SetInWorkText(L"");
  EXPECT_EQ(toc.sGetTxtIssNo(), L"001") << "no in-work number";
  // Setting the code is not enough: the placeholder '--' stays until the code is also marked
  // valid.
  toc.SetModelic(L"BIKE");
  EXPECT_EQ(toc.sGetMI(), L"--") << "model code not valid";
  toc.SetMIValid(true);
  EXPECT_EQ(toc.sGetMI(), L"BIKE");
  CTocEntryDM dm(nullptr, nullptr);
  EXPECT_EQ(dm.uGetDBTocActID(), 1u);
  // A module entry starts with chapter number 0, while a TOC starts with 1.
  EXPECT_EQ(dm.uGetChapNum(), 0u);
  EXPECT_EQ(dm.pCGetMod(), nullptr);
}

TEST(TocEntryClasses, QualityAssuranceLevels) {
  // One or more of the low four bits give level 1. Bit 0x10 gives level 2 and wins over the low
  // bits, as 0x11 shows. A bit outside this range, such as 0x100, leaves the level at 0.
  const struct {
    DWORD qa;
    DWORD level;
  } cases[] = {{0, 0}, {1, 1}, {0x04, 1}, {0x0F, 1}, {0x10, 2}, {0x11, 2}, {0x1F, 2}, {0x100, 0}};
  // One object serves all cases, so a level kept from an earlier value would show up as a failure.
  CTestZeranToc toc(nullptr, nullptr);
  for (const auto& c : cases) {
    toc.SetQA(c.qa);
    EXPECT_EQ(toc.uGetQALvl(), c.level) << "QA " << c.qa;
  }
}

TEST(TocEntryClasses, PathsAreSplitIntoFolderAndFile) {
  // The folder is stored without its closing slash, which the full name puts back. A path without
  // a folder gets no slash in front.
  const struct {
    const wchar_t* path;
    const wchar_t* folder;
    const wchar_t* file;
    const wchar_t* full;
  } cases[] = {
      {L"/Pub/toc.xml", L"/Pub", L"toc.xml", L"/Pub/toc.xml"},
      {L"toc.xml", L"", L"toc.xml", L"toc.xml"},
      {L"", L"", L"", L""},
  };
  for (const auto& c : cases) {
    CTocEntryFile file(nullptr, nullptr, c.path);
    EXPECT_EQ(file.rsGetPath(), c.folder) << c.path;
    EXPECT_EQ(file.rsGetFile(), c.file) << c.path;
    EXPECT_EQ(file.sGetFullName(), c.full) << c.path;
    // The TOC classes take their path through another constructor, which must split it in the same
    // way.
    CTestPmToc pm(nullptr, nullptr, c.path);
    EXPECT_EQ(pm.sGetFullName(), c.full) << "TOC constructor, " << c.path;
  }
  CTocEntryFile file(nullptr, nullptr, L"/a/b.pdf");
  // The new value is derived from the entry's own name, and folder and file must both come through
  // the call unchanged.
  file.SetFile(file.sGetFullName());
  EXPECT_EQ(file.sGetFullName(), L"/a/b.pdf") << "set from its own name";
  // The argument refers to a member that the setter overwrites, so the setter must not clear that
  // member before reading it. As the file name holds no folder, the old folder '/a' is dropped.
  file.SetFile(file.rsGetFile());
  EXPECT_EQ(file.sGetFullName(), L"b.pdf") << "set from its own member";
  file.SetFile(L"");
  EXPECT_EQ(file.sGetFullName(), L"");
  file.SetTitle(L"T");
  file.SetTitle(file.rsGetTitle());
  EXPECT_EQ(file.rsGetTitle(), L"T") << "a setter given its own member";
}

TEST(TocEntryClasses, TextsOfLanguageIssueAndMedia) {
  // Without a language the answer is 'xx', even if a country is set. Without a country the
  // language stands alone, with no dash.
  const struct {
    const wchar_t* language;
    const wchar_t* country;
    const wchar_t* text;
  } languages[] = {{L"de", L"DE", L"de-DE"}, {L"", L"DE", L"xx"}, {L"en", L"", L"en"}};
  for (const auto& c : languages) {
    CTestListToc list;
    list.SetLanguage(c.language);
    list.SetCountry(c.country);
    EXPECT_EQ(list.sGetTxtLanguage(), c.text) << c.language << "/" << c.country;
  }
  // In this TOC type an empty part is shown as three dashes, whereas the own-format and list TOCs
  // above leave it empty between the separators.
  const struct {
    const wchar_t* type;
    const wchar_t* code;
    const wchar_t* location;
    const wchar_t* text;
  } media[] = {{L"CD", L"", L"Shelf", L"CD | --- | Shelf"}, {L"", L"", L"", L"--- | --- | ---"}};
  for (const auto& c : media) {
    CTestPmToc pm(nullptr, nullptr);
    pm.SetMedia(c.type, c.code, c.location);
    EXPECT_EQ(pm.sGetMedia(), c.text);
  }
  CTocEntryDM dm(nullptr, nullptr);
  // The model code is the part before the first dash, and a code without a dash is returned whole.
  dm.SetDMC(L"BIKE-A-00-00-00-00A-001A-D");
  EXPECT_EQ(dm.sGetMI(), L"BIKE");
  dm.SetDMC(L"NODASH");
  EXPECT_EQ(dm.sGetMI(), L"NODASH");
}

TEST(TocEntryClasses, FlagsChangeOneBitEach) {
  CTocEntryFile file(nullptr, nullptr);
  file.SetFlagPDF();
  file.SetFlagTitle();
  file.SetFlagExist();
  // Marking the file as defective takes back the exist flag set just before, while the PDF and
  // title flags stay. The order of these two calls matters.
  file.SetFlagDefect();
  EXPECT_FALSE(file.oIsFlagExist());
  EXPECT_TRUE(file.oIsFlagPDF());
  EXPECT_TRUE(file.oIsFlagTitle());
  CTocEntryVZ vz(nullptr, nullptr);
  // List kinds are separate bits and not a choice of one, so AVZ and IDX can be set together.
  vz.SetFlagAVZ();
  vz.SetFlagIDX();
  EXPECT_EQ(std::make_tuple(vz.oIsFlagIVZ(), vz.oIsFlagAVZ(), vz.oIsFlagTVZ(), vz.oIsFlagVVZ(), vz.oIsFlagIDX()),
            std::make_tuple(false, true, false, false, true));
  // The chapter number and the prefix are handed back as given, without being joined.
  CTocEntryChap chap(nullptr, nullptr, 3, L"2.");
  EXPECT_FALSE(chap.oIsFlagAppendix());
  chap.SetFlagAppendix();
  EXPECT_TRUE(chap.oIsFlagAppendix());
  EXPECT_EQ(chap.uGetChapNum(), 3u);
  EXPECT_EQ(chap.rsGetPreNum(), L"2.");
  CTocEntryDM dm(nullptr, nullptr);
  EXPECT_FALSE(dm.oIsErrFlagDmTitleNone());
}

TEST(TocEntryClasses, StatesOfFilesTocsAndModules) {
  CHubReset reset;
  CTocEntryFile file(nullptr, nullptr);
  // Without the exist flag an entry counts as unavailable, which is therefore the state of a new
  // one.
  EXPECT_EQ(file.sGetState(nullptr), L"unavail");
  file.SetFlagExist();
  EXPECT_EQ(file.sGetState(nullptr), L"normal");
  // The rows show the order of precedence: a missing file beats everything, then comes the issue
  // type deleted in any letter case, then the error flag, and otherwise the state is normal.
  const struct {
    bool exist;
    const wchar_t* issType;
    bool error;
    const wchar_t* state;
  } cases[] = {
      {false, L"deleted", true, L"unavail"},
      {true, L"DELETED", true, L"deleted"},
      {true, L"changed", true, L"defect"},
      {true, L"new", false, L"normal"},
  };
  for (const auto& c : cases) {
    CTestZeranToc toc(nullptr, nullptr);
    if (c.exist) toc.SetFlagExist();
    toc.SetIssType(c.issType);
    if (c.error) toc.SetFlagError();
    EXPECT_EQ(toc.sGetState(nullptr), c.state) << c.issType;
  }
  CTocEntryDM dm(nullptr, nullptr);
  // For a module entry the exist flag alone does not help, because its state also needs a linked
  // module.
  dm.SetFlagExist();
  EXPECT_EQ(dm.sGetState(nullptr), L"unavail") << "no module linked";
}

TEST(TocEntryClasses, RootFileNameAndOwnership) {
  // Declared outside the block, because the entries still write to it while the TOC is being
  // destroyed.
  int deleted = 0;
  {
    CTestZeranToc main(nullptr, nullptr, L"/pub/main.xml");
    auto* sub = new CTestPmToc(&main, &main, L"/pub/sub.xml");
    main.rvGetTOCNotConst().push_back(sub);
    auto* chap = new CTocEntryChap(&main, &main, 1, L"");
    main.rvGetTOCNotConst().push_back(chap);
    // Its root is the sub-TOC and its parent a chapter of the main TOC, but it is put into the
    // sub-TOC's list. That list decides who deletes it, not the parent.
    auto* entry = new CCountedVZ(sub, chap, deleted);
    sub->rvGetTOCNotConst().push_back(entry);
    main.rvGetTOCNotConst().push_back(new CCountedVZ(&main, chap, deleted));
    // The main TOC has no root above it, so it returns the fallback and not its own path.
    EXPECT_EQ(main.sGetRootFileName(L"fallback"), L"fallback") << "main TOC";
    EXPECT_EQ(main.sGetRootFileName(), L"");
    // The file name comes from the entry's direct root, here the sub-TOC, and does not climb
    // further to the main file.
    EXPECT_EQ(entry->sGetRootFileName(L"fallback"), L"/pub/sub.xml") << "entry of a sub-TOC";
    EXPECT_EQ(entry->eGetRootType(), static_cast<DWORD>(CTocEntry::TE_PM));
    EXPECT_EQ(chap->eGetRootType(), static_cast<DWORD>(CTocEntry::TE_ZERAN));
    // Nothing may be deleted while the main TOC is alive; both deletions are due at the closing
    // brace.
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(deleted, 2) << "the main TOC deletes its entries and the sub-TOC's, each once (chapters own none)";
}

TEST(TocEntryClasses, OnlyTheOwnFormatWritesABook) {
  CHubReset reset;
  CRecordingListener listener;
  CTestPmToc pm(nullptr, nullptr);
  CTestListToc list;
  // The call goes through the common base class, where each of these two types must refuse with an
  // exception and a critical message.
  for (const CTocEntryTOC* toc : {static_cast<const CTocEntryTOC*>(&pm), static_cast<const CTocEntryTOC*>(&list)})
    EXPECT_THROW(toc->WriteFMBook(), CVXAbort) << toc->sGetTocType();
  EXPECT_TRUE(listener.oHas(MSG_CRITICAL, pressel_msg::kFrameMakerBookCanOnlyCreated));
}

TEST(TocEntryClasses, LifeCycleTextsInTheTocLanguage) {
  const struct {
    // A life cycle of 0 gives the same text as 1020, so a value that was not set reads as
    // released. The escapes keep the umlaut and the sharp s independent of the source encoding.
    DWORD lifeCycle;
    const wchar_t* text;
  } cases[] = {{1010, L"in Pr\u00FCfung"}, {1020, L"freigegeben"}, {1030, L"au\u00DFer Kraft gesetzt"}, {0, L"freigegeben"}};
  for (const auto& c : cases) {
    EXPECT_EQ(sGetLifeCycleText(c.lifeCycle, eLangGerman), c.text) << c.lifeCycle;
  }
}

TEST(TocFileWithoutMain, GivesTheNeutralAnswers) {
  // No file has been read, so there is no main entry, and the getters have to answer without one
  // and without failing.
  CTOCFile toc;
  EXPECT_EQ(toc.pGetMainTocEntry(), nullptr);
  // Without a main entry the file counts as a list, while the three other types all answer no.
  EXPECT_TRUE(toc.oIsTocList());
  EXPECT_FALSE(toc.oIsTocIO() || toc.oIsTocPM() || toc.oIsTocZERAN() || toc.oHasErrors() || toc.oHasMods() ||
               toc.oIsMIValid());
  EXPECT_EQ(toc.rsGetSecurity(), L"01");
  // The language text is empty here and not the 'xx' that a new TOC entry gives.
  EXPECT_EQ(toc.sGetTxtLang(), L"");
  EXPECT_EQ(toc.rsGetCode(), L"");
  EXPECT_EQ(toc.uGetQALvl(), 0u);
  // The flag has nowhere to be stored without a main entry, so setting it changes nothing.
  toc.SetMIValid(true);
  EXPECT_FALSE(toc.oIsMIValid());
  // The language falls back to German, as number 1 and as text, although the language text above
  // is empty.
  EXPECT_EQ(toc.rSGetLangUsed().uLang, 1u);
  EXPECT_EQ(toc.rSGetLangUsed().sLang, L"de");
}
}  // namespace toc_entry_test
