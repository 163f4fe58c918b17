// The document writer: defaults, settings, dimensions, registries, links,
// the thread-to-source map and the internal log.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>

#include "folivo/document.h"
#include "folivo_test_logger.h"
#include "fundel/dates.h"
#include "temp_dir.h"

namespace folivo_document_test {

// Checks what a document holds in memory, before any file is written: dimensions, object numbers,
// registries of fonts, patterns and links, image paths and log lines. Constructing a CPDFMain
// makes it the current document of that thread; AddThread binds a source to the calling thread,
// and DeleteThread removes the binding, which log lines and pCGetSource depend on. The registries
// return the existing entry for a known key, and one test fills them from eight threads at once
// and then counts what they hold.
void ExpectDims(const SDimParam& d, const double (&want)[7], const char* name) {
  // This order is the contract for each expected array in the tests below; a failure names only
  // the position in it.
  const double got[7] = {d.dBodyWidth, d.dBodyHeight,  d.dHeaderY, d.dFooterY,
                         d.dHeaderFontSize, d.dLeftMargin, d.dBodyTop};
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(got[i], want[i]) << name << " member " << i;
}

TEST(FolivoDocument, DefaultsAndSettings) {
  // Taken before the constructor runs, so the print date cannot be earlier in normal running.
  // Dates count in days, hence ten seconds as 10 / 86400.
  const double before = dGetNowUTC();
  CPDFMain doc;
  EXPECT_EQ(doc.rSGetPageSize().uWidth, 595u);
  EXPECT_EQ(doc.rSGetPageSize().uHeight, 842u);
  ExpectDims(doc.rSGetDimParam(), {0, 750, 825, 25, 12, 40, 800}, "constructor");
  EXPECT_EQ(doc.uGetUsedCores(), 1u);
  EXPECT_FALSE(doc.oIsCompress());
  EXPECT_FALSE(doc.isDocumentOutlineEnabled());
  EXPECT_LE(std::fabs(doc.dGetPrintDate() - before), 10.0 / 86400);
  EXPECT_EQ(doc.uGetPageCount(), 0u);
  EXPECT_EQ(CPDFMain::pCGetCurrentDoc(), &doc);
  doc.SetCompress();
  // The second call shows that this sets a flag and does not toggle it.
  doc.SetCompress();
  EXPECT_TRUE(doc.oIsCompress());
  doc.SetStylePath("styles");
  // Hands the setter the getter's own result; the path must survive that.
  doc.SetStylePath(doc.rsGetStylePath());
  EXPECT_EQ(doc.rsGetStylePath(), "styles");
  doc.pCAddPage(nullptr);
  doc.pCAddPage(nullptr);
  EXPECT_EQ(doc.uGetPageCount(), 2u);
}

TEST(FolivoDocument, StandardDimensions) {
  // For 595x842: width 595 - 60 = 535, height 842 - 90 = 752, header 842 - 17 = 825 and body top
  // 842 - 50 = 792. A width of 20000 is first capped at 14400, giving 14340. Results below zero
  // become 0, as for 50 - 60.
  struct Case {
    DWORD w, h;
    double dims[7];
  } cases[] = {
      {595, 842, {535, 752, 825, 25, 10, 30, 792}},
      {20000, 500, {14340, 410, 483, 25, 10, 30, 450}},
      {50, 80, {0, 0, 63, 25, 10, 30, 30}},
      {10, 10, {0, 0, 0, 25, 10, 30, 0}},
  };
  for (const Case& k : cases) {
    CPDFMain doc;
    doc.SetPageSize(k.w, k.h);
    doc.SetStandardSizeParams();
    ExpectDims(doc.rSGetDimParam(), k.dims, (std::to_string(k.w) + "x" + std::to_string(k.h)).c_str());
  }
  CPDFMain doc;
  // The source takes the dimensions the document has at this moment, so standard sizes must be set
  // before sources are added if they are to have them.
  CPDFSource* source = doc.pCAddSource("a.xml");
  doc.SetStandardSizeParams();
  EXPECT_DOUBLE_EQ(source->rSGetDimParam().dBodyWidth, 0) << "a source keeps its copy";
}

TEST(FolivoDocument, NumbersPatternsAndLinks) {
  CPDFMain doc;
  // The first number handed out is 2, never 1.
  EXPECT_EQ(doc.uGetNextObjNum(), 2u);
  EXPECT_EQ(doc.uGetNextObjNum(), 3u);
  bool created = false;
  CPDFObjPattern* first = doc.pCAddPattern("hatch 1", created);
  EXPECT_TRUE(created);
  EXPECT_EQ(first->uGetPatIndex(), 1u);
  // Reset by the caller, so the check below holds whether a hit clears the flag or leaves it
  // alone.
  created = false;
  EXPECT_EQ(doc.pCAddPattern("hatch 1", created), first);
  EXPECT_FALSE(created);
  EXPECT_EQ(doc.uGetPatternIndex("hatch 1"), 1u);
  // Pattern indices start at 1, which leaves 0 free to mean not found.
  EXPECT_EQ(doc.uGetPatternIndex("none"), 0u);
  doc.SetImagePath("/data/img");
  EXPECT_EQ(doc.uAddAttach({"Manual.PDF", "docs\\Manual.pdf", false}), 1u);
  // Names match without regard to case, so this is the first link again; its path "x" is dropped,
  // as the full path checked below shows.
  EXPECT_EQ(doc.uAddAttach({"manual.pdf", "x", false}), 1u);
  EXPECT_EQ(doc.uAddAttach({"manual.pdf", "", true}), 1u) << "file links count on their own";
  EXPECT_EQ(doc.uAddAttach({"other", "", true}), 2u);
  // An empty name is a key like the others and takes the next number; with an empty path it
  // resolves to the image folder itself.
  EXPECT_EQ(doc.uAddAttach({"", "", false}), 2u);
  // A refused path still registers the link and uses up a number; only its full path stays empty.
  EXPECT_EQ(doc.uAddAttach({"abs", "/etc/passwd", false}), 3u);
  EXPECT_EQ(doc.uAddAttach({"up", "a/../../b", false}), 4u);
  const auto& attaches = doc.rwGetAttaches();
  EXPECT_EQ(attaches.at("MANUAL.pdf")->sFullPath, "/data/img/docs/Manual.pdf");
  EXPECT_EQ(attaches.at("")->sFullPath, "/data/img");
  EXPECT_EQ(attaches.at("abs")->sFullPath, "") << "absolute paths are refused";
  EXPECT_EQ(attaches.at("up")->sFullPath, "") << "paths that climb are refused";
  EXPECT_EQ(doc.rwGetFileLinks().at("OTHER")->pCFirstPage, nullptr);
}

TEST(FolivoDocument, ImageNames) {
  CTempDir dir;
  const std::string first = dir.sPath("first");
  const std::string second = dir.sPath("second");
  std::filesystem::create_directories(first + "/sub");
  std::filesystem::create_directories(second);
  dir.sWrite("second/pic.png", "x");
  dir.sWrite("first/sub/a.png", "x");
  CPDFMain doc;
  // Without an image path the name only has its backslashes turned into slashes.
  EXPECT_EQ(doc.sGetFullImageName("sub\\a.png", ""), "sub/a.png") << "no image path";
  doc.SetImagePath(first);
  doc.SetImagePathAlt(second);
  EXPECT_EQ(doc.sGetFullImageName("sub\\a.png", ""), first + "/sub/a.png");
  // The first folder has no pic.png, so the alternative one is tried. A name found in neither
  // comes back as given, with slashes.
  EXPECT_EQ(doc.sGetFullImageName("pic.png", ""), second + "/pic.png");
  EXPECT_EQ(doc.sGetFullImageName("no\\where.png", ""), "no/where.png");
  EXPECT_EQ(doc.sGetFullImageName("/abs\\x.png", ""), "/abs/x.png");
  EXPECT_EQ(doc.sGetFullImageName("pic.png", "stand.png"), "stand.png") << "no dummy path";
  doc.SetDummyPath("/dummy");
  EXPECT_EQ(doc.sGetFullImageName("pic.png", "stand.png"), "/dummy/stand.png");
  EXPECT_EQ(doc.pCAddImage("pic.png", "", nullptr, nullptr), nullptr);
}

TEST(FolivoDocument, LogInternAndThreads) {
  // Declared before the document, so it is destroyed after it and outlives the pointer the
  // document is given.
  CFolivoTestLogger logger;
  CPDFMain doc;
  doc.LogIntern("nothing without a logger");
  doc.SetLogging(&logger, "run 1");
  EXPECT_EQ(doc.sGetCurrFile(), "-");
  doc.LogIntern("first");
  CPDFSource* source = doc.pCAddSource("c:/in/module.xml");
  // Binds the source to this thread; from here the log names its file instead of "-".
  doc.AddThread(source);
  EXPECT_EQ(doc.pCGetSource(), source);
  doc.LogIntern("second");
  // Bindings belong to one thread: a new one sees neither the source nor the current document of
  // its parent.
  std::thread other([&] { EXPECT_EQ(doc.sGetCurrFile(), "-"); EXPECT_EQ(CPDFMain::pCGetCurrentDoc(), nullptr); });
  other.join();
  doc.DeleteThread();
  EXPECT_EQ(CPDFMain::pCGetCurrentDoc(), nullptr);
  EXPECT_EQ(doc.pCGetSource(), nullptr);
  const auto lines = logger.vGetLines();
  // Two lines, not three: the message sent before SetLogging went nowhere.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "PDF: run 1 - - - \tfirst");
  EXPECT_EQ(lines[1], "PDF: run 1 - c:/in/module.xml - \tsecond");
  doc.ClearSources();
}

// Eight threads at once: one font per id, dense numbers from 2, one
// pattern per definition, one number per link name.
TEST(FolivoDocument, RegistriesOnEightThreads) {
  CPDFMain doc;
  std::vector<std::thread> threads;
  // Sized before the threads start, so each thread only touches its own element and no lock is
  // needed.
  std::vector<std::vector<const CPDFObjFont*>> fonts(8);
  std::vector<std::vector<std::uint64_t>> numbers(8);
  for (int t = 0; t < 8; ++t) {
    // t is copied because the loop changes it while the threads run; the rest is shared by
    // reference.
    threads.emplace_back([&, t] {
      CPDFSource* source = doc.pCAddSource("s" + std::to_string(t));
      doc.AddThread(source);
      for (int i = 0; i < 200; ++i) {
        fonts[t].push_back(doc.pCAddFont(static_cast<CPDFObjFont::eFontID>(i % 21)));
        numbers[t].push_back(doc.pCAddObj()->uGetObjNum());
        bool created = false;
        doc.pCAddPattern("p" + std::to_string(i % 7), created);
        // i % 5 and the parity of i meet in all ten combinations, so each of the five names
        // reaches both registries.
        doc.uAddAttach({"link" + std::to_string(i % 5), "", (i & 1) != 0});
        EXPECT_EQ(doc.pCGetSource(), source);
      }
      doc.DeleteThread();
    });
  }
  for (auto& thread : threads) thread.join();
  // Compares pointers: equal lists mean that all threads got the same font object for each id.
  for (int t = 1; t < 8; ++t) EXPECT_EQ(fonts[t], fonts[0]) << t;
  std::set<std::uint64_t> all;
  for (const auto& v : numbers) all.insert(v.begin(), v.end());
  for (const CPDFObjFont* font : doc.rvGetFonts()) all.insert(font->uGetObjNum());
  for (const CPDFObjPattern* pattern : doc.rvGetPatterns()) all.insert(pattern->uGetObjNum());
  // The set drops duplicates, so 1600 + 21 + 7 = 1628 also proves that no number was given out
  // twice and that each font and pattern took just one.
  EXPECT_EQ(all.size(), 8u * 200 + 21 + 7);
  EXPECT_EQ(*all.begin(), 2u);
  // Lowest 2, highest 1629 and 1628 distinct numbers leave no room for a gap.
  EXPECT_EQ(*all.rbegin(), 1u + all.size());
  EXPECT_EQ(doc.rvGetFonts().size(), 21u);
  // Fonts count from 0 and patterns from 1, each in registration order.
  for (std::size_t i = 0; i < doc.rvGetFonts().size(); ++i) EXPECT_EQ(doc.rvGetFonts()[i]->uGetIndex(), i);
  for (std::size_t i = 0; i < doc.rvGetPatterns().size(); ++i)
    EXPECT_EQ(doc.rvGetPatterns()[i]->uGetPatIndex(), i + 1);
  EXPECT_EQ(doc.rwGetAttaches().size(), 5u);
  EXPECT_EQ(doc.rwGetFileLinks().size(), 5u);
}

// A font is found before it is registered (not at all), once registered by
// the same entry, and an id outside the known ones (none) is registered as well.
TEST(FolivoDocument, FontsFoundOnceRegistered) {
  CPDFMain doc;
  EXPECT_EQ(doc.pCGetPDFFont(CPDFObjFont::eTimesBold), nullptr);
  const CPDFObjFont* bold = doc.pCAddFont(CPDFObjFont::eTimesBold);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(doc.pCGetPDFFont(CPDFObjFont::eTimesBold), bold);
  EXPECT_EQ(doc.pCAddFont(CPDFObjFont::eTimesBold), bold);
  for (const CPDFObjFont::eFontID id : {CPDFObjFont::eFontReplaced, CPDFObjFont::eFontNone}) {
    // Checked for both ids in turn, so the entry made for the first must not answer for the
    // second.
    EXPECT_EQ(doc.pCGetPDFFont(id), nullptr) << id;
    const CPDFObjFont* font = doc.pCAddFont(id);
    ASSERT_NE(font, nullptr) << id;
    EXPECT_EQ(font->eGetFontID(), id);
    EXPECT_EQ(doc.pCAddFont(id), font) << id;
    EXPECT_EQ(doc.pCGetPDFFont(id), font) << id;
  }
  // One bold font and the two special ids; lookups and repeated adds created nothing.
  EXPECT_EQ(doc.rvGetFonts().size(), 3u);
}

}  // namespace folivo_document_test
