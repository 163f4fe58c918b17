// The layout runs of the tests.
#include "layout/folivo_layout_run.h"

#include <memory>
#include <sstream>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/language.h"
#include "fundel/message_writer.h"

namespace {
// Keeps the cause of a source that the run reports as failed (the error
// after the run's "not laid out" message 38324).
class CFailureRecorder : public IMessageWriter {
 public:
  DWORD Write(eMessageType type, DWORD id, const wchar_t* p1, const wchar_t* p2, const wchar_t* p3,
              const wchar_t* p4) override {
    if (type == MSG_MAJOR) mvMajors.push_back(id);
    if (type == MSG_ERROR && id != 38324 && muId == 0) {
      muId = id;
      msText = CVXExceptionA(id, sToString(p1), sToString(p2), sToString(p3), sToString(p4))
                   .sGetMsg(static_cast<DWORD>(eLangEnglish));
    }
    return 0;
  }
  DWORD muId = 0;
  std::string msText;
  std::vector<DWORD> mvMajors;
};
}  // namespace

SFolivoLayoutRun FolivoLayout(const CTempDir& dir, const std::string& html, const std::string& css,
                              const std::string& name, DWORD pageWidth, DWORD pageHeight, CPDFMain* prepared) {
  SFolivoLayoutRun run;
  std::unique_ptr<CPDFMain> own;
  CPDFMain* doc = prepared;
  if (!doc) {
    own = std::make_unique<CPDFMain>();
    doc = own.get();
  }
  if (pageWidth && pageHeight) doc->SetPageSize(pageWidth, pageHeight);
  doc->SetStandardSizeParams();
  doc->SetImagePath(dir.sPath(""));
  std::vector<std::string> styles;
  if (!css.empty()) {
    dir.sWrite(name + ".css", css);
    doc->SetStylePath(dir.sPath(""));
    styles.push_back(name + ".css");
  }
  const std::string source = dir.sWrite(name + ".xml", html);
  run.sPath = dir.sPath(name + ".pdf");
  EXPECT_TRUE(doc->oPrintOpen(run.sPath));
  CFailureRecorder failure;
  try {
    doc->GoFiles(styles, {source}, &failure);
    doc->PrintClose();
  } catch (const CVXExceptionA& e) {
    run.uErrorId = e.uGetErrID();
    run.sError = e.sGetMsg(static_cast<DWORD>(eLangEnglish));
    return run;
  }
  run.vMajors = failure.mvMajors;
  if (failure.muId != 0) {
    run.uErrorId = failure.muId;
    run.sError = failure.msText;
    return run;
  }
  run.sFile = sFolivoReadBytes(run.sPath);
  std::size_t at = 0;
  while ((at = run.sFile.find("stream\r\n", at)) != std::string::npos) {
    if (at >= 3 && run.sFile.compare(at - 3, 3, "end") == 0) {
      at += 8;
      continue;
    }
    const std::size_t start = at + 8;
    const std::size_t end = run.sFile.find("endstream", start);
    if (end == std::string::npos) break;
    run.vStreams.push_back(run.sFile.substr(start, end - start));
    at = end + 9;
  }
  return run;
}

std::string sFolivoHtml(const std::string& body) { return "<html><body>" + body + "</body></html>"; }

std::vector<std::string> vFolivoLinesWith(const std::string& text, const std::string& needle) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find(needle) != std::string::npos) out.push_back(line);
  }
  return out;
}
