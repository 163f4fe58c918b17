/*
 * Holds the state and the rules for editing one metadata definition: its names and its extraction
 * rule. mvNames has one slot per language plus a last one for the language-neutral name, and
 * mbNeutral decides which part counts. Init must run first, as it creates these slots. Names are
 * then checked and stored one at a time by eEndNameEdit, oCheckOK tests the extraction and
 * completeness, and GetDefinition hands out the result.
 */
#include "quillon/dialogs/meta_edit_core.h"

#include <algorithm>

#include "fenestra/messages.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "junctor/name_checks.h"
#include "quillon/base/message_ids.h"
#include "quillon/base/tool_texts.h"

namespace {

// The titles of the built-in list columns a definition must not take.
constexpr DWORD kReservedTitles[] = {50489, 50534, 50551, 50658, 50675, 50687, 50737, 50791, 50445, 50828, 50834};

}  // namespace

const std::vector<std::wstring>& rvMetaKeywords() {
  static const std::vector<std::wstring> keywords{
      L"%BREXREF%", L"%DMC%", L"%DMTYPE%", L"%INFONAME%", L"%INWORK%", L"%ISSDATE%", L"%ISSNO%",
      L"%ISSTYPE%", L"%LANG%", L"%ORIGNAME%", L"%QA%", L"%REMARKS%", L"%RFU%", L"%TECHNAME%"};
  return keywords;
}

// Compares with the German and the English titles whatever the user's language is, and ignores
// case, so a name cannot clash after a change of language.
bool oIsReservedMetaName(const std::wstring& name) {
  return std::any_of(std::begin(kReservedTitles), std::end(kReservedTitles), [&](DWORD id) {
    return oCompEqualNoCase(name, sGetErrorTextW(eLangGerman, MsgId{id})) ||
           oCompEqualNoCase(name, sGetErrorTextW(eLangEnglish, MsgId{id}));
  });
}

CMetaEditCore::CMetaEditCore(const IMetaDefOwner& owner, bool extractionEditable, bool keywordsAllowed)
    : mrOwner(owner), mbExtractionEditable(extractionEditable), mbKeywordsAllowed(keywordsAllowed) {}

// A definition with ID 0 always starts as language neutral.
void CMetaEditCore::Init() {
  if (miId == 0) mbNeutral = true;
  mvNames.resize(mvLanguages.size() + 1);
  // Without an editable extraction the combo stays empty, so OK stores none.
  if (!oExtractionEnabled()) msExtraction.clear();
}

// Leaves out keywords the owner already knows under another name check for this ID, so the list is
// empty as well when extraction or keywords are not allowed.
std::vector<std::wstring> CMetaEditCore::vOfferedKeywords() const {
  std::vector<std::wstring> offered;
  if (!oExtractionEnabled() || !mbKeywordsAllowed) return offered;
  for (const std::wstring& keyword : rvMetaKeywords())
    if (!mrOwner.oNameExists(miId, keyword)) offered.push_back(keyword);
  return offered;
}

std::vector<std::pair<std::wstring, std::wstring>> CMetaEditCore::vRows() const {
  if (mbNeutral) return {{sToolText(quillon_msg::kLanguageNeutral), mvNames.back()}};
  std::vector<std::pair<std::wstring, std::wstring>> rows;
  for (std::size_t n = 0; n < mvLanguages.size(); ++n) rows.emplace_back(mvLanguages[n], mvNames[n]);
  return rows;
}

// Takes off the first and last character, so %DMC% suggests the name DMC. It applies to neutral
// definitions only, and texts shorter than two characters are ignored.
void CMetaEditCore::ChooseKeyword(const std::wstring& keyword) {
  if (!mbNeutral || keyword.size() < 2) return;
  mvNames.back() = keyword.substr(1, keyword.size() - 2);
}

std::wstring& CMetaEditCore::rSlot(int row) {
  return mbNeutral ? mvNames.back() : mvNames[static_cast<std::size_t>(row)];
}

// Trims and checks the name before storing it; a refused name leaves the slot as it was.
eNameEdit CMetaEditCore::eEndNameEdit(int row, const std::wstring& text, int& next) {
  next = row;  // a refused name reopens the same row
  const std::wstring name = sTrimBlanks(text);
  if (oIsReservedMetaName(name)) {
    oErrorMsg(quillon_msg::kNameMetadataDefinitionExcludedBecause);
    return eNameEdit::kReserved;
  }
  // The owner gets -1 in place of a row for a neutral name.
  if (mrOwner.oValueExists(miId, mbNeutral ? -1 : row, name)) {
    oErrorMsg(quillon_msg::kMetadataDefinitionSameNameExists);
    return eNameEdit::kDuplicate;
  }
  rSlot(row) = name;
  const int languages = static_cast<int>(mvLanguages.size());
  // Moves on to the next language and wraps round: with three languages, row 2 leads to row 0. A
  // result of -1 means there is no further row to edit.
  next = !mbNeutral && languages > 0 ? (row + 1) % languages : -1;
  return eNameEdit::kStored;
}

bool CMetaEditCore::oCheckOK(const std::wstring& extraction) {
  msExtraction = sTrimBlanks(extraction);
  if (!msExtraction.empty()) {
    // An extraction already in use only brings a warning, and the check goes on.
    if (mrOwner.oNameExists(miId, msExtraction)) oErrorWarn(quillon_msg::kMetadataDefinitionSameExtractionRule);
    const auto& keywords = rvMetaKeywords();
    const bool keyword = mbKeywordsAllowed && std::find(keywords.begin(), keywords.end(), msExtraction) != keywords.end();
    // Allowed keywords skip the syntax test. Other texts go through it, and its exception becomes
    // a message and a refusal.
    if (!keyword) {
      try {
        TestSGMLExtraction(msExtraction.c_str(), true, false);
      } catch (const CVXExceptionW& error) {
        oErrorMsg(fundel_msg::kFreeText, error.sGetMsg(eGetUserLanguage()));
        return false;
      }
    }
  }
  // Looks only at the slots in use: the last one for a neutral definition, otherwise all but the
  // last. Names left in the other part do not matter.
  const bool named = mbNeutral ? !mvNames.back().empty()
                               : std::none_of(mvNames.begin(), mvNames.end() - 1, [](const auto& name) { return name.empty(); });
  if (!named) {
    oErrorMsg(fundel_msg::kFillAllRequiredFields);
    return false;
  }
  return true;
}

void CMetaEditCore::GetDefinition(SMetaDefEntry& entry) const {
  entry.moNeutral = mbNeutral;
  entry.msRule = msExtraction;
  if (mbNeutral)
    entry.mvNames = {mvNames.back()};
  else
    entry.mvNames.assign(mvNames.begin(), mvNames.end() - 1);
}
