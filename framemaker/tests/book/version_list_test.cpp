/*
 * Checks the version list from the matching of contents numbers up to the filled table and the
 * messages on failure. AssignTocNumbers is tried alone on text items, ReadTocNumbers and
 * FillVersionTable are called directly on a builder, and one test runs all three passes over a
 * book. The modules in the builder are what these steps share: titles, issue data and contents
 * numbers are stored there and then written out as table rows. The template has to be on disk
 * before pass 1, which reports it when it cannot be read.
 */
#include <gtest/gtest.h>

#include "book/book_test_support.h"
#include "book/toc_numbers.h"
#include "fdk/host_api.h"
#include "host_test.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A module as AssignTocNumbers needs it. Level 0 is the usual case here; -1 marks a module that
// gets no number.
struct SModule {
  std::string sTitle;
  int iLevel = 0;
};

// The numbers the modules get, one "[number]" each.
std::string sNumbers(const CTocFrames& frames, const std::vector<SModule>& modules) {
  // Builds a real module list, lets the numbers be assigned and reads them back in list order; a
  // module without a number shows as "[]".
  CBookNodeList list(CBookNodeList::eModules);
  for (const SModule& m : modules) {
    auto entry = std::make_unique<CModuleEntry>();
    entry->msTitle = m.sTitle;
    entry->miLevel = m.iLevel;
    list.Append(std::move(entry));
  }
  AssignTocNumbers(frames, list, false);
  std::string out;
  for (CNode* node = list.pFirst(); node != nullptr; node = node->pNext())
    out += "[" + static_cast<CModuleEntry*>(node)->msTocNumber + "]";
  return out;
}

class VersionList : public CHostTest {
 protected:
  CTempFolder mTemp;
};

TEST_F(VersionList, TocNumbersFromTheFramesItems) {
  struct SCase {
    const char* pcName;
    CTocFrames frames;
    std::vector<SModule> vModules;
    const char* pcNumbers;
  };
  // One frame for each page. An entry is its number ending in a tab, its title, and a last item
  // ending in 0x08, so "Alpha" gets "1".
  const CTocFrames three = {{"1\t", "Alpha", "3\x08"}, {"2\t", "Beta", "5\x08"}, {"3\t", "Gamma", "7\x08"}};
  // The search only moves forward, and a title that is not found does not move it. For Beta,
  // Alpha, Gamma: Beta is found in the second frame, Alpha is looked for after it and missed, and
  // Gamma is still found in the third, which gives "[2][][3]". Modules with level -1, an empty or
  // blank title, or a title beginning with "<" are left out without using up an entry.
  const std::vector<SCase> cases = {
      {"one entry a page over three pages", three, {{"Alpha"}, {"Beta"}, {"Gamma"}}, "[1][2][3]"},
      {"a missing title leaves the later numbers", three, {{"Alpha"}, {"Missing"}, {"Gamma"}}, "[1][][3]"},
      {"skipped modules", three, {{"Alpha", -1}, {""}, {"<Beta>"}, {" "}, {"Gamma"}}, "[][][][][3]"},
      {"further items up to the one ending in 0x08",
       {{"1\t", "Alpha", "more", "text", "3\x08", "2\t", "Beta", "4\x08"}}, {{"Alpha"}, {"Beta"}}, "[1][2]"},
      {"the title line begins with the title, in exact case", {{"1\t", "Alpha and more", "3\x08", "2\t", "beta", "4\x08"}},
       {{"Alpha"}, {"Beta"}}, "[1][]"},
      {"numbers cut after their last letter or digit", {{"A-1.\t", "Alpha", "1\x08", "12 \t", "Beta", "2\x08"}},
       {{"Alpha"}, {"Beta"}}, "[A-1][12]"},
      {"the search goes on after the entry found", three, {{"Beta"}, {"Alpha"}, {"Gamma"}}, "[2][][3]"},
      {"empty frames are passed over", {{}, {"1\t", "Alpha", "1\x08"}, {}, {"2\t", "Beta", "2\x08"}},
       {{"Alpha"}, {"Beta"}}, "[1][2]"},
      {"an entry ending after its number ends its frame", {{"1\t", "Alpha", "1\x08", "9\t"}, {"2\t", "Beta", "2\x08"}},
       {{"Beta"}}, "[2]"},
      {"an entry without its 0x08 item runs to the frame's end", {{"1\t", "Alpha", "x"}, {"2\t", "Beta", "2\x08"}},
       {{"Alpha"}, {"Beta"}}, "[1][2]"},
      {"nothing to read", {}, {{"Alpha"}}, "[]"},
  };
  for (const SCase& c : cases) EXPECT_EQ(sNumbers(c.frames, c.vModules), c.pcNumbers) << c.pcName;
}

// The cells of every row of the document's last table, "a|b|c|d" each.
Lines vTable(FdkObj document) {
  Lines rows;
  // Goes on to the last table, the one the builder fills. The tests call this only for documents
  // whose template has a table.
  FdkObj table = uFdkGetId(document, kFdkPropFirstTable);
  while (uFdkGetId(table, kFdkPropNextTable) != 0) table = uFdkGetId(table, kFdkPropNextTable);
  for (FdkObj row : vFdkChain(uFdkGetId(table, kFdkPropFirstRow), kFdkPropNextRow)) {
    std::string line;
    for (FdkObj cell : vFdkChain(uFdkGetId(row, kFdkPropFirstCell), kFdkPropNextCell)) {
      // The bar goes before each cell but the first, so a row of four empty cells reads "|||".
      if (cell != uFdkGetId(row, kFdkPropFirstCell)) line += "|";
      for (const SFdkTextItem& item : vFdkGetText(cell, kFdkTextString)) line += item.sText;
    }
    rows.push_back(line);
  }
  return rows;
}

// The version list's template: a table of a header row and one row to fill.
void WriteVersionTemplate(const std::string& path, bool table) {
  FdkObj document = uFdkNewDocument(path);
  if (table) {
    uFdkAppendTable(document, 1, 1);  // an earlier table: the last one is filled
    // Two rows of four cells: the header, and the empty row that takes the first module.
    FdkObj filled = uFdkAppendTable(document, 2, 4);
    std::vector<FdkObj> header = vFdkChain(uFdkGetId(uFdkGetId(filled, kFdkPropFirstRow), kFdkPropFirstCell), kFdkPropNextCell);
    const char* names[] = {"Nr", "Titel", "Ausgabe", "Datum"};
    for (std::size_t i = 0; i < header.size(); ++i) FdkAppendObjectText(header[i], {kFdkTextString, names[i]});
  }
  uFdkSave(document, path, vFdkGetSaveDefaultParams(), nullptr);
  iFdkClose(document, 1);
}

// Each "|" makes a module: the title page, the chapter and the sub-chapter. The list must show
// them in that order, below the header.
TEST_F(VersionList, ThreePassesFillTheTable) {
  CBookBuildHandler builder;
  FeedBook(builder, {"Quillon-Ident", "Quillon-DTD=S1000D", "QuillonTitel: Page=T0\"\":T0\"\":RL File=t.fm", "|",
                     "QuillonIVZ: File=IVZ.fm", "QuillonKap: Page=S:N:N Name=Kapitel", "|",
                     "QuillonUKap: Page=S:C:C Name=Sub", "|", "QuillonVVZ: File=VVZ.fm"});
  builder.OnEvent({kFdkBookEnd, {}}, 0);
  // Modules count from 1, so this is the chapter's. Only this one gets a full date; the others
  // keep "001" and "new", and their date cell has to stay empty.
  CModuleEntry* second = builder.mpModules->pFindModule(2);
  second->msIssueNumber = "002";
  second->msIssueType = "changed";
  second->msYear = "2026";
  second->msMonth = "12";
  second->msDay = "17";
  FdkResetHost();
  fs::create_directories(mTemp / "app");
  builder.msTemplateFolder = mTemp / "app/";
  // Written before pass 1, where the list's component is set up from it.
  WriteVersionTemplate(mTemp / "app/VVZ.fm", true);
  FdkObj book = uMakeBook(mTemp.Path(), 3);
  // The second tree has a title of its own, 'Intro', but the table must show the chapter's name
  // "Kapitel"; the third has to show its own 'Pumpe'.
  const Lines trees = {"Dmodule(Idstatus Descript)", "Dmodule(Idstatus Content(Descript(Para0(Title'Intro'))))",
                       "Dmodule(Idstatus Descript(Para0(Title'Pumpe')))"};
  WriteComponentDocuments(mTemp.Path(), trees);
  // Already true before the first pass, from the instructions alone.
  EXPECT_TRUE(builder.oWantsPass3());
  for (int pass : {1, 2}) RunPass(builder, book, pass);
  const std::size_t before = sFdkConsoleText().size();
  RunPass(builder, book, 3);
  EXPECT_EQ(sFdkConsoleText().substr(before),
            kBanner + "Versionsverzeichnis erstellen...\n ***  - Versionsverzeichnis...\n *** Buch aktualisieren...\n");
  ASSERT_TRUE(fs::exists(mTemp / "xVVZ.fm")) << "saved beside the book";
  FdkObj versions = uFdkOpen(mTemp / "xVVZ.fm", {}, nullptr);
  // Header and three modules make four rows: the first module uses the template's empty row and
  // two rows are added. The title page has no contents number.
  EXPECT_EQ(vTable(versions), (Lines{"Nr|Titel|Ausgabe|Datum", "|<Titelseite>|001 - new|", "1|Kapitel|002 - changed|2026-12-17",
                                     "2|Pumpe|001 - new|"}));
  const FdkObj table = vFdkChain(uFdkGetId(versions, kFdkPropFirstTable), kFdkPropNextTable).back();
  const FdkObj row = uFdkGetId(uFdkGetId(table, kFdkPropFirstRow), kFdkPropNextRow);
  EXPECT_EQ(iFdkGetInt(uFdkGetId(row, kFdkPropFirstCell), kFdkPropCellFlag), 1);
  // The list's component stands at the end of the book, where the instruction came.
  EXPECT_EQ(vDumpComponents(book).back().substr(0, 8), "xVVZ.fm:");
  EXPECT_NE(vDumpComponents(book).back().find("517=0 518=1 519=1 524=1 525=1 528=0 531=16"), std::string::npos)
      << vDumpComponents(book).back();
}

// Shows what stands in for a missing title. The first module is named as the title page in the
// book's language, the second by its ident in angle brackets, and the third, with neither title
// nor ident, as "<>". The code "EN" in capitals also selects English.
TEST_F(VersionList, TitlesIdentsAndLanguage) {
  struct SCase {
    const char* pcLanguage;
    Lines vTable;
  };
  const std::vector<SCase> cases = {
      {"de", {"Nr|Titel|Ausgabe|Datum", "|<Titelseite>|001 - new|", "|<DMC-B>|001 - new|", "|<>|001 - new|"}},
      {"EN", {"Nr|Titel|Ausgabe|Datum", "|<Title Page>|001 - new|", "|<DMC-B>|001 - new|", "|<>|001 - new|"}},
  };
  for (const SCase& c : cases) {
    CBookBuildHandler builder;
    FeedBook(builder, {"Quillon-Ident", "Quillon-DTD=S1000D", std::string("Quillon-Language=") + c.pcLanguage, "|", "|", "|"});
    builder.mpModules->pFindModule(2)->msIdent = "DMC-B";
    WriteVersionTemplate(mTemp / "v.fm", true);
    FdkObj document = uFdkOpen(mTemp / "v.fm", {}, nullptr);
    // Filled directly, without passes, so no titles have been read from component documents.
    builder.FillVersionTable(0, 0, document);
    EXPECT_EQ(vTable(document), c.vTable) << c.pcLanguage;
    iFdkClose(document, 1);
  }
  // With no module the template's empty row stays as it is.
  CBookBuildHandler none;
  FeedBook(none, {"Quillon-Ident", "Quillon-DTD=S1000D"});
  FdkObj document = uFdkOpen(mTemp / "v.fm", {}, nullptr);
  none.FillVersionTable(0, 0, document);
  EXPECT_EQ(vTable(document), (Lines{"Nr|Titel|Ausgabe|Datum", "|||"})) << "no module: no rows added";
}

TEST_F(VersionList, TocOverThreePagesAndFailures) {
  CBookBuildHandler builder;
  FeedBook(builder, {"Quillon-Ident", "Quillon-DTD=S1000D", "|", "|", "|"});
  const char* titles[] = {"Alpha", "Beta", "Gamma"};
  for (int i = 0; i < 3; ++i) {
    builder.mpModules->pFindModule(i + 1)->msTitle = titles[i];
    // Set by hand because a module with level -1 would be passed over.
    builder.mpModules->pFindModule(i + 1)->miLevel = 0;
  }
  FdkObj toc = uFdkNewDocument(mTemp / "xIVZ.fm");
  // Each entry gets a body page and text frame of its own, so the numbers have to be collected
  // across pages.
  for (int i = 0; i < 3; ++i)
    uFdkAppendTextFrame(uFdkAppendBodyPage(toc), {{kFdkTextString, std::to_string(i + 1) + "\t"},
                                                  {kFdkTextString, titles[i]},
                                                  {kFdkTextString, "9\x08"}});
  uFdkSave(toc, mTemp / "xIVZ.fm", vFdkGetSaveDefaultParams(), nullptr);
  iFdkClose(toc, 1);
  builder.msTocFile = mTemp / "xIVZ.fm";

  // Without an active book nothing is read. The dots at the start of the console text do not come
  // from this call: after the reset further down the same message appears without them.
  builder.ReadTocNumbers();
  EXPECT_EQ(sFdkConsoleText(), "... *** FEHLER: Es ist kein Buch aktiv!\n");
  // Object 0 stands for the session, which holds the active book.
  FdkSetId(0, kFdkPropActiveBook, uFdkNewBook(mTemp / "x.book"));
  builder.ReadTocNumbers();
  std::string numbers;
  for (int i = 1; i <= 3; ++i) numbers += "[" + builder.mpModules->pFindModule(i)->msTocNumber + "]";
  EXPECT_EQ(numbers, "[1][2][3]");
  CFdkScript status;
  uFdkOpen(mTemp / "xIVZ.fm", {}, &status);
  EXPECT_FALSE(oFdkCheckStatus(status, FV_FileAlreadyOpen)) << "the table of contents is closed";

  // Empties the console as well, so the last check sees only the messages from here on. The
  // builder and its modules stay.
  FdkResetHost();
  builder.msTocFile = mTemp / "none.fm";
  FdkSetId(0, kFdkPropActiveBook, uFdkNewBook(mTemp / "x.book"));
  WriteVersionTemplate(mTemp / "plain.fm", false);
  FdkObj plain = uFdkOpen(mTemp / "plain.fm", {}, nullptr);
  // This one call gives two messages: it reads the contents numbers first and reports "none.fm",
  // then goes on and finds no table to fill.
  builder.FillVersionTable(0, 0, plain);
  FdkSetId(0, kFdkPropActiveBook, 0);
  builder.ReadTocNumbers();
  EXPECT_EQ(sFdkConsoleText(), " *** FEHLER: Das Inhaltsverzeichnis '" + (mTemp / "none.fm") +
                                   "' konnte nicht gelesen werden!\n"
                                   " *** FEHLER: Die Vorlage f\x9fr das Versionsverzeichnis beinhaltet keine Tabelle!\n"
                                   " *** FEHLER: Es ist kein Buch aktiv!\n");
}

// Pass 1 has to go through to its last line in all three cases; only the missing template adds an
// error in between.
TEST_F(VersionList, MissingTemplateOtherDtdAndNoInstruction) {
  struct SCase {
    const char* pcName;
    Lines vSteps;
    bool oPass3;
    std::string sConsole;
  };
  const std::string missing = " *** FEHLER: Die Dateivorlage '" + (mTemp / "app/VVZ.fm") +
                              "' f\x9fr das Versionsverzeichnis konnte nicht gelesen werden!\n";
  // With the template missing, pass 3 is still wanted, as instruction and DTD ask for it. With
  // another DTD the instruction has no effect and prints nothing.
  const std::vector<SCase> cases = {
      {"missing template", {"Quillon-Ident", "Quillon-DTD=S1000D", "|", "QuillonVVZ: File=VVZ.fm"}, true,
       " ***  - Versionsverzeichnis...\n" + missing},
      {"another DTD", {"Quillon-Ident", "Quillon-DTD=VXXML", "|", "QuillonVVZ: File=VVZ.fm"}, false, ""},
      {"no instruction", {"Quillon-Ident", "Quillon-DTD=S1000D", "|"}, false, ""},
  };
  for (const SCase& c : cases) {
    CBookBuildHandler builder;
    FeedBook(builder, c.vSteps);
    builder.OnEvent({kFdkBookEnd, {}}, 0);
    FdkResetHost();
    builder.msTemplateFolder = mTemp / "app/";
    FdkObj book = uMakeBook(mTemp.Path(), 1);
    // Asked before pass 1, so the answer cannot depend on whether the template was found.
    EXPECT_EQ(builder.oWantsPass3(), c.oPass3) << c.pcName;
    RunPass(builder, book, 1);
    const std::string pass1 = kBanner + "Kapitel und Seiten nummerieren, Verzeichnisse erzeugen...\n" + c.sConsole +
                              " *** Buch aktualisieren...\n";
    EXPECT_EQ(sFdkConsoleText(), pass1) << c.pcName;
    // No component is taken in any case, so even when pass 3 is wanted it has no document to fill.
    for (FdkObj component : vFdkChain(uFdkGetId(book, kFdkPropFirstComponent), kFdkPropNextComponent))
      EXPECT_FALSE(builder.oTakesPass3Component(book, component)) << c.pcName;
  }
}

}  // namespace
