// The XML editing engine: references, IDs, graphics, the catalogue table and
// applicability.
#include <gtest/gtest.h>

#include <functional>

#include "applic/applic.h"
#include "dom_edit/edit_support.h"
#include "front/reader.h"
#include "fundel/exception.h"
#include "test_support.h"

namespace {

using dom_edit_test::CEditRun;
using dom_edit_test::sEditModule;


// One edit of a module body together with the texts that must and must not appear in the output.
// The two callbacks may be left out; an empty std::function tests as false and is then skipped.
struct SRefCase {
  const char* name;
  std::string body;
  bool frame;
  std::vector<std::string> present;  // in this order
  std::vector<std::string> absent;
  // Fills the records of the call after the frame flag is set and before the edit starts.
  std::function<void(SWriterCall&)> setup = nullptr;
  // Changes the settings before the run is built, since the run takes them in its constructor.
  std::function<void(SIniParsS1000DToXML&)> settings = nullptr;
};

// Sets just the two fields every case needs. Cases that test missing targets, numbers or
// replacement text set the rest on the returned record.
SXREF XrefRecord(const std::string& id, DWORD kind) {
  SXREF xref;
  xref.msXrefId = id;
  xref.muKind = kind;
  return xref;
}

// The shortest code used here. Its lookup key is AEA, and its dashed form is AE-A-, with a dash at
// the end where the absent parts would follow.
const char kRefAvee[] = "<avee><modelic>AE</modelic><sdc>A</sdc></avee>";

// Every case gets its own run and its own records, so cases can be added or reordered without
// affecting each other. A mismatch is reported and the remaining texts and cases still run.
void RunRefCases(const std::vector<SRefCase>& cases) {
  for (const SRefCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.frame ? " (frame)" : ""));
    SIniParsS1000DToXML settings = CEditRun::DefaultSettings();
    if (c.settings) c.settings(settings);
    CEditRun run(settings);
    SWriterCall call;
    call.frame = c.frame;
    if (c.setup) c.setup(call);
    const std::string output = run.sEdit(sEditModule(c.body), call);
    // The position behind the last match. Searching from there is what enforces the order: a
    // second text that stands only before the first one is not found.
    std::size_t at = 0;
    for (const std::string& text : c.present) {
      const std::size_t found = output.find(text, at);
      EXPECT_NE(found, std::string::npos) << text << "\n" << output;
      // After a miss the position stays where it was, so the following texts are still tested from
      // the last match.
      if (found != std::string::npos) at = found + text.size();
    }
    // These are searched for in the whole output, independent of the position reached above.
    for (const std::string& text : c.absent) EXPECT_EQ(output.find(text), std::string::npos) << text << "\n" << output;
  }
}

TEST(TessalyDomEditRefs, IdsAndGraphics) {
  // Two entities for two sheets. The second combines an inline SVG, a path with a folder and a PNG
  // name: the output takes FILENAME from the PNG, PREVNAME from the path without its extension,
  // and INLINEFILE from the lower-case board number, giving icn-2.svg.
  auto icn = [](SWriterCall& call) {
    SFigure figure;
    figure.mvSheets.resize(2);
    figure.mvSheets[1].msInlineExt = "SVG";
    call.figures = {figure};
    call.entityNames = {"ICN-1", "ICN-2"};
    call.entities = {SEntity{"ICN-1.CGM", "cgm", ""}, SEntity{"sub\\ICN-2.cgm", "cgm", "ICN-2.png"}};
  };
  // Sorting by type derives the folder from the extension in upper case, so ICN-1.CGM is expected
  // under ../CGM and ICN-2.png under ../PNG.
  auto byType = [](SIniParsS1000DToXML& settings) {
    settings.moGraphicsByType = true;
    settings.msSymbolPath = "sym";
  };
  // An ID is marked NOXREF unless something refers to it, either through referencedIds or through
  // a cross-reference record. The list holds P1 while the module says p1, so the letter case must
  // not matter. In frame output the mark is never expected, and IDs get the module name as prefix.
  // The board number with blanks around it shows that the value is trimmed before the lookup.
  RunRefCases({
      {"unreferenced id", "<content><para id='p1'/></content>", false, {"<PARA NOXREF='TRUE' ID='p1'>"}, {}},
      {"referenced id", "<content><para id='p1'/></content>", false, {"<PARA ID='p1'>"}, {"NOXREF"},
       [](SWriterCall& call) { call.referencedIds = {"P1"}; }},
      {"id by a cross-reference", "<content><para id='p1'/></content>", false, {"<PARA ID='p1'>"}, {"NOXREF"},
       [](SWriterCall& call) { call.xrefs = {XrefRecord("p1", eXRefPara)}; }},
      {"frame ids", "<content><para id='p1' refid='r'/></content>", true,
       {"<PARA ID='DMC-X-p1' REFID='DMC-X-r'>"}, {"NOXREF"}},
      {"frame module id", "", true, {"<DMODULE ID='DMC-X'>"}, {}},
      {"graphics by type", "<content><figure><graphic boardno=' ICN-1 '/><graphic boardno='ICN-2'/></figure></content>",
       false,
       {"<GRAPHIC FILENAME='../CGM/ICN-1.CGM' PREVNAME='ICN-1' BOARDNO='ICN-1'>",
        "<GRAPHIC FILENAME='../PNG/ICN-2.png' PREVNAME='sub\\ICN-2' INLINEFILE='sym/icn-2.svg' BOARDNO='ICN-2'>"},
       {}, icn, byType},
      {"graphic folder setting", "<content><figure><graphic boardno='ICN-1'/></figure><symbol boardno='ICN-1'/></content>",
       false, {"<GRAPHIC FILENAME='../gra/ICN-1.CGM' PREVNAME='ICN-1'", "<SYMBOL FILENAME='sym/ICN-1.CGM' PREVNAME='ICN-1'"},
       {}, icn,
       [](SIniParsS1000DToXML& settings) {
         // The two paths are used differently: the graphic folder is placed under ../ to give
         // ../gra/ICN-1.CGM, the symbol path is taken as it is to give sym/ICN-1.CGM.
         settings.msGraphicPath = "gra";
         settings.msSymbolPath = "sym";
       }},
      {"missing figure", "<content><figure id='f1'/></content>", false, {"<FIGURE FIGNUM='1' NOXREF='TRUE' DEFECT='TRUE' ID='f1'>"}, {},
       [](SWriterCall& call) {
         // The record belongs to the figure in the module through the ID f1, and its missing mark
         // turns into DEFECT='TRUE'.
         call.figures.resize(1);
         call.figures[0].msId = "f1";
         call.figures[0].moMissing = 1;
       }},
  });
}

TEST(TessalyDomEditRefs, InlineFlagEndsWithItsGraphic) {
  // A module XML pass marks the graphic inline; the frame pass after it has no figures to look in.
  const std::string body = "<content><figure><graphic boardno='ICN-1'/></figure><symbol boardno='ICN-1'/></content>";
  // A single run for both passes is the point of this test: only state kept in the run could carry
  // the inline mark into the second edit.
  CEditRun run;
  SWriterCall call;
  call.figures.resize(1);
  call.figures[0].mvSheets.resize(1);
  call.figures[0].mvSheets[0].msInlineExt = "svg";
  call.entityNames = {"ICN-1"};
  call.entities = {SEntity{"ICN-1.CGM", "cgm", ""}};
  // Confirms that the first pass really marks the graphic as inline; otherwise the check after the
  // second pass would prove nothing.
  EXPECT_NE(run.sEdit(sEditModule(body), call).find("INLINEFILE='icn-1.svg'"), std::string::npos);
  call.frame = true;
  // Without figures the second pass has nothing that would set or clear the mark by itself.
  call.figures.clear();
  const std::string frame = run.sEdit(sEditModule(body), call);
  EXPECT_EQ(frame.find("INLINEFILE"), std::string::npos) << frame;
}

TEST(TessalyDomEditRefs, CrossReferences) {
  // The target record has no title, so the expected title Wiring comes from the figure that holds
  // the sheet. XPAGE is 2 because gra-2 is the second sheet of that figure.
  auto sheet = [](SWriterCall& call) {
    SFigure figure;
    figure.msTitle = "Wiring";
    figure.mvSheets.resize(2);
    figure.mvSheets[1].msId = "gra-2";
    call.figures = {figure};
    call.xrefs = {XrefRecord("gra-2", eXRefSheet)};
    call.targetIds = {"gra-2"};
    call.targets = {SXREFTarget{eXRefSheet, "", "", "", ""}};
  };
  // Text and target differ so that the cases can tell them apart: module XML keeps the XREF and
  // shows Figure 1, frame output drops the element and leaves Fig. 1.
  auto replaced = [](SWriterCall& call) {
    SXREF xref = XrefRecord("fig-1", eXRefFigure);
    xref.moInLegend = true;
    xref.msText = "Figure 1";
    xref.msTarget = "Fig. 1";
    call.xrefs = {xref};
  };
  // Returns a setup for one supply with the given part number. The inner lambda captures the
  // string by value, so it does not depend on the argument's lifetime.
  auto supply = [](const std::string& pnr) {
    return [pnr](SWriterCall& call) {
      call.xrefs = {XrefRecord("sup-1", eXRefSupply)};
      call.supplyIds = {"sup-1"};
      call.supplies = {SSplySeqiSpre{"Oil & grease", pnr, "K1", "2", SCsnRef{}, 2}};
    };
  };
  const std::string sheetXref = "<content><para><xref xrefid='gra-2'>see</xref></para></content>";
  const std::string figXref = "<content><para><xref xrefid='fig-1'>own</xref></para></content>";
  const std::string supXref = "<content><para><xref xrefid='sup-1'>own</xref></para></content>";
  // In frame output a supply becomes a REFNOMEN with the part number in parentheses, which are
  // left out when the number is empty. If the supply is not in the lookup, the XREF and its text
  // stay. An xref without an xrefid counts as defective in module XML and keeps its own
  // attributes, but loses attributes and text in frame output. One for which there is no record
  // gets an empty XIDTYPE and no target.
  RunRefCases({
      {"sheet of a figure", sheetXref, false,
       {"<XREF XIDTYPE='SHEET' XTRGTTITLE='Wiring' XPAGE='2' TARGET='gra-2' XREFID='gra-2'>see</XREF>"}, {}, sheet},
      {"replacement text", figXref, false, {"<XREF XIDTYPE='FIGURE' TARGET='fig-1' XREFID='fig-1'>Figure 1</XREF>"},
       {"own"}, replaced},
      {"replacement in frame", figXref, true, {"<PARA>Fig. 1</PARA>"}, {"XREF", "own"}, replaced},
      {"frame xref keeps no text", figXref, true,
       {"\n<XREF XIDTYPE='FIGURE' TARGET='fig-1' XREFID='DMC-X-fig-1'></XREF>"}, {"own"},
       [](SWriterCall& call) { call.xrefs = {XrefRecord("fig-1", eXRefFigure)}; }},
      {"supply in frame", supXref, true, {"<PARA><REFNOMEN>Oil &#x26; grease (P1)</REFNOMEN></PARA>"}, {"XREF"},
       supply("P1")},
      {"supply without part number", supXref, true, {"<REFNOMEN>Oil &#x26; grease</REFNOMEN>"}, {"XREF"}, supply("")},
      {"supply not in the lookup", supXref, true, {"<XREF XIDTYPE='SUPPLY' TARGET='sup-1' XREFID='DMC-X-sup-1'>own</XREF>"},
       {"REFNOMEN"}, [](SWriterCall& call) { call.xrefs = {XrefRecord("sup-1", eXRefSupply)}; }},
      {"supply attributes", supXref, false,
       {"<XREF XIDTYPE='SUPPLY' XNOMEN='Oil &#x26; grease' XPNR='P1' XMFC='K1' XQTY='2' TARGET='sup-1'"}, {},
       supply("P1")},
      {"hotspot, chapter and escaped record values", "<content><xref xrefid='h1'>x</xref></content>", false,
       {"<XREF XIDTYPE='HOTSPOT' XIDCHAPNUM='3&#x27;1' ISHSID='' XTRGTTITLE='a&#x27;b&#x3C;&#xE4;' "
        "TARGET='h1' XREFID='h1'>"},
       {},
       [](SWriterCall& call) {
         // Number and title hold characters that would break the attribute: the quote has to come
         // out as &#x27;, the less-than sign as &#x3C; and the Latin-1 byte as &#xE4;.
         SXREF xref = XrefRecord("h1", eXRefHotspot);
         xref.msNumber = "3'1";
         xref.moHotspotWithId = true;
         call.xrefs = {xref};
         call.targetIds = {"h1"};
         call.targets = {SXREFTarget{eXRefHotspot, "a'b<\xE4", "", "", ""}};
       }},
      {"missing target", "<content><xref xrefid='t'>x</xref></content>", false, {"DEFECT='TRUE'"}, {},
       [](SWriterCall& call) {
         // The ID is in the record but marked as missing, which must show as a defect on the
         // element even though the reference itself is well formed.
         call.xrefs = {XrefRecord("t", eXRefTable)};
         call.xrefs[0].moMissing = true;
       }},
      {"xref without xrefid", "<content><xref xidtype='table' target='t&amp;1'>x</xref></content>", false,
       {"<XREF DEFECT='TRUE' XIDTYPE='table' TARGET='t&amp;1'>x</XREF>"}, {}},
      {"xref without xrefid in frame", "<content><xref xidtype='table' target='t'>x</xref></content>", true,
       {"<XREF></XREF>"}, {"DEFECT", "XIDTYPE"}},
      {"xref beyond the records", "<content><xref xrefid='a'>x</xref></content>", false,
       {"<XREF XIDTYPE='' XREFID='a'>x</XREF>"}, {"TARGET"}},
  });
}

TEST(TessalyDomEditRefs, ModuleReferences) {
  // The same code appears as a refdm in a paragraph and as a reqdm in refs, so one body shows both
  // treatments in each form.
  const std::string ref = std::string("<content><para><refdm target='x'>") + kRefAvee + "</refdm></para>" +
                          "<refs><reqdm>" + kRefAvee + "</reqdm></refs></content>";
  // Builds a setup that supplies names and, if asked, the module type; without a type the MODTYPE
  // attribute must be absent.
  auto names = [](bool type) {
    return [type](SWriterCall& call) {
      // The two keys tell the lookups apart. In frame output the paragraph reference finds AEA and
      // shows Gear & wheel, while the one in refs finds AE-A- and shows Dash. The empty
      // information name of the latter leads to no REFINFONAME.
      call.nameCodes = {"AEA", "AE-A-"};
      call.names = {SRefDmName{"Gear & wheel", "Removal"}, SRefDmName{"Dash", ""}};
      if (type) {
        call.typeCodes = {"AEA"};
        call.types = {eModProc};
      }
    };
  };
  auto missing = [](SWriterCall& call) { call.missing = {"AEA"}; };
  // The ampersand in a name is escaped as &#x26; in module XML attributes and as &amp; in the
  // frame elements. A refdm outside the content stays an element in frame output too, without
  // being turned into an XREF.
  RunRefCases({
      {"names and type", ref, false,
       {"<REFDM TECHNAME=\"Gear &#x26; wheel\" INFONAME=\"Removal\" MODTYPE=\"PROC\" TARGET='x'><AVEE><MODELIC>AE",
        "</AVEE></REFDM>", "<REFS><REQDM TECHNAME=\"Gear &#x26; wheel\""},
       {}, names(true)},
      {"names without type", ref, false, {"<REFDM TECHNAME=\"Gear &#x26; wheel\" INFONAME=\"Removal\" TARGET='x'>"},
       {"MODTYPE"}, names(false)},
      {"unknown module", ref, false, {"<REFDM TARGET='x'><AVEE><MODELIC>AE</MODELIC><SDC>A</SDC></AVEE></REFDM>"},
       {"TECHNAME"}},
      {"missing module", ref, false, {"<REFDM DEFECT='TRUE' TARGET='x'>", "<REQDM DEFECT='TRUE'>"}, {"TECHNAME"},
       [&](SWriterCall& call) {
         // Names are supplied as well, to show that a missing module takes precedence: the output
         // has DEFECT and no TECHNAME.
         names(true)(call);
         missing(call);
       }},
      {"frame reference", ref, true,
       {"<PARA><XREF XREFID=\"DMC-AE-A-\" PRETEXT=\"DMC-AE-A-\" XIDTYPE=\"OTHER\"></XREF>"
        "<REFTECHNAME>Gear &amp; wheel</REFTECHNAME><REFINFONAME>Removal</REFINFONAME></PARA>",
        "\n<REFS><REQDM><AVEE><MODELIC>AE</MODELIC><SDC>A</SDC></AVEE><REFTECHNAME>Dash</REFTECHNAME></REQDM></REFS>"},
       {"<REFDM"}, names(true)},
      {"frame missing module", ref, true, {"<PARA><XREF XREFID=\"DMC-AE-A-\" PRETEXT=\"DMC-AE-A-\" XIDTYPE=\"OTHER\"></XREF></PARA>"},
       {"REFTECHNAME>Gear"}, missing},
      {"xref inside a reference", std::string("<content><refdm>") + kRefAvee + "<xref xrefid='a'>t</xref></refdm></content>",
       false, {"<REFDM><AVEE>", "<XREF XIDTYPE='' XREFID='a'>t</XREF></REFDM>"}, {}},
      {"reference outside the content", std::string("<idstatus><refdm>") + kRefAvee + "</refdm></idstatus>", true,
       {"<REFDM>\n<AVEE>", "</AVEE></REFDM>"}, {"XREFID"}},
  });
}

TEST(TessalyDomEditRefs, CatalogueReferences) {
  // The ipp comes from the record of the enclosing spare or of the csnref, found by the ID s1 or
  // c1, and replaces the refipp in the module. The true in the first record leads to DEFECT. With
  // no ID on either element there is nothing to look up, and the module's own value stays.
  RunRefCases({
      {"ipp of a supply", "<content><spare id='s1'><csnref refcsn='0001' refipp='own'/></spare></content>", false,
       {"<CSNREF DEFECT='TRUE' REFIPP='IPP&#x27;1' REFCSN='0001'>"}, {"own"},
       [](SWriterCall& call) {
         // The quote in the value checks escaping, so IPP'1 is expected as IPP&#x27;1.
         call.supplyIds = {"s1"};
         call.supplies = {SSplySeqiSpre{"", "", "", "", SCsnRef{"IPP'1", "", "", true}, 1}};
       }},
      {"ipp of a csnref", "<content><csnref id='c1' refcsn='0001'/></content>", false,
       {"<CSNREF NOXREF='TRUE' ID='c1' REFIPP='B' REFCSN='0001'>"}, {"DEFECT"},
       [](SWriterCall& call) {
         call.csnRefKeys = {"c1"};
         call.csnRefs = {SCsnRef{"B", "", "", false}};
       }},
      {"refipp kept without ids", "<content><csnref refcsn='0001' refipp='own'/></content>", false,
       {"<CSNREF REFCSN='0001' REFIPP='own'>"}, {}},
  });
}

TEST(TessalyDomEditRefs, MultimediaObjectInFrame) {
  const std::string body = "<content><multimediaobject boardno='MM-1'/></content>";
  // The system ID already contains &amp; and must come out unchanged; escaping it a second time
  // would damage the file name.
  RunRefCases({{"file as text", body, true, {"<MULTIMEDIAOBJECT BOARDNO='MM-1'>clip&amp;1.swf</MULTIMEDIAOBJECT>"},
                {}, [](SWriterCall& call) {
                  call.entityNames = {"MM-1"};
                  call.entities = {SEntity{"clip&amp;1.swf", "swf", ""}};
                }}});
  // The same body without entity records cannot be resolved. The exception has to name the board
  // number, so that the user can find the object.
  CEditRun run;
  SWriterCall call;
  call.frame = true;
  try {
    run.sEdit(sEditModule(body), call);
    ADD_FAILURE() << "no exception";
  } catch (const CVXExceptionA& error) {
    EXPECT_EQ(error.uGetErrID(), 37800u);
    EXPECT_EQ(error.rsGetParam1(), "MM-1");
  }
}

TEST(TessalyDomEditCatalogue, FrameTable) {
  // Two csn elements with two isn each. Among them are a part number interrupted by a child
  // element, an isn with only a quantity and an empty isn.
  const std::string body =
      "<content><ipc><csn id='c1' item='1' ind='2'><isn><pnr>P1</pnr><qna>4</qna></isn>"
      "<isn><pnr>A<emph>x</emph>B</pnr><nsn nsn='N1'/><mov mov='M'/></isn></csn>"
      "<csn><isn><qna>1</qna></isn><isn/></csn></ipc></content>";
  CEditRun run;
  SWriterCall call;
  call.frame = true;
  const std::string output = run.sEdit(sEditModule(body), call);
  // Searched for with a blank and with a closing bracket, because plain <CSN would also match
  // <CSNTABLE.
  EXPECT_EQ(output.find("<CSN "), std::string::npos);
  EXPECT_EQ(output.find("<CSN>"), std::string::npos);
  // First and last match at the same position means that there is exactly one.
  EXPECT_EQ(output.rfind("<CSNTABLE"), output.find("<CSNTABLE"));  // one head
  EXPECT_EQ(output.find("<ISN"), std::string::npos);
  EXPECT_NE(output.find("<ROW ID=\"DMC-X-c1\">\n<ENTRY COLNAME=\"col1\">1</ENTRY>\n<ENTRY COLNAME=\"col2\" "
                        "MOREROWS=\"1\">2</ENTRY>\n<ENTRY COLNAME=\"col3\">P1</ENTRY>"),
            std::string::npos)
      << output;
  // Of A, the child element and B, just the text after the child ends up in the cell.
  EXPECT_NE(output.find("<ENTRY COLNAME=\"col3\">B</ENTRY>"), std::string::npos);
  // Only mov is given, so the other two places of the combined cell are filled with dashes.
  EXPECT_NE(output.find("NAMEEND=\"col4\">N1</ENTRY>\n<ENTRY COLNAME=\"col6\">-/M/-</ENTRY>"), std::string::npos);
  // The csn without attributes shows the default. The escaped question marks keep the compiler
  // from reading a trigraph before the less-than sign.
  EXPECT_NE(output.find("<ROW>\n<ENTRY COLNAME=\"col1\">?\?\?</ENTRY>"), std::string::npos);
  EXPECT_NE(output.find("<ENTRY COLNAME=\"col3\"></ENTRY>"), std::string::npos);
  std::size_t rows = 0;
  // Counting starts at TBODY because the heading has two rows of its own. The four isn elements at
  // two rows each give the eight expected.
  for (std::size_t at = output.find("<ROW", output.find("<TBODY>")); at != std::string::npos; at = output.find("<ROW", at + 1))
    ++rows;
  EXPECT_EQ(rows, 8u);
  EXPECT_NE(output.find("</ROW></TBODY></TGROUP></CSNTABLE></IPC>"), std::string::npos) << output;

  // Module XML keeps the elements; each module gets its own table head.
  call.frame = false;
  EXPECT_NE(run.sEdit(sEditModule(body), call).find("<CSN NOXREF='TRUE' ID='c1' ITEM='1' IND='2'><ISN><PNR>P1</PNR>"),
            std::string::npos);
  call.frame = true;
  // The added ipc makes two catalogues in one module, and each must open its own table, even
  // though the second holds only an empty csn. The different name sets this edit apart from the
  // earlier ones.
  const std::string two = run.sEdit(sEditModule(body + std::string("<ipc><csn/></ipc>")), call, "DMC-Y");
  // No byte with the value 1 may reach the output.
  EXPECT_EQ(std::count(two.begin(), two.end(), '\x01'), 0);
  std::size_t heads = 0;
  for (std::size_t at = two.find("<CSNTABLE"); at != std::string::npos; at = two.find("<CSNTABLE", at + 1)) ++heads;
  EXPECT_EQ(heads, 2u);
}

// The applicability data as the reader's pass over the module fills it.
class CApplicRun {
 public:
  // The run is built with default settings first; Init then repeats them with the language under
  // test and an output directory inside the run's own.
  explicit CApplicRun(const std::string& language) : mRun(CEditRun::DefaultSettings()) {
    SIniParsS1000DToXML settings = CEditRun::DefaultSettings();
    mRun.rFront().Init(settings, mRun.rRun().rDir() / "out", language);
  }
  // Writes the module to disk and, with withData, lets a reader collect the statements before the
  // edit. The name DMC-A is used for both steps so that they deal with the same module.
  std::string sEdit(const std::string& module, bool withData) {
    const std::string file = mRun.rRun().rDir() / "DMC-A.xml";
    PutFile(file, module);
    if (withData) {
      CQuirevoReadBase reader(4, 0);
      reader.AddSearchDir(mRun.rRun().rDir().Path().c_str());
      reader.InitApplic(&mData, 1);
      DWORD chapter = 0;
      bool ipc = false;
      reader.Parse(file.c_str(), chapter, ipc, false, nullptr);
      // The front gets the data only after the reader has filled it. Without withData this step is
      // left out, and the edit runs with no applicability data at all.
      mRun.rFront().InitApplic(&mData, 1);
    }
    SWriterCall call;
    return mRun.sEdit(module, call, "DMC-A");
  }

 private:
  CEditRun mRun;
  // Belongs to the object and not to sEdit, because the front keeps working with it after the
  // reader is gone.
  CApplicData mData;
};

TEST(TessalyDomEditApplic, ReferencesSelectionAndInlineStatements) {
  // Three statements in different places: one for the whole module in status, one directly in
  // para0, and one in a para that already has a refapplic of its own.
  const std::string module = sEditModule(
      "<idstatus><status><applic><type>civil</type></applic></status></idstatus>"
      "<content><descript><para0><applic><type>t1</type><model model='M1'/></applic><title>T</title>"
      "<para refapplic='own'><applic><type>t1</type></applic>x</para></para0></descript></content>");
  // The language only changes the label in the selection text: Typ for de, Type for en and also
  // for an empty language.
  for (const std::string language : {"de", "en", ""}) {
    SCOPED_TRACE(language);
    CApplicRun run(language);
    const std::string output = run.sEdit(module, true);
    // The statement in para0 is moved out, and the generated ID takes its place as a reference.
    EXPECT_NE(output.find("<PARA0 CHAPNUM='5' REFAPPLIC='VX-Quirevo-Applic-1'><TITLE>T</TITLE>"), std::string::npos)
        << output;
    // An existing refapplic is left alone, but the inline statement next to it is still removed.
    EXPECT_NE(output.find("<PARA REFAPPLIC='own'>x</PARA>"), std::string::npos) << output;
    EXPECT_EQ(output.find("<TYPE>t1</TYPE></APPLIC></PARA0>"), std::string::npos);
    const std::size_t status = output.find("<STATUS><APPLIC><TYPE>civil</TYPE></APPLIC><APPLICSEL>");
    EXPECT_NE(status, std::string::npos) << output;
    // The search begins at the status found above, so a label elsewhere in front of it cannot
    // satisfy the check.
    EXPECT_NE(output.find(language == "de" ? "Typ: " : "Type: ", status), std::string::npos) << output;
    // The moved statement is collected under INLINEAPPLICS right after the selection. It carries
    // NOXREF although para0 now refers to it.
    EXPECT_NE(output.find("</APPLICSEL>\n<INLINEAPPLICS>\n<APPLIC NOXREF='TRUE' ID='VX-Quirevo-Applic-1'"), std::string::npos)
        << output;
  }
  // A prefix the inline statement uses is declared above it in its module.
  const std::string prefixed = sEditModule(
      "<idstatus><status><applic><type>civil</type></applic></status></idstatus><content xmlns:q='urn:q'>"
      "<descript><para0><applic q:a='1'><type>t2</type></applic><title>T</title></para0></descript></content>");
  CApplicRun withPrefix("en");
  const std::string inlined = withPrefix.sEdit(prefixed, true);
  EXPECT_NE(inlined.find("<INLINEAPPLICS>\n<APPLIC NOXREF='TRUE' ID='VX-Quirevo-Applic-1'><TYPE>t2</TYPE>"),
            std::string::npos)
      << inlined;

  // Without data nothing can be referred to, so no reference, selection or collected list appears.
  // The inline statements are taken out all the same, while the one in status stays unchanged.
  CApplicRun bare("en");
  const std::string output = bare.sEdit(module, false);
  EXPECT_EQ(output.find("t1"), std::string::npos) << output;
  for (const char* text : {"REFAPPLIC='VX", "APPLICSEL", "INLINEAPPLICS"})
    EXPECT_EQ(output.find(text), std::string::npos) << text;
  EXPECT_NE(output.find("<STATUS><APPLIC><TYPE>civil</TYPE></APPLIC></STATUS>"), std::string::npos);
}

}  // namespace
