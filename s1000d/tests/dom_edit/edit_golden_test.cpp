// Whole modules edited to both forms, compared with golden files.
#include <gtest/gtest.h>

#include <filesystem>

#include "applic/applic.h"
#include "dom_edit/edit_support.h"
#include "front/reader.h"
#include "test_support.h"

namespace {

using dom_edit_test::CEditRun;

// The records a reader pass over the publication would hand over.
SWriterCall EditGoldenCall() {
  SWriterCall call;
  SFigure figure;
  figure.msId = "fig-1";
  figure.msTitle = "Gear";
  figure.mvSheets.resize(2);
  figure.mvSheets[0].msId = "gra-1";
  figure.mvSheets[1].msId = "gra-2";
  figure.mvSheets[1].msInlineExt = "SVG";
  call.figures = {figure};
  call.entityNames = {"ICN-1", "MM-1"};
  call.entities = {SEntity{"ICN-1.CGM", "cgm", ""}, SEntity{"MM-1.swf", "swf", ""}};
  // Only three of the four records are filled in below; the last keeps its defaults and has an
  // empty ID.
  call.xrefs.resize(4);
  call.xrefs[0].msXrefId = "gra-2";
  call.xrefs[0].muKind = eXRefSheet;
  call.xrefs[1].msXrefId = "spa-1";
  call.xrefs[1].muKind = eXRefSpares;
  // An ID with a quote, a less-than sign and an ampersand, so that the golden files also cover the
  // escaping of attribute values.
  call.xrefs[2].msXrefId = "x'<&";
  call.xrefs[2].muKind = eXRefFigure;
  call.xrefs[2].msNumber = "5";
  call.targetIds = {"gra-2", "fig-1"};
  call.targets = {SXREFTarget{eXRefSheet, "", "", "", ""}, SXREFTarget{eXRefFigure, "Gear", "", "", ""}};
  // The short key of a code made of AE and A; typeCodes repeats it so that the same module has
  // both names and a type.
  call.nameCodes = {"AEA"};
  call.names = {SRefDmName{"Main gear", "Removal & installation"}};
  call.typeCodes = {"AEA"};
  call.types = {eModProc};
  call.foldouts = {SFoldout{true, "", ""}};
  call.supplyIds = {"spa-1"};
  call.supplies = {SSplySeqiSpre{"Bolt", "PN-1", "K0378", "4", SCsnRef{"A", "0001", "", false}, 1}};
  return call;
}

TEST(TessalyDomEditGolden, ModulesToBothForms) {
  SIniParsS1000DToXML settings = CEditRun::DefaultSettings();
  settings.moGraphicsByType = true;
  settings.msSymbolPath = "sym";
  settings.msStylesheet = "style\\module.xsl";
  // One run serves both modules and both forms, so the golden files also prove that no state leaks
  // from one edit to the next.
  CEditRun run(settings);
  // Shared by the readers and the editing front: the readers fill it, the front takes its
  // statements from it. It has to outlive both uses.
  CApplicData applic;
  // The reader passes come first and cover both modules, so the applicability data is complete
  // before the first edit.
  for (const char* name : {"descript", "ipc"}) {
    const std::string file = run.rRun().rDir() / (std::string(name) + ".xml");
    // The modules are copied into the run's own directory, which is where the reader and the later
    // edit both open them.
    std::filesystem::copy_file(sDataPath(std::string("dom_edit/") + name + ".xml"), file);
    CQuirevoReadBase reader(4, 0);
    reader.AddSearchDir(run.rRun().rDir().Path().c_str());
    reader.InitApplic(&applic, 1);
    DWORD chapter = 0;
    bool ipc = false;
    reader.Parse(file.c_str(), chapter, ipc, false, nullptr);
  }
  run.rFront().InitApplic(&applic, 1);
  for (const char* name : {"descript", "ipc"})
    for (const bool frame : {false, true}) {
      // The records are built anew for each output, because the call is handed to the front by the
      // run and must start the same way for every form.
      SWriterCall call = EditGoldenCall();
      call.frame = frame;
      call.stylesheet = true;
      // Both modules get the same code, so files named after it share their names between the
      // runs.
      call.moduleCode = "AEA";
      call.Run(run.rFront(), run.rRun().rDir() / (std::string(name) + ".xml"));
      const std::string output = std::string(name) + (frame ? ".fxml" : ".xml");
      EXPECT_EQ(run.sRead(output), sLf(GetFile(sDataPath("dom_edit/golden/" + output)))) << output;
    }
  // Checked once at the end, since the name comes from the module code and not from the module's
  // file name; it shows the state after the last of the four edits.
  EXPECT_EQ(run.sRead("AEA-F1.xml"), sLf(GetFile(sDataPath("dom_edit/golden/AEA-F1.xml"))));
}

}  // namespace
