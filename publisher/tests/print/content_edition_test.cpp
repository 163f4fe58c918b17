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

// Each piece in the text, after the one before it.
void ExpectInOrder(const std::string& text, const char* what, const std::vector<std::string>& pieces) {
  std::size_t at = 0;
  for (const std::string& piece : pieces) {
    const std::size_t found = text.find(sFlat(piece), at);
    EXPECT_NE(found, std::string::npos) << what << ": \"" << piece << "\" (in order)";
    if (found != std::string::npos) at = found + piece.size();
  }
}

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
  EXPECT_NE(GetFile(report).find("14 modules"), std::string::npos) << GetFile(report);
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
  for (const auto& c : cases) ExpectInOrder(gsText, c.what, c.pieces);
  EXPECT_FALSE(std::regex_search(gsText, std::regex("Item [0-9]"))) << "a named target printed as \"Item N\"";
  EXPECT_EQ(gsText.find("(refer to Fig 1 )"), std::string::npos) << "a reference on a line of its own";
  EXPECT_EQ(gsText.find("km/hSPEED"), std::string::npos) << "the caption groups of two models run together";
  // A reference with blank titles to a module outside the run: its code, no empty brackets.
  ExpectInOrder(gsText, "blank titles", {"Print unit catalogue", "DMC-PRNT-A-00-00-09-00A-720A-D"});
  for (const char* empty : {"( \u2013 )", "( - )", "()", "( )"})
    EXPECT_EQ(gsText.find(empty), std::string::npos) << "empty title brackets " << empty;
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

// What the data says of its parts prints in every issue 4 (the job written
// in the schemas of 4.0, 4.1 and 4.2; from 4.1 on the cited warnings and
// cautions come from a repository module): the applicability written into
// the content or referred to from persons, items, production data,
// warnings, notes, table rows and references; the cited warnings and
// cautions under the safety conditions and nowhere else; items without
// their group with their notes; a condition apart from its reference and a
// closing module reference; publications by code and title; multimedia
// objects as placeholders with their files; the title page's restrictions
// whole.
TEST(ContentByIssue, ApplicabilitySafetyItemsReferencesObjectsAndFrontMatter) {
  const std::string placeholder = "This object cannot be printed: ICN-PRNT-A-000000-A-00000-00040-A-01-1.swf";
  const struct {
    const char* what;
    std::vector<std::string> pieces;
  } cases[] = {
      {"front matter", {"Distribute to every workshop.", "Export is free of limits.", "Handle with care always.",
                        "Destroy by shredding only.", "Disclose to partners only.",
                        "Copyright (C) 2026 by each of the following makers:", "Print Works.", "Content Works.",
                        "No warranty is given.", "Use as agreed here.", "Conditions apply here."}},
      {"references", {"Requirements by model", "References", "Applicable to: Model Alpha",
                      "DMC-PRNT-A-00-00-01-00A-040A-D (Content unit \u2013 Blocks and captions)",
                      "PMC-PRNT-00000-00009-00 (Print unit catalogue)"}},
      {"condition and its module", {"Rear cover removed DMC-PRNT-A-00-00-01-00A-520A-D"}},
      {"persons", {"A Operator, Alpha rider", "Applicable to: Model Alpha", "B Operator, Beta rider",
                   "Applicable to: Model Beta"}},
      {"items without group", {"Beta rider", "Support equipment", "Lens wrench KZ777 LW-1 1", "Applicable to: Model Alpha",
                               "NOTE", "Use the small end.", "Consumables, materials and expendables",
                               "Lens cleaner KZ777 LC-1 1", "Applicable to: Model Beta", "Soft cloth", "Spares",
                               "Lens seal", "Applicable to: Model Alpha"}},
      {"safety", {"Lens seal", "Safety conditions", "WARNING", "Wear eye protection.", "CAUTION",
                  "Do not scratch the lens.", "Production and maintenance data", "Applicable to: Model Beta",
                  "on the bench", "Required technical information", "PMC-PRNT-00000-00008-00 (Print unit wiring)"}},
      {"steps", {"Print unit wiring", "Applicable to: Model Gamma only", "1 Open the lens cover.", "WARNING",
                 "Applicable to: Model Alpha", "The lamp of the Alpha is hot.", "2 Remove the lamp.",
                 "3 Watch the film of the lens.", placeholder, "Lens film"}},
      {"closing", {"Lens film", "Requirements after job completion", "Lens cover closed",
                   "DMC-PRNT-A-00-00-01-00A-520A-D (Content unit - Steps with lists)", "End of data module"}},
      {"description", {"Applicable to: Model Gamma only", "1 Lens of the Gamma", "The Gamma has a glass lens.",
                       "Applicable to: Model Delta only", "Fig 1 Lens view", placeholder, "Lens model", "Lens photo",
                       "Table 1 Lens sizes", "Alpha 40 mm", "Applicable to: Model Beta", "Beta 52 mm", "NOTE",
                       "Applicable to: Model Alpha", "Only the Alpha lens is coated."}},
  };
  for (const char* issue : {"4-0", "4-1", "4-2"}) {
    SCOPED_TRACE(std::string("issue ") + issue);
    sample_test::CReleaseInstallation temp(true, "PRNT");
    const std::string scratch = temp / "scratch.txt";
    if (!oHasProgram("pdftotext", scratch)) GTEST_SKIP() << "pdftotext";
    ASSERT_EQ(iRunProgram({"python3", std::string(ZERAN_TEST_DATA) + "/../print/make_content_job.py", temp / kJob,
                           "--issue", issue},
                          scratch),
              0)
        << GetFile(scratch);
    ASSERT_EQ(temp.iPublish(kJob), 0) << temp.sOutput() << temp.sErrors();
    const std::string pdf = temp / "PubOut/PRNT-00000-00002-00_en-US/Release/PDF/Pub_en.pdf";
    ASSERT_EQ(iRunProgram({"pdftotext", "-layout", pdf, temp / "pub.txt"}, scratch), 0);
    const std::string text = sFlat(GetFile(temp / "pub.txt"));
    for (const auto& c : cases) ExpectInOrder(text, c.what, c.pieces);
    // The procedure's pages: no "None" for what it has; a cited warning where it is cited, once.
    const std::size_t begin = text.find("Content unit \u2013 Requirements by model");
    ASSERT_NE(begin, std::string::npos);
    const std::string procedure = text.substr(begin, text.find("End of data module", begin) - begin);
    for (const char* none : {"Support equipment None", "Consumables, materials and expendables None",
                             "Safety conditions None", "removedDMC"})
      EXPECT_EQ(procedure.find(none), std::string::npos) << none;
    EXPECT_EQ(procedure.find("Wear eye protection."), procedure.rfind("Wear eye protection."));
    // A step's caution and figure stand on the page of its number and text; a step of a note alone prints
    // its number first.
    const std::string pages = GetFile(temp / "pub.txt");
    const std::size_t caution = pages.find("The cover is fragile.");
    ASSERT_NE(caution, std::string::npos);
    const std::size_t pageStart = pages.rfind('\f', caution) == std::string::npos ? 0 : pages.rfind('\f', caution);
    EXPECT_NE(sFlat(pages.substr(pageStart, pages.find('\f', caution) - pageStart)).find("2 Lift the cover slowly."),
              std::string::npos);
    EXPECT_NE(procedure.find("Lens film 4 NOTE Keep the film for the next check."), std::string::npos);
    // The title page, the index and the module pages name the security class in the same words.
    std::size_t classes = 0;
    for (std::size_t at = text.find("Unclassified"); at != std::string::npos; at = text.find("Unclassified", at + 1), ++classes)
      EXPECT_EQ(text.substr(at < 5 ? 0 : at - 5, 5), "NATO ") << text.substr(at < 80 ? 0 : at - 80, 100);
    EXPECT_GT(classes, 20u);
    // A multimedia object that is a picture is drawn.
    if (oHasProgram("pdfimages", scratch)) {
      ASSERT_EQ(iRunProgram({"pdfimages", "-list", pdf}, temp / "images.txt"), 0);
      EXPECT_TRUE(std::regex_search(GetFile(temp / "images.txt"), std::regex("image +37 +23 ")))
          << GetFile(temp / "images.txt");
    }
    EXPECT_EQ(text.find("cannot be printed: ICN-PRNT-A-000000-A-00000-00041"), std::string::npos);
    const std::string log = GetFile(temp / (kJob + "/Log.xml"));
    EXPECT_FALSE(std::regex_search(log, std::regex("id='36854'>[^<]*(pmRef|multimedia|warningIdent|cautionIdent)")))
        << log;
  }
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
