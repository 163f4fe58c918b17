// The FrameMaker book of an own-format TOC: entities, sections, nesting,
// appendix codes, default templates and the structure findings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/message_ids.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "toc/toc_ivz_fixture.h"

namespace toc_book_test {
using toc_ivz_test::CIvzRun;
using toc_ivz_test::ExpectGolden;

// A book TOC put together entry by entry, of the run given (none by default).
class CBookToc : public CTocEntryZERAN {
 public:
  // Null for root and parent makes this the main TOC. The code and language set here show up in
  // the head instructions of the book, as TOCName and Language.
  explicit CBookToc(CPubMainBase* run = nullptr) : CTocEntryZERAN(nullptr, nullptr) {
    SetRun(run);
    msCode = L"BIKE-C3002-00001";
    msLanguage = L"en";
  }
  void Var(const wchar_t* name, const wchar_t* value) { mvTocVars.emplace_back(name, value); }
  // Entries go into one flat list with this TOC as both root and parent. Nesting in the book
  // therefore comes from the level and the order of the calls alone.
  CTocEntryDM& Module(DWORD level, const std::wstring& file, bool title = false) {
    auto* entry = new CTocEntryDM(this, this, file);
    entry->SetLevel(level);
    if (title) entry->SetFlagTitle();
    mvTOC.push_back(entry);
    return *entry;
  }
  // The chapter number is 1 and the prefix empty for each chapter, so what tells them apart in the
  // book is title, level and the appendix flag.
  void Chapter(DWORD level, const std::wstring& title, bool appendix = false) {
    auto* entry = new CTocEntryChap(this, this, 1, L"");
    entry->SetLevel(level);
    entry->SetTitle(title);
    if (appendix) entry->SetFlagAppendix();
    mvTOC.push_back(entry);
  }
  // The kind of list is chosen by passing the member function that sets its flag, for example
  // SetFlagIVZ. The level is left at its initial value.
  void List(void (CTocEntryVZ::*flag)()) {
    auto* entry = new CTocEntryVZ(this, this);
    (entry->*flag)();
    mvTOC.push_back(entry);
  }
  // Takes an entry that the caller has already created, for types the other helpers do not make.
  void Add(CTocEntry* entry, DWORD level) {
    entry->SetLevel(level);
    mvTOC.push_back(entry);
  }
};

// The book's body: from "<?Fm Book?>" on.
std::string sBody(const std::string& book) { return book.substr(book.find("<?Fm Book?>")); }

class TocBookTest : public ::testing::Test {
 protected:
  // WriteFMBook is given a folder and picks the file name itself, so the result is read back under
  // that fixed name. Writing twice in one test replaces what is read here.
  std::string sWrite(const CBookToc& toc) {
    toc.WriteFMBook(mTemp.Wide());
    return GetFile(mTemp / "Publisher_TOC.book");
  }
  // Counts over everything recorded since the test began, so two writes in one test add up.
  std::size_t uCount(DWORD id) const {
    std::size_t n = 0;
    for (const SMsgEvent& e : mListener.mvEvents) n += e.uId == id ? 1 : 0;
    return n;
  }
  // Members are constructed in this order and destroyed in reverse: the reset comes before the
  // listener is created and ends after it is gone.
  CHubReset mReset;
  CRecordingListener mListener;
  CTempFolder mTemp;
};

TEST_F(TocBookTest, WorkedExampleByteForByte) {
  // The run is declared before the TOC that holds a pointer to it, so it is destroyed later.
  CIvzRun run(CREA_FM);
  CIniTOC& settings = run.rSettings().rGetIniTOC();
  // The ampersand in this template name and the characters in the title below are ones that cannot
  // go into SGML unchanged, so the stored example covers their replacement too.
  settings.SetTocFMTmpltTitle(L"T&itle.fm");
  settings.SetTocFMTmpltFront(L"Vorspann.fm");
  settings.SetTocFMTmpltIVZ(L"Inhalt.fm");
  CBookToc toc(&run);
  toc.Var(L"Title", L"Bike <&> b\u00fccher \u4e00");
  toc.Module(0, L"/in/title.xml", true);
  toc.Module(0, L"/in/front.xml");
  toc.List(&CTocEntryVZ::SetFlagIVZ);
  toc.Chapter(0, L"First");
  toc.Module(1, L"/in/m3.xml");
  toc.Chapter(1, L"Sub");
  toc.Module(2, L"/in/m4.xml");
  toc.Module(1, L"/in/m5.xml");
  toc.Chapter(0, L"Anhang A", true);
  toc.Module(1, L"/in/m6.xml");
  const std::string book = sWrite(toc);
  // Compares the complete book, head included, whereas the other tests look for fragments.
  ExpectGolden(book, "book_example.book");
  // The first line feed has to be the second half of the first CR LF pair; a bare line feed before
  // it would make the positions differ.
  EXPECT_EQ(book.find('\n'), book.find("\r\n") + 1) << "CR LF line ends";
  // With templates set for the title, front and content pages and a well-formed order of entries,
  // none of these five findings may appear.
  EXPECT_EQ(uCount(pressel_msg::kNoTemplateSpecifiedTitlePage) + uCount(pressel_msg::kNoTemplateSpecifiedFrontPages) + uCount(pressel_msg::kNoTemplateSpecifiedListContent) + uCount(pressel_msg::kTOCStructureErrorTOCDoes) + uCount(pressel_msg::kTOCStructureErrorFirstTOC), 0u);
}

TEST_F(TocBookTest, SectionsAndCodes) {
  // The builders capture nothing and so convert to plain function pointers. The body column is a
  // fragment that must occur somewhere in the written body, not the whole of it.
  struct SCase {
    const char* name;
    void (*build)(CBookToc&);
    const char* body;
  } cases[] = {
      {"no entries", [](CBookToc&) {},
       "<?Fm Book?><bookVX30>\r\n<?Fm Presseler-Ident?>\r\n<?Fm Quillon-Language=en?>\r\n<?Fm Quillon-DTD=S1000D?>\r\n"
       "<?Fm Quillon-TOCName=BIKE-C3002-00001?>\r\n\r\n</bookVX30>\r\n"},
      {"two front modules, one closing",
       [](CBookToc& t) {
         // Modules before the first chapter are front matter: the flagged one goes into the title
         // section, the others into one shared front section. Entities are numbered in list order,
         // giving bkc1 for the title and bkc2 and bkc3 for the rest.
         t.Module(0, L"a.xml", true);
         t.Module(0, L"b.xml");
         t.Module(0, L"c.xml");
         t.Chapter(0, L"K");
       },
       "<?Fm QuillonTitel: Page=T0\"\":T0\"\":RL File=Titel.fm?>&bkc1;\r\n<?Fm /QuillonTitel?>"
       "<?Fm QuillonFront: Page=S:S:RL File=Front.fm?>&bkc2;<?Fm QuillonFront: Page=S:S:RL File=Front.fm?>&bkc3;"
       "\r\n<?Fm /QuillonFront?>\r\n<?Fm QuillonKap: Page=T0\"\":N:N Name=K?>\r\n<?Fm /QuillonKap?>\r\n</bookVX30>"},
      {"numbered appendices",
       [](CBookToc& t) {
         // By default the first appendix opens with code T1 and the letter A, and the later ones
         // carry on with S:C:N, so no letter B or C appears.
         t.Chapter(0, L"A", true);
         t.Chapter(0, L"B", true);
         t.Chapter(0, L"C", true);
       },
       "\r\n<?Fm QuillonAnhang: Page=T1\"A\":N:N Name=A?>\r\n<?Fm /QuillonAnhang?>"
       "\r\n<?Fm QuillonAnhang: Page=S:C:N Name=B?>\r\n<?Fm /QuillonAnhang?>"
       "\r\n<?Fm QuillonAnhang: Page=S:C:N Name=C?>\r\n<?Fm /QuillonAnhang?>\r\n</bookVX30>"},
      {"lists: opening code, then nested code",
       [](CBookToc& t) {
         // The first list gets the opening code T0 and the second the nested S:S:C. The first
         // chapter after them opens with T0 again, and the next chapter continues with S:C:N.
         t.List(&CTocEntryVZ::SetFlagAVZ);
         t.List(&CTocEntryVZ::SetFlagIDX);
         t.Chapter(0, L"K1");
         t.Chapter(0, L"K2");
       },
       "\r\n<?Fm QuillonAVZ: Page=T0\"\":N:N File=AVZ.fm?>\r\n<?Fm QuillonIDX: Page=S:S:C File=IDX.fm?>"
       "\r\n<?Fm QuillonKap: Page=T0\"\":N:N Name=K1?>\r\n<?Fm /QuillonKap?>\r\n<?Fm QuillonKap: Page=S:C:N Name=K2?>"},
      {"nesting to level 4, closed innermost first",
       [](CBookToc& t) {
         // Each level adds one U to the section name and one tab, from Kap at level 0 to UUUUKap
         // at level 4. The module at level 5 gets no section of its own; its entity is placed
         // inside the innermost chapter before the sections are closed in reverse order.
         t.Chapter(0, L"K");
         for (DWORD level = 1; level <= 4; ++level) t.Chapter(level, L"L" + std::to_wstring(level));
         t.Module(5, L"deep.xml");
       },
       "\r\n<?Fm QuillonKap: Page=T0\"\":N:N Name=K?>\r\n\t<?Fm QuillonUKap: Page=S:S:C Name=L1?>"
       "\r\n\t\t<?Fm QuillonUUKap: Page=S:S:C Name=L2?>\r\n\t\t\t<?Fm QuillonUUUKap: Page=S:S:C Name=L3?>"
       "\r\n\t\t\t\t<?Fm QuillonUUUUKap: Page=S:S:C Name=L4?>&bkc1;\r\n\t\t\t\t<?Fm /QuillonUUUUKap?>"
       "\r\n\t\t\t<?Fm /QuillonUUUKap?>\r\n\t\t<?Fm /QuillonUUKap?>\r\n\t<?Fm /QuillonUKap?>\r\n<?Fm /QuillonKap?>"
       "\r\n</bookVX30>\r\n"},
      {"SGML replacement and ?",
       [](CBookToc& t) { t.Chapter(0, L"a&b<c \u00e9 \u4e00"); },
       "Name=a&amp;b&lt;c &eacute; ?" "?>"},
  };
  // In the last case the accented letter becomes a named entity, and the character without one
  // becomes a question mark. That expected text is split into two literals because a double
  // question mark followed by '>' would read as a trigraph.
  for (const SCase& c : cases) {
    // A new TOC per case restarts entity numbering at 1. It has no run, so the default template
    // names appear in the expected fragments.
    CBookToc toc;
    c.build(toc);
    const std::string body = sBody(sWrite(toc));
    EXPECT_NE(body.find(c.body), std::string::npos) << c.name << "\n" << body;
  }
}

TEST_F(TocBookTest, LetteredAppendicesFromTheSettings) {
  CIvzRun run(CREA_FM);
  // With this setting each appendix opens with its own letter, T1 with A, B and C in turn, where
  // the default case above continues the second and third with S:C:N.
  run.rSettings().rGetIniTOC().SetTocFMNumAppendix(FMNUMAPP_ABC);
  CBookToc toc(&run);
  toc.Chapter(0, L"A", true);
  toc.Chapter(0, L"B", true);
  toc.Chapter(0, L"C", true);
  const std::string body = sBody(sWrite(toc));
  EXPECT_NE(body.find("Page=T1\"A\":T0\"\":N Name=A?>\r\n<?Fm /QuillonAnhang?>\r\n<?Fm QuillonAnhang: Page=T1\"B\":T0\"\":N "
                      "Name=B?>\r\n<?Fm /QuillonAnhang?>\r\n<?Fm QuillonAnhang: Page=T1\"C\":T0\"\":N Name=C?>"),
            std::string::npos)
      << body;
}

TEST_F(TocBookTest, DefaultTemplatesWarnOncePerInstruction) {
  // Without a run there are no template settings, so each of the seven instructions falls back to
  // a default file name and reports it.
  CBookToc toc;
  toc.Module(0, L"t.xml", true);
  toc.Module(0, L"f.xml");
  for (auto flag : {&CTocEntryVZ::SetFlagIVZ, &CTocEntryVZ::SetFlagAVZ, &CTocEntryVZ::SetFlagTVZ,
                    &CTocEntryVZ::SetFlagVVZ, &CTocEntryVZ::SetFlagIDX})
    toc.List(flag);
  const std::string body = sBody(sWrite(toc));
  for (const char* name : {"File=Titel.fm", "File=Front.fm", "File=IVZ.fm", "File=AVZ.fm", "File=TVZ.fm",
                           "File=VVZ.fm", "File=IDX.fm"})
    EXPECT_NE(body.find(name), std::string::npos) << name;
  // The seven ids are consecutive, one for each kind of instruction. A count of exactly 1 shows
  // that nothing is reported twice.
  for (DWORD id = 36401; id <= 36407; ++id) EXPECT_EQ(uCount(id), 1u) << id;
}

TEST_F(TocBookTest, StructureFindingsKeepTheEntityOfEachEntry) {
  CBookToc toc;
  toc.Module(0, L"", true);           // 36397: title without file, entity 1
  toc.Module(0, L"front.xml");        // entity 2
  toc.Chapter(0, L"K");
  toc.Module(0, L"late.xml");         // 36399, entity 3
  toc.Module(0, L"title2.xml", true);  // 36396, entity 4
  toc.Module(1, L"");                 // 36398, entity 5
  toc.Module(1, L"last.xml");         // entity 6
  // The entries above are faulty on purpose, yet the book is still written: these findings are not
  // critical ones.
  const std::string book = sWrite(toc);
  // Entity names are the module file names with the extension fxml. An entry without a file still
  // takes a number, so front.xml stays bkc2.
  EXPECT_NE(book.find("<!ENTITY bkc1 SYSTEM \".fxml\">\r\n<!ENTITY bkc2 SYSTEM \"front.fxml\">"), std::string::npos);
  const std::string body = sBody(book);
  // The late module and the second title page are kept in the open chapter K. The entry without a
  // file is left out of it, but its number 5 is not given to the next module, hence the jump from
  // bkc4 to bkc6.
  EXPECT_NE(body.find("File=Front.fm?>&bkc2;\r\n<?Fm /QuillonFront?>\r\n<?Fm QuillonKap: Page=T0\"\":N:N Name=K?>"
                      "&bkc3;&bkc4;&bkc6;\r\n<?Fm /QuillonKap?>"),
            std::string::npos)
      << body;
  for (DWORD id : {36397u, 36396u, 36398u}) EXPECT_EQ(uCount(id), 1u) << id;
  EXPECT_EQ(uCount(pressel_msg::kTOCStructureErrorFirstTOC), 2u) << "the late module and the late title page";
  EXPECT_EQ(uCount(pressel_msg::kTOCStructureErrorTOCDoes), 0u);
}

TEST_F(TocBookTest, CriticalFindingsWriteNoBook) {
  CBookToc toc;
  toc.Chapter(0, L"K");
  // A plain file cannot stand below a chapter in the book. This finding is critical, so writing
  // ends with an exception and no book file is left in the folder.
  toc.Add(new CTocEntryFile(&toc, &toc, L"x.pdf"), 1);
  EXPECT_THROW(toc.WriteFMBook(mTemp.Wide()), CVXAbort);
  EXPECT_EQ(uCount(pressel_msg::kTOCStructureErrorLowerTOC), 1u);
  EXPECT_FALSE(std::filesystem::exists(mTemp / "Publisher_TOC.book"));

  CBookToc empty;
  // The folder does not exist in the temporary directory, so the file cannot be saved, which also
  // ends in an exception with one message.
  EXPECT_THROW(empty.WriteFMBook(mTemp.Wide("no/such")), CVXAbort);
  EXPECT_EQ(uCount(fundel_msg::kFileCannotSaved), 1u);
}

}  // namespace toc_book_test
