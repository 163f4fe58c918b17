// Foldout tables, output paths and heads, and what a failed conversion leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "front/message_ids.h"
#include "writer/writer_support.h"

namespace {

const std::string kFoldouts =
    "<dmodule><foldout><table><title>T1 \xE4</title></table></foldout>"
    "<foldout><table><title>T2</title></table></foldout></dmodule>";

TEST(TessalyFoldout, TablesGoToFilesOrStayInPlace) {
  SWriterCall call;
  // One entry for each foldout, in document order: the first table is to go to a file of its own,
  // the second stays.
  call.foldouts = {SFoldout{true, "", ""}, SFoldout{false, "", ""}};
  CWriterRun run;
  const std::string output = run.sConvert(sWriterModule(kFoldouts), call);
  // The table moved out still counts, so the one that stays has TABNUM='2'. The FOLDOUT element of
  // the moved table remains, but empty.
  EXPECT_EQ(sLf(output), std::string(gpcXmlHead) +
                             "<DMODULE><FOLDOUT></FOLDOUT><FOLDOUT><TABLE TABNUM='2'><TITLE>T2</TITLE></TABLE>"
                             "</FOLDOUT></DMODULE>");
  // The foldout file keeps 0xE4 as a single byte, which fits the encoding in its head, while the
  // module output below writes it as &#xE4;.
  EXPECT_EQ(run.sRead("X-F1.xml"), std::string(gpcXmlHead) +
                                       "\r\n<DMODULE><CONTENT><DESCRIPT><TABLE TABNUM='1'><TITLE>T1 \xE4</TITLE>"
                                       "</TABLE>\r\n</DESCRIPT></CONTENT></DMODULE>");
  EXPECT_FALSE(std::filesystem::exists(run.sOutputPath("X-F2.xml")));

  // This overrides the entry of the first foldout: the same call now keeps both tables in place
  // and writes no foldout file.
  call.foldoutsInline = true;
  CWriterRun inlineRun;
  EXPECT_EQ(sLf(inlineRun.sConvert(sWriterModule(kFoldouts), call)),
            std::string(gpcXmlHead) + "<DMODULE><FOLDOUT><TABLE TABNUM='1'><TITLE>T1 &#xE4;</TITLE></TABLE>"
                                      "</FOLDOUT><FOLDOUT><TABLE TABNUM='2'><TITLE>T2</TITLE></TABLE></FOLDOUT>"
                                      "</DMODULE>");
  EXPECT_FALSE(std::filesystem::exists(inlineRun.sOutputPath("X-F1.xml")));
}

// A failing call leaves no output file of the module, and an earlier one as it was.
void ExpectFailure(const std::string& module, SWriterCall& call, DWORD id, const std::string& param = "") {
  CWriterRun run;
  // Puts a file at the output path first, so that the check can tell an untouched file from one
  // that was replaced or removed.
  PutFile(run.sOutputPath("DMC-X.xml"), "earlier");
  try {
    run.sConvert(module, call);
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionA& error) {
    EXPECT_EQ(error.uGetErrID(), id);
    if (!param.empty()) {
      EXPECT_EQ(error.rsGetParam1(), param);
    }
  }
  EXPECT_EQ(GetFile(run.sOutputPath("DMC-X.xml")), "earlier");
  // The earlier file must be the only entry left, which also rules out a leftover temporary file
  // or foldout table.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.rDir() / "out"), {}), 1);
}

TEST(TessalyConvertFailure, ErrorsLeaveNoOutput) {
  SWriterCall call;
  ExpectFailure(sWriterModule("<dmodule><graphic boardno=\"nope\"></graphic></dmodule>"), call, tessaly_msg::kParserErrorBoardnoNotEntity, "nope");
  ExpectFailure(sWriterModule("<dmodule><undeclared></undeclared></dmodule>"), call, fundel_msg::kParserError);
  call.foldouts = {SFoldout{true, "", ""}};
  // The foldout file takes its name from the module code, and a code with a separator is refused
  // before any file is made.
  call.moduleCode = "../X";
  ExpectFailure(sWriterModule(kFoldouts), call, fundel_msg::kFileCannotSaved);
}

TEST(TessalyConvertFailure, FoldoutBeyondTheListIsARangeError) {
  // The call lists no foldouts although the module has two. std::out_of_range is not caught by
  // ExpectFailure, so this case stands apart.
  SWriterCall call;
  CWriterRun run;
  EXPECT_THROW(run.sConvert(sWriterModule(kFoldouts), call), std::out_of_range);
  EXPECT_FALSE(std::filesystem::exists(run.sOutputPath("DMC-X.xml")));
}

TEST(TessalyConvertFailure, UnwritableFolderFailsBeforeTheParse) {
  CWriterRun run;
  SIniParsS1000DToXML settings;
  run.rFront().Init(settings, run.rDir() / "missing", "en");
  SWriterCall call;
  // The content would fail in the parser too, so the error number shows which step comes first.
  PutFile(run.rDir() / "DMC-X.sgm", "not a module");
  try {
    call.Run(run.rFront(), run.rDir() / "DMC-X.sgm");
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionA& error) {
    EXPECT_EQ(error.uGetErrID(), 39018u);  // the parse would give 39036
    EXPECT_EQ(error.rsGetParam1(), run.rDir() / "missing/DMC-X.xml");
  }
}

TEST(TessalyConvertFailure, NextModuleStartsCleanAfterFailureInTable) {
  SWriterCall call;
  CWriterRun run;
  // The failure happens inside an entry, while the table, its column "a" and the row are still
  // open.
  EXPECT_THROW(run.sConvert(sWriterModule("<dmodule><table><tgroup><colspec colname=\"a\"></colspec><tbody><row>"
                                          "<entry><symbol boardno=\"nope\"></symbol></entry></row></tbody></tgroup>"
                                          "</table></dmodule>"),
                            call),
               CVXExceptionA);
  // Uses the same front again. TABNUM='1' and COLNAME='b' show that neither the table count nor
  // the columns of the failed module carry over.
  const std::string output = run.sConvert(
      sWriterModule("<dmodule><table><tgroup><colspec colname=\"b\"></colspec><tbody><row><entry></entry></row>"
                    "</tbody></tgroup></table></dmodule>"),
      call);
  EXPECT_EQ(sLf(output), std::string(gpcXmlHead) +
                             "<DMODULE><TABLE TABNUM='1'><TGROUP TABNUM='1'>\n<COLSPEC COLNAME=\"b\" /><TBODY><ROW>"
                             "<ENTRY COLNAME='b'></ENTRY></ROW></TBODY></TGROUP></TABLE></DMODULE>");
}

TEST(TessalyConvertHead, PathStylesheetAndLineEnds) {
  SIniParsS1000DToXML settings;
  // The backslash checks that the href is written with slashes.
  settings.msStylesheet = "a\\b.xsl";
  CWriterRun run(1, settings);
  SWriterCall call;
  call.stylesheet = true;
  PutFile(run.rDir() / "in/DMC-Y.sgm", sWriterModule("<dmodule></dmodule>"));
  call.Run(run.rFront(), run.rDir() / "in/DMC-Y.sgm");
  // The module is read from a subfolder, yet its output lies directly in the output folder. The
  // line break after the head belongs to the stylesheet instruction and is absent below without
  // it.
  EXPECT_EQ(run.sRead("DMC-Y.xml"),
            std::string(gpcXmlHead) + "\r\n<?xml:stylesheet type='text/xsl' href='a/b.xsl'?><DMODULE></DMODULE>");
  call.stylesheet = false;
  // The second run replaces the file of the first.
  call.Run(run.rFront(), run.rDir() / "in/DMC-Y.sgm");
  EXPECT_EQ(run.sRead("DMC-Y.xml"), std::string(gpcXmlHead) + "<DMODULE></DMODULE>");
}

}  // namespace
