// Grid column descriptors: the stored value of a shown text.
#include "fundel/grid_columns.h"

#include "documents/xml_helpers.h"

namespace {
std::wstring sYes(const std::wstring&) { return sGetYesNoW(eGetBasicLanguage(), true); }
std::string sYes(const std::string&) { return sGetYesNoA(eGetBasicLanguage(), true); }
std::wstring sDecimal(std::uint32_t v, const std::wstring&) { return std::to_wstring(v); }
std::string sDecimal(std::uint32_t v, const std::string&) { return std::to_string(v); }
}  // namespace

template <class S>
S SGridColBaseT<S>::sReplaceByID(const S& text) const {
  if (muFlags & guGridYesNo) return S(1, text == sYes(text) ? '1' : '0');
  if ((muFlags & guGridWithIds) && (muFlags & guGridList) && !text.empty()) {
    for (const auto& entry : mvList)
      if (entry.msText == text) return sDecimal(entry.muID, text);
    return S{'-', '1'};
  }
  return text;
}

template <class S>
std::uint32_t SGridCol2T<S>::uReplaceByID() const {
  S value = this->sReplaceByID(msValue);
  std::size_t i = 0;
  bool negative = false;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) negative = value[i++] == '-';
  std::int64_t n = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    n = n * 10 + (value[i] - '0');
    if (n > 0xFFFFFFFFLL) break;
  }
  return static_cast<std::uint32_t>(negative ? -n : n);
}

template struct SGridColBaseT<std::wstring>;
template struct SGridColBaseT<std::string>;
template struct SGridCol2T<std::wstring>;
template struct SGridCol2T<std::string>;
