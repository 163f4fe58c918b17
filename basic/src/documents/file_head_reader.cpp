// Values from the head of an XML document, read with the streaming reader.
#include "fundel/file_head_reader.h"

#include <cwctype>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "xml/error.h"
#include "xml_helpers.h"

namespace {

std::unique_ptr<SPathMatcher> pMakeMatcher(const std::wstring& path) {
  if (path.empty() || path[0] != L'/') throw CVXExceptionW(fundel_msg::kInvalidHeadPath, path, eLogError);
  auto m = std::make_unique<SPathMatcher>();
  std::wstring rest = path.substr(1);
  std::size_t start = 0;
  while (true) {
    std::size_t slash = rest.find(L'/', start);
    m->mvSteps.push_back(rest.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start));
    if (slash == std::wstring::npos) break;
    start = slash + 1;
  }
  if (m->mvSteps.back().empty()) {
    m->mvSteps.pop_back();
    m->moWithMarkup = false;
  } else if (m->mvSteps.back()[0] == L'@') {
    m->mvSteps.back().erase(0, 1);
    m->moAttribute = true;
  }
  m->muElementSteps = m->mvSteps.size() - (m->moAttribute ? 1 : 0);
  if (m->muElementSteps == 0) throw CVXExceptionW(fundel_msg::kInvalidHeadPath, path, eLogError);
  return m;
}

std::wstring sTrimAll(const std::wstring& text) {
  std::size_t b = text.find_first_not_of(L" \t\r\n");
  if (b == std::wstring::npos) return {};
  std::size_t e = text.find_last_not_of(L" \t\r\n");
  return text.substr(b, e - b + 1);
}

void Finish(SPathMatcher& m) {
  switch (m.meOperator) {
    case eStrOpUpper: m.msValue = sToUpper(m.msValue); break;
    case eStrOpLower: m.msValue = sToLower(m.msValue); break;
    case eStrOpFill2: m.msValue = m.msValue.empty() ? m.msValue : sFillZero(m.msValue, 2); break;
    case eStrOpFill3: m.msValue = m.msValue.empty() ? m.msValue : sFillZero(m.msValue, 3); break;
    default: break;
  }
  if (m.mpsOutA != nullptr) *m.mpsOutA = sToString(m.msValue);
  if (m.mpsOutW != nullptr) *m.mpsOutW = m.msValue;
}

}  // namespace

int SPathMatcher::iStart(std::int32_t depth, const std::wstring& name, ISAXAttributes* attributes) {
  if (moCollecting) {
    msValue += L"<" + name + L">";
    return 0;
  }
  if (moMatched || depth < 0 || muMatchedSteps < static_cast<std::uint64_t>(depth)) return 0;
  if (muMatchedSteps >= muElementSteps || name != mvSteps[muMatchedSteps]) return 0;
  ++muMatchedSteps;
  if (muMatchedSteps != muElementSteps) return 0;
  int count = attributes != nullptr ? attributes->iGetLength() : 0;
  if (moAttribute) {
    for (int i = 0; i < count; ++i)
      if (attributes->sGetLocalName(i) == mvSteps.back()) msValue = attributes->sGetValue(i);
    moMatched = true;
    return 1;
  }
  if (moWithMarkup) {
    msValue += L"<" + name;
    for (int i = 0; i < count; ++i)
      msValue += L" " + attributes->sGetLocalName(i) + L"=\"" + attributes->sGetValue(i) + L"\"";
    msValue += L">";
  }
  moMatched = true;
  moCollecting = true;
  return 0;
}

int SPathMatcher::iEnd(std::int32_t open, const std::wstring& name) {
  if (!moMatched) {
    if (open >= 0 && muMatchedSteps >= static_cast<std::uint64_t>(open)) --muMatchedSteps;
    return 0;
  }
  if (!moCollecting) return 0;
  bool own = static_cast<std::uint64_t>(open) == muElementSteps;
  if (!own || moWithMarkup) msValue += L"</" + name + L">";
  if (!own) return 0;
  moCollecting = false;
  return 1;
}

void CFileHeadContent::AddXPath(const std::wstring& path, std::wstring* out, eStringOperator op) {
  auto m = pMakeMatcher(path);
  m->mpsOutW = out;
  m->meOperator = op;
  mvpPaths.push_back(std::move(m));
}

void CFileHeadContent::AddXPath(const std::string& path, std::string* out, eStringOperator op) {
  auto m = pMakeMatcher(sToWString(path));
  m->mpsOutA = out;
  m->meOperator = op;
  mvpPaths.push_back(std::move(m));
}

void CFileHeadContent::SetStopXPath(const std::wstring& path) { mpStop = pMakeMatcher(path); }
void CFileHeadContent::SetStopXPath(const std::string& path) { mpStop = pMakeMatcher(sToWString(path)); }

bool CFileHeadContent::oStartElem(const std::wstring& localName, ISAXAttributes* attributes) {
  for (auto& m : mvpPaths) muFound += static_cast<std::uint32_t>(m->iStart(miDepth, localName, attributes));
  if (mpStop && (mpStop->iStart(miDepth, localName, attributes) == 1 || mpStop->moMatched)) return true;
  ++miDepth;
  return muFound == mvpPaths.size();
}

bool CFileHeadContent::oEndElem(const std::wstring& localName) {
  for (auto& m : mvpPaths) muFound += static_cast<std::uint32_t>(m->iEnd(miDepth, localName));
  --miDepth;
  return muFound == mvpPaths.size();
}

void CFileHeadContent::Characters(const std::wstring& text) {
  for (auto& m : mvpPaths)
    if (m->moCollecting) m->msValue += text;
}

bool CFileHeadContent::oParse(const std::wstring& source, bool isFile, std::wstring& error) {
  muFound = 0;
  miDepth = 0;
  moFoundAll = false;
  HRESULT hr = S_OK;
  SAXErrorHandler errors;
  {
    CSAXReader reader;
    reader.PutFeature(L"prohibit-dtd", false);
    CSAXContent content(this);
    reader.PutContentHandler(&content);
    reader.PutErrorHandler(&errors);
    try {
      hr = isFile ? reader.parseURL(source) : reader.parse(source);
    } catch (const CXmlError& e) {
      hr = e.hrGetCode();
    }
  }
  if (hr == E_FAIL && muFound == mvpPaths.size()) moFoundAll = true;
  std::wstring message = sTrimAll(errors.rsGetMessage());
  error = message.empty() ? std::wstring()
                          : L"Line " + std::to_wstring(errors.iGetLine()) + L", Column " +
                                std::to_wstring(errors.iGetColumn()) + L", Reason: " + message;
  for (auto& m : mvpPaths) Finish(*m);
  return hr == S_OK || hr == E_FAIL;
}

bool CFileHeadContent::oParseFile(const std::wstring& file, std::wstring& error) { return oParse(file, true, error); }
bool CFileHeadContent::oParseFile(const std::string& file, std::string& error) {
  std::wstring wide;
  bool ok = oParse(sToWString(file), true, wide);
  error = sToString(wide);
  return ok;
}
bool CFileHeadContent::oParseString(const std::wstring& xml, std::wstring& error) { return oParse(xml, false, error); }
bool CFileHeadContent::oParseString(const std::string& xml, std::string& error) {
  std::wstring wide;
  bool ok = oParse(sToWString(xml), false, wide);
  error = sToString(wide);
  return ok;
}

void CFileHeadContent::GetResults(std::vector<std::wstring>& out) const {
  for (const auto& m : mvpPaths) out.push_back(m->msValue);
}
void CFileHeadContent::GetResults(std::vector<std::string>& out) const {
  for (const auto& m : mvpPaths) out.push_back(sToString(m->msValue));
}
