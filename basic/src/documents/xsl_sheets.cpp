// XSLT transformations into files, with style sheets compiled per call or
// kept in a cache.
#include "fundel/xsl_sheets.h"

#include <cstdio>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/xml_dom.h"
#include "win/utf8.h"

namespace {

[[noreturn]] void ThrowParseError(const CXmlDocument& doc, const std::wstring& file, bool wide) {
  if (wide) XMLThrowParserErrorW(doc, file);
  XMLThrowParserErrorA(doc, sToString(file));
}

CXslTemplate CompileSheet(const std::wstring& stylesheet, bool wide) {
  CXmlDocument style = pCXMLCreateInstanceW();
  style.SetResolveExternals(true);
  if (!style.load(stylesheet)) ThrowParseError(style, stylesheet, wide);
  return CXslTemplate(style);
}

// Writes the UTF-8 bytes (without mark); throws 39018 in the caller's width.
void WriteUtf8File(const std::string& bytes, const std::wstring& file, bool wide) {
  std::FILE* f = std::fopen(sUtf16ToUtf8(file).c_str(), "wb");
  bool ok = f != nullptr;
  if (ok) {
    ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
  }
  if (ok) return;
  if (wide) throw CVXExceptionW(39018, file, eLogError);
  throw CVXExceptionA(39018, sToString(file), eLogError);
}

bool oApplySheet(const CXslTemplate& sheet, const std::wstring& xmlFile, const std::vector<std::wstring>& params,
                 const std::wstring& outFile, bool wide) {
  CXmlDocument input = pCXMLCreateInstanceW();
  input.SetValidateOnParse(false);
  input.SetProhibitDTD(false);
  if (!input.load(xmlFile)) ThrowParseError(input, xmlFile, wide);
  CXslProcessor proc = sheet.createProcessor();
  proc.SetInput(input);
  for (std::size_t i = 0; i + 1 < params.size(); i += 2) proc.AddParameter(params[i], params[i + 1], L"");
  if (!proc.transform()) return false;
  WriteUtf8File(proc.sOutputUtf8(), outFile, wide);
  return true;
}

}  // namespace

CXslTemplate CXslSheetCache::GetSheet(const std::wstring& stylesheet) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(sUtf16ToUtf8(stylesheet), error);
  std::lock_guard<std::mutex> lock(mMutex);
  auto found = mSheets.find(stylesheet);
  if (found != mSheets.end() && !error && found->second.time == time) return found->second.sheet;
  CXslTemplate sheet = CompileSheet(stylesheet, true);
  if (!error) mSheets[stylesheet] = SSheet{time, sheet};
  return sheet;
}

void CXslSheetCache::Clear() {
  std::lock_guard<std::mutex> lock(mMutex);
  mSheets.clear();
}

bool oTransformXSLWithParams(const std::wstring& stylesheet, const std::wstring& xmlFile,
                             const std::vector<std::wstring>& params, const std::wstring& outFile) {
  return oApplySheet(CompileSheet(stylesheet, true), xmlFile, params, outFile, true);
}
bool oTransformXSLWithParams(const std::string& stylesheet, const std::string& xmlFile,
                             const std::vector<std::string>& params, const std::string& outFile) {
  std::vector<std::wstring> wide;
  for (const auto& p : params) wide.push_back(sToWString(p));
  return oApplySheet(CompileSheet(sToWString(stylesheet), false), sToWString(xmlFile), wide, sToWString(outFile), false);
}
bool oTransformXSLWithParams(CXslSheetCache& sheets, const std::wstring& stylesheet, const std::wstring& xmlFile,
                             const std::vector<std::wstring>& params, const std::wstring& outFile) {
  return oApplySheet(sheets.GetSheet(stylesheet), xmlFile, params, outFile, true);
}
