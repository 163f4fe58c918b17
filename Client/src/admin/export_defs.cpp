/*
 * Converts export naming rules between the flat element array exchanged with the server and a
 * prefix and suffix list for editing, and renders them as text. BuildExportRule resolves each
 * element to its display text and sorts it by the sign of its position; vExportElements turns the
 * lists back into numbered elements. Literals appear as they are, while other elements appear as a
 * name in angle brackets.
 */
#include "quillon/admin/export_defs.h"

#include "fenestra/messages.h"
#include "rpcmain/codec.h"

namespace {

// Looks at both ends of the text. sExportLine adds quotes in that case, since the blank could not
// be seen otherwise.
bool oBlankAtEnd(const std::wstring& text) {
  return !text.empty() && (text.front() == L' ' || text.back() == L' ');
}

std::wstring sPlaceholder(const std::wstring& name) { return L"<" + name + L">"; }

}  // namespace

std::wstring sExportLine(const SExportDefItem& item) {
  if (item.meKind != eExportElement::kLiteral) return sPlaceholder(item.msText);
  return oBlankAtEnd(item.msText) ? L"\"" + item.msText + L"\"" : item.msText;
}

std::wstring sExportPreview(const std::vector<SExportDefItem>& items) {
  std::wstring text;
  for (const SExportDefItem& item : items)
    text += item.meKind == eExportElement::kLiteral ? item.msText : sPlaceholder(item.msText);
  return text;
}

std::wstring sMetaDefName(const SMetaDef& definition) {
  const SStringList* names = definition.mpValues;
  if (names == nullptr || names->miCount == 0) return {};
  // The second name is used only if there is one, the language is not German and mbFlag2 is not
  // set.
  const int slot = definition.mbFlag2 || eGetUserLanguage() == eLangGerman || names->miCount < 2 ? 0 : 1;
  return rpcmain::sTextOf(names->pItems()[slot]);
}

bool oExportLiteralRefused(const std::wstring& text) {
  return text.find_first_of(L"/:\"<>|*?\\\t") != std::wstring::npos;
}

SExportRule BuildExportRule(const SExportDef* elements, int count, const std::vector<SExportField>& fields,
                            const std::wstring (&builtInNames)[2]) {
  SExportRule rule;
  for (int i = 0; i < count; ++i) {
    const SExportDef& element = elements[i];
    SExportDefItem item{L"", static_cast<eExportElement>(element.miNumber1), element.miNumber2};
    if (item.meKind == eExportElement::kLiteral) {
      item.msText = rpcmain::sTextOf(element.mpwText);
    } else if (item.meKind == eExportElement::kBuiltIn) {
      item.msText = item.miValue == kExportVersion ? builtInNames[1] : builtInNames[0];
    } else {
      // Stays as the text for a field number that is not in the list. The backslashes keep the
      // question marks from being read as a trigraph.
      item.msText = L"\?\?\?";
      for (const SExportField& field : fields)
        if (field.miId == item.miValue) item.msText = field.msName;
    }
    // Prefix elements go in at the front, so B at -2 followed by A at -1 yields A, B.
    if (element.miNumber3 < 0)
      rule.mPrefix.insert(rule.mPrefix.begin(), item);
    else
      rule.mSuffix.push_back(item);
  }
  return rule;
}

// The literal texts point into the rule's own strings, so the rule must stay alive and unchanged
// while the elements are in use.
std::vector<SExportDef> vExportElements(const SExportRule& rule) {
  std::vector<SExportDef> elements;
  const auto element = [](const SExportDefItem& item, int position) {
    wchar_t* text = item.meKind == eExportElement::kLiteral ? const_cast<wchar_t*>(item.msText.c_str()) : nullptr;
    return SExportDef{static_cast<std::int32_t>(item.meKind), item.miValue, position, text};
  };
  const int prefixCount = static_cast<int>(rule.mPrefix.size());
  // Written from the last to the first: A, B becomes B at -2, then A at -1, which BuildExportRule
  // turns back into A, B.
  for (int i = prefixCount - 1; i >= 0; --i) elements.push_back(element(rule.mPrefix[static_cast<std::size_t>(i)], -(i + 1)));
  for (std::size_t i = 0; i < rule.mSuffix.size(); ++i) elements.push_back(element(rule.mSuffix[i], static_cast<int>(i) + 1));
  return elements;
}
