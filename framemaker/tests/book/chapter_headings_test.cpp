/*
 * Runs a CBookBuildHandler over small component documents and checks what passes 1 and 2 leave in
 * them: chapter attributes, inserted titles, formats and variables from templates, and the module
 * titles kept in the builder. Instructions are fed first, then the book end, then the host is
 * reset and the documents are written, and pass 1 runs before pass 2. Results are read from the
 * reopened documents, from the builder's module list and from the host's console text and recorded
 * calls. The steps hold as many "|" as there are trees, since the n-th component begin belongs to
 * "c<n>.fm".
 */
#include <gtest/gtest.h>

#include "book/book_test_support.h"
#include "fdk/host_api.h"
#include "host_test.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class Chapters : public CHostTest {
 protected:
  void SetUp() override {
    CHostTest::SetUp();
    mpBuilder = std::make_unique<CBookBuildHandler>();
  }
  // Feeds the instructions, writes each component's document from its tree
  // and runs passes 1 and 2; the trees as the documents were saved.
  Lines vRework(const Lines& steps, const Lines& trees) {
    // One test calls this many times, so a new builder is needed; modules and flags of the
    // previous case would otherwise carry over.
    mpBuilder = std::make_unique<CBookBuildHandler>();
    FeedBook(*mpBuilder, steps);
    // The book end closes the instructions; it has to reach the builder before a pass runs.
    mpBuilder->OnEvent({kFdkBookEnd, {}}, 0);
    // The cases reuse one folder and the names "c1.fm", "c2.fm", so the host must not carry
    // anything over from the case before.
    FdkResetHost();
    FdkSetApplication("", mTemp / "app/s1000d.dtd");
    mpBuilder->msTemplateFolder = mTemp / "app/";
    mBook = uMakeBook(mTemp.Path(), static_cast<int>(trees.size()));
    WriteComponentDocuments(mTemp.Path(), trees);
    RunPass(*mpBuilder, mBook, 1);
    RunPass(*mpBuilder, mBook, 2);
    Lines out;
    for (std::size_t i = 0; i < trees.size(); ++i) {
      // File names count from 1 and the trees from 0.
      FdkObj document = uFdkOpen(mTemp / ("c" + std::to_string(i + 1) + ".fm"), {}, nullptr);
      out.push_back(sTree(document));
      iFdkClose(document, 1);
    }
    return out;
  }
  // Joins the titles in list order, each in brackets, so that a module without a title still shows
  // as "[]" and keeps its place.
  std::string sModuleTitles() const {
    std::string out;
    for (CNode* node = mpBuilder->mpModules->pFirst(); node != nullptr; node = node->pNext())
      out += "[" + static_cast<CModuleEntry*>(node)->msTitle + "]";
    return out;
  }
  CTempFolder mTemp;
  std::unique_ptr<CBookBuildHandler> mpBuilder;
  FdkObj mBook = 0;
};

// The ident line settles the letter case of the names looked for: the cases pair this one with
// "Dmodule" trees, and the two other ident lines with "DMODULE" and "dmodule" trees.
const std::string kSys = "Quillon-Ident", kDtd = "Quillon-DTD=S1000D";

TEST_F(Chapters, HeadingsGetTheirAttributes) {
  // The result has one tree for each input tree, in the same order, so a component that must stay
  // unchanged is listed again as it was.
  struct SCase {
    const char* pcName;
    Lines vSteps, vTrees, vResult;
  };
  // One U before "Kap" gives a level-1 sub-chapter and the value Sub1; the two in the first case
  // give Sub2.
  const std::string sub = "QuillonUKap: Name=U";
  // In the Proced cases the marker texts become the Title of a new first Para0: "Pump" and
  // "Remove" give "Pump - Remove", while "Only" alone gets no dash. The markers are gone from the
  // result trees. With publisher data none of this happens.
  const std::vector<SCase> cases = {
      {"Descript under Content, a module under a level-2 sub-chapter", {kSys, kDtd, "QuillonUUKap: Name=U", "|"},
       {"Dmodule(Idstatus Content(Descript(Para0(Title'x'))))"},
       {"Dmodule(Idstatus Content(Descript[Chapter=Sub2](Para0(Title'x'))))"}},
      {"AFI for publisher data", {"Quirevo-Ident", kDtd, sub, "|"}, {"DMODULE(IDSTATUS AFI(PARA0))"},
       {"DMODULE(IDSTATUS AFI[CHAPTER=Sub1](PARA0))"}},
      {"IPC for publisher data", {"Presseler-Ident", kDtd, sub, "|"}, {"dmodule(idstatus ipc(para0))"},
       {"dmodule(idstatus ipc[chapter=Sub1](para0))"}},
      {"AFI passed over with the system flag", {kSys, kDtd, sub, "|"}, {"Dmodule(Idstatus Afi Descript(Para0))"},
       {"Dmodule(Idstatus Afi Descript[Chapter=Sub1](Para0))"}},
      {"Acrw to its Descacrw", {kSys, kDtd, sub, "|"}, {"Dmodule(Idstatus Acrw(Other Descacrw(Para0)))"},
       {"Dmodule(Idstatus Acrw(Other Descacrw[Chapter=Sub1](Para0)))"}},
      {"Proced inside Content, its title from the Techmark and Infomark markers", {kSys, kDtd, sub, "|"},
       {"Dmodule(Idstatus Techmark!Pump! Infomark!Remove! Content(Proced(Para0(Title'p'))))"},
       {"Dmodule(Idstatus Techmark Infomark Content(Proced[Chapter=Sub1](Para0(Title'Pump - Remove') Para0(Title'p'))))"}},
      {"Proced as the root's child uses its Mainfunc", {kSys, kDtd, sub, "|"},
       {"Dmodule(Idstatus Proced(Mainfunc(Para0(Title'm'))) Techmark!Only!)"},
       {"Dmodule(Idstatus Proced(Mainfunc[Chapter=Sub1](Para0(Title'Only') Para0(Title'm'))) Techmark)"}},
      {"Proced with publisher data takes no Mainfunc and no title", {"Quirevo-Ident", kDtd, sub, "|"},
       {"DMODULE(IDSTATUS PROCED(MAINFUNC(PARA0)))"}, {"DMODULE(IDSTATUS PROCED[CHAPTER=Sub1](MAINFUNC(PARA0)))"}},
      {"title and front pages in the mixed form",
       {kSys, kDtd, "QuillonTitel: File=t.fm", "|", "QuillonFront: File=f.fm", "|", "QuillonKap: Name=K", "|"},
       {"Dmodule(Idstatus Descript)", "Dmodule(Idstatus Descript)", "Dmodule(Idstatus Descript)"},
       {"Dmodule(Idstatus Descript[Chapter=Title])", "Dmodule(Idstatus Descript[Chapter=Front])",
        "Dmodule(Idstatus Descript)"}},
      {"upper-case form",
       {"Quirevo-Ident", kDtd, "QuillonTitel: File=t.fm", "|", "QuillonFront: File=f.fm", "|", "QuillonKap: Name=K", "|"},
       {"DMODULE(IDSTATUS DESCRIPT)", "DMODULE(IDSTATUS DESCRIPT)", "DMODULE(IDSTATUS DESCRIPT)"},
       {"DMODULE(IDSTATUS DESCRIPT[CHAPTER=TITLE])", "DMODULE(IDSTATUS DESCRIPT[CHAPTER=FRONT])",
        "DMODULE(IDSTATUS DESCRIPT)"}},
      {"without a chapter no component is a front page", {kSys, kDtd, "QuillonFront: File=f.fm", "|", "|"},
       {"Dmodule(Idstatus Descript)", "Dmodule(Idstatus Descript)"},
       {"Dmodule(Idstatus Descript)", "Dmodule(Idstatus Descript)"}},
      {"lower-case form", {"Presseler-Ident", kDtd, "QuillonFront: File=f.fm", "|", "|", "QuillonKap: Name=K", "|"},
       {"dmodule(idstatus descript)", "dmodule(idstatus descript)", "dmodule(idstatus descript)"},
       {"dmodule(idstatus descript[chapter=front])", "dmodule(idstatus descript[chapter=front])",
        "dmodule(idstatus descript)"}},
      {"a level-0 chapter gets its Para0 with Chapter 1 and its title", {kSys, kDtd, "QuillonKap: Name=Kapitel", "|"},
       {"Dmodule(Idstatus Content(Descript(Para0(Title'x'))))"},
       {"Dmodule(Idstatus Content(Descript(Para0[Chapter=1](Title'Kapitel') Para0(Title'x'))))"}},
      {"without element definitions or children the chapter stays", {kSys, kDtd, "QuillonKap: Name=K", "|", "|"},
       {"Dmodule(Idstatus Descript(Other))", "Dmodule(Idstatus Content(Descript))"},
       {"Dmodule(Idstatus Descript(Other))", "Dmodule(Idstatus Content(Descript))"}},
      {"no heading, no S1000D or no system data: unchanged", {kSys, "QuillonUKap: Name=U", "|", "|"},
       {"Dmodule(Idstatus Descript)", "Dmodule(Idstatus Other)"},
       {"Dmodule(Idstatus Descript)", "Dmodule(Idstatus Other)"}},
  };
  // The case's name is the only hint to the failing row, and EXPECT lets the later rows run.
  for (const SCase& c : cases) EXPECT_EQ(vRework(c.vSteps, c.vTrees), c.vResult) << c.pcName;
}

TEST_F(Chapters, ModuleTitlesForTheVersionList) {
  // The first module takes the chapter's name and not its own 'first', the second its own title
  // with the outer blanks cut off, and the third has no title to read.
  vRework({kSys, kDtd, "QuillonVVZ: File=none.fm", "QuillonKap: Name=Kapitel", "|", "QuillonUKap: Name=U", "|", "|"},
          {"Dmodule[Id=A](Idstatus Content(Descript(Para0(Title'first'))))",
           "Dmodule[Id=B](Idstatus Descript(Para0(Title'  Pump removal  ')))",
           "Dmodule[Id=C](Idstatus Descript(Other))"});
  EXPECT_EQ(sModuleTitles(), "[Kapitel][Pump removal][]");
  // Without the version list instruction the second module's 'x' stays unread, but the chapter's
  // name is still there, as it comes from the instruction.
  vRework({kSys, kDtd, "QuillonKap: Name=Kapitel", "|", "QuillonUKap: Name=U", "|"},
          {"Dmodule(Idstatus Content(Descript(Para0(Title'first'))))", "Dmodule(Idstatus Descript(Para0(Title'x')))"});
  EXPECT_EQ(sModuleTitles(), "[Kapitel][]") << "titles are read only for a version list";
}

// Sets everything up by hand instead of through vRework, because the documents also need a body
// page and a variable format, and the templates must exist before the passes.
TEST_F(Chapters, StagesTemplatesAndVariables) {
  fs::create_directories(mTemp / "app");
  // Writes a template with one master page and one paragraph format. It is saved and closed, so
  // that the builder has to open it from its file.
  auto makeTemplate = [&](const std::string& name, const char* master) {
    FdkObj document = uFdkNewDocument(mTemp / ("app/" + name));
    uFdkAppendMasterPage(document, master);
    uFdkNewNamedObjectIn(document, kFdkTypeParagraphFormat, "Heading");
    uFdkSave(document, mTemp / ("app/" + name), vFdkGetSaveDefaultParams(), nullptr);
    iFdkClose(document, 1);
  };
  mpBuilder = std::make_unique<CBookBuildHandler>();
  // "Title" is unknown to the documents and "Kept" is defined there as "old", so one variable has
  // to be created and the other overwritten.
  FeedBook(*mpBuilder, {kSys, kDtd, "Quillon-Variable: 'Title'='Manual'", "Quillon-Variable: 'Kept'='new'",
                        "QuillonTitel: File=t.fm", "|", "QuillonIVZ: File=ivz.fm", "QuillonKap: Name=K", "|"});
  mpBuilder->OnEvent({kFdkBookEnd, {}}, 0);
  FdkResetHost();
  makeTemplate("t.fm", "ERSTE SEITE RECHTS");
  // This template has no first-page master, so it must not lead to a page layout call.
  makeTemplate("ivz.fm", "Rechts");
  mpBuilder->msTemplateFolder = mTemp / "app/";
  mBook = uMakeBook(mTemp.Path(), 2);
  for (const char* name : {"c1.fm", "c2.fm"}) {
    FdkObj document = uFdkNewDocument(mTemp / name);
    BuildTree(document, "Dmodule(Idstatus Descript)");
    uFdkAppendBodyPage(document);
    FdkSetString(uFdkNewNamedObjectIn(document, kFdkTypeVariableFormat, "Kept"), kFdkPropVariableDefinition, "old");
    uFdkSave(document, mTemp / name, vFdkGetSaveDefaultParams(), nullptr);
    iFdkClose(document, 1);
  }
  RunPass(*mpBuilder, mBook, 1);
  // Pass 1 prints too; remembering the length lets the check below look at the text of pass 2
  // alone.
  const std::size_t afterPass1 = sFdkConsoleText().size();
  RunPass(*mpBuilder, mBook, 2);
  const std::string folder = mTemp / "app/";
  // The literals are split after \x9f because a hex escape takes in every hex digit that follows,
  // and the "be" of the next word would become part of it.
  EXPECT_EQ(sFdkConsoleText().substr(afterPass1),
            kBanner + "Kapitel\x9f" "berschriften erg\x8a" "nzen, Formatierungen aus Vorlagen \x9f" "bernehmen...\n" +
                " ***  - Titelseite...\n\tFormatierung aus: " + folder + "t.fm\n ***  - Inhaltsverzeichnis...\n"
                "\tFormatierung aus: " + folder + "ivz.fm\n. ***  - neues Kapitel...\n *** Buch aktualisieren...\n");
  EXPECT_EQ(vCalls("page-layout"), Lines{"page-layout " + (mTemp / "c1.fm") + " ERSTE SEITE RECHTS"})
      << "the master page is found in any case, and only by its name";
  // One import for the title page from t.fm and one for the contents list from ivz.fm; the chapter
  // names no template.
  EXPECT_EQ(vCalls("import-formats").size(), 2u);
  EXPECT_EQ(vCalls("update-variables").size(), 3u) << "every component, the list component too";

  FdkObj chapter = uFdkOpen(mTemp / "c2.fm", {}, nullptr);
  EXPECT_EQ(sFdkGetString(uFdkGetNamedObject(chapter, kFdkTypeVariableFormat, "Title"), kFdkPropVariableDefinition),
            "Manual");
  EXPECT_EQ(sFdkGetString(uFdkGetNamedObject(chapter, kFdkTypeVariableFormat, "Kept"), kFdkPropVariableDefinition),
            "new");
  FdkObj title = uFdkOpen(mTemp / "c1.fm", {}, nullptr);
  EXPECT_NE(uFdkGetNamedObject(title, kFdkTypeParagraphFormat, "Heading"), 0u) << "formats taken over";
  // The list's file is named after the book "x.book" with "IVZ" added, not after its template.
  FdkObj list = uFdkOpen(mTemp / "xIVZ.fm", {}, nullptr);
  EXPECT_EQ(sTree(list), "") << "a list component only takes formats and variables";
  EXPECT_NE(uFdkGetNamedObject(list, kFdkTypeVariableFormat, "Title"), 0u);
}

// Three ways to fail in turn: no name, no such file, and an import that the host refuses. Each
// prints its message, and the calls after it still work.
TEST_F(Chapters, TemplateFailuresArePrinted) {
  CBookBuildHandler builder;
  // An empty name gives the folder with its closing slash; the expected messages join folder and
  // file name with nothing between.
  builder.msTemplateFolder = mTemp / "";
  FdkObj document = uFdkNewDocument(mTemp / "d.fm");
  FdkObj source = uFdkNewDocument(mTemp / "t.fm");
  // The file must be saved and closed here, so that in the last case opening succeeds and only the
  // import fails.
  uFdkSave(source, mTemp / "t.fm", vFdkGetSaveDefaultParams(), nullptr);
  iFdkClose(source, 1);
  builder.ImportTemplateFormats(0, document, "");
  builder.ImportTemplateFormats(0, document, "missing.fm");
  // Makes the host's import fail with -7, the number expected at the end of the console text.
  FdkScriptImportFailure(-7);
  builder.ImportTemplateFormats(0, document, "t.fm");
  const std::string folder = mTemp / "";
  // The nameless template is reported without a "Formatierung aus" line, as there is no path to
  // show.
  EXPECT_EQ(sFdkConsoleText(), " *** FEHLER: Die Dateivorlage ist namenlos!\n\tFormatierung aus: " + folder +
                                   "missing.fm\n *** FEHLER: Die Dateivorlage '" + folder +
                                   "missing.fm' konnte nicht gelesen werden!\n\tFormatierung aus: " + folder +
                                   "t.fm\n *** FEHLER: Die Dateivorlage '" + folder +
                                   "t.fm' konnte nicht importiert werden!\n\terror -7\n");
  CFdkScript status;
  // Opening the file again shows whether it was left open: the status would then carry
  // FV_FileAlreadyOpen. The builder has to close the template even when the import failed.
  uFdkOpen(mTemp / "t.fm", {}, &status);
  EXPECT_FALSE(oFdkCheckStatus(status, FV_FileAlreadyOpen)) << "the template is closed";
}

}  // namespace
