// The input helpers of a layout run and the debugging output.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "folivo/helper.h"
#include "folivo/message_ids.h"
#include "folivo/objects.h"
#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "fundel/xml_dom.h"
#include "win/utf8.h"

std::atomic<bool> CPDFHelper::goPdfDebugging{false};

namespace {

bool oFolivoHasExtension(const std::string& path, const char* ext) {
  return path.size() >= 5 && sToLower(path.substr(path.size() - 4)) == ext;
}

std::string sFolivoJoin(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

}  // namespace

std::wstring CPDFHelper::sReadFileUTF8(const std::string& path) {
  if (iGetFileSize(path) == -1) return std::wstring();
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return std::wstring();
  std::string bytes;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return std::wstring();
  return sUtf8ToUtf16(bytes);
}

void CPDFHelper::ReadFileUTF8(const std::string& path, std::vector<std::wstring>& lines) {
  lines.clear();
  const std::wstring text = sReadFileUTF8(path);
  std::size_t at = 0;
  for (std::size_t lf = text.find(L'\n'); lf != std::wstring::npos; lf = text.find(L'\n', at)) {
    std::size_t end = lf;
    if (end > at && text[end - 1] == L'\r') --end;
    if (end > at) lines.push_back(text.substr(at, end - at));
    at = lf + 1;
  }
  if (at < text.size()) lines.push_back(text.substr(at));
}

void CPDFHelper::ReadFileList(const std::string& path, std::vector<std::string>& files) {
  if (oFolivoHasExtension(path, ".txt"))
    ReadFile(path.c_str(), files);
  else
    files.push_back(path);
  std::string folder;
  SplitPath(path, &folder);
  std::string missing;
  for (std::string& entry : files) {
    if (oFileExist(entry)) continue;
    const std::string candidate = sFolivoJoin(folder, entry);
    if (!folder.empty() && oFileExist(candidate))
      entry = candidate;
    else
      missing += "\n  - " + entry;
  }
  if (!missing.empty()) throw CVXExceptionA(folivo_msg::kFilesNotFound, missing);
}

void CPDFHelper::ReadStyleList(const std::string& path, std::vector<std::string>& styles) {
  if (oFolivoHasExtension(path, ".css"))
    styles.push_back(path);
  else
    ReadFile(path.c_str(), styles);
}

void CPDFHelper::DoXSLT(std::vector<std::string>& files, const std::string& stylesheet,
                        const std::vector<std::wstring>& parameters, std::vector<std::string>* temporaryFiles,
                        CNoteInfos* notes, std::string* outputFolder) {
  const bool toFolder = outputFolder && !outputFolder->empty();
  if (!toFolder && !temporaryFiles)
    throw CVXExceptionA(folivo_msg::kNoXsltOutput, std::string());
  for (std::string& entry : files) {
    std::string output;
    if (toFolder) {
      std::string name;
      SplitPath(entry, nullptr, &name, nullptr);
      output = *outputFolder + "/" + name + ".html";
    } else {
      std::string pattern = sGetTempPathA() + "/XslXXXXXX";
      const int fd = mkstemp(pattern.data());
      if (fd == -1) throw CVXExceptionA(fundel_msg::kFileCannotSaved, pattern);
      ::close(fd);
      output = pattern;
      temporaryFiles->push_back(output);
    }
    TransformXLS(entry, stylesheet, output, parameters);
    if (notes) notes->ReplaceFilename(entry, output);
    entry = output;
  }
}

void CPDFHelper::TransformXLS(const std::string& input, const std::string& stylesheet, const std::string& output,
                              const std::vector<std::wstring>& parameters) {
  const std::int64_t size = iGetFileSize(input);
  logDebug("XSL Transformation for file...: \"" + input + "\" (" +
               std::to_string(static_cast<std::uint64_t>(size)) + " Bytes) using stylesheet \"" + stylesheet + "\"",
           static_cast<std::size_t>(-1), static_cast<std::size_t>(-1));
  if (!oTransformXSLWithParams(sToWString(stylesheet), sToWString(input), parameters, sToWString(output)))
    throw CVXExceptionA(folivo_msg::kTransformationFailed, input);
}

void CPDFHelper::ParseNotesFile(const std::string& path, CNoteInfos* notes) {
  if (!notes) return;
  std::vector<std::wstring> lines;
  ReadFileUTF8(path, lines);
  for (const std::wstring& line : lines) {
    std::vector<std::wstring> fields;
    std::size_t at = 0;
    for (std::size_t tab = line.find(L'\t'); tab != std::wstring::npos; tab = line.find(L'\t', at)) {
      fields.push_back(line.substr(at, tab - at));
      at = tab + 1;
    }
    // An empty field at the end of the line does not count.
    if (at < line.size()) fields.push_back(line.substr(at));
    if (fields.size() != 6) continue;
    std::wstring text;
    for (std::size_t i = 0; i < fields[5].size(); ++i) {
      if (fields[5][i] == L'\\' && i + 1 < fields[5].size() && fields[5][i + 1] == L'n') {
        text += L"\r\n";
        ++i;
      } else {
        text += fields[5][i];
      }
    }
    notes->AddNote(sToLower(fields[0]), fields[1], fields[2], fields[3], fields[4], text);
  }
}

void CPDFHelper::logDebug(const std::string& text, std::size_t current, std::size_t total) {
  if (!oIsPdfDebugging()) return;
  constexpr std::size_t none = static_cast<std::size_t>(-1);
  std::string line = "[DEBUG] " + text;
  if (current != none) {
    line += " (" + std::to_string(current);
    if (total != none) line += " of " + std::to_string(total);
    line += ")";
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}
