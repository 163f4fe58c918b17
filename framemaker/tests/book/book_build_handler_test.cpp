/*
 * Feeds reader events to a CBookBuildHandler and compares what it keeps and prints with expected
 * text. FeedBook turns short steps into events: "|" begins a component, and other strings become
 * instructions with "Fm " in front. vDumpModel and sFlags then flatten the handler's lists and
 * switches into strings, so a test row is just steps and lines. The BookBuild tests cover the
 * instructions, page codes and console, while the ModuleElements tests send element events whose
 * attributes land in the module of the current component.
 */
#include <gtest/gtest.h>

#include "book/book_test_support.h"
#include "fdk/host_api.h"
#include "host_test.h"

namespace {

class BookBuild : public CHostTest {};

using Lines = std::vector<std::string>;
// The numbering of an entry without a page code, as method/style/text for the first and second
// part and method/style for the page.
const std::string kNoCode = "3/-1/ 3/-1/ 1/-1";

// Expected lines stand in vDumpModel's order, not in that of the steps. An entry's number is the
// count of components begun so far plus one: after one "|" a chapter gets 2, after three it gets
// 4. A module takes the level in force when its component begins, -1 before the first chapter.
TEST_F(BookBuild, InstructionsBecomeModelEntries) {
  struct SCase {
    const char* pcName;
    Lines vSteps;
    Lines vModel;
  };
  const std::string id = "Quillon-Ident";
  const std::string longName(300, 'n');
  // A page code has three parts separated by colons. In T1"A":N:N the T part becomes 2/11/A, and
  // the digits after T give the length of the quoted text: T11 fits the 11 characters of "Anhang:
  // A-1", while T5"ab" is too short and the whole instruction is dropped. An empty name or
  // variable value is kept as one blank and so prints as [ ].
  const std::vector<SCase> cases = {
      {"chapter with a name only", {id, "QuillonKap: Name=Intro"}, {"chapter 1 0 [Intro] " + kNoCode}},
      {"page code and Name= alone", {id, "QuillonKap: Page=S:C:N Name="}, {"chapter 1 0 [ ] 3/-1/ 1/-1/ 2/0"}},
      {"title pages", {id, "QuillonTitel: Page=T0\"\":T0\"\":RL File=title.fm"}, {"title 1 title.fm 2/11/ 2/11/ 2/2"}},
      {"front pages", {id, "QuillonFront: Page=S:S:RL File=front.fm"}, {"front 1 front.fm 3/-1/ 3/-1/ 2/2"}},
      {"sub-chapter", {id, "QuillonUKap: Page=S:S:C Name=Sub"}, {"chapter 1 1 [Sub] " + kNoCode}},
      {"appendix with a custom first number", {id, "QuillonAnhang: Page=T1\"A\":N:N Name=Anhang"},
       {"chapter 1 0 [Anhang] 2/11/A 2/0/ 2/0"}},
      {"custom texts longer than a digit", {id, "QuillonKap: Page=T11\"Anhang: A-1\":AU:AL Name=X"},
       {"chapter 1 0 [X] 2/11/Anhang: A-1 2/3/ 2/4"}},
      {"levels 2 to 4", {id, "QuillonUUKap: Name=a", "QuillonUUUKap: Name=b", "QuillonUUUUKap: Name=c"},
       {"chapter 1 2 [a] " + kNoCode, "chapter 1 3 [b] " + kNoCode, "chapter 1 4 [c] " + kNoCode}},
      {"generated lists", {id, "QuillonIVZ: File=ivz.fm", "QuillonAVZ: File=avz.fm", "QuillonTVZ: File=tvz.fm",
                           "QuillonIDX: Page=S:S:N File=idx.fm"},
       {"list 1 1 ivz.fm " + kNoCode, "list 1 3 avz.fm " + kNoCode, "list 1 2 tvz.fm " + kNoCode,
        "list 1 5 idx.fm 3/-1/ 3/-1/ 2/0"}},
      {"version list only after S1000D", {id, "QuillonVVZ: File=v1.fm", "Quillon-DTD=S1000D", "QuillonVVZ: File=v2.fm"},
       {"list 1 4 v2.fm " + kNoCode}},
      {"keywords without regard to case", {id, "quillonkap: Name=lower"}, {"chapter 1 0 [lower] " + kNoCode}},
      {"numbers follow the components", {id, "QuillonTitel: File=t.fm", "|", "QuillonKap: Name=A", "|", "|",
                                         "QuillonUKap: Name=B", "|"},
       {"title 1 t.fm " + kNoCode, "chapter 2 0 [A] " + kNoCode, "chapter 4 1 [B] " + kNoCode,
        "module 1 -1  001 new --", "module 2 0  001 new --", "module 3 0  001 new --", "module 4 1  001 new --"}},
      {"book instruction before an ident ignored", {"QuillonKap: Name=A", "Presseler-Ident"}, {}},
      {"wrong keys make nothing", {id, "QuillonIVZ: Name=x", "QuillonTitel: Name=t", "QuillonKap: File=x"}, {}},
      {"bodies that do not split are dropped",
       {id, "QuillonKap: Intro", "QuillonKap: Page=S:C:N Name", "QuillonKap: Page=T5\"ab\":N:N Name=x",
        "QuillonKap:Name=NoBlank", "QuillonKap: Page=S Name=x"},
       {}},
      {"name with references and umlauts", {id, "QuillonKap: Name=Pr\xfc" "fung &auml; &amp; &#66;"},
       {"chapter 1 0 [Pr\x9f" "fung \x8a & B] " + kNoCode}},
      {"list file names keep their umlauts", {id, "QuillonIVZ: File=\xe4.fm"}, {"list 1 1 \xe4.fm " + kNoCode}},
      {"long names kept whole", {id, "QuillonKap: Name=" + longName}, {"chapter 1 0 [" + longName + "] " + kNoCode}},
      {"Quillon-TOCName= matches no keyword", {"Presseler-Ident", "Quillon-TOCName=SAMPLE"}, {}},
      {"variables", {"Quillon-Variable: 'Title'='Sample &amp; more'", "Quillon-Variable: 'K\xe4se'='&uuml;ber'",
                     "Quillon-Variable: 'Empty'=''", "Quillon-Variable: ''='no name'", "Quillon-Variable: 'Open",
                     "Quillon-Variable: 'Gap' = 'spaced'"},
       {"variable [Title]=[Sample & more]", "variable [K\x8ase]=[\x9f" "ber]", "variable [Empty]=[ ]",
        "variable [Gap]=[ ]"}},
  };
  for (const SCase& c : cases) {
    // A new handler for each row, since lists, flags and level would otherwise carry over.
    CBookBuildHandler builder;
    FeedBook(builder, c.vSteps);
    EXPECT_EQ(vDumpModel(builder), c.vModel) << c.pcName;
  }
}

TEST_F(BookBuild, InstructionsSetTheImportWideFlags) {
  struct SCase {
    const char* pcName;
    Lines vSteps;
    std::string sFlags;
  };
  // The level starts at -1 and follows the chapter keywords, even when the wrong key keeps the
  // entry itself from being made. In the closing row QuillonUUKap sets 2, /QuillonUUKap lowers it
  // to 1, the title and front instructions leave it, and /QuillonAnhang brings it to 0. The DTD
  // name keeps its spelling although s1000d is recognized in either case.
  const std::vector<SCase> cases = {
      {"none", {}, "sys=0 pub=0 up=0 low=0 dbg=0 s1000d=0 dtd= lang= en=0 level=-1"},
      {"system, debug, S1000D in any case, English",
       {"Quillon-Ident 1.2.3", "quillon-debug", "Quillon-DTD=s1000d", "Quillon-Language=EN"},
       "sys=1 pub=0 up=0 low=0 dbg=1 s1000d=1 dtd=s1000d lang=EN en=1 level=-1"},
      {"Quirevo-Ident", {"Quirevo-Ident"}, "sys=0 pub=1 up=1 low=0 dbg=0 s1000d=0 dtd= lang= en=0 level=-1"},
      {"Presseler-Ident, another DTD, German",
       {"Presseler-Ident", "Quillon-DTD=VXXML", "Quillon-Language=de"},
       "sys=0 pub=1 up=0 low=1 dbg=0 s1000d=0 dtd=VXXML lang=de en=0 level=-1"},
      {"Quillon-Debug2 is not the debug switch", {"Quillon-Ident", "Quillon-Debug2"},
       "sys=1 pub=0 up=0 low=0 dbg=0 s1000d=0 dtd= lang= en=0 level=-1"},
      {"closing instructions lower the level, /QuillonTitel and /QuillonFront do not",
       {"Quillon-Ident", "QuillonUUKap: Name=x", "/QuillonUUKap", "/QuillonTitel", "/QuillonFront", "/QuillonAnhang"},
       "sys=1 pub=0 up=0 low=0 dbg=0 s1000d=0 dtd= lang= en=0 level=0"},
      {"a chapter keyword with another key still sets the level", {"Quillon-Ident", "QuillonUUUKap: File=x"},
       "sys=1 pub=0 up=0 low=0 dbg=0 s1000d=0 dtd= lang= en=0 level=3"},
      {"closing before the ident ignored", {"/QuillonKap", "Quillon-Ident"},
       "sys=1 pub=0 up=0 low=0 dbg=0 s1000d=0 dtd= lang= en=0 level=-1"},
  };
  for (const SCase& c : cases) {
    CBookBuildHandler builder;
    FeedBook(builder, c.vSteps);
    EXPECT_EQ(sFlags(builder), c.sFlags) << c.pcName;
  }
}

TEST_F(BookBuild, PageCodes) {
  struct SCase {
    const char* pcCode;
    int iMethod, iStyle;
  };
  for (const SCase& c : {SCase{"C", 1, 7}, {"S", 3, 7}, {"N", 2, 0}, {"RU", 2, 1}, {"RL", 2, 2}, {"AU", 2, 3},
                         {"AL", 2, 4}, {"RX", 2, 7}, {"A", 2, 7}, {"X", 5, 7}, {"", 5, 7}, {"c", 5, 7}}) {
    // No code in the table yields 5 or 7, so these values in a result show an output that was left
    // alone: "C" sets only the method, "RX" sets method 2 but no style, and "c" sets neither.
    int method = 5, style = 7;
    ParsePageCode(c.pcCode, method, style);
    EXPECT_EQ(method, c.iMethod) << c.pcCode;
    EXPECT_EQ(style, c.iStyle) << c.pcCode;
  }
  // Each of the seven bytes above 0x7f is replaced by one other byte, so the length stays the
  // same, and the ASCII tail passes through unchanged.
  std::string text = "\xe4\xf6\xfc\xc4\xd6\xdc\xdf-a";
  ConvertUmlautsToHost(text);
  EXPECT_EQ(text, "\x8a\x9a\x9f\x80\x85\x86\xa7-a");
}

TEST_F(BookBuild, SwallowsEveryFmInstructionAndPassesTheRest) {
  CBookBuildHandler builder;
  builder.OnEvent({kFdkReaderBegin, {}}, 0);
  // The two letters at the start decide, in either case and even without a blank after them. Such
  // an instruction returns {0, 0} and causes no conversion call, whether or not its keyword is
  // known.
  for (const char* text : {"Fm Quillon-Ident", "fm QuillonKap: Name=x", "FmWhatever", "Fm"})
    EXPECT_EQ(builder.OnEvent({kFdkInstruction, text}, 0), (SConvResult{0, 0})) << text;
  EXPECT_TRUE(vCalls("convert 14").empty());
  EXPECT_EQ(builder.OnEvent({kFdkInstruction, "Other Fm"}, 0).iHandled, 1);
  EXPECT_EQ(vCalls("convert 14"), std::vector<std::string>{"convert 14 Other Fm"});
}

TEST_F(BookBuild, TemplateFolderIsTheDtdFolder) {
  struct SCase {
    const char* pcDtd;
    const char* pcFolder;
  };
  // The folder runs up to and including the last slash or backslash, so a template name can be
  // appended directly; a bare file name gives an empty folder.
  for (const SCase& c : {SCase{"/apps/s1000d/doc.dtd", "/apps/s1000d/"}, {"doc.dtd", ""}, {"/doc.dtd", "/"},
                         {"C:\\apps\\doc.dtd", "C:\\apps\\"}, {"", ""}}) {
    FdkSetApplication("", c.pcDtd);
    CBookBuildHandler builder;
    builder.OnEvent({kFdkReaderBegin, {}}, 0);
    EXPECT_EQ(builder.msTemplateFolder, c.pcFolder) << c.pcDtd;
  }
}

TEST_F(BookBuild, ConsoleLinesAndWhatEndConversionKeeps) {
  CBookBuildHandler builder;
  // S1000D has to come before QuillonVVZ, or the version list would not be taken. The two
  // components account for the two dots on the console.
  FeedBook(builder, {"Quillon-Ident", "Quillon-DTD=S1000D", "QuillonVVZ: File=v.fm", "Quillon-Variable: 'a'='b'", "|", "|"});
  EXPECT_TRUE(builder.oWantsPass3());
  EXPECT_TRUE(builder.oWantsPass1());
  EXPECT_TRUE(builder.oWantsPass2());
  EXPECT_FALSE(builder.oWantsPostPass());
  builder.OnEvent({kFdkBookEnd, {}}, 0);
  EXPECT_EQ(builder.miComponentCount, 0);
  builder.OnEvent({kFdkReaderEnd, {}}, 0);
  EXPECT_EQ(sFdkConsoleText(), "..\n *** Daten erfolgreich eingelesen\n");
  builder.EndConversion();
  // The version list and both modules are gone after EndConversion; just the variable is left.
  EXPECT_EQ(vDumpModel(builder), std::vector<std::string>{"variable [a]=[b]"}) << "variables live to the next book";
  EXPECT_FALSE(builder.oWantsPass3());
}

class ModuleElements : public CHostTest {
 protected:
  void Element(CBookBuildHandler& builder, const std::string& name, const std::vector<SFdkAttribute>& attributes) {
    // The attributes travel in the conversion object, not in the event. The element must be handed
    // on whether or not a module was filled from it.
    SConvResult result = builder.OnEvent({kFdkElementBegin, name}, uFdkNewConvObject(kFdkConvElement, 0, attributes));
    EXPECT_EQ(result.iHandled, 1) << name << " is handed on";
  }
};

TEST_F(ModuleElements, AttributesFillTheComponentsModule) {
  struct SCase {
    const char* pcName;
    std::vector<std::pair<std::string, std::vector<SFdkAttribute>>> vElements;
    std::string sModule;
  };
  // A new module prints as "module 1 -1  001 new --": no ident, issue 001, type new and an empty
  // date. Idents are compared without regard to case, so ABC does not replace abc. Year, month and
  // day change together: a date lacking its day wipes the earlier 2026-12-17 instead of mixing
  // with it.
  const std::vector<SCase> cases = {
      {"ident", {{"DMODULE", {{"ID", {"DMC-A"}}}}}, "module 1 -1 DMC-A 001 new --"},
      {"two ID attributes: the last wins, any case", {{"dmodule", {{"ID", {"A"}}, {"id", {"B"}}}}},
       "module 1 -1 B 001 new --"},
      {"same ident in another case is kept", {{"DMODULE", {{"ID", {"abc"}}}}, {"DMODULE", {{"ID", {"ABC"}}}}},
       "module 1 -1 abc 001 new --"},
      {"missing value clears", {{"DMODULE", {{"ID", {"abc"}}}}, {"DMODULE", {{"ID", {}}}}}, "module 1 -1  001 new --"},
      {"issue", {{"ISSNO", {{"ISSNO", {"002"}}, {"TYPE", {"changed"}}}}}, "module 1 -1  002 changed --"},
      {"date", {{"ISSDATE", {{"YEAR", {"2026"}}, {"MONTH", {"12"}}, {"DAY", {"17"}}}}},
       "module 1 -1  001 new 2026-12-17"},
      {"a date without its day clears all three",
       {{"ISSDATE", {{"YEAR", {"2026"}}, {"MONTH", {"12"}}, {"DAY", {"17"}}}},
        {"ISSDATE", {{"YEAR", {"2027"}}, {"MONTH", {"01"}}}}},
       "module 1 -1  001 new --"},
      {"other elements", {{"PARA", {{"ID", {"x"}}}}}, "module 1 -1  001 new --"},
  };
  for (const SCase& c : cases) {
    CBookBuildHandler builder;
    FeedBook(builder, {"Quillon-Ident", "Quillon-DTD=S1000D", "|"});
    for (const auto& [name, attributes] : c.vElements) Element(builder, name, attributes);
    EXPECT_EQ(vDumpModel(builder), std::vector<std::string>{c.sModule}) << c.pcName;
  }
}

TEST_F(ModuleElements, MissingModuleIsReportedAndDebugPrintsTheIdent) {
  CBookBuildHandler builder;
  FeedBook(builder, {"Presseler-Ident", "Quillon-DTD=S1000D", "Quillon-Debug"});
  // No component has begun, so there is no module to fill and each of the three elements reports
  // the same message.
  for (const char* name : {"DMODULE", "ISSNO", "ISSDATE"}) Element(builder, name, {});
  EXPECT_EQ(sFdkConsoleText(),
            " *** FEHLER: bei DMODULE fehlt die Id!\n *** FEHLER: bei DMODULE fehlt die Id!\n"
            " *** FEHLER: bei DMODULE fehlt die Id!\n");
  builder.OnEvent({kFdkComponentBegin, {}}, 0);
  Element(builder, "DMODULE", {{"ID", {"DMC-X"}}});
  // The last seven characters are the component's dot, the five of the ident and the line end.
  EXPECT_EQ(sFdkConsoleText().substr(sFdkConsoleText().size() - 7), ".DMC-X\n");
}

TEST_F(ModuleElements, OnlySystemS1000DDataFillModules) {
  // Each setup lacks one of the two conditions, first the S1000D DTD and then the ident, and the
  // module keeps its initial values.
  for (const Lines& setUp : {Lines{"Quillon-Ident", "|"}, Lines{"Quillon-DTD=S1000D", "|"}}) {
    CBookBuildHandler builder;
    FeedBook(builder, setUp);
    Element(builder, "DMODULE", {{"ID", {"DMC-A"}}});
    EXPECT_EQ(vDumpModel(builder), std::vector<std::string>{"module 1 -1  001 new --"}) << setUp[0];
  }
  // Clears the console, so that the last check sees the output of the single document alone.
  FdkResetHost();
  CBookBuildHandler single;  // a single document: no lists, nothing to fill
  // The events are sent by hand because FeedBook would send kFdkBookBegin, which makes the handler
  // set up its book lists.
  single.OnEvent({kFdkReaderBegin, {}}, 0);
  single.OnEvent({kFdkInstruction, "Fm Quillon-Ident"}, 0);
  single.OnEvent({kFdkInstruction, "Fm Quillon-DTD=S1000D"}, 0);
  single.OnEvent({kFdkInstruction, "Fm QuillonKap: Name=x"}, 0);
  Element(single, "DMODULE", {{"ID", {"DMC-A"}}});
  EXPECT_TRUE(vDumpModel(single).empty());
  EXPECT_EQ(sFdkConsoleText(), "");
}

}  // namespace
