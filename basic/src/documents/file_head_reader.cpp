// Values from the head of an XML document, read with the streaming reader.
#include "fundel/file_head_reader.h"

#include <cwctype>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "win/utf8.h"
#include "xml/error.h"
#include "xml_helpers.h"

namespace {

// Collects the values of simple paths from an XML document in one streaming pass and stops as soon
// as they are complete or a stop path is reached. pMakeMatcher turns a path into a matcher: /a/b
// takes the element with its tags, /a/b/ its content alone and /a/b/@c an attribute. The SAX
// callbacks hand each event to the matchers, with miDepth telling them how deep the parser is, and
// add up the finished ones in muFound. Paths have to be added before the parse; afterwards Finish
// writes the values to the callers' variables, which must still exist then.
std::unique_ptr<SPathMatcher> pMakeMatcher(const std::wstring& path) {
  if (path.empty() || path[0] != L'/') throw CVXExceptionW(fundel_msg::kInvalidHeadPath, path, eLogError);
  auto m = std::make_unique<SPathMatcher>();
  std::vector<std::wstring> steps;
  const std::wstring rest = path.substr(1);
  std::size_t start = 0;
  while (true) {
    std::size_t slash = rest.find(L'/', start);
    steps.push_back(rest.substr(start, slash == std::wstring::npos ? std::wstring::npos : slash - start));
    if (slash == std::wstring::npos) break;
    start = slash + 1;
  }
  // A closing slash leaves an empty last step, which is removed: /a/b/ keeps the steps a and b.
  if (steps.back().empty()) {
    steps.pop_back();
    m->moWithMarkup = false;
  } else if (steps.back()[0] == L'@') {
    m->msAttribute = steps.back().substr(1);
    steps.pop_back();
    m->moAttribute = true;
  }
  m->muElementSteps = steps.size();
  // At least one element step is required, so "/" and "/@id" are both rejected.
  if (m->muElementSteps == 0) throw CVXExceptionW(fundel_msg::kInvalidHeadPath, path, eLogError);
  // The steps are kept in UTF-8 because the parser's names arrive in that form and are compared
  // directly.
  for (const std::wstring& step : steps) m->mvSteps.push_back(sUtf16ToUtf8(step));
  return m;
}

// Text made up of whitespace alone gives an empty string.
std::wstring sTrimAll(const std::wstring& text) {
  std::size_t b = text.find_first_not_of(L" \t\r\n");
  if (b == std::wstring::npos) return {};
  std::size_t e = text.find_last_not_of(L" \t\r\n");
  return text.substr(b, e - b + 1);
}

// Applies the string operator first, so that the output variable and GetResults deliver the same
// form of the value.
void Finish(SPathMatcher& m) {
  switch (m.meOperator) {
    case eStrOpUpper: m.msValue = sToUpper(m.msValue); break;
    case eStrOpLower: m.msValue = sToLower(m.msValue); break;
    // The test for empty keeps a value that was not found empty instead of passing it to
    // sFillZero.
    case eStrOpFill2: m.msValue = m.msValue.empty() ? m.msValue : sFillZero(m.msValue, 2); break;
    case eStrOpFill3: m.msValue = m.msValue.empty() ? m.msValue : sFillZero(m.msValue, 3); break;
    default: break;
  }
  if (m.mpsOutA != nullptr) *m.mpsOutA = sToString(m.msValue);
  if (m.mpsOutW != nullptr) *m.mpsOutW = m.msValue;
}

}  // namespace

// Returns 1 when this start tag completes the path, which happens only for attributes; an element
// is complete at its end tag. The depth is the number of elements already open, 0 for the root.
int SPathMatcher::iStart(std::int32_t depth, std::string_view name, ISAXAttributes* attributes) {
  if (moCollecting) {
    msValue.append(L"<").append(sUtf8ToUtf16(name)).append(L">");
    return 0;
  }
  // Every open ancestor must have matched a step. For /a/b, an element b inside a/x comes with
  // depth 2 but one matched step and is passed over.
  if (moMatched || depth < 0 || muMatchedSteps < static_cast<std::uint64_t>(depth)) return 0;
  if (muMatchedSteps >= muElementSteps || name != mvSteps[muMatchedSteps]) return 0;
  ++muMatchedSteps;
  if (muMatchedSteps != muElementSteps) return 0;
  int count = attributes != nullptr ? attributes->iGetLength() : 0;
  if (moAttribute) {
    for (int i = 0; i < count; ++i)
      if (attributes->sGetLocalName(i) == msAttribute) msValue = attributes->sGetValue(i);
    // The path counts as found even if the element lacks the attribute; the value then stays
    // empty.
    moMatched = true;
    return 1;
  }
  if (moWithMarkup) {
    msValue.append(L"<").append(sUtf8ToUtf16(name));
    for (int i = 0; i < count; ++i)
      msValue.append(L" ").append(attributes->sGetLocalName(i)).append(L"=\"").append(attributes->sGetValue(i)).append(
          L"\"");
    msValue.append(L">");
  }
  // From here on text and nested tags go to msValue until iEnd sees the element close. Since
  // moMatched stays set, a later element with the same path is not taken.
  moMatched = true;
  moCollecting = true;
  return 0;
}

// The open count still includes the element being closed, so it equals the number of steps for the
// path's own element.
int SPathMatcher::iEnd(std::int32_t open, std::string_view name) {
  if (!moMatched) {
    // Takes a step back only if the closing element was itself a matched one; after /a/x closes
    // with open = 2, the single matched step for a remains.
    if (open >= 0 && muMatchedSteps >= static_cast<std::uint64_t>(open)) --muMatchedSteps;
    return 0;
  }
  if (!moCollecting) return 0;
  bool own = static_cast<std::uint64_t>(open) == muElementSteps;
  // For /a/b/ and <b>x<i>y</i></b> the value is x<i>y</i>: the inner end tag is written, the
  // element's own is not.
  if (!own || moWithMarkup) msValue.append(L"</").append(sUtf8ToUtf16(name)).append(L">");
  if (!own) return 0;
  moCollecting = false;
  return 1;
}

// The pointer is stored and written after the parse. The order of the calls is the order of the
// values in GetResults.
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

// The parse ends at the start tag of the stop element, so nothing inside that element is read. A
// second call replaces the first path.
void CFileHeadContent::SetStopXPath(const std::wstring& path) { mpStop = pMakeMatcher(path); }
void CFileHeadContent::SetStopXPath(const std::string& path) { mpStop = pMakeMatcher(sToWString(path)); }

// E_FAIL stops the parse: at the stop path, or when every path was found.
HRESULT CFileHeadContent::startElement(std::string_view localName, ISAXAttributes* attributes) {
  // The paths come before the stop test, so an attribute of the stop element itself can still be
  // read.
  for (auto& m : mvpPaths)
    if (!m->oDone()) muFound += static_cast<std::uint32_t>(m->iStart(miDepth, localName, attributes));
  if (mpStop && (mpStop->iStart(miDepth, localName, attributes) == 1 || mpStop->moMatched)) return E_FAIL;
  ++miDepth;
  return muFound == mvpPaths.size() ? E_FAIL : S_OK;
}

HRESULT CFileHeadContent::endElement(std::string_view localName) {
  // The matchers need the depth with the closing element included, hence the decrement after the
  // loop.
  for (auto& m : mvpPaths)
    if (!m->oDone()) muFound += static_cast<std::uint32_t>(m->iEnd(miDepth, localName));
  --miDepth;
  return muFound == mvpPaths.size() ? E_FAIL : S_OK;
}

HRESULT CFileHeadContent::characters(std::string_view chars) {
  std::wstring text;  // converted once, for the paths that collect
  for (auto& m : mvpPaths) {
    if (!m->moCollecting) continue;
    if (text.empty()) text = sUtf8ToUtf16(chars);
    m->msValue += text;
  }
  return S_OK;
}

bool CFileHeadContent::oParse(const std::wstring& source, bool isFile, std::wstring& error) {
  muFound = 0;
  miDepth = 0;
  moFoundAll = false;
  HRESULT hr = S_OK;
  // Declared outside the block because the reader holds its address and the message is read after
  // the reader is gone.
  SAXErrorHandler errors;
  {
    CSAXReader reader;
    // Documents with a DOCTYPE would otherwise be refused.
    reader.PutFeature(L"prohibit-dtd", false);
    reader.PutContentHandler(this);
    reader.PutErrorHandler(&errors);
    try {
      hr = isFile ? reader.parseURL(source) : reader.parse(source);
    } catch (const CXmlError& e) {
      hr = e.hrGetCode();
    }
  }
  // A stop path also ends the parse with E_FAIL, so the count decides whether everything was
  // found.
  if (hr == E_FAIL && muFound == mvpPaths.size()) moFoundAll = true;
  std::wstring message = sTrimAll(errors.rsGetMessage());
  error = message.empty() ? std::wstring()
                          : L"Line " + std::to_wstring(errors.iGetLine()) + L", Column " +
                                std::to_wstring(errors.iGetColumn()) + L", Reason: " + message;
  // Runs after a failed parse too; the outputs then receive what was collected up to that point,
  // or an empty string.
  for (auto& m : mvpPaths) Finish(*m);
  // E_FAIL is how the callbacks end the parse early, and so it counts as success.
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

// Values are appended without clearing the vector, with an empty string for a path not found.
void CFileHeadContent::GetResults(std::vector<std::wstring>& out) const {
  for (const auto& m : mvpPaths) out.push_back(m->msValue);
}
void CFileHeadContent::GetResults(std::vector<std::string>& out) const {
  for (const auto& m : mvpPaths) out.push_back(sToString(m->msValue));
}
