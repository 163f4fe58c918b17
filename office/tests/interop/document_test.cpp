// A document from python-docx with a word split across runs is replaced and saved;
// python-docx and LibreOffice Writer read the result.
#include <gtest/gtest.h>

#include "interop/tools.h"
#include "temp_dir.h"
#include "word/word_application.h"

namespace {

// The first "Pump" is split between a bold run and a plain one, the last lies whole in an italic
// run, and the second table cell splits the word again. "pump" and "pUMP" are there to stay
// unchanged.
const char* const kDocxWriter = R"(
import sys, docx
d = docx.Document()
p = d.add_paragraph()
p.add_run("The Pu").bold = True
p.add_run("mp and the pump")
p.add_run(" and the Pump").italic = True
d.add_paragraph("Nothing here: pUMP")
t = d.add_table(rows=1, cols=2)
t.cell(0, 0).text = "Pump in a table"
t.cell(0, 1).paragraphs[0].add_run("Pu")
t.cell(0, 1).paragraphs[0].add_run("mp")
d.save(sys.argv[1])
)";

// Printing the runs with their formats shows where the replacement text went, not just that the
// paragraph reads correctly. None means that a run does not set the property.
const char* const kDocxReader = R"(
import sys, docx
d = docx.Document(sys.argv[1])
for p in d.paragraphs:
    print(repr(p.text), [(r.text, r.bold, r.italic) for r in p.runs])
for c in d.tables[0].rows[0].cells:
    print(repr(c.text))
)";

TEST(Documents, ReplacedAcrossRunsAndReadByOthers) {
  ASSERT_TRUE(oHavePython()) << "python3-openpyxl and python3-docx are needed";
  ASSERT_TRUE(oHaveOffice()) << "libreoffice-writer-nogui is needed";
  CTempDir dir;
  SToolRun made = RunTool({"/usr/bin/python3", "-c", kDocxWriter, dir.sPath("in.docx")}, {}, dir.sPath(""));
  ASSERT_EQ(made.iExit, 0) << made.sOutput;
  {
    // The block ends the life of the CWordAppl before other programs read out.docx.
    CWordAppl word;
    EXPECT_FALSE(word.oFindRepl(L"Pump", L"Valve"));  // nothing open
    ASSERT_TRUE(word.oStart());
    // A failed open has to leave the object usable, as the next line opens a real document with
    // it.
    EXPECT_FALSE(word.oOpen(dir.sWPath("missing.docx")));
    ASSERT_TRUE(word.oOpen(dir.sWPath("in.docx")));
    EXPECT_TRUE(word.oFindRepl(L"Pump", L"Valve"));
    // A search without a hit still succeeds, so the result does not tell whether anything was
    // replaced.
    EXPECT_TRUE(word.oFindRepl(L"absent", L"x"));
    EXPECT_TRUE(word.oSaveAs(dir.sWPath("out.docx")));
    EXPECT_FALSE(word.oSaveAs(dir.sWPath("missing/out.docx")));
  }
  SToolRun read = RunTool({"/usr/bin/python3", "-c", kDocxReader, dir.sPath("out.docx")}, {}, dir.sPath(""));
  ASSERT_EQ(read.iExit, 0) << read.sOutput;
  // The new word goes whole into the run where the match begins and takes its format: "Valve" ends
  // the bold run, while the next run loses "mp" and starts at " and the pump".
  EXPECT_EQ(read.sOutput,
            "'The Valve and the pump and the Valve' [('The Valve', True, None), (' and the pump', None, None), "
            "(' and the Valve', None, True)]\n"
            "'Nothing here: pUMP' [('Nothing here: pUMP', None, None)]\n"
            "'Valve in a table'\n'Valve'\n");
  SToolRun text = RunTool(vOfficeConvert(dir.sPath(""), "profile", "txt:Text (encoded):UTF8", dir.sPath("out.docx")),
                          {"LC_ALL=en_US.UTF-8", "LANG=en_US.UTF-8"}, dir.sPath(""));
  ASSERT_EQ(text.iExit, 0) << text.sOutput;
  std::string written = sReadAll(dir.sPath("out.txt"));
  // A byte order mark at the start is accepted but not required.
  if (written.compare(0, 3, "\xEF\xBB\xBF") == 0) written.erase(0, 3);
  // Only the text before the table is compared exactly, so the way the export lays out table cells
  // does not matter.
  EXPECT_EQ(written.substr(0, written.find("Valve in a table")),
            "The Valve and the pump and the Valve\nNothing here: pUMP\n");
  EXPECT_NE(written.find("Valve in a table"), std::string::npos);
}

}  // namespace
