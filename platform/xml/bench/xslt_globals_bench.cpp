// One transformation of a small module by a sheet with 120 global word
// variables, as the print pages' sheets hold them: spelled out as literals
// (computed once per compiled sheet) and the same words through string()
// (evaluated for every input).
#include <benchmark/benchmark.h>

#include <string>

#include "xml/document.h"
#include "xml/xslt.h"

namespace {

constexpr int kWords = 120;

std::wstring sSheet(bool literal) {
  std::wstring sheet =
      L"<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
      L"<xsl:output method='xml' encoding='UTF-8'/>";
  for (int i = 0; i < kWords; ++i) {
    const std::wstring word = L"'Word number " + std::to_wstring(i) + L"'";
    sheet += L"<xsl:variable name='w" + std::to_wstring(i) + L"' select=\"" +
             (literal ? word : L"string(" + word + L")") + L"\"/>";
  }
  sheet += L"<xsl:template match='/'><html><body><p><xsl:value-of select='$w1'/></p>"
           L"<xsl:for-each select='//para'><p><xsl:value-of select='$w7'/> <xsl:value-of select='.'/></p>"
           L"</xsl:for-each></body></html></xsl:template></xsl:stylesheet>";
  return sheet;
}

void XsltWordGlobals(benchmark::State& state) {
  CXmlDocument style = CXmlDocument::create();
  if (!style.loadXML(sSheet(state.range(0) == 1))) state.SkipWithError("sheet");
  const CXslTemplate sheet(style);
  std::wstring input = L"<dmodule><content>";
  for (int i = 0; i < 20; ++i) input += L"<para>Paragraph " + std::to_wstring(i) + L" of the module.</para>";
  input += L"</content></dmodule>";
  CXmlDocument doc = CXmlDocument::create();
  if (!doc.loadXML(input)) state.SkipWithError("input");
  std::string bytes;
  for (auto _ : state) {
    CXslProcessor proc = sheet.createProcessor();
    proc.SetInput(doc);
    if (!proc.transform()) state.SkipWithError("transform");
    proc.OutputUtf8(bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetLabel(state.range(0) == 1 ? "literal words" : "words through string()");
}
BENCHMARK(XsltWordGlobals)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
