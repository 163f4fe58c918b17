// The document run: style files, sources on the worker pool, errors,
// numbering, page-number contents, image folders and landscape sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "folivo/document.h"
#include "folivo/message_ids.h"
#include "folivo_test_files.h"
#include "folivo_test_logger.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/language.h"
#include "fundel/machine.h"
#include "fundel/message_ids.h"
#include "library/messages.h"
#include "run/folivo_run_recorder.h"
#include "run/run_steps.h"
#include "temp_dir.h"

namespace folivo_run_test {

// The run tests write small source files into a CTempDir, hand their paths to CPDFMain::GoFiles
// and then check what the run leaves behind: the lines a CFolivoRunRecorder kept, the sources and
// pages the document still holds, or the printed file. A recorder is passed where messages matter
// and nullptr where only the result does. The image folder, landscape and title tests need no run
// and call their setter or step directly. Several expected page counts rest on gpcEmptyBody giving
// exactly one page, so they follow from the number of sources.
const char* const gpcEmptyBody = "<html><head/><body/></html>";

// The files are s1.xml, s2.xml and so on, and the paths come back in that order, which is the
// source order of the run. They last only as long as dir.
std::vector<std::string> vSources(const CTempDir& dir, int count, const char* text = gpcEmptyBody) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(dir.sWrite("s" + std::to_string(i) + ".xml", text));
  return out;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t uCountOf(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// English is asked for explicitly because ImageFolders looks for an English phrase in the text.
std::string sMessage(const CVXExceptionA& e) { return e.sGetMsg(static_cast<DWORD>(eLangEnglish)); }

TEST(FolivoRun, StyleFilesThenSourcesUnderThePoolLock) {
  CTempDir dir;
  dir.sWrite("a.css", "ea{color:red}");
  dir.sWrite("b.css", "eb{color:red}");
  // The pairs cover more cores than sources, a single core, no core at all and more sources than
  // cores.
  struct Case {
    DWORD cores;
    int sources;
  } cases[] = {{8, 3}, {1, 3}, {0, 2}, {4, 9}};
  for (const Case& c : cases) {
    CPDFMain doc;
    doc.SetStylePath(dir.sPath(""));
    doc.SetUsedCores(c.cores);
    CFolivoRunRecorder writer;
    doc.GoFiles({"a.css", "b.css"}, vSources(dir, c.sources), &writer);
    // Lines are kept in the order written, so finding the style files in the first two shows that
    // they come before any source. Each carries its position, the total and the name.
    const std::vector<SFolivoRunLine> all = writer.vAll();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].uId, 38319u);
    EXPECT_EQ(all[0].s1 + L" " + all[0].s2 + L" " + all[0].s3, L"1 2 a.css");
    EXPECT_EQ(all[1].s1 + L" " + all[1].s2 + L" " + all[1].s3, L"2 2 b.css");
    const std::vector<SFolivoRunLine> files = writer.vGet(folivo_msg::kWritingPDFFile);
    ASSERT_EQ(files.size(), static_cast<std::size_t>(c.sources)) << c.cores;
    // Sources may start in any order, so names are collected in a set: as many distinct names as
    // sources means that none was left out or taken twice.
    std::set<std::wstring> names;
    std::set<std::thread::id> threads;
    for (const SFolivoRunLine& line : files) {
      EXPECT_EQ(line.eType, MSG_FILE);
      EXPECT_EQ(line.s2, std::to_wstring(c.sources));
      names.insert(line.s3);
      threads.insert(line.thread);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(c.sources));
    // Zero cores still means one worker: {0, 2} gives min 0, raised to 1. With four processors {8,
    // 3} gives 3 and {4, 9} gives 4. This is only an upper bound, as one quick worker may take
    // several sources.
    const DWORD limit = std::max<DWORD>(1, std::min<DWORD>({c.cores, uGetNumberOfProcessors(), DWORD(c.sources)}));
    EXPECT_LE(threads.size(), limit) << c.cores;
    std::size_t progress = 0;
    for (const SFolivoRunLine& line : writer.vGet(folivo_msg::kProgressText))
      if (line.eType == MSG_POOL_PROGRESS) ++progress;
    EXPECT_EQ(progress, static_cast<std::size_t>(c.sources));
    EXPECT_EQ(doc.uGetPageCount(), static_cast<std::size_t>(c.sources)) << "an empty body is one page";
    // Write yields while it is inside, so workers writing without a common lock would be likely to
    // meet there and be counted.
    EXPECT_EQ(writer.iOverlaps(), 0);
  }
}

// A failing source is reported by its file name and its cause; the sources
// after it are laid out and written all the same.
TEST(FolivoRun, ErrorsEndTheirSourceOnly) {
  CTempDir dir;
  const std::string noBody = dir.sWrite("nobody.xml", "<html><head/><p/></html>");
  const std::string bad = dir.sWrite("bad.xml", "<html><body></html>");
  const std::string unknown = dir.sWrite("unknown.xml", "<html><head/><body><p>a</p><blink>b</blink></body></html>");
  const std::string good = dir.sWrite("good.xml", gpcEmptyBody);
  // The first two sources fail before they have a page, which leaves 1 + 0 + 1 = 2. The third has
  // laid out its paragraph when it meets the unknown element, and that page stays: 1 + 1 + 1 = 3.
  // An empty cause matches any text, so for the first source the message id alone tells the cause.
  struct Case {
    std::string failing, file;
    DWORD id;
    std::wstring cause;
    std::size_t pages;
  } cases[] = {
      {noBody, "nobody.xml", 38323, L"", 2},
      {bad, "bad.xml", 39042, sToWString(bad), 2},
      {unknown, "unknown.xml", 38307, L"blink", 3},
  };
  for (const Case& c : cases) {
    CPDFMain doc;
    CFolivoRunRecorder writer;
    // With one worker, the thread that met the failure must itself go on to the last source.
    doc.SetUsedCores(1);
    EXPECT_NO_THROW(doc.GoFiles({good, c.failing, good}, &writer)) << c.file;
    const std::vector<SFolivoRunLine> failed = writer.vGet(folivo_msg::kPageSourceCouldNotLaid);
    ASSERT_EQ(failed.size(), 1u) << c.file;
    EXPECT_EQ(failed[0].eType, MSG_ERROR);
    EXPECT_EQ(failed[0].s1, sToWString(c.file));
    const std::vector<SFolivoRunLine> cause = writer.vGet(c.id);
    ASSERT_EQ(cause.size(), 1u) << c.file;
    EXPECT_EQ(cause[0].eType, MSG_ERROR);
    // The three parameters are joined so that the cause is found whichever of them holds it.
    EXPECT_NE((cause[0].s1 + cause[0].s2 + cause[0].s3).find(c.cause), std::wstring::npos) << c.file;
    EXPECT_EQ(writer.vGet(folivo_msg::kWritingPDFFile).size(), 3u) << "every source starts";
    EXPECT_EQ(doc.uGetPageCount(), c.pages) << "the good sources' pages and those the failing one made";
  }
}

// A file link with pagenum="right" shows its target's first page number at
// the right edge of its division, once the pages are numbered; others do not.
TEST(FolivoRun, FileLinksShowTheirTargetsPage) {
  CTempDir dir;
  // The three links differ in one point each: a number asked for, none asked for, and a number
  // asked for a target that is not in the run. The last still becomes a link, hence three
  // annotations below.
  const std::string index = dir.sWrite(
      "index.xml",
      "<html><body><div><filelink ref='b.xml' pagenum='right'>To b</filelink></div>"
      "<div><filelink ref='c.xml'>To c</filelink></div><div><filelink ref='none.xml' pagenum='right'>x</filelink>"
      "</div></body></html>");
  // The page break gives b two pages, so the index is page 1, b starts on 2 and c on 4. A 4 on the
  // index page could therefore only come from the link to c.
  const std::string b = dir.sWrite("b.xml", "<html><body><p>b1</p><pagebreak/><p>b2</p></body></html>");
  const std::string c = dir.sWrite("c.xml", "<html><body><p>c</p></body></html>");
  CPDFMain doc;
  const std::string pdf = dir.sPath("links.pdf");
  ASSERT_TRUE(doc.oPrintOpen(pdf));
  doc.GoFiles({index, b, c}, nullptr);
  doc.PrintClose();
  const std::string bytes = sFolivoReadBytes(pdf);
  EXPECT_EQ(uCountOf(bytes, "/Subtype/Link"), 3u);
  if (!oFolivoHaveTools()) GTEST_SKIP() << "poppler-utils";
  // The index's page shows only the link texts and b's first page.
  std::string first;
  // Only page 1 is read, because b's second page holds a 2 in its own text.
  ASSERT_EQ(iFolivoRun("pdftotext -f 1 -l 1 " + pdf + " -", &first), 0) << first;
  EXPECT_NE(first.find('2'), std::string::npos) << "b starts on page 2\n" << first;
  EXPECT_EQ(first.find('4'), std::string::npos) << "the link to c asks for no number\n" << first;
}

// The first run only creates two sources with a page each. Their page lists are then replaced by
// hand, and a second run without files numbers what is there.
TEST(FolivoRun, PagesNumberedInSourceOrderAndFieldsEmptied) {
  CTempDir dir;
  CPDFMain doc;
  doc.SetUsedCores(4);
  doc.GoFiles({dir.sWrite("A.xml", gpcEmptyBody), dir.sWrite("b.xml", gpcEmptyBody)}, nullptr);
  const std::vector<CPDFSource*>& sources = doc.rvGetSources();
  ASSERT_EQ(sources.size(), 2u);
  // Pages made in the order the second source, then the first.
  std::vector<CPDFObjPage*> made;
  for (int i = 0; i < 3; ++i) made.push_back(doc.pCAddPage(nullptr));
  // By creation made[0] would be page 1. By source order made[2] comes first, then made[0] and
  // made[1]. The sources' own pages leave these lists but stay in the document, so the count at
  // the end is 2 + 3 = 5.
  sources[1]->rvGetPages() = {made[0], made[1]};
  sources[0]->rvGetPages() = {made[2]};
  // The field is left with text in its stream and its text object open, so that the checks below
  // can tell that the run emptied and closed it.
  CPDFObjPageNum* field = doc.pCAddMasterPageNum(made[0]);
  field->StartText(10, doc.pCAddFont(CPDFObjFont::eHelvetica));
  field->AddStreamTxt("(1) Tj\r\n");
  // The link spells the first source in another case, yet its entry must lead to that source's
  // first page.
  doc.uAddAttach(SLink{"a.XML", "", true});
  doc.GoFiles({}, nullptr);
  EXPECT_EQ(made[2]->uGetPageNum(), 1u);
  EXPECT_EQ(made[0]->uGetPageNum(), 2u);
  EXPECT_EQ(made[1]->uGetPageNum(), 3u);
  EXPECT_TRUE(field->rsGetStreamTxt().empty());
  EXPECT_FALSE(field->oIsTextOpen());
  EXPECT_EQ(doc.rwGetFileLinks().at("A.xml")->pCFirstPage, made[2]);
  doc.ClearSources();
  EXPECT_TRUE(doc.rvGetSources().empty());
  EXPECT_EQ(doc.uGetPageCount(), 5u) << "the three made and each source's own";
  EXPECT_EQ(doc.pCGetSource(), nullptr);
}

TEST(FolivoRun, ImageFolders) {
  // "-" and an empty name are skipped, and a folder already held is not added again. The first new
  // folder becomes the main one and the second the alternative; a third one throws and leaves both
  // as they were.
  struct Case {
    std::vector<std::string> folders;
    std::string image, alt;
    bool throws;
  } cases[] = {
      {{"-", ""}, "", "", false},
      {{"img", "img", "-"}, "img", "", false},
      {{"img", "alt", "img", "alt"}, "img", "alt", false},
      {{"img", "alt", "third"}, "img", "alt", true},
  };
  for (const Case& c : cases) {
    CPDFMain doc;
    bool threw = false;
    try {
      for (const std::string& folder : c.folders) doc.AddImagePath(folder);
    } catch (const CVXExceptionA& e) {
      threw = true;
      EXPECT_EQ(e.uGetErrID(), 39055u);
      EXPECT_NE(sMessage(e).find("PDFEngine with multiple image paths (n>2)"), std::string::npos);
    }
    EXPECT_EQ(threw, c.throws);
    EXPECT_EQ(doc.rsGetImagePath(), c.image);
    EXPECT_EQ(doc.rsGetImagePathAlt(), c.alt);
  }
  CPDFMain doc;
  // A main folder of "." gives way to the first folder added.
  doc.SetImagePath(".");
  doc.AddImagePath("pics");
  EXPECT_EQ(doc.rsGetImagePath(), "pics");
}

// The expected measures follow from the turned page of 842 by 595: body width 842 - 60, body
// height 595 - 90, header at 595 - 17 and body top at 595 - 50.
TEST(FolivoRun, TurnLandscape) {
  CPDFMain doc;
  doc.SetStandardSizeParams();
  CPDFSource* source = doc.pCAddSource("a.xml");
  source->TurnLandscape();
  EXPECT_EQ(source->rSGetPageSize().uWidth, 842u);
  EXPECT_EQ(source->rSGetPageSize().uHeight, 595u);
  EXPECT_TRUE(source->oIsRotated());
  const SDimParam& d = source->rSGetDimParam();
  EXPECT_DOUBLE_EQ(d.dBodyWidth, 782);
  EXPECT_DOUBLE_EQ(d.dBodyHeight, 505);
  EXPECT_DOUBLE_EQ(d.dHeaderY, 578);
  EXPECT_DOUBLE_EQ(d.dBodyTop, 545);
  // A second call must not turn the page back to portrait.
  source->TurnLandscape();
  EXPECT_EQ(source->rSGetPageSize().uWidth, 842u);
  EXPECT_TRUE(source->oIsRotated());
  EXPECT_EQ(doc.rSGetPageSize().uWidth, 595u) << "the document keeps its size";
}

// The title is the text of the first element in document order, the root included, whose plain id
// is exactly DocTitle. Its ends are trimmed, runs of blanks become one and the en dash becomes a
// hyphen. A prefixed id does not count, while a character reference in the value is resolved
// before comparing.
TEST(FolivoRun, OutlineTitle) {
  struct Case {
    const wchar_t* xml;
    std::string title;
  } cases[] = {
      {L"<html><body><h1 id='DocTitle'>  Part\u2013A \n  of   B </h1></body></html>", "Part-A of B"},
      {L"<html><body><h1 id='DocTitle'/></body></html>", ""},
      {L"<html><body><h1 id='Other'>x</h1></body></html>", ""},
      {L"<html><body><p id='a'>no</p><div><span id='DocTitle'>deep</span></div><h1 id='DocTitle'>later</h1></body></html>",
       "deep"},
      {L"<html id='DocTitle'>top<body/></html>", "top"},
      {L"<html xmlns:x='urn:x'><body><h1 x:id='DocTitle'>named</h1></body></html>", ""},
      {L"<html><body><h1 id='Doc&#x54;itle'>Entity</h1><h2 id='DocTitleé'>no</h2></body></html>", "Entity"},
  };
  for (const Case& c : cases) {
    CXmlDocument dom = FolivoNewSourceDom();
    ASSERT_TRUE(dom.loadXML(c.xml));
    EXPECT_EQ(sFolivoOutlineTitle(dom.documentElement()), c.title);
  }
}

// A source's walk frees the block elements it has laid out: the outline's
// title inside one of them, a header laid out again after a landscape page
// break and a table whose cells hold blocks come out as before, on one
// worker and on several beside another source.
TEST(FolivoRun, LaidOutElementsFreedByTheWalk) {
  std::string body = "<html><body><headfoot><header><line><cell pos='left'>Head</cell></line></header></headfoot>"
                     "<div><div><h1 id='DocTitle'>Freed title</h1><p>first</p></div></div>";
  for (int i = 0; i < 60; ++i)
    body += "<div class='Level'><p>Paragraph " + std::to_string(i) + " with <b>bold</b> text.</p><div><p>inner</p>"
            "</div><table><tr><td><div><p>cell " + std::to_string(i) + "</p></div></td><td>x</td></tr></table></div>";
  // The turn stands behind all sixty divisions, so a rotated source shows that the walk got
  // through them.
  body += "<pagebreak format='land'/><div><p>after the turn</p></div></body></html>";
  for (const DWORD cores : {1u, 4u}) {
    CTempDir dir;
    CPDFMain doc;
    doc.SetDocumentOutlineEnabled(true);
    doc.SetUsedCores(cores);
    doc.GoFiles({dir.sWrite("a.xml", body), dir.sWrite("b.xml", gpcEmptyBody)}, nullptr);
    const std::vector<CPDFSource*>& sources = doc.rvGetSources();
    ASSERT_EQ(sources.size(), 2u);
    ASSERT_GT(sources[0]->rvGetPages().size(), 2u) << cores;
    EXPECT_EQ(sources[0]->rvGetPages().front()->rsGetTocTitle(), "Freed title") << cores;
    EXPECT_TRUE(sources[0]->oIsRotated()) << cores;
  }
}

// Workers that read linked and embedded style sheets at once.
TEST(FolivoRun, EightWorkersOverFortySourcesWithStyleSheets) {
  CTempDir dir;
  dir.sWrite("a.css", "ea{color:red}");
  dir.sWrite("b.css", "eb{color:red}");
  // All forty sources name the same two files and embed the same rule, so the workers meet on the
  // same style data.
  const std::vector<std::string> sources = vSources(
      dir, 40,
      "<html><head><link rel='stylesheet' href='a.css'/><link rel='stylesheet' href='b.css'/>"
      "<style>p{color:red}</style></head><body><p id='x'>t</p></body></html>");
  // Logger and notes are declared before the document, which is given their addresses, so they are
  // destroyed after it.
  CFolivoTestLogger logger;
  CNoteInfos notes;
  for (const std::string& source : sources) notes.AddNote(source, "d", "", "x", "au", "note");
  CPDFMain doc;
  doc.SetLogging(&logger, "T");
  doc.SetNoteInfos(&notes);
  doc.SetStylePath(dir.sPath(""));
  doc.SetUsedCores(8);
  CFolivoRunRecorder writer;
  doc.GoFiles(sources, &writer);
  EXPECT_EQ(writer.vGet(folivo_msg::kWritingPDFFile).size(), 40u);
  // Rules from the linked files and from the embedded sheet must all be found in the document's
  // one style list after the run.
  for (const char* element : {"ea", "eb", "p"}) EXPECT_NE(doc.rCGetCSS().pCGetList(element, ""), nullptr) << element;
}

}  // namespace folivo_run_test
