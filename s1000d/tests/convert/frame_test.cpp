// FrameMaker output of the SGML conversion, and XML modules read through the
// SGML parser.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "csn/csn_table.h"
#include "fundel/exception.h"
#include "writer/writer_support.h"

namespace {

// Joining the element values gives the key that the name lookup uses, AE A 32 1 0 00 00 A 040 A A
// to AEA32100000A040AA, and the dashed form in the expected cross-reference is built from the same
// values. A change to any element here must be repeated in both.
const std::string kFrameRefCode = "<avee><modelic>AE</modelic><sdc>A</sdc><chapnum>32</chapnum><section>1</section>"
                          "<subsect>0</subsect><subject>00</subject><discode>00</discode><discodev>A</discodev>"
                          "<incode>040</incode><incodev>A</incodev><itemloc>A</itemloc></avee>";

// The code elements as FrameMaker output writes them: upper case, each start on a new line.
std::string sFrameCode() {
  std::string out;
  for (std::size_t i = 0; i < kFrameRefCode.size(); ++i) {
    // The look at i + 1 stays in range even for the last character, because a std::string may be
    // read at index size(), where it holds a null character. End tags get no line break, so
    // <sdc>A</sdc> becomes a line break followed by <SDC>A</SDC>.
    if (kFrameRefCode[i] == '<' && kFrameRefCode[i + 1] != '/') out += '\n';
    // The cast to unsigned char is required because std::toupper is undefined for negative values
    // other than EOF, and plain char may be signed.
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(kFrameRefCode[i])));
  }
  return out;
}

// The fixed DMC-X is also the prefix that the tests expect on IDs, so the body passed in must come
// from a module of that name.
std::string sFrame(const std::string& body) { return "<?Fm Document DMC-X.fm?>\n<DMODULE ID='DMC-X'>" + body + "</DMODULE>"; }

// Covers several changes on one small module: p1 becomes DMC-X-p1 in both id and refid, topbot
// becomes TOPBOT, and a run of three blanks shrinks to one. A PARA0 with a title is put at the
// start of PROCED and IPC, with the information name added for the procedure only.
TEST(TessalyFrameMaker, TitlesIdsUpperCaseListAndWhiteSpace) {
  SWriterCall call;
  call.frame = true;
  CWriterRun run;
  const std::string output = run.sConvert(
      sWriterModule("<dmodule><content><proced id=\"p1\"><para refid=\"r1\">Text   with\n  blanks</para>"
                    "<table frame=\"topbot\"></table></proced><ipc></ipc></content></dmodule>"),
      call);
  // The parser's record end stays as the shared white-space helper keeps it.
  EXPECT_EQ(sLf(output), sFrame("\n<CONTENT>\n<PROCED ID='DMC-X-p1'><PARA0><TITLE>Main gear - Description</TITLE>"
                                "</PARA0>\n<PARA REFID='DMC-X-r1'>Text with\r blanks</PARA>\n<TABLE FRAME='TOPBOT'>"
                                "</TABLE></PROCED>\n<IPC><PARA0><TITLE>Main gear</TITLE></PARA0></IPC></CONTENT>"));
  EXPECT_EQ(call.chapter, 6u);
}

// The same code stands once inside refs and once in a paragraph. In refs the REFDM keeps its code
// elements and gets the names appended; in the paragraph an XREF with the dashed code replaces it,
// followed by the same names.
TEST(TessalyFrameMaker, ModuleReferencesBecomeXrefsOutsideRefs) {
  SWriterCall call;
  call.frame = true;
  // This is the undashed key of kFrameRefCode; names holds the matching record at the same index,
  // so both lists must grow together.
  call.nameCodes = {"AEA32100000A040AA"};
  call.names = {SRefDmName{"T & U", "I"}};
  CWriterRun run;
  const std::string output = run.sConvert(
      sWriterModule("<dmodule><content><refs><refdm>" + kFrameRefCode + "</refdm></refs><para><refdm>" + kFrameRefCode +
                    "</refdm></para></content></dmodule>"),
      call);
  const std::string names = "<REFTECHNAME>T &amp; U</REFTECHNAME><REFINFONAME>I</REFINFONAME>";
  EXPECT_EQ(sLf(output), sFrame("\n<CONTENT>\n<REFS>\n<REFDM>" + sFrameCode() + names + "</REFDM></REFS>\n<PARA>"
                                "<XREF XREFID=\"DMC-AE-A-32-10-00-00A-040A-A\" PRETEXT=\"DMC-AE-A-32-10-00-00A-040A-A\""
                                " XIDTYPE=\"OTHER\"></XREF>" + names + "</PARA></CONTENT>"));
}

TEST(TessalyFrameMaker, CrossReferencesNomenclatureAndReplacement) {
  SWriterCall call;
  call.frame = true;
  // The records stand in the order of the three xref elements in the module below: a spare, a
  // table and one to be replaced by text.
  call.xrefs.resize(3);
  call.xrefs[0].msXrefId = "spa-1";
  call.xrefs[0].muKind = eXRefSpares;
  call.xrefs[1].msXrefId = "t1";
  call.xrefs[1].muKind = eXRefTable;
  // The target from the record wins over the element's own attribute: the module says
  // target="own", the output says TARGET='Tab 1'.
  call.xrefs[1].msTarget = "Tab 1";
  call.xrefs[2].msXrefId = "t2";
  // The less-than sign tests escaping in replacement text: it comes out as &#x3C; while the
  // greater-than sign stays as it is.
  call.xrefs[2].msTarget = "Tab <2>";
  call.xrefs[2].moInLegend = true;  // use the replacement
  call.supplyIds = {"spa-1"};
  // The name holds a Latin-1 byte, expected as &#xE4;, and the part number follows in parentheses.
  // The REFNOMEN takes the place of the whole xref, its own text x included.
  call.supplies = {SSplySeqiSpre{"Bolt \xE4", "PN-1", "", "", {}, 1}};
  call.entityNames = {"e1"};
  // The board number e1 is looked up in entityNames, and the system ID of the entity at the same
  // index becomes the text of the element. BOARDNO itself gets no module prefix.
  call.entities = {SEntity{"ICN-1.CGM", "cgm", ""}};
  CWriterRun run;
  const std::string output = run.sConvert(
      sWriterModule("<dmodule><para><xref xrefid=\"spa-1\" xidtype=\"spares\">x</xref><xref xrefid=\"t1\" "
                    "xidtype=\"table\" target=\"own\">txt</xref><xref xrefid=\"t2\">y</xref></para>"
                    "<multimediaobject boardno=\"e1\"></multimediaobject></dmodule>"),
      call);
  EXPECT_EQ(sLf(output), sFrame("\n<PARA><REFNOMEN>Bolt &#xE4; (PN-1)</REFNOMEN>\n<XREF TARGET='Tab 1' "
                                "XREFID='DMC-X-t1' XIDTYPE='table'>txt</XREF>Tab &#x3C;2></PARA>\n"
                                "<MULTIMEDIAOBJECT BOARDNO='e1'>ICN-1.CGM</MULTIMEDIAOBJECT>"));
}

// The expected table is produced with the real table functions, so this test pins down which
// elements and attributes feed which column; the exact bytes of the table are the subject of the
// CsnTable tests.
TEST(TessalyFrameMaker, CatalogueSequenceNumbersBecomeTable) {
  SWriterCall call;
  call.frame = true;
  CWriterRun run;
  const std::string output = run.sConvert(
      sWriterModule("<dmodule><ipc><csn csn=\"0010\" item=\"1\" ind=\"2\"><isn><qna> 4 </qna><pnr>PN-\xE4</pnr>"
                    "<nsn nsn=\"N1\"></nsn></isn></csn><csn><isn><mfc>M</mfc></isn></csn></ipc></dmodule>"),
      call);
  char* text = nullptr;
  std::size_t size = 0;
  FILE* expected = open_memstream(&text, &size);
  WriteCsnTableHead(expected);
  // The entry under "0" is the default for names that are missing. The blanks in QNA are kept, the
  // part number is already escaped when it reaches the table, and the csn value 0010 has no place
  // in the row.
  WriteCsnRows(expected, {{"0", "???"}, {"ITEM", "1"}, {"IND", "2"}},
               {{"0", ""}, {"QNA", " 4 "}, {"PNR", "PN-&#xE4;"}, {"NSN", "N1"}});
  // The second csn has no attributes, so its ITEM and IND columns fall back to the three question
  // marks.
  WriteCsnRows(expected, {{"0", "???"}}, {{"0", ""}, {"MFC", "M"}});
  WriteCsnTableEnd(expected);
  // The stream must be closed before text and size are read, since open_memstream only brings them
  // up to date on a flush or close. The buffer then belongs to the caller and is freed after the
  // copy.
  std::fclose(expected);
  const std::string table(text, size);
  std::free(text);
  EXPECT_EQ(sLf(output), sFrame("\n<IPC><PARA0><TITLE>Main gear</TITLE></PARA0>" + table + "</IPC>"));
}

TEST(TessalyFrameMaker, CatalogueTableClosesWithItsElement) {
  SWriterCall call;
  call.frame = true;
  CWriterRun run;
  // Without an IPC around it the table still closes, and an IPC without CSN writes no table end.
  run.sConvert(sWriterModule("<dmodule><para><csn><isn></isn></csn></para><ipc></ipc></dmodule>"), call);
  // The exact output is not compared here; the point is that the run gets through both unusual
  // structures and leaves a file with content.
  EXPECT_NE(run.sRead("DMC-X.fxml"), "");
}

TEST(TessalyXmlKind, XmlModuleThroughTheParser) {
  // One XML module goes through both forms. The processing instruction disappears in both, and
  // &amp; comes out as &#x26;. The namespace declaration and xlink:href survive in module XML
  // only, and so does the tab between the two paragraphs.
  for (const bool frame : {false, true}) {
    SWriterCall call;
    call.frame = frame;
    call.dropWhite = true;
    // The run is built inside the loop, so the second form starts without state from the first.
    CWriterRun run(2);
    const std::string output = run.sConvert(
        sWriterModule("<dmodule xmlns:xlink=\"http://www.w3.org/1999/xlink\"><content><descript>"
                      "<para xlink:href=\"u\">a &amp; b &#x2126; <?pi x?>c</para>\n\t<para>d</para>"
                      "</descript></content></dmodule>",
                      "", true),
        call);
    if (frame)
      EXPECT_EQ(sLf(output), sFrame("\n<CONTENT>\n<DESCRIPT>\n<PARA>a &#x26; b &#x2126; c</PARA>\n<PARA>d</PARA>"
                                    "</DESCRIPT></CONTENT>"));
    else  // the parser hands the line end on as CR LF
      EXPECT_EQ(sLf(output), std::string(gpcXmlHead) +
                                 "<DMODULE xmlns:xlink='http://www.w3.org/1999/xlink'><CONTENT><DESCRIPT>"
                                 "<PARA xlink:href='u'>a &#x26; b &#x2126; c</PARA>\r\n\t<PARA>d</PARA></DESCRIPT>"
                                 "</CONTENT></DMODULE>");
  }
}

}  // namespace

namespace {

// No entity records are supplied, so the board number cannot be resolved and the conversion has to
// stop with an exception.
TEST(TessalyFrameMaker, UnknownMultimediaBoardNoFails) {
  SWriterCall call;
  call.frame = true;
  CWriterRun run;
  try {
    run.sConvert(sWriterModule("<dmodule><multimediaobject boardno=\"nope\"></multimediaobject></dmodule>"), call);
    // Reached only if the conversion returns normally; without it a missing exception would let
    // the try block pass unnoticed.
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionA& error) {
    EXPECT_EQ(error.uGetErrID(), 37800u);
  }
  // The failed conversion must not leave partial text under the output name.
  EXPECT_EQ(run.sRead("DMC-X.fxml"), "");
}

}  // namespace
