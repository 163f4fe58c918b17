// Module XML output of the SGML conversion, case by case.
#include <gtest/gtest.h>

#include <functional>

#include "writer/writer_support.h"

namespace {

// One conversion: the SGML body, the XML expected for it and an optional step that fills the call
// and the settings. Without that step the case runs on the defaults.
struct SConvertCase {
  const char* pcName;
  std::string sBody;  // inside <dmodule><content><descript>
  std::string sExpected;  // the same inside DMODULE, CONTENT and DESCRIPT
  std::function<void(SWriterCall&, SIniParsS1000DToXML&)> fSetUp;
};

std::string sInDescript(const std::string& body) {
  return "<dmodule><content><descript>" + body + "</descript></content></dmodule>";
}

// The expected text has the XML head directly followed by the root element, which holds as long as
// no stylesheet instruction is asked for.
std::string sOutDescript(const std::string& body) {
  return std::string(gpcXmlHead) + "<DMODULE><CONTENT><DESCRIPT>" + body + "</DESCRIPT></CONTENT></DMODULE>";
}

// Declares the entity that the boardno values name. The writer learns its file separately, through
// AddEntity, so a case with graphics needs both.
const char* const kEntities = "<!ENTITY e1 SYSTEM \"ICN-1.CGM\" NDATA cgm>";

// All sheets get the same inline extension; an empty one means that no INLINEFILE is expected on
// the graphic.
SFigure Figure(const std::string& id, const std::string& title, std::vector<std::string> sheets,
               const std::string& inlineExt = "") {
  SFigure figure;
  figure.msId = id;
  figure.msTitle = title;
  for (const std::string& sheet : sheets) {
    SGraphic graphic;
    graphic.msId = sheet;
    graphic.msInlineExt = inlineExt;
    figure.mvSheets.push_back(graphic);
  }
  return figure;
}

SXREF Xref(const std::string& id, DWORD kind, const std::string& target = "", const std::string& chapter = "") {
  SXREF xref;
  xref.msXrefId = id;
  xref.muKind = kind;
  xref.msTarget = target;
  xref.msNumber = chapter;
  return xref;
}

// The two lists belong together by index, so a name and its entity are always added as a pair.
void AddEntity(SWriterCall& call, const std::string& name, const std::string& file, const std::string& instead = "") {
  call.entityNames.push_back(name);
  call.entities.push_back(SEntity{file, "cgm", instead});
}

// The element texts joined in order give the key under which the cases list this module: AE, A,
// 32, 1, 0, 00, 00, A, 040, A, A make "AEA32100000A040AA". A change here needs the same change in
// those keys.
const std::string kCode = "<avee><modelic>AE</modelic><sdc>A</sdc><chapnum>32</chapnum><section>1</section>"
                          "<subsect>0</subsect><subject>00</subject><discode>00</discode><discodev>A</discodev>"
                          "<incode>040</incode><incodev>A</incodev><itemloc>A</itemloc></avee>";
const std::string kCodeOut = "<AVEE><MODELIC>AE</MODELIC><SDC>A</SDC><CHAPNUM>32</CHAPNUM><SECTION>1</SECTION>"
                             "<SUBSECT>0</SUBSECT><SUBJECT>00</SUBJECT><DISCODE>00</DISCODE><DISCODEV>A</DISCODEV>"
                             "<INCODE>040</INCODE><INCODEV>A</INCODEV><ITEMLOC>A</ITEMLOC></AVEE>";

// Attributes the writer adds come first in the expected tags, before those from the source.
// Chapter numbers start at 5 here and nest with the levels: the second SUBPARA1 in chapter 5 gets
// 5.2, and the next PARA0 gets 6. A TGROUP repeats the number of its table. Item numbers join the
// levels with dots, so the second inner item below item 2 gets "2.2.", and a new outer list starts
// again at "1.".
const SConvertCase kCases[] = {
    {"ChapterNumbers",
     "<para0><title>A</title><subpara1><subpara2></subpara2></subpara1><subpara1></subpara1></para0>"
     "<para0></para0><subparax></subparax><ipc></ipc>",
     "<PARA0 CHAPNUM='5'><TITLE>A</TITLE><SUBPARA1 CHAPNUM='5.1'><SUBPARA2 CHAPNUM='5.1.1'></SUBPARA2></SUBPARA1>"
     "<SUBPARA1 CHAPNUM='5.2'></SUBPARA1></PARA0><PARA0 CHAPNUM='6'></PARA0><SUBPARAX></SUBPARAX><IPC></IPC>",
     nullptr},
    {"FigureAndTableNumbers", "<figure></figure><figure></figure><table></table><table><tgroup></tgroup></table>",
     "<FIGURE FIGNUM='1'></FIGURE><FIGURE FIGNUM='2'></FIGURE><TABLE TABNUM='1'></TABLE>"
     "<TABLE TABNUM='2'><TGROUP TABNUM='2'></TGROUP></TABLE>",
     nullptr},
    {"SequenceNumbers",
     "<seqlist><item></item><item><seqlist><item></item><item></item></seqlist></item></seqlist>"
     "<seqlist><item></item></seqlist>",
     "<SEQLIST><ITEM SEQNUM='1.'></ITEM><ITEM SEQNUM='2.'><SEQLIST><ITEM SEQNUM='2.1.'></ITEM>"
     "<ITEM SEQNUM='2.2.'></ITEM></SEQLIST></ITEM></SEQLIST><SEQLIST><ITEM SEQNUM='1.'></ITEM></SEQLIST>",
     nullptr},
    {"CharacterData", "<para>R & D, a < b, \xE4, &amp;</para><para><!-- gone -->kept</para>",
     "<PARA>R &#x26; D, a &#x3C; b, &#xE4;, &#x26;</PARA><PARA>kept</PARA>", nullptr},
    {"UnreferencedIds", "<para0 id=\"P1\"></para0><para id=\"p2\"></para>",
     "<PARA0 CHAPNUM='5' NOXREF='TRUE' ID='P1'></PARA0><PARA ID='p2'></PARA>",
     [](SWriterCall& call, SIniParsS1000DToXML&) { call.referencedIds = {"P2"}; }},
    {"ModuleReferenceMissing", "<para><refdm>" + kCode + "</refdm></para>",
     "<PARA><REFDM DEFECT='TRUE'>" + kCodeOut + "</REFDM></PARA>",
     [](SWriterCall& call, SIniParsS1000DToXML& settings) {
       // The mark needs both the setting and the module's key in the list of missing modules.
       settings.moMarkMissingDm = true;
       call.missing = {"AEA32100000A040AA"};
     }},
    {"ModuleReferenceNamesWithoutType", "<para><reqdm>" + kCode + "</reqdm></para>",
     "<PARA><REQDM TECHNAME=\"Gear &#x22;A&#x22;\" INFONAME=\"R&#x26;D\">" + kCodeOut + "</REQDM></PARA>",
     [](SWriterCall& call, SIniParsS1000DToXML&) {
       // Names are found by the same index in nameCodes and names. They are written in double
       // quotation marks, so the one inside the name becomes &#x22;. With no type listed for the
       // key, MODTYPE is left out.
       call.nameCodes = {"AEA32100000A040AA"};
       call.names = {SRefDmName{"Gear \"A\"", "R&D"}};
     }},
    {"ModuleReferenceNamesAndType", "<para><refdm>" + kCode + "</refdm></para>",
     "<PARA><REFDM TECHNAME=\"T\" INFONAME=\"I\" MODTYPE=\"PROC\">" + kCodeOut + "</REFDM></PARA>",
     [](SWriterCall& call, SIniParsS1000DToXML&) {
       call.nameCodes = {"AEA32100000A040AA"};
       call.names = {SRefDmName{"T", "I"}};
       // Types have a key list of their own, separate from the names, so a module can have one
       // without the other. eModProc is written as PROC.
       call.typeCodes = {"AEA32100000A040AA"};
       call.types = {eModProc};
     }},
    {"ModuleReferenceUnknown", "<para><refdm>" + kCode + "</refdm></para>",
     "<PARA><REFDM>" + kCodeOut + "</REFDM></PARA>", nullptr},
    {"CrossReferenceToFigure",
     "<para><xref xrefid=\"fig-1\" xidtype=\"figure\" target=\"own\" apsname=\"a\">see</xref></para>",
     "<PARA><XREF XIDTYPE='FIGURE' XIDCHAPNUM='5.1' XTRGTTITLE='Gear &#x26; co' TARGET='Fig &#xE4; &#x26; \xA7" "1' "
     "XREFID='fig-1'>see</XREF></PARA>",
     [](SWriterCall& call, SIniParsS1000DToXML&) {
       // The literal is split after \xA7 because a hex escape takes in every hex digit that
       // follows, here the "1". The collected values win over the source: TARGET is the collected
       // text instead of "own", and apsname does not appear in the output.
       call.xrefs = {Xref("fig-1", eXRefFigure, "Fig \xE4 & \xA7" "1", "5.1")};
       call.targetIds = {"fig-1"};
       call.targets = {SXREFTarget{eXRefFigure, "Gear & co", "", "", ""}};
     }},
    {"CrossReferenceToSheet", "<para><xref xrefid=\"s2\"></xref></para>",
     "<PARA><XREF XIDTYPE='SHEET' XTRGTTITLE='Sheets' XPAGE='2' XREFID='s2'></XREF></PARA>",
     [](SWriterCall& call, SIniParsS1000DToXML&) {
       call.xrefs = {Xref("s2", eXRefSheet)};
       call.targetIds = {"s2"};
       // The target entry is empty on purpose: the title and XPAGE='2' come from the figure that
       // contains the sheet. s2 is the second sheet of f1, and f0 stands first to show that the
       // figures are searched.
       call.targets = {SXREFTarget{}};
       call.figures = {Figure("f0", "Other", {"s9"}), Figure("f1", "Sheets", {"s1", "s2"})};
     }},
    {"CrossReferenceToHotspotAndSpare",
     "<para><xref xrefid=\"h1\"></xref><xref xrefid=\"spa-1\"></xref></para>",
     "<PARA><XREF XIDTYPE='HOTSPOT' ISHSID='' XREFID='h1'></XREF>"
     "<XREF XIDTYPE='SPARES' XNOMEN='Bolt &#x27;M6&#x27;' XPNR='PN-1' XQTY='4' XREFID='spa-1'></XREF></PARA>",
     [](SWriterCall& call, SIniParsS1000DToXML&) {
       call.xrefs = {Xref("h1", eXRefHotspot), Xref("spa-1", eXRefSpares)};
       // A hotspot with an identifier gets ISHSID with an empty value.
       call.xrefs[0].moHotspotWithId = true;
       call.supplyIds = {"spa-1"};
       // The supply entry is found through supplyIds at the same index. Its empty third text
       // yields no attribute, and the apostrophes become &#x27; because these values stand in
       // single quotation marks.
       call.supplies = {SSplySeqiSpre{"Bolt 'M6'", "PN-1", "", "4", {}, 1}};
     }},
    {"CrossReferenceMissingAndReplaced",
     "<para><xref xrefid=\"t1\">text</xref><xref xrefid=\"f1\"></xref><xref xidtype=\"para\" target=\"t\"></xref>"
     "<xref xrefid=\"beyond\"></xref></para>",
     "<PARA><XREF XIDTYPE='TABLE' DEFECT='TRUE' XREFID='t1'>A &#x26; B</XREF>"
     "<XREF XIDTYPE='FIGURE' DEFECT='TRUE' XREFID='f1'></XREF><XREF DEFECT='TRUE' XIDTYPE='para' TARGET='t'></XREF>"
     "<XREF XIDTYPE='' XREFID='beyond'></XREF></PARA>",
     [](SWriterCall& call, SIniParsS1000DToXML& settings) {
       // Four references meet three collected entries. The first is missing and has its content
       // "text" replaced by the escaped msText. The second is marked because its figure is
       // missing. The third has no xrefid, is marked and keeps its own attributes, with the value
       // "para" in lower case. The last has no entry and gets an empty XIDTYPE without DEFECT.
       settings.moMarkMissingXRef = true;
       call.xrefs = {Xref("t1", eXRefTable), Xref("f1", eXRefFigure), Xref("", eXRefPara)};
       call.xrefs[0].moMissing = true;
       call.xrefs[0].moInLegend = true;  // use the replacement text
       call.xrefs[0].msText = "A & B";
       call.figures = {Figure("f1", "F", {})};
       call.figures[0].moMissing = 1;
     }},
    {"GraphicsByType",
     "<figure id=\"f1\"><graphic boardno=\" e1 \"></graphic></figure><symbol boardno=\"e1\"></symbol>",
     "<FIGURE FIGNUM='1' DEFECT='TRUE' ID='f1'><GRAPHIC FILENAME='../CGM/ICN-1.CGM' PREVNAME='ICN-1' "
     "INLINEFILE='sym/ICN-1.svg' BOARDNO=' e1 '></GRAPHIC></FIGURE>"
     "<SYMBOL FILENAME='sym/ICN-1.CGM' PREVNAME='ICN-1' BOARDNO='e1'></SYMBOL>",
     [](SWriterCall& call, SIniParsS1000DToXML& settings) {
       // The GRAPHIC folder comes from the extension of the entity's file, CGM, while SYMBOL and
       // the inline file use the symbol path. The board number is matched without its surrounding
       // blanks but written with them. The inline extension SVG is written in lower case.
       settings.moGraphicsByType = true;
       settings.moMarkMissingXRef = true;
       settings.msSymbolPath = "sym";
       AddEntity(call, "e1", "ICN-1.CGM");
       // Listing f1 as referenced keeps NOXREF out of the expected FIGURE tag.
       call.referencedIds = {"f1"};
       call.figures = {Figure("f1", "F", {"g1"}, "SVG")};
       call.figures[0].moMissing = 1;
     }},
    {"GraphicPathAndReplacementFile",
     "<figure><graphic boardno=\"e1\"></graphic></figure><symbol boardno=\"e1\"></symbol>",
     "<FIGURE FIGNUM='1'><GRAPHIC FILENAME='../gra/sub/ICN-1 &#x26; 2.png' PREVNAME='ICN-1' BOARDNO='e1'></GRAPHIC>"
     "</FIGURE><SYMBOL FILENAME='ICN-1 &#x26; 2.png' PREVNAME='ICN-1' BOARDNO='e1'></SYMBOL>",
     [](SWriterCall& call, SIniParsS1000DToXML& settings) {
       // The backslash is written as a slash and "../" is put in front, giving "../gra/sub/". The
       // symbol path is left unset, so SYMBOL has the bare file name.
       settings.msGraphicPath = "gra\\sub";
       // The replacement file supplies FILENAME, with its "&" escaped, whereas PREVNAME still
       // comes from the entity's own file.
       AddEntity(call, "e1", "ICN-1.CGM", "ICN-1 & 2.png");
     }},
    {"CatalogueReferenceGetsIpp",
     "<spare id=\"spa-1\"><csnref refcsn=\"0001\" refipp=\"Z\"></csnref></spare><supply><csnref refipp=\"Z\">"
     "</csnref></supply>",
     "<SPARE ID='spa-1'><CSNREF REFIPP='A' REFCSN='0001'></CSNREF></SPARE><SUPPLY><CSNREF REFIPP='Z'></CSNREF>"
     "</SUPPLY>",
     [](SWriterCall& call, SIniParsS1000DToXML&) {
       call.referencedIds = {"spa-1"};
       call.supplyIds = {"spa-1"};
       // The "A" of this entry replaces the REFIPP of the csnref inside spa-1. The second csnref
       // stands in a supply without an id, so no entry applies and its "Z" stays.
       call.supplies = {SSplySeqiSpre{"Bolt", "", "", "", SCsnRef{"A", "", "", false}, 1}};
     }},
    {"ForeignAttributeTwiceKeptOnce", "<para0 id=\"P1\" status=\"x\"></para0>",
     "<PARA0 CHAPNUM='5' NOXREF='TRUE' ID='P1' STATUS='x'></PARA0>", nullptr},
};

class ConvertCases : public ::testing::TestWithParam<SConvertCase> {};

TEST_P(ConvertCases, WritesModuleXml) {
  const SConvertCase& test = GetParam();
  SWriterCall call;
  SIniParsS1000DToXML settings;
  // The settings must be complete before CWriterRun is built, because its constructor takes them.
  if (test.fSetUp) test.fSetUp(call, settings);
  // Kind 1 makes the front read SGML, which is what the case bodies are written in.
  CWriterRun run(1, settings);
  const std::string output = run.sConvert(sWriterModule(sInDescript(test.sBody), kEntities), call);
  EXPECT_EQ(sLf(output), sOutDescript(test.sExpected));
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Tessaly, ConvertCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pcName); });

}  // namespace
