/*
 * Runs pass 1 over a small book and compares the properties it sets on the components. vNumber
 * imports the steps, builds the book and returns one line per component with its file name and
 * property=value pairs. The tables show how title, front and chapter entries turn into numbering,
 * and where generated list components are inserted and what they list. The last test also reads
 * the console and the recorded host calls, which vNumber leaves in place after the pass.
 */
#include <gtest/gtest.h>

#include "book/book_test_support.h"
#include "fdk/host_api.h"
#include "host_test.h"

namespace {

using Lines = std::vector<std::string>;

class Numbering : public CHostTest {
 protected:
  // The book's components after pass 1 (the import's console is dropped).
  Lines vNumber(const Lines& steps, int components, const std::string& newName = "") {
    CBookBuildHandler builder;
    FeedBook(builder, steps);
    builder.OnEvent({kFdkBookEnd, {}}, 0);
    // The reset has to stand between the import and the setup of the book: it drops the import's
    // console text and calls, and would drop the name and the book as well if it came later.
    FdkResetHost();
    FdkSetNewComponentName(newName);
    FdkObj book = uMakeBook(mTemp.Path(), components);
    RunPass(builder, book, 1);
    return vDumpComponents(book);
  }
  CTempFolder mTemp;
};

const std::string id = "Quillon-Ident";
// What a title component gets when no title entry has number 1.
const char* const kTitleDefaults = "213=11 214='' 217=11 218='' 224=1 225=2 523=4 524=2";
// The numbering of a component that has no entry of its own.
const char* const kSame = "211=3 215=3 524=1 525=1";

TEST_F(Numbering, ComponentsGetTheirNumbering) {
  struct SCase {
    const char* pcName;
    Lines vSteps;
    int iComponents;
    Lines vDump;
  };
  // The page code can be followed into the dump: in S:C:N, S becomes 211=3, C becomes 215=1 and N
  // becomes 225=0. In the second row the title entry stands after a "|" and so has number 2;
  // component 1 then falls back to the title defaults. Where a front page and a chapter share
  // number 1, the chapter's 215=1 wins over the front page's 3.
  const std::vector<SCase> cases = {
      {"title pages with an entry 1",
       {id, "QuillonTitel: Page=T0\"\":T0\"\":RL File=t.fm", "|", "QuillonKap: Page=S:C:N Name=A", "|"},
       2,
       {"c1.fm: 211=2 213=11 214='' 215=2 217=11 218='' 224=1 225=2 523=4 524=2 525=2 719=1",
        "c2.fm: 211=3 215=1 224=1 225=0 523=4 524=2 525=1"}},
      {"title pages without an entry 1", {id, "|", "QuillonTitel: File=t.fm", "|"}, 2,
       {std::string("c1.fm: ") + kTitleDefaults + " 525=2 719=1", std::string("c2.fm: ") + kSame}},
      {"front pages before the first chapter",
       {id, "QuillonFront: Page=S:S:RL File=f.fm", "|", "|", "QuillonKap: Page=S:C:N Name=A", "|"},
       3,
       {"c1.fm: 211=3 215=3 224=1 225=2 523=4 524=2 525=1", std::string("c2.fm: ") + kSame,
        "c3.fm: 211=3 215=1 224=1 225=0 523=4 524=2 525=1"}},
      {"a chapter entry overrides a front page of the same number",
       {id, "QuillonFront: Page=S:S:RL File=f.fm", "QuillonKap: Page=S:C:N Name=A", "|"},
       1,
       {"c1.fm: 211=3 215=1 224=1 225=0 523=4 524=2 525=1"}},
      {"no identity instruction: nothing set", {"QuillonKap: Page=S:C:N Name=A", "|", "|"}, 2, {"c1.fm:", "c2.fm:"}},
      {"no chapter and no front page: all body", {"Presseler-Ident", "|", "|"}, 2,
       {std::string("c1.fm: ") + kSame, std::string("c2.fm: ") + kSame}},
  };
  for (const SCase& c : cases) EXPECT_EQ(vNumber(c.vSteps, c.iComponents), c.vDump) << c.pcName;
}

// A list component as "<name>: <numbering, switches, kind and what it lists>".
std::string sList(const std::string& name, int kind, const std::string& tags, bool index = false) {
  // An index keeps its tags in property 516 and the other lists in 1552; each stands at its place
  // in the ascending order of the dump.
  return name + ": 211=3 215=3 " + (index ? "516=[" + tags + "] " : "") +
         "517=1 518=1 519=1 520=1 524=1 525=1 528=1 531=" + std::to_string(kind) +
         (index ? "" : " 1552=[" + tags + "]");
}

TEST_F(Numbering, ListComponentsGoWhereTheirInstructionsStand) {
  // The list instruction follows one "|", so its number is 2 and the list goes in front of the
  // second component. Its file name comes from the component the host creates, not from File=.
  EXPECT_EQ(vNumber({id, "QuillonKap: Name=A", "|", "QuillonIVZ: File=i.fm", "|"}, 2),
            (Lines{std::string("c1.fm: ") + kSame, sList("xIVZ.fm", 0, ""),
                   "c2.fm: 211=3 215=3 224=1 225=0 523=4 524=2 525=1"}))
      << "the component of the first generated list restarts at 1 in numerals";
  EXPECT_EQ(vNumber({id, "QuillonKap: Name=A", "|", "QuillonTVZ: File=t.fm"}, 1),
            (Lines{std::string("c1.fm: ") + kSame, sList("xTVZ.fm", 2, "")}))
      << "a list after the last component comes at the end";
}

TEST_F(Numbering, ListKindsNamesAndTags) {
  struct SCase {
    const char* pcIdent;
    const char* pcDtd;
    const char* pcContents;
    const char* pcTables;
    const char* pcFigures;
    const char* pcIndex;
  };
  // The DTD selects the tags without regard to case, and Quirevo-Ident turns Title into TITLE but
  // leaves Index. An unknown DTD still gets its four list components, with empty tags.
  const std::vector<SCase> cases = {
      {"Quillon-Ident", "S1000D",
       "Title(Para0)|Title(Para0.1)|Title(Para0_kap)|Title(Subp1)|Title(Subp2)|Title(Subp3)|Title(Subp4)",
       "Title(Tab)", "Title(Fig)", "Index"},
      {"Quirevo-Ident", "s1000d",
       "TITLE(Para0)|TITLE(Para0.1)|TITLE(Para0_kap)|TITLE(Subp1)|TITLE(Subp2)|TITLE(Subp3)|TITLE(Subp4)",
       "TITLE(Tab)", "TITLE(Fig)", "Index"},
      {"Quillon-Ident", "vxxml", "Absatz(Chapter)|Titel(Eb. 1.1)|Titel(Eb. 1.1.1)", "Ttitle", "Ftitle", ""},
      {"Quillon-Ident", "Other", "", "", "", ""},
  };
  for (const SCase& c : cases) {
    // Four instructions share number 2, and their components keep the order of the instructions.
    const Lines dump = vNumber({c.pcIdent, std::string("Quillon-DTD=") + c.pcDtd, "|", "QuillonIVZ: File=i.fm",
                                "QuillonTVZ: File=t.fm", "QuillonAVZ: File=a.fm", "QuillonIDX: File=x.fm"},
                               1);
    const Lines expected = {std::string("c1.fm: ") + kSame, sList("xIVZ.fm", 0, c.pcContents),
                            sList("xTVZ.fm", 2, c.pcTables), sList("xAVZ.fm", 1, c.pcFigures),
                            sList("xSIX.fm", 7, c.pcIndex, true)};
    EXPECT_EQ(dump, expected) << c.pcIdent << " " << c.pcDtd;
  }
}

TEST_F(Numbering, NamesStagesAndTheUpdate) {
  Lines dump = vNumber({id, "|", "QuillonIVZ: File=i.fm"}, 1, mTemp / "list.fm");
  ASSERT_EQ(dump.size(), 2u);
  EXPECT_EQ(dump[1].substr(0, 8), "list.fm:") << "a name without tmp.fm is kept";

  EXPECT_EQ(sListFileName("/a/xtmp.fm", "IVZ"), "/a/xIVZ.fm");
  EXPECT_EQ(sListFileName("tmp.fm", "IVZ"), "tmp.fm") << "only after the first character";
  // Just the first match after the opening character is replaced; the second tmp.fm stays.
  EXPECT_EQ(sListFileName("atmp.fmtmp.fm", "SIX"), "aSIX.fmtmp.fm");

  // The returned dump is not needed here; the checks below read the console and calls that this
  // run left in the host.
  vNumber({id, "QuillonKap: Name=A", "|", "QuillonIVZ: File=i.fm", "QuillonIDX: File=x.fm"}, 1);
  EXPECT_EQ(sFdkConsoleText(), kBanner + "Kapitel und Seiten nummerieren, Verzeichnisse erzeugen...\n"
                                         " ***  - Inhaltsverzeichnis...\n ***  - Index...\n *** Buch aktualisieren...\n");
  const Lines updates = vCalls("update-book");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_NE(updates[0].find("generate=1 numbering=1"), std::string::npos) << updates[0];
  EXPECT_EQ(vCalls("generate").size(), 2u) << "each list component is generated";

  // Without an ident instruction the list is neither inserted nor generated.
  vNumber({"|", "QuillonIVZ: File=i.fm"}, 1);
  EXPECT_EQ(sFdkConsoleText(), "") << "without data from the system the pass only counts";
  EXPECT_TRUE(vCalls("update-book").empty());
}

}  // namespace
