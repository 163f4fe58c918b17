// The PDF file: golden files of whole documents (compressed and not), each
// checked by qpdf and pdftotext; documents deleted aside; the writer's
// states; failed writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "folivo/helper.h"
#include "folivo_test_files.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "temp_dir.h"

namespace folivo_file_test {

// The text in the document's first font (Courier when it has none yet).
void AddText(CPDFMain& doc, CPDFObjContent* content, const std::string& text, int y) {
  const CPDFObjFont* font = doc.rvGetFonts().empty() ? doc.pCAddFont(CPDFObjFont::eCourier) : doc.rvGetFonts().front();
  content->StartText(12, font);
  content->AddTextAbs(text, 50, y);
  content->EndText();
}

CPDFObjPage* AddPage(CPDFMain& doc, CPDFSource* source, const std::string& text, const SMediaBox* size = nullptr) {
  CPDFObjPage* page = doc.pCAddPage(size);
  if (source) source->rvGetPages().push_back(page);
  // Ruled lines, so that compression pays.
  std::string rules = "0.5 w\r\n";
  for (int y = 100; y <= 400; y += 20) rules += "50 " + std::to_string(y) + " m\r\n545 " + std::to_string(y) + " l\r\nS\r\n";
  page->AddStreamGrf(rules);
  AddText(doc, page, text, 500);
  return page;
}

// One source of two pages in Courier, registered by its first text, header, footer
// and page-number masters, the second page landscape.
void BuildTwoPages(CPDFMain& doc) {
  CPDFSource* source = doc.pCAddSource("in/one.xml");
  CPDFObjPage* first = AddPage(doc, source, "Page one");  // 2
  CPDFObjContent* header = doc.pCAddMaster();              // 3
  CPDFObjContent* footer = doc.pCAddMaster();              // 4
  AddText(doc, header, "Header", 820);
  AddText(doc, footer, "Footer", 20);
  CPDFObjPageNum* number = doc.pCAddMasterPageNum(first);  // 5
  AddText(doc, number, "1", 40);
  first->AddMasterContent(header);
  first->AddMasterContent(footer);
  first->AddMasterContent(number);
  first->Print();  // dictionary 6
  const SMediaBox landscape{842, 595};
  CPDFObjPage* second = AddPage(doc, source, "Page two", &landscape);  // 7
  second->AddMasterContent(header);
  second->AddMasterContent(footer);
  second->SetGraphicStatePerPage(true);
  second->AddStreamGrf("q\r\n0 0 1 rg\r\n100 100 50 50 re f\r\n");
}

// Four pages, three titled (one with characters to escape, one landscape).
void BuildOutline(CPDFMain& doc) {
  doc.SetDocumentOutlineEnabled(true);
  doc.pCAddFont(CPDFObjFont::eHelvetica);
  const SMediaBox landscape{842, 595};
  const char* titles[] = {"Alpha", "", "Beta (2) \\ end", "Gamma"};
  for (int i = 0; i < 4; ++i) {
    CPDFObjPage* page = AddPage(doc, nullptr, "Outline page " + std::to_string(i + 1), i == 3 ? &landscape : nullptr);
    page->SetTocEntry(titles[i]);
    page->SetPageNum(static_cast<std::uint64_t>(i + 1));
  }
}

void BuildOutlineNone(CPDFMain& doc) {
  doc.SetDocumentOutlineEnabled(true);
  doc.pCAddFont(CPDFObjFont::eTimesRoman);
  AddPage(doc, nullptr, "No title");
}

// Twelve sources; links to a.xml and B.XML (sources A.xml and b.xml) and
// ten more, to 10 sources, one without pages and one not among the sources.
void BuildFileLinks(CPDFMain& doc) {
  std::vector<std::string> names = {"A.xml", "b.xml"};
  for (int i = 3; i <= 12; ++i) names.push_back("s" + std::to_string(i) + ".xml");
  std::vector<CPDFObjPage*> pages;
  for (const std::string& name : names) {
    CPDFSource* source = doc.pCAddSource("in/" + name);
    if (name != "s12.xml") pages.push_back(AddPage(doc, source, "Source " + name));
  }
  std::vector<std::string> links = {"a.xml", "B.XML"};
  for (int i = 3; i <= 12; ++i) links.push_back("s" + std::to_string(i) + ".xml");
  links.push_back("missing.xml");
  double y = 680;
  for (const std::string& link : links) {
    const std::size_t num = doc.uAddAttach(SLink{link, "", true});
    pages[0]->AnnotFrame(50, y, 200, 12, true, static_cast<DWORD>(num));
    y -= 14;
  }
  doc.CreateFileLinks();
}

// Three notes on one line, one on another, with dates, a hex author and an
// attachment link beside a file link of the same number.
void BuildNotes(CPDFMain& doc) {
  doc.SetStandardSizeParams();
  CPDFObjPage* page = AddPage(doc, nullptr, "Notes");
  page->NoteIcon(100, 600, new SNote(L"20231105143000+0100", L"", L"a1", L"Ann (QA)", L"First\r\nline (two)"));
  page->NoteIcon(300, 600, new SNote(L"2023110514", L"", L"", L"J\x00F6rg \x4E2D", L"Second"));
  page->NoteIcon(50, 600, new SNote(L"", L"", L"", L"", L""));
  page->NoteIcon(200, 500.5, new SNote(L"20240229000000-0530", L"", L"", L"Bob", L"New line"));
  const std::size_t attach = doc.uAddAttach(SLink{"manual.pdf", "docs/manual.pdf", false});
  page->AnnotFrame(30, 700, 200, 12, false, static_cast<DWORD>(attach));
  page->AnnotFrame(30, 680, 200, 12, true, static_cast<DWORD>(doc.uAddAttach(SLink{"x.xml", "", true})));
}

// A pattern turned by pi/2 with its box given backwards, and an empty one.
void BuildPatterns(CPDFMain& doc) {
  bool created = false;
  CPDFObjPattern* turned = doc.pCAddPattern("hatch", created);
  turned->SetBox(SPoint(20, 20), SPoint(0, 0));
  turned->SetRotation(M_PI / 2);
  turned->AppendStrm("0 0 m\r\n20 20 l\r\nS\r\n");
  created = false;
  doc.pCAddPattern("empty", created);
  CPDFObjPage* page = AddPage(doc, nullptr, "Patterns");
  page->AddStreamGrf("/Pattern cs\r\n/P1 scn\r\n100 100 200 200 re f\r\n/P2 scn\r\n350 100 100 100 re f\r\n");
}

struct SFolivoCase {
  const char* pcName;
  std::function<void(CPDFMain&)> fBuild;
  std::vector<std::string> vText;  // pdftotext, in order
  std::vector<std::string> vJson;  // in qpdf's JSON
};

const std::vector<SFolivoCase>& rvCases() {
  static const std::vector<SFolivoCase> cases = {
      {"two_pages", BuildTwoPages, {"Header", "Page one", "Page two"}, {"+LiberationMono", "/MediaBox", "842"}},
      {"outline", BuildOutline, {"Outline page 1", "Outline page 4"},
       {"\"title\": \"Alpha\"", "\"title\": \"Beta (2) \\\\ end\"", "\"title\": \"Gamma\""}},
      {"outline_none", BuildOutlineNone, {"No title"}, {"\"outlines\": []"}},
      {"file_links", BuildFileLinks, {"Source A.xml", "Source s11.xml"},
       {"VX.Link.File1", "VX.Link.File10", "VX.Link.File13", "/Link"}},
      {"notes", BuildNotes, {"Notes"}, {"/Text", "/Popup", "VX.Link.Attach1", "Notiz"}},
      {"patterns", BuildPatterns, {"Patterns"}, {"/Pattern", "/Matrix"}},
  };
  return cases;
}

TEST(FolivoFile, GoldenDocuments) {
  const bool tools = oFolivoHaveTools();
  CTempDir temp;
  for (const SFolivoCase& c : rvCases()) {
    for (bool compress : {false, true}) {
      const std::string name = std::string(c.pcName) + (compress ? "_z" : "") + ".pdf";
      const std::string path = temp.sPath("out/" + name);
      {
        CPDFMain doc;
        doc.SetPrintDate(45000);
        if (compress) doc.SetCompress();
        ASSERT_TRUE(doc.oPrintOpen(path)) << name;
        c.fBuild(doc);
        doc.PrintClose();
      }
      const std::string bytes = sFolivoReadBytes(path);
      ExpectFolivoGolden(bytes, "document/" + name);
      // No Info dictionary and no file identifier.
      EXPECT_EQ(bytes.find("/Info"), std::string::npos) << name;
      EXPECT_EQ(bytes.find("/ID"), std::string::npos) << name;
      if (!tools) continue;
      std::string out;
      EXPECT_EQ(iFolivoRun("qpdf --check '" + path + "'", &out), 0) << name << "\n" << out;
      EXPECT_EQ(out.find("WARNING"), std::string::npos) << name << "\n" << out;
      ASSERT_EQ(iFolivoRun("pdftotext -layout '" + path + "' -", &out), 0) << name;
      std::size_t at = 0;
      for (const std::string& text : c.vText) {
        const std::size_t found = out.find(text, at);
        EXPECT_NE(found, std::string::npos) << name << ": '" << text << "' in order in\n" << out;
        if (found != std::string::npos) at = found;
      }
      ASSERT_EQ(iFolivoRun("qpdf --json --json-key=pages --json-key=outlines --json-key=qpdf '" + path + "'", &out),
                0)
          << name;
      for (const std::string& text : c.vJson) EXPECT_NE(out.find(text), std::string::npos) << name << ": " << text;
    }
  }
}

// Written documents deleted aside, each while the next is made and written:
// every file has the bytes of its golden file, and the writing thread no
// longer has a current document once it handed one over.
TEST(FolivoFile, DocumentsDeletedAsideWhileTheNextIsWritten) {
  CTempDir temp;
  for (int round = 0; round < 3; ++round)
    for (const SFolivoCase& c : rvCases()) {
      const std::string name = std::string(c.pcName) + "_z.pdf";
      const std::string path = temp.sPath("aside/" + name);
      auto doc = std::make_unique<CPDFMain>();
      EXPECT_EQ(CPDFMain::pCGetCurrentDoc(), doc.get());
      doc->SetPrintDate(45000);
      doc->SetCompress();
      ASSERT_TRUE(doc->oPrintOpen(path)) << name;
      c.fBuild(*doc);
      doc->PrintClose();
      CPDFMain::DeleteAside(std::move(doc));
      EXPECT_EQ(CPDFMain::pCGetCurrentDoc(), nullptr) << name;
      ExpectFolivoGolden(sFolivoReadBytes(path), "document/" + name);
    }
  // The last deletion's thread ends before the test does (a test that forks
  // next finds no thread of it).
  CPDFMain::DeleteAside(nullptr);
}

// The cross-reference table: one 20-byte line per object, each offset
// pointing at its "n 0 obj", startxref at "xref".
TEST(FolivoFile, CrossReferenceTableMatchesOffsets) {
  CTempDir temp;
  for (const SFolivoCase& c : rvCases()) {
    const std::string path = temp.sPath(std::string(c.pcName) + ".pdf");
    {
      CPDFMain doc;
      doc.SetCompress();
      ASSERT_TRUE(doc.oPrintOpen(path));
      c.fBuild(doc);
      doc.PrintClose();
    }
    const std::string bytes = sFolivoReadBytes(path);
    const std::size_t startxref = bytes.rfind("startxref\r\n");
    ASSERT_NE(startxref, std::string::npos) << c.pcName;
    const std::size_t xref = std::stoull(bytes.substr(startxref + 11));
    ASSERT_EQ(bytes.compare(xref, 6, "xref\r\n"), 0) << c.pcName;
    const std::size_t size = std::stoull(bytes.substr(xref + 8));
    const std::size_t lines = bytes.find("\r\n", xref + 6) + 2;
    EXPECT_EQ(bytes.compare(lines, 20, "0000000000 65535 f\r\n"), 0) << c.pcName;
    for (std::size_t n = 1; n < size; ++n) {
      const std::string line = bytes.substr(lines + 20 * n, 20);
      ASSERT_EQ(line.substr(10), " 00000 n\r\n") << c.pcName << " object " << n;
      const std::size_t offset = std::stoull(line.substr(0, 10));
      EXPECT_EQ(bytes.compare(offset, std::to_string(n).size() + 7, std::to_string(n) + " 0 obj\r"), 0)
          << c.pcName << " object " << n;
    }
    EXPECT_EQ(bytes.compare(lines + 20 * size, 9, "trailer\r\n"), 0) << c.pcName;
  }
}

TEST(FolivoFile, OpenAndCloseStates) {
  CTempDir temp;
  CPDFMain doc;
  CPDFObjPage* page = doc.pCAddPage(nullptr);
  // Without a file a page stays unwritten and closing does nothing.
  doc.PrintPage(page);
  EXPECT_FALSE(page->oIsPrinted());
  doc.PrintClose();
  // A folder cannot be opened as the file; a folder that cannot be made is
  // the basic library's error.
  const std::string folder = temp.sPath("folder");
  CreatePath(folder);
  EXPECT_FALSE(doc.oPrintOpen(folder));
  EXPECT_FALSE(doc.oIsFileOpen());
  const std::string blocker = temp.sWrite("blocker", "x");
  EXPECT_THROW(doc.oPrintOpen(blocker + "/a.pdf"), CVXExceptionA);
  const std::string path = temp.sPath("sub/dir/a.pdf");
  ASSERT_TRUE(doc.oPrintOpen(path));
  EXPECT_EQ(doc.uGetBytePos(), 10u);
  EXPECT_FALSE(doc.oPrintInit(temp.sPath("other.pdf"))) << "a second file while one is open";
  page->Print();
  EXPECT_TRUE(page->oIsPrinted());
  const std::uint64_t frame = page->uGetFrameObjNum();
  page->Print();
  EXPECT_EQ(page->uGetFrameObjNum(), frame) << "a page is written once";
  doc.PrintClose();
  EXPECT_FALSE(doc.oIsFileOpen());
  const std::string bytes = sFolivoReadBytes(path);
  doc.PrintClose();
  EXPECT_EQ(sFolivoReadBytes(path), bytes) << "a second close does nothing";
  EXPECT_EQ(bytes.compare(0, 10, "%PDF-1.4\r\n"), 0);
  EXPECT_EQ(bytes.substr(bytes.size() - 7), "%%EOF\r\n");
  // oPrint writes a whole file from what a document holds.
  CPDFMain empty;
  EXPECT_TRUE(empty.oPrint(temp.sPath("empty.pdf")));
  EXPECT_NE(sFolivoReadBytes(temp.sPath("empty.pdf")).find("/Count 0"), std::string::npos);
  EXPECT_FALSE(empty.oPrint(folder.c_str()));
}

// A file-size limit makes the writes fail: PrintClose throws 39018 with the
// path and leaves no file.
TEST(FolivoFile, FailedWriteThrows) {
  CTempDir temp;
  const std::string path = temp.sPath("limited.pdf");
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    int code = 1;
    {
      CPDFMain doc;
      if (doc.oPrintOpen(path)) {
        for (int i = 0; i < 50; ++i) AddPage(doc, nullptr, std::string(300, 'x'))->Print();
        try {
          doc.PrintClose();
          code = 2;
        } catch (const CVXExceptionA& e) {
          code = (e.uGetErrID() == 39018 && e.rsGetParam1() == path && !oFileExist(path)) ? 0 : 3;
        }
      }
    }
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 not opened, 2 no exception, 3 wrong exception or file left";
}

TEST(FolivoFile, DebugLinesOfClose) {
  CTempDir temp;
  CPDFMain doc;
  ASSERT_TRUE(doc.oPrintOpen(temp.sPath("debug.pdf")));
  BuildTwoPages(doc);
  CPDFHelper::SetPdfDebugging(true);
  testing::internal::CaptureStdout();
  doc.PrintClose();
  const std::string out = testing::internal::GetCapturedStdout();
  CPDFHelper::SetPdfDebugging(false);
  EXPECT_EQ(out,
            "[DEBUG] Writing PDF File...\n[DEBUG] Writing Pages (2)\n[DEBUG] Writing File Links (0)\n"
            "[DEBUG] Writing Fonts (1)\n[DEBUG] Writing Objects (4)\n[DEBUG] Writing Master Contents (3)\n"
            "[DEBUG] Writing Stream Images (0)\n[DEBUG] Writing Stream Patterns (0)\n"
            "[DEBUG] Writing Stream Pages (2)\n[DEBUG] Writing Stream Fonts (1)\n[DEBUG] Writing Stream Image Ref\n"
            "[DEBUG] Writing Stream Pattern Ref\n[DEBUG] Writing Stream MediaBox (w=595, h=842)\n"
            "[DEBUG] Writing Stream Catalog\n[DEBUG] Writing Stream XREFs\n"
            "[DEBUG] Writing Streams Finished (output file closed)\n[DEBUG] Writing PDF file completed!\n");
}

}  // namespace folivo_file_test
