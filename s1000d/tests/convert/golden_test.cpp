// A whole module converted to both forms, compared with golden files.
#include <gtest/gtest.h>

#include "test_support.h"
#include "writer/writer_support.h"

namespace {

// The records a reader pass over the publication would hand over.
SWriterCall GoldenCall() {
  SWriterCall call;
  call.moduleCode = "AEA32100000A040AA";
  SFigure figure;
  figure.msId = "fig-1";
  figure.msTitle = "Gear";
  // Two sheets cover both kinds of graphic: the first is a plain CGM, the second has an inline
  // SVG, and its entity also carries a PNG name.
  figure.mvSheets.resize(2);
  figure.mvSheets[0].msId = "gra-1";
  figure.mvSheets[1].msId = "gra-2";
  figure.mvSheets[1].msInlineExt = "SVG";
  call.figures = {figure};
  call.entityNames = {"ICN-1", "ICN-2"};
  call.entities = {SEntity{"ICN-1.CGM", "cgm", ""}, SEntity{"ICN-2.svg", "svg", "ICN-2.png"}};
  // Lists that belong together are matched by index throughout this call, such as targetIds with
  // targets and typeCodes with types, so an entry added to one needs its partner in the other.
  call.xrefs.resize(3);
  call.xrefs[0].msXrefId = "fig-1";
  call.xrefs[0].muKind = eXRefFigure;
  call.xrefs[0].msNumber = "5.1";
  call.xrefs[1].msXrefId = "tab-1";
  call.xrefs[1].muKind = eXRefTable;
  call.xrefs[1].msTarget = "Table 1";
  call.xrefs[2].msXrefId = "spa-1";
  call.xrefs[2].muKind = eXRefSpares;
  call.targetIds = {"fig-1", "tab-1"};
  call.targets = {SXREFTarget{eXRefFigure, "Gear", "", "", ""}, SXREFTarget{eXRefTable, "Loads", "", "", ""}};
  call.nameCodes = {"AEA32100000A520AA"};
  call.names = {SRefDmName{"Main gear", "Removal & installation"}};
  call.typeCodes = {"AEA32100000A520AA"};
  call.types = {eModProc};
  call.foldouts = {SFoldout{true, "", "tab-2"}};
  call.supplyIds = {"spa-1"};
  call.supplies = {SSplySeqiSpre{"Bolt", "PN-1", "K0378", "4", SCsnRef{"A", "0001", "", false}, 1}};
  return call;
}

TEST(TessalyGolden, ModuleToBothForms) {
  SIniParsS1000DToXML settings;
  settings.moGraphicsByType = true;
  settings.msSymbolPath = "sym";
  settings.msStylesheet = "style\\module.xsl";
  CWriterRun run(1, settings);
  // The catalog is added once, ahead of the loop, because both conversions go through the same
  // front.
  run.rFront().AddCatalog(sDataPath("writer/sgml/catalog_mapped").c_str());
  const std::string module = sDataPath("writer/module.sgm");
  for (const bool frame : {false, true}) {
    // Each form gets a fresh set of records, while the front is shared. Anything the XML pass
    // leaves behind in the front would therefore show up as a difference in the FrameMaker file.
    SWriterCall call = GoldenCall();
    call.frame = frame;
    call.stylesheet = true;
    call.Run(run.rFront(), module);
    EXPECT_EQ(call.chapter, 6u);
    const std::string output = frame ? "module.fxml" : "module.xml";
    EXPECT_EQ(run.sRead(output), GetFile(sDataPath("writer/golden/" + output))) << output;
  }
  // The name starts with the module code set in GoldenCall. The check follows the loop, so it sees
  // the file as it stands after both conversions.
  EXPECT_EQ(run.sRead("AEA32100000A040AA-F1.xml"), GetFile(sDataPath("writer/golden/AEA32100000A040AA-F1.xml")));
}

}  // namespace
