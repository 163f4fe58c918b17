// The one-page error PDF and line breaks of note texts.
#include <cstdio>
#include <string>

#include "folivo/helper.h"
#include "folivo/objects.h"
#include "fundel/numbers.h"

namespace {

// Each line of the text shown by one "'" operator.
std::string sFolivoTextBlock(const std::string& text) {
  if (text.empty()) return std::string();
  std::string escaped = CPDFObjBaseStream::sReplSpecChar(text);
  std::string lines;
  for (std::size_t at = 0;;) {
    const std::size_t next = escaped.find("\r\n", at);
    if (next == std::string::npos) {
      lines.append(escaped, at, std::string::npos);
      break;
    }
    lines.append(escaped, at, next - at);
    lines += ")'\r\n(";
    at = next + 2;
  }
  return "(" + lines + ")'\r\n";
}

std::string sFolivoXrefEntry(std::size_t offset) { return sFillZero(std::to_string(offset), 10) + " 00000 n\r\n"; }

}  // namespace

void CPDFHelper::WriteSimpleFile(const std::string& path, const std::string& heading, const std::string& message,
                                 const std::string& detail) {
  try {
    const std::string content =
        "0 50.00 595.00 750.00 re W n\r\nBT\r\n1 0 0 1 40.00 800.00 Tm\r\n13.80 TL\r\n/F0 18 Tf\r\n5.0 -15.0 Td\r\n" +
        sFolivoTextBlock(heading) + "0 -13.8 Td\r\n/F0 13 Tf\r\n" + sFolivoTextBlock(message) +
        "/F0 9 Tf\r\n0.5 g\r\n0 -7 Td\r\n" + sFolivoTextBlock(detail) + "ET\r\n";
    const std::string object3 = "3 0 obj\r\n<</Length " + std::to_string(content.size()) + ">>\r\nstream\r\n" +
                                content + "endstream\r\nendobj\r\n";
    std::string file = "%PDF-1.4\r\n";
    file += "1 0 obj\r\n<</Type/Pages /Count 1 /Kids[4 0 R] /Resources <</Font <</F0 2 0 R>> >> "
            "/MediaBox[0 0 595 842]>>\r\nendobj\r\n";
    file += "2 0 obj\r\n<</Type/Font /Subtype/Type1 /BaseFont/Helvetica /Encoding/WinAnsiEncoding>>\r\nendobj\r\n";
    const std::size_t at3 = file.size();
    file += object3;
    const std::size_t at4 = file.size();
    file += "4 0 obj\r\n<</Type/Page /Parent 1 0 R /Contents 3 0 R >>\r\nendobj\r\n";
    const std::size_t at5 = file.size();
    file += "5 0 obj\r\n<</Type/Catalog /Pages 1 0 R >>\r\nendobj\r\n";
    const std::size_t xref = file.size();
    file += "xref\r\n0 6\r\n0000000000 65535 f\r\n" + sFolivoXrefEntry(10) + sFolivoXrefEntry(125) +
            sFolivoXrefEntry(at3) + sFolivoXrefEntry(at4) + sFolivoXrefEntry(at5);
    file += "trailer\r\n<</Size 6 /Root 5 0 R>>\r\nstartxref\r\n" + std::to_string(xref) + "\r\n%%EOF\r\n";

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (std::fclose(out) != 0 || !written) std::remove(path.c_str());
  } catch (...) {
    // Nothing is reported; no half-written file stays.
    std::remove(path.c_str());
  }
}

void CPDFHelper::MultiLineStr(const wchar_t* text, std::wstring& target) {
  if (!text) return;
  for (const wchar_t* c = text; *c; ++c) {
    if (*c == L'\n' && (c == text || c[-1] != L'\r')) target += L'\r';
    target += *c;
    if (*c == L'\r' && c[1] != L'\n') target += L'\n';
  }
}
