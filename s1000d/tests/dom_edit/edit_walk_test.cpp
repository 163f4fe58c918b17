// The XML editing engine: head, walk, numbering, tables and foldout tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "dom_edit/edit_support.h"
#include "fundel/exception.h"
#include "test_support.h"

namespace {

using dom_edit_test::CEditRun;
using dom_edit_test::sEditModule;


// Start of an output that is not for frame. The root and its attributes come back in single
// quotes, the encoding turns from UTF-8 into iso-8859-1, and the line break sEditModule writes
// after the declaration is gone.
const char kEditHead[] =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><DMODULE "
    "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:noNamespaceSchemaLocation='edit.xsd'>";

// One module body with the texts its output must and must not contain. A case that needs records,
// such as one per numbered figure, adds them to the call in setup; where setup is left out it is
// null and is not run.
struct SWalkCase {
  const char* name;
  std::string body;
  bool frame;
  std::vector<std::string> present;  // in this order
  std::vector<std::string> absent;
  std::function<void(SWriterCall&)> setup = nullptr;
};

// Chapter numbers start from the call's default, from which the first para0 gets 5. An element can
// use up a number without showing it: in "chapters and subparas" the proced between the two para0
// takes 6, so the second para0 reads 7. Figures and tables count apart from each other, and a
// nested list puts its parent's number in front, as in 2.1.
TEST(TessalyDomEdit, WalkCases) {
  const std::vector<SWalkCase> cases = {
      {"head and white space", "<idstatus>\n\n\t</idstatus><content> </content>", false,
       {std::string(kEditHead) + "<IDSTATUS></IDSTATUS><CONTENT> </CONTENT></DMODULE>"}, {}},
      {"frame head", "<idstatus/><content><descript/></content>", true,
       {"<?Fm Document DMC-X.fm?>\n<DMODULE ID='DMC-X'>\n<IDSTATUS></IDSTATUS>\n<CONTENT>\n<DESCRIPT></DESCRIPT>"
        "</CONTENT></DMODULE>"},
       {"xmlns", "xsi:", "<?xml "}},
      {"chapters and subparas", "<content><descript><para0><subpara1/><subpara1><subpara2/></subpara1></para0>"
       "<proced/><para0/></descript></content>", false,
       {"<PARA0 CHAPNUM='5'><SUBPARA1 CHAPNUM='5.1'></SUBPARA1><SUBPARA1 CHAPNUM='5.2'><SUBPARA2 CHAPNUM='5.2.1'>",
        "<PROCED></PROCED><PARA0 CHAPNUM='7'>"}, {}},
      {"no numbers in frame", "<content><descript><para0><subpara1/></para0><figure/><table/></descript></content>",
       true, {"<PARA0>", "<SUBPARA1>", "<FIGURE>", "<TABLE>"}, {"CHAPNUM", "FIGNUM", "TABNUM"}},
      {"sequential lists", "<content><seqlist><item/><item><seqlist><item/><item/></seqlist></item></seqlist>"
       "<seqlist><item/></seqlist></content>", false,
       {"<ITEM SEQNUM='1.'>", "<ITEM SEQNUM='2.'><SEQLIST><ITEM SEQNUM='2.1.'></ITEM><ITEM SEQNUM='2.2.'>",
        "<SEQLIST><ITEM SEQNUM='1.'>"}, {}},
      {"figures and tables", "<content><figure/><table/><figure/><figure/></content>", false,
       {"<FIGURE FIGNUM='1'>", "<TABLE TABNUM='1'>", "<FIGURE FIGNUM='2'>", "<FIGURE FIGNUM='3'>"}, {},
       [](SWriterCall& call) { call.figures.resize(3); }},
      {"namespaced element skipped", "<content><para0><x:note xmlns:x='urn:x'><para>gone</para></x:note>"
       "<para>kept</para></para0></content>", false, {"<PARA0 CHAPNUM='5'><PARA>kept</PARA></PARA0>"}, {"gone", "NOTE"}},
      {"prefixed attribute", "<content><para xml:lang='de' Lang='x'>a</para></content>", false,
       {"<PARA xml:lang='de' LANG='x'>a</PARA>"}, {}},
      {"prefixed attribute in frame", "<content><para xml:lang='de'>a</para></content>", true, {"<PARA>a</PARA>"},
       {"lang"}},
      {"text escaped and characters kept", "<content><para a='&lt;&amp;&apos;&quot;'>&lt;&amp;&gt; \xC3\xA4 \xE2\x84\xA6</para></content>",
       false, {"<PARA A='&lt;&amp;&apos;&quot;'>&lt;&amp;&gt; &#xE4; &#x2126;</PARA>"}, {" ? "}},
      {"frame text normalised", "<content><para>a \n  b</para></content>", true, {"<PARA>a b</PARA>"}, {}},
      {"attribute list upper-cases frame values", "<content><table frame='topbot'><entry status='new'/></table></content>",
       true, {"<TABLE FRAME='TOPBOT'>", "<ENTRY STATUS='NEW'>"}, {}},
      {"frame titles", "<content><proced/><afi/><ipc/></content>", true,
       {"<PROCED><PARA0><TITLE>Main gear - Description</TITLE></PARA0></PROCED>",
        "<AFI><PARA0><TITLE>Main gear - Description</TITLE></PARA0>", "<IPC><PARA0><TITLE>Main gear</TITLE></PARA0>"},
       {}},
      {"duplicate upper-case names once", "<content><para0 chapnum='9' id='a' ID='b'/></content>", false,
       {"<PARA0 CHAPNUM='5' NOXREF='TRUE' ID='a'>"}, {"ID='b'", "CHAPNUM='9'"}},
      {"http attribute dropped", "<content><para xmlns:h='http://www.w3.org/1999/xhtml' h:x='1'>a</para></content>",
       false, {"<PARA xmlns:h='http://www.w3.org/1999/xhtml' h:x='1'>"}, {}},
  };
  for (const SWalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new run and a new call for each case keep the counters and output files of one case out of
    // the next.
    CEditRun run;
    SWriterCall call;
    call.frame = c.frame;
    if (c.setup) c.setup(call);
    const std::string output = run.sEdit(sEditModule(c.body), call);
    // Each search begins where the last match ended, which is what enforces the order. In
    // "sequential lists" the final text therefore has to come from the second list, although the
    // first one begins the same way. A text that is not found leaves the position alone, so the
    // remaining texts are still checked.
    std::size_t at = 0;
    for (const std::string& text : c.present) {
      const std::size_t found = output.find(text, at);
      EXPECT_NE(found, std::string::npos) << text << "\n" << output;
      if (found != std::string::npos) at = found + text.size();
    }
    // Searched from the start of the output, since these texts may not occur at any place.
    for (const std::string& text : c.absent) EXPECT_EQ(output.find(text), std::string::npos) << text << "\n" << output;
  }
}

TEST(TessalyDomEdit, StylesheetInstruction) {
  // The call asks for the instruction both times, but an empty path must suppress it. With a path,
  // the backslashes become slashes, and the match at position 0 also shows that the root follows
  // the instruction without a line break.
  for (const std::string& sheet : {std::string("..\\xsl\\a.xsl"), std::string()}) {
    SIniParsS1000DToXML settings = CEditRun::DefaultSettings();
    settings.msStylesheet = sheet;
    // The settings are handed over on construction, so the path has to be in them by now.
    CEditRun run(settings);
    SWriterCall call;
    call.stylesheet = true;
    const std::string output = run.sEdit(sEditModule("<idstatus/>"), call);
    if (sheet.empty())
      EXPECT_EQ(output.find("stylesheet"), std::string::npos);
    else
      EXPECT_EQ(output.find("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<?xml:stylesheet type='text/xsl' "
                            "href='../xsl/a.xsl'?><DMODULE"),
                0u)
          << output;
  }
}

// The chapter counter is kept in the call and not in the front, so modules edited with the same
// call go on counting. From 0, DMC-A takes 1 and 2; in DMC-B the para0 takes 3 and the proced 4.
TEST(TessalyDomEdit, SharedChapterCounterAndOtherRoot) {
  CEditRun run;
  SWriterCall call;
  call.chapter = 0;
  const std::string body = "<content><descript><para0/><para0/></descript></content>";
  EXPECT_NE(run.sEdit(sEditModule(body), call, "DMC-A").find("CHAPNUM='2'"), std::string::npos);
  const std::string second = run.sEdit(sEditModule("<content><descript><para0/></descript><proced/></content>"), call, "DMC-B");
  EXPECT_NE(second.find("<PARA0 CHAPNUM='3'>"), std::string::npos) << second;
  EXPECT_EQ(call.chapter, 4u);  // the proced advanced it too

  // A root other than dmodule yields the head alone, even though this one has a para0 that would
  // otherwise be numbered.
  const std::string pm = "<?xml version=\"1.0\"?>\n<pm xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xsi:noNamespaceSchemaLocation=\"edit.xsd\"><para0/></pm>";
  // Only the head: no document the checks could read.
  const std::string file = run.rRun().rDir() / "PM.xml";
  PutFile(file, pm);
  // Run directly and not through sEdit, whose read-back would report a head without a root as not
  // well-formed.
  call.Run(run.rFront(), file);
  EXPECT_EQ(GetFile(run.rRun().sOutputPath("PM.xml")), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>");
  call.frame = true;
  call.Run(run.rFront(), file);
  EXPECT_EQ(GetFile(run.rRun().sOutputPath("PM.fxml")), "<?Fm Document PM.fm?>");
  // Still 4 after both runs: the para0 below pm has not been counted.
  EXPECT_EQ(call.chapter, 4u);
}

// The second colspec has no name and gets COLRS2 from its position. Entry a spans two rows in
// column c1, so d, the first entry of the second row, belongs to column 2 and is given COLRS2, not
// c1. Entry e keeps the c3 it names itself.
TEST(TessalyDomEdit, TablesWithColspecsAndSpans) {
  const std::string body =
      "<content><table><tgroup cols='3'><colspec colname='c1' colwidth='2'/><colspec colwidth='1*'/>"
      "<colspec colname='c3' xml:lang='en'/><thead><row><entry namest='c1' nameend='c3'>h</entry></row></thead>"
      "<tbody><row><entry morerows='1'>a</entry><entry>b</entry><entry>c</entry></row>"
      "<row><entry>d</entry><entry colname='c3'>e</entry></row></tbody></tgroup></table></content>";
  for (const bool frame : {false, true}) {
    SCOPED_TRACE(frame);
    CEditRun run;
    SWriterCall call;
    call.frame = frame;
    std::string output = run.sEdit(sEditModule(body), call);
    // Line breaks are taken out of the frame output only, so that its colspecs can be compared as
    // one run of text. In the other output the break before each COLSPEC is part of what is
    // compared.
    if (frame) output.erase(std::remove(output.begin(), output.end(), '\n'), output.end());
    // The two formats differ in more than breaks: frame output turns the plain width 2 into 2* and
    // drops xml:lang, while the other keeps both as they were.
    const std::string colspecs =
        frame ? "<COLSPEC COLNAME=\"c1\" COLWIDTH=\"2*\" /><COLSPEC COLNAME=\"COLRS2\" COLWIDTH=\"1*\" />"
                "<COLSPEC COLNAME=\"c3\" /><THEAD>"
              : "\n<COLSPEC COLNAME=\"c1\" COLWIDTH=\"2\" />\n<COLSPEC COLNAME=\"COLRS2\" COLWIDTH=\"1*\" />"
                "\n<COLSPEC COLNAME=\"c3\" xml:lang=\"en\" /><THEAD>";
    EXPECT_NE(output.find(colspecs), std::string::npos) << output;
    // The search starts just behind the matched colspecs, so a list written a second time, for
    // instance for the table body, would be found here.
    EXPECT_EQ(output.find("<COLSPEC", output.find(colspecs) + colspecs.size()), std::string::npos);
    EXPECT_NE(output.find("<ENTRY MOREROWS='1' COLNAME='c1'>a</ENTRY>"), std::string::npos) << output;
    EXPECT_NE(output.find("<ENTRY COLNAME='COLRS2'>d</ENTRY><ENTRY COLNAME='c3'>e</ENTRY>"), std::string::npos)
        << output;
  }
}

// The table moves to a file of its own when its foldout record has the flag set and the call's
// foldoutsInline is left alone. Clearing the flag, setting foldoutsInline or asking for frame
// output keeps it inside the foldout element. The blocks below take these in turn.
TEST(TessalyDomEdit, FoldoutTables) {
  const std::string body =
      "<content xmlns:q='urn:q'><foldout><table q:a='1'><tgroup cols='1'><tbody><row><entry>\xC3\xA4</entry></row>"
      "</tbody></tgroup></table></foldout><table/></content>";
  {  // into a file of its own
    CEditRun run;
    SWriterCall call;
    call.moduleCode = "X-A-00";
    call.foldouts = {SFoldout{true, "", ""}};
    const std::string output = run.sEdit(sEditModule(body), call);
    // The foldout element stays behind empty, and the moved table still uses up number 1, so the
    // table after it is number 2.
    EXPECT_NE(output.find("<FOLDOUT></FOLDOUT><TABLE TABNUM='2'>"), std::string::npos) << output;
    // The file is named after the module code with -F1 added. Its new root has to repeat the
    // namespaces declared above the table, here q from the content element, or the attribute q:a
    // would have an unbound prefix. sRead would report that.
    EXPECT_EQ(run.sRead("X-A-00-F1.xml"),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<DMODULE xmlns:q='urn:q' "
              "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'><CONTENT><DESCRIPT>"
              "<TABLE TABNUM='1' q:a='1'><TGROUP COLS='1'><TBODY><ROW><ENTRY>&#xE4;</ENTRY></ROW></TBODY></TGROUP>"
              "</TABLE>\n</DESCRIPT></CONTENT></DMODULE>");
  }
  // Each round keeps the table in place for another reason: in the first the record's flag is
  // false, in the second it is true but foldoutsInline overrides it.
  for (const bool inlineSwitch : {false, true}) {  // in place
    CEditRun run;
    SWriterCall call;
    call.foldouts = {SFoldout{inlineSwitch, "", ""}};
    call.foldoutsInline = inlineSwitch;
    const std::string output = run.sEdit(sEditModule(body), call);
    EXPECT_NE(output.find("<FOLDOUT><TABLE TABNUM='1' q:a='1'><TGROUP COLS='1'>"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(run.rRun().sOutputPath("X-F1.xml")));
  }
  {  // frame output keeps it in place
    CEditRun run;
    SWriterCall call;
    call.frame = true;
    call.foldouts = {SFoldout{true, "", ""}};
    // The record's flag is set as in the first block, so it is the frame format alone that holds
    // the table back.
    EXPECT_NE(run.sEdit(sEditModule(body), call).find("<FOLDOUT>\n<TABLE"), std::string::npos);
  }
}

// Whatever stops the edit, whether the schema, the content, the records or the file name, must
// surface as an exception and leave the output folder empty.
TEST(TessalyDomEdit, FailuresLeaveNoOutput) {
  struct SFailure {
    const char* name;
    std::string module;
    std::function<void(SWriterCall&)> setup;
    DWORD id;  // 0: std::out_of_range
    // Expected end of the exception's first parameter; when empty, the parameter is not compared.
    std::string param;
  };
  // Written out by hand because sEditModule puts a schema location into every module.
  const std::string noSchema = "<?xml version=\"1.0\"?>\n<dmodule><idstatus/></dmodule>";
  // The record counts decide some of these cases. In "figure beyond records" one record serves the
  // first figure and the second finds none. In "board number" the one record lets the walk get as
  // far as the graphic, whose number is then reported without the blanks around it.
  const std::vector<SFailure> failures = {
      {"no schema location", noSchema, nullptr, 39092, "DMC-X.xml"},
      {"schema missing", sEditModule("<idstatus/>", "none.xsd"), nullptr, 39014, "none.xsd"},
      {"not valid", sEditModule("<content/>", "strict.xsd"), nullptr, 39031, ""},
      {"not well-formed", sEditModule("<idstatus>"), nullptr, 39031, ""},
      {"board number", sEditModule("<content><figure><graphic boardno=' ICN-9 '/></figure></content>"),
       [](SWriterCall& call) { call.figures.resize(1); }, 37800, "ICN-9"},
      {"graphic before figure", sEditModule("<content><graphic boardno='ICN-1'/></content>"), nullptr, 0, ""},
      {"figure beyond records", sEditModule("<content><figure/><figure><graphic/></figure></content>"),
       [](SWriterCall& call) { call.figures.resize(1); }, 0, ""},
      {"foldout beyond records", sEditModule("<content><foldout><table/></foldout></content>"), nullptr, 0, ""},
      {"foldout file unsafe", sEditModule("<content><foldout><table/></foldout></content>"),
       [](SWriterCall& call) {
         // The foldout's file name is built from this code, so it would lead out of the output
         // folder.
         call.moduleCode = "../X";
         call.foldouts = {SFoldout{true, "", ""}};
       },
       39018, "/../X-F1.xml"},
      {"name beyond Latin-1", sEditModule("<content><p\xC3\xA4ra/></content>"), nullptr, 39031, ""},
  };
  for (const SFailure& failure : failures) {
    SCOPED_TRACE(failure.name);
    CEditRun run;
    SWriterCall call;
    if (failure.setup) failure.setup(call);
    try {
      run.sEdit(failure.module, call);
      ADD_FAILURE() << "no exception";
    } catch (const CVXExceptionA& error) {
      EXPECT_EQ(error.uGetErrID(), failure.id);
      if (!failure.param.empty()) {
        const std::string& param = error.rsGetParam1();
        EXPECT_GE(param.size(), failure.param.size());
        // Some parameters are full paths, so only the end is compared: for "none.xsd" the last 8
        // characters. The min keeps the start position from wrapping below zero when the parameter
        // is shorter than expected, as the failed size check above does not end the test.
        EXPECT_EQ(param.substr(param.size() - std::min(param.size(), failure.param.size())), failure.param) << param;
      }
    } catch (const std::out_of_range& error) {
      // Fails when an out_of_range comes from a case that expects a numbered error.
      EXPECT_EQ(failure.id, 0u);
      EXPECT_STREQ(error.what(), "invalid vector subscript");
    }
    EXPECT_TRUE(std::filesystem::is_empty(run.rRun().rDir() / "out"));
  }
}

TEST(TessalyDomEdit, ExternalEntitiesAndRemoteSchemasAreNotRead) {
  CEditRun run;
  // Lies in the folder the module is saved to, so the relative name in the entity would lead to it
  // if external entities were loaded.
  PutFile(run.rRun().rDir() / "secret.txt", "SECRET");
  const std::string module =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE dmodule [<!ENTITY x SYSTEM \"secret.txt\">]>\n"
      "<dmodule xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"edit.xsd\">"
      "<content><para>&x;</para></content></dmodule>";
  SWriterCall call;
  // Two results pass: an output without the file's text, or a refusal with 39031.
  try {
    EXPECT_EQ(run.sEdit(module, call).find("SECRET"), std::string::npos);
  } catch (const CVXExceptionA& error) {
    EXPECT_EQ(error.uGetErrID(), 39031u);
  }
  try {
    run.sEdit(sEditModule("<idstatus/>", "http://example.com/none.xsd"), call);
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionA& error) {
    EXPECT_EQ(error.uGetErrID(), 39014u);  // looked for as a local file only
    // Only the last part of the remote location is left in the path reported, joined to the folder
    // of the module.
    EXPECT_EQ(error.rsGetParam1(), run.rRun().rDir() / "none.xsd");
  }
}

TEST(TessalyDomEdit, ModuleNotInItsDeclaredEncoding) {
  // One run serves both formats, as their outputs differ in extension and do not overwrite each
  // other.
  CEditRun run;
  for (const bool frame : {false, true}) {
    SWriterCall call;
    call.frame = frame;
    const std::string output = run.sEdit(GetFile(sDataPath("dom_edit/latin1_uri.xml")), call);
    // A namespace name is written as a URI: what a URI cannot hold as "%XX".
    EXPECT_EQ(output.find("xmlns:xsi='http://ww%EF%BF%BDw.w3.org/2001/XMLSchema-instance'") != std::string::npos,
              !frame)
        << output;
  }
}

TEST(TessalyDomEdit, OutputFolderThatCannotHoldTheFile) {
  CEditRun run;
  SIniParsS1000DToXML settings = CEditRun::DefaultSettings();
  // A second Init points the front at a folder that does not exist. The module is still saved in
  // and read from the run's own folder, so the error comes from the output side and names the full
  // path of the file to be written.
  run.rFront().Init(settings, run.rRun().rDir() / "missing", "en");
  SWriterCall call;
  try {
    run.sEdit(sEditModule("<idstatus/>"), call);
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionA& error) {
    EXPECT_EQ(error.uGetErrID(), 39018u);
    EXPECT_EQ(error.rsGetParam1(), run.rRun().rDir() / "missing/DMC-X.xml");
  }
}

}  // namespace
