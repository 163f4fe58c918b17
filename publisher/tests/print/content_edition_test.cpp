// The print edition of the default configuration loses no authored text:
// a generated publication (make_content_job.py: one module per kind of
// content that went missing before) is published, every text of every
// module's content is looked for in the PDF (pdf_text_check.py), and the
// references, applicability, module variants and plainly printed content
// show as a technician needs them. The pages are left as pictures in the
// build folder ("content-pages/").
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "print/print_job_run.h"

namespace content_edition_test {
namespace fs = std::filesystem;
using sample_test::iRunProgram;
using sample_test::oHasProgram;

const std::string kJob = "contentjob";
const char* const kPublication = "PMC-PRNT-00000-00002-00_001-00_EN-US.xml";

using print_job_run::sFlat;

class ContentEdition : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gRun.Run("make_content_job.py", kJob, "PRNT-00000-00002-00_en-US");
    gpTemp = gRun.pTemp;
    gsSetUpError = gRun.sError;
    if (!gsSetUpError.empty()) return;
    const sample_test::CReleaseInstallation& temp = *gpTemp;
    gsScratch = gRun.sScratch;
    gsScripts = gRun.sScripts;
    giExit = gRun.iExit;
    gsLog = gRun.sLog;
    gsPdf = gRun.sPdf;
    if (!oHasProgram("pdftotext", gsScratch)) {
      gsSetUpError = "pdftotext is missing";
      return;
    }
    if (iRunProgram({"pdftotext", "-layout", gsPdf, temp / "pub.txt"}, gsScratch) == 0)
      gsText = sFlat(GetFile(temp / "pub.txt"));
  }
  static void TearDownTestSuite() {
    gRun.Clear();
    gpTemp = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(gsSetUpError.empty()) << gsSetUpError; }

  static inline print_job_run::SPrintJobRun gRun;
  static inline sample_test::CReleaseInstallation* gpTemp = nullptr;
  static inline std::string gsSetUpError, gsScratch, gsScripts, gsLog, gsPdf, gsText;
  static inline int giExit = -1;
};

TEST_F(ContentEdition, EveryTextOfEveryModuleReachesThePdf) {
  EXPECT_EQ(giExit, 0) << gpTemp->sOutput() << gpTemp->sErrors();
  const std::string report = *gpTemp / "check.txt";
  EXPECT_EQ(iRunProgram({"python3", gsScripts + "pdf_text_check.py", gsPdf, *gpTemp / (kJob + "/Input"), kPublication},
                        report),
            0)
      << GetFile(report);
  EXPECT_NE(GetFile(report).find("10 modules"), std::string::npos) << GetFile(report);
}

// What the pages show where the text alone is not enough: in this order.
TEST_F(ContentEdition, ReferencesApplicabilityAndVariantsAsATechnicianReadsThem) {
  const struct {
    const char* what;
    std::vector<std::string> pieces;
  } cases[] = {
      {"list in a step", {"1 Clean these parts (refer to Fig 1) before you start:", "the outer plate",
                          "The inner plate has sharp edges.", "and then dry them.", "Fig 1 Plates to clean",
                          "Put the plates on the bench."}},
      {"step opening with a caution and a figure", {"CAUTION", "The cover is fragile.", "Hold it with both hands.",
                                                    "Fig 2 Cover position", "2 Lift the cover slowly.",
                                                    "2.1 Turn the cover:"}},
      {"step opening with a figure", {"3 Remove the four screws.", "Fig 3 New cover", "4 Fit the new cover."}},
      {"step opening with a figure and sub-steps", {"Fig 4 Cover screws", "5 5.1 Fit the four screws.",
                                                    "5.2 Tighten the screws."}},
      {"required items by name", {"1 Soak the Sponge into Detergent A and water, then install the Gasket."}},
      {"author text and hotspot", {"2 Loosen the two shifters at the lever (Fig 1, Hotspot 2 (LEFT SHIFTER))."}},
      {"functional items", {"The ci-0004 are at the bottom of the seat tube; the ELO-Box is under the saddle and "
                            "the CB-12 is in the box."}},
      {"applicability", {"Applicable to: Model Alpha", "1 Wash the unit.", "Applicable to: Model Beta",
                         "2 Wash the unit."}},
      {"captions", {"The display shows SPEED 0 mph and the lamp READY."}},
      {"display by model", {"Computer display", "Applicable to: Model Alpha", "ALTITUDE 0 m; SPEED 0 km/h",
                            "Applicable to: Model Beta", "SPEED 0 km/h"}},
      {"module and variant", {"DMC-PRNT-A-00-00-01-00A-131A-D Issue", "Speed shown",
                              "DME-EXT01-VAR01-PRNT-A-00-00-01-00A-131A-D Issue", "Altitude shown"}},
      {"schedule", {"Time limits", "Threshold", "Tolerance", "002", "Print head", "500", "Part number: PH-001",
                    "NCAGE: KZ555", "Tasks and intervals", "001", "To do the daily check", "25", "\u00b12"}},
      {"fault report", {"Fault PRNT0002: The print is pale", "Fault code PRNT0002", "Detection Major",
                        "Detected item Toner unit"}},
      {"products", {"Products", "serialno model", "SN-0001 Alpha", "SN-0002 Beta"}},
  };
  for (const auto& c : cases) {
    std::size_t at = 0;
    for (const std::string& piece : c.pieces) {
      const std::size_t found = gsText.find(sFlat(piece), at);
      EXPECT_NE(found, std::string::npos) << c.what << ": \"" << piece << "\" (in order)";
      if (found != std::string::npos) at = found + piece.size();
    }
  }
  EXPECT_FALSE(std::regex_search(gsText, std::regex("Item [0-9]"))) << "a named target printed as \"Item N\"";
  EXPECT_EQ(gsText.find("(refer to Fig 1 )"), std::string::npos) << "a reference on a line of its own";
  EXPECT_EQ(gsText.find("km/hSPEED"), std::string::npos) << "the caption groups of two models run together";
}

// Content the sheets have no template for prints plainly, with a warning
// that names the element and the module.
TEST_F(ContentEdition, ContentWithoutTemplateWarned) {
  EXPECT_NE(gsText.find("Text of an element without a template"), std::string::npos);
  const std::regex warning("<entry type='Warn' id='36854'>Module &apos;DMC-PRNT-A-00-00-01-00A-040B-D_001-00_EN-US"
                           "\\.xml&apos;: the print style sheets have no template for &apos;mysteryBlock&apos;");
  EXPECT_TRUE(std::regex_search(gsLog, warning)) << gsLog;
  EXPECT_EQ(std::regex_search(gsLog, std::regex("id='36854'>[^<]*mysteryLine")), false) << "only the outermost";
  EXPECT_EQ(gsLog.find("id='36633'"), std::string::npos) << "the variant is no duplicate";
}

// The pages as pictures beside the test program, for a person to look at.
TEST_F(ContentEdition, PagesAsPictures) {
  if (!oHasProgram("pdftoppm", gsScratch)) GTEST_SKIP() << "pdftoppm";
  const fs::path folder = fs::current_path() / "content-pages";
  fs::remove_all(folder);
  fs::create_directories(folder);
  ASSERT_EQ(iRunProgram({"pdftoppm", "-r", "60", "-png", gsPdf, (folder / "page").string()}, gsScratch), 0);
  EXPECT_FALSE(fs::is_empty(folder));
}
}  // namespace content_edition_test
