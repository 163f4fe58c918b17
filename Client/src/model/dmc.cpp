// The three forms of the client's data module code.
#include "quillon/model/dmc.h"

#include <initializer_list>
#include <utility>

#include "fundel/text_tests.h"

namespace quillon {

namespace {

// Only 0-9, A-Z and a-z, over the whole text (a NUL inside fails), with one
// of the lengths allowed.
bool segmentOk(const std::wstring& text, std::initializer_list<std::size_t> lengths) {
  // The braces hold exact lengths, not a range: {2, 4} refuses a text of three characters, while
  // the overload with min and max accepts it for 1, 4. Exchanging the two forms still compiles but
  // changes the rule.
  if (text.find(L'\0') != std::wstring::npos || !oIsAlphaNum(text)) return false;
  for (std::size_t length : lengths)
    if (text.size() == length) return true;
  return false;
}

// Both ends belong to the range. Once it holds, the text's own length is passed as the single
// allowed one, so the character test of the other overload is reused.
bool segmentOk(const std::wstring& text, std::size_t min, std::size_t max) {
  return min <= text.size() && text.size() <= max && segmentOk(text, {text.size()});
}

// One element "\t\t\t\t<name attr="value" .../>\r\n" of the issue markup; an
// attribute with an empty value is left out.
std::wstring statusElement(const wchar_t* name,
                           std::initializer_list<std::pair<const wchar_t*, const std::wstring*>> attributes) {
  std::wstring out = L"\t\t\t\t<";
  out += name;
  // The attributes appear in the order of the list, which the callers therefore choose. The values
  // are held by pointer, so the strings have to live until the call returns.
  for (const auto& [attribute, value] : attributes) {
    if (value->empty()) continue;
    out += L' ';
    out += attribute;
    out += L"=\"";
    out += *value;
    out += L'"';
  }
  out += L"/>\r\n";
  return out;
}

// The issno and language elements of the avee and age forms.
std::wstring sgmlIssueMarkup(const CDmc& code) {
  // Each element depends on its leading field: without an issue number, the in-work and type
  // values are dropped too, and without a language the country is. Issue 001 with in-work 00 and
  // no type gives an issno element with two attributes.
  std::wstring out;
  if (!code.msIssueNumber.empty())
    out += statusElement(L"issno",
                         {{L"issno", &code.msIssueNumber}, {L"inwork", &code.msInWork}, {L"type", &code.msIssueType}});
  if (!code.msLanguage.empty())
    out += statusElement(L"language", {{L"language", &code.msLanguage}, {L"country", &code.msCountry}});
  return out;
}

// "<tag>value</tag>\r\n" after the indent.
void childElement(std::wstring& out, const wchar_t* indent, const wchar_t* tag, const std::wstring& value) {
  // An empty value still produces the opening and closing tag, unlike statusElement, which leaves
  // an empty attribute out.
  out += indent;
  out += L'<';
  out += tag;
  out += L'>';
  out += value;
  out += L"</";
  out += tag;
  out += L">\r\n";
}

// The hyphen depends on the text gathered so far, not on the part at hand. An empty part in the
// middle therefore keeps its place, so A, nothing and B give A--B, while an empty first part
// leaves no hyphen behind.
std::wstring joinParts(std::initializer_list<std::wstring> parts) {
  std::wstring out;
  for (const std::wstring& part : parts) {
    if (!out.empty()) out += L'-';
    out += part;
  }
  return out;
}

}  // namespace

// --- CDmc ---------------------------------------------------------------------

CDmc::CDmc(std::int32_t kind, std::wstring modelIdentCode, std::wstring disassyCode, std::wstring disassyCodeVariant,
           std::wstring infoCode, std::wstring infoCodeVariant, std::wstring itemLocationCode)
    : msModelIdentCode(std::move(modelIdentCode)),
      msDisassyCode(std::move(disassyCode)),
      msDisassyCodeVariant(std::move(disassyCodeVariant)),
      msInfoCode(std::move(infoCode)),
      msInfoCodeVariant(std::move(infoCodeVariant)),
      msItemLocationCode(std::move(itemLocationCode)),
      miKind(kind) {}

// Compares the shared fields alone; the three forms below add their own segments.
bool CDmc::oIsEqual(const CDmc& other) const { return oCommonEqual(other); }

// Comparing miKind first is what makes the downcasts in the oIsEqual methods of the subclasses
// valid. Issue number, in-work, issue type, language and country take no part, so two codes that
// differ only in those count as equal.
bool CDmc::oCommonEqual(const CDmc& other) const {
  return miKind == other.miKind && msModelIdentCode == other.msModelIdentCode && msDisassyCode == other.msDisassyCode &&
         msDisassyCodeVariant == other.msDisassyCodeVariant && msInfoCode == other.msInfoCode &&
         msInfoCodeVariant == other.msInfoCodeVariant && msItemLocationCode == other.msItemLocationCode;
}

// --- Segment rules ----------------------------------------------------------------

bool oCheckDmcCommon(const std::wstring& modelIdentCode, const std::wstring& disassyCode,
                     const std::wstring& disassyCodeVariant, const std::wstring& infoCode,
                     const std::wstring& infoCodeVariant, const std::wstring& itemLocationCode) {
  // The fixed lengths of two for the disassembly code and three for the information code agree
  // with the cuts that buildCode makes. A change to either has to be made in both places.
  return segmentOk(modelIdentCode, 2, 14) && segmentOk(disassyCode, {2}) && segmentOk(disassyCodeVariant, 1, 3) &&
         segmentOk(infoCode, {3}) && segmentOk(infoCodeVariant, {1}) && segmentOk(itemLocationCode, {1});
}

// ecscs may have two or three characters, but cidc two or four, so a cidc of three is refused. The
// equipment variant has a true range of one to four. The age-specific segments are tested before
// the shared ones, though the order does not affect the result.
bool oCheckDmcAge(const std::wstring& modelIdentCode, const std::wstring& supportEquipVariantCode,
                  const std::wstring& ecscs, const std::wstring& eidc, const std::wstring& cidc,
                  const std::wstring& disassyCode, const std::wstring& disassyCodeVariant, const std::wstring& infoCode,
                  const std::wstring& infoCodeVariant, const std::wstring& itemLocationCode) {
  return segmentOk(supportEquipVariantCode, 1, 4) && segmentOk(ecscs, {2, 3}) && segmentOk(eidc, {2}) &&
         segmentOk(cidc, {2, 4}) &&
         oCheckDmcCommon(modelIdentCode, disassyCode, disassyCodeVariant, infoCode, infoCodeVariant, itemLocationCode);
}

// AB-A-32-10-00-00A-040A-A passes once it is split: segment 10 gives section 1 and subsection 0,
// 00A gives 00 and A, and 040A gives 040 and A. A subject of three characters would fail, as only
// two or four are allowed.
bool oCheckDmcAvee(const std::wstring& modelIdentCode, const std::wstring& systemDiffCode, const std::wstring& chapter,
                   const std::wstring& section, const std::wstring& subsection, const std::wstring& subject,
                   const std::wstring& disassyCode, const std::wstring& disassyCodeVariant,
                   const std::wstring& infoCode, const std::wstring& infoCodeVariant,
                   const std::wstring& itemLocationCode) {
  return segmentOk(systemDiffCode, 1, 4) && segmentOk(chapter, {2, 3}) && segmentOk(section, {1}) &&
         segmentOk(subsection, {1}) && segmentOk(subject, {2, 4}) &&
         oCheckDmcCommon(modelIdentCode, disassyCode, disassyCodeVariant, infoCode, infoCodeVariant, itemLocationCode);
}

// Because this forwards to the avee check, a length changed there applies to both kinds. The
// arguments are matched by position, with the assembly code standing where the subject does.
bool oCheckDmcSchema4(const std::wstring& modelIdentCode, const std::wstring& systemDiffCode,
                      const std::wstring& systemCode, const std::wstring& subSystemCode,
                      const std::wstring& subSubSystemCode, const std::wstring& assyCode,
                      const std::wstring& disassyCode, const std::wstring& disassyCodeVariant,
                      const std::wstring& infoCode, const std::wstring& infoCodeVariant,
                      const std::wstring& itemLocationCode) {
  // The issue-4 segments follow the rules of the avee form.
  return oCheckDmcAvee(modelIdentCode, systemDiffCode, systemCode, subSystemCode, subSubSystemCode, assyCode,
                       disassyCode, disassyCodeVariant, infoCode, infoCodeVariant, itemLocationCode);
}

// --- CDmcAvee -------------------------------------------------------------------

CDmcAvee::CDmcAvee(std::wstring modelIdentCode, std::wstring disassyCode, std::wstring disassyCodeVariant,
                   std::wstring infoCode, std::wstring infoCodeVariant, std::wstring itemLocationCode,
                   std::wstring systemDiffCode, std::wstring chapter, std::wstring section, std::wstring subsection,
                   std::wstring subject)
    : CDmc(eKindAvee, std::move(modelIdentCode), std::move(disassyCode), std::move(disassyCodeVariant),
           std::move(infoCode), std::move(infoCodeVariant), std::move(itemLocationCode)),
      msSystemDiffCode(std::move(systemDiffCode)),
      msChapter(std::move(chapter)),
      msSection(std::move(section)),
      msSubsection(std::move(subsection)),
      msSubject(std::move(subject)) {}

// The copy constructor also takes over the issue and language fields, so a cloned BREX reference
// keeps more than its segments. The caller owns the new object.
CDmc* CDmcAvee::pCClone() const { return new CDmcAvee(*this); }

bool CDmcAvee::oIsEqual(const CDmc& other) const {
  // This has to come before the cast: other is known to be an avee code only after the kinds have
  // been found equal.
  if (!oCommonEqual(other)) return false;
  const auto& o = static_cast<const CDmcAvee&>(other);
  return msSystemDiffCode == o.msSystemDiffCode && msChapter == o.msChapter && msSection == o.msSection &&
         msSubsection == o.msSubsection && msSubject == o.msSubject;
}

// Section and subsection share a segment, as do the disassembly and information codes with their
// variants, so eleven fields become eight segments. buildCode takes the same layout apart again.
// CDataModuleFile::oWrite uses this text as the file name.
std::wstring CDmcAvee::sGetDMC() const {
  return joinParts({msModelIdentCode, msSystemDiffCode, msChapter, msSection + msSubsection, msSubject,
                    msDisassyCode + msDisassyCodeVariant, msInfoCode + msInfoCodeVariant, msItemLocationCode});
}

// The order of the children matters beyond appearance: sSgmlRefToDmc replaces tags where they
// stand and does not sort, so modelic has to come first and each variant directly after its code.
std::wstring CDmcAvee::sGetCodeMarkup() const {
  const wchar_t* in = L"\t\t\t\t\t";
  std::wstring out;
  // A size hint that avoids repeated growth; longer text still fits.
  out.reserve(640);
  out += L"\t\t\t\t<avee>\r\n";
  childElement(out, in, L"modelic", msModelIdentCode);
  childElement(out, in, L"sdc", msSystemDiffCode);
  childElement(out, in, L"chapnum", msChapter);
  childElement(out, in, L"section", msSection);
  childElement(out, in, L"subsect", msSubsection);
  childElement(out, in, L"subject", msSubject);
  childElement(out, in, L"discode", msDisassyCode);
  childElement(out, in, L"discodev", msDisassyCodeVariant);
  childElement(out, in, L"incode", msInfoCode);
  childElement(out, in, L"incodev", msInfoCodeVariant);
  childElement(out, in, L"itemloc", msItemLocationCode);
  out += L"\t\t\t\t</avee>\r\n";
  return out;
}

std::wstring CDmcAvee::sGetIssueMarkup() const { return sgmlIssueMarkup(*this); }

// readBrexRef calls this after building a code, since the split there tests only minimum lengths
// and no characters.
bool CDmcAvee::oCheck() const {
  return oCheckDmcAvee(msModelIdentCode, msSystemDiffCode, msChapter, msSection, msSubsection, msSubject, msDisassyCode,
                       msDisassyCodeVariant, msInfoCode, msInfoCodeVariant, msItemLocationCode);
}

// --- CDmcAge --------------------------------------------------------------------

CDmcAge::CDmcAge(std::wstring modelIdentCode, std::wstring disassyCode, std::wstring disassyCodeVariant,
                 std::wstring infoCode, std::wstring infoCodeVariant, std::wstring itemLocationCode,
                 std::wstring supportEquipVariantCode, std::wstring ecscs, std::wstring eidc, std::wstring cidc)
    : CDmc(eKindAge, std::move(modelIdentCode), std::move(disassyCode), std::move(disassyCodeVariant),
           std::move(infoCode), std::move(infoCodeVariant), std::move(itemLocationCode)),
      msSupportEquipVariantCode(std::move(supportEquipVariantCode)),
      msEcscs(std::move(ecscs)),
      msEidc(std::move(eidc)),
      msCidc(std::move(cidc)) {}

CDmc* CDmcAge::pCClone() const { return new CDmcAge(*this); }

// Follows the avee pattern, with the shared comparison guarding the cast.
bool CDmcAge::oIsEqual(const CDmc& other) const {
  if (!oCommonEqual(other)) return false;
  const auto& o = static_cast<const CDmcAge&>(other);
  return msSupportEquipVariantCode == o.msSupportEquipVariantCode && msEcscs == o.msEcscs && msEidc == o.msEidc &&
         msCidc == o.msCidc;
}

// Ten fields give eight segments here, because ecscs, eidc and cidc each stand alone and only the
// two variants are joined to their codes. The segment count is thus the same as in the other two
// forms, and the kind has to be known to read the text back.
std::wstring CDmcAge::sGetDMC() const {
  return joinParts({msModelIdentCode, msSupportEquipVariantCode, msEcscs, msEidc, msCidc,
                    msDisassyCode + msDisassyCodeVariant, msInfoCode + msInfoCodeVariant, msItemLocationCode});
}

// The children run in segment order, as sSgmlRefToDmc needs them. The indent is one tab for the
// age element and two for its children, against four and five in the avee form.
std::wstring CDmcAge::sGetCodeMarkup() const {
  const wchar_t* in = L"\t\t";
  std::wstring out;
  out.reserve(512);
  out += L"\t<age>\r\n";
  childElement(out, in, L"modelic", msModelIdentCode);
  childElement(out, in, L"supeqvc", msSupportEquipVariantCode);
  childElement(out, in, L"ecscs", msEcscs);
  childElement(out, in, L"eidc", msEidc);
  childElement(out, in, L"cidc", msCidc);
  childElement(out, in, L"discode", msDisassyCode);
  childElement(out, in, L"discodev", msDisassyCodeVariant);
  childElement(out, in, L"incode", msInfoCode);
  childElement(out, in, L"incodev", msInfoCodeVariant);
  childElement(out, in, L"itemloc", msItemLocationCode);
  out += L"\t</age>\r\n";
  return out;
}

std::wstring CDmcAge::sGetIssueMarkup() const { return sgmlIssueMarkup(*this); }

bool CDmcAge::oCheck() const {
  return oCheckDmcAge(msModelIdentCode, msSupportEquipVariantCode, msEcscs, msEidc, msCidc, msDisassyCode,
                      msDisassyCodeVariant, msInfoCode, msInfoCodeVariant, msItemLocationCode);
}

// --- CDmcSchema4 ----------------------------------------------------------------

CDmcSchema4::CDmcSchema4(std::wstring modelIdentCode, std::wstring disassyCode, std::wstring disassyCodeVariant,
                         std::wstring infoCode, std::wstring infoCodeVariant, std::wstring itemLocationCode,
                         std::wstring systemDiffCode, std::wstring systemCode, std::wstring subSystemCode,
                         std::wstring subSubSystemCode, std::wstring assyCode)
    : CDmc(eKindSchema4, std::move(modelIdentCode), std::move(disassyCode), std::move(disassyCodeVariant),
           std::move(infoCode), std::move(infoCodeVariant), std::move(itemLocationCode)),
      msSystemDiffCode(std::move(systemDiffCode)),
      msSystemCode(std::move(systemCode)),
      msSubSystemCode(std::move(subSystemCode)),
      msSubSubSystemCode(std::move(subSubSystemCode)),
      msAssyCode(std::move(assyCode)) {}

CDmc* CDmcSchema4::pCClone() const { return new CDmcSchema4(*this); }

// Two codes with the same text can still differ here: an avee and a schema-4 code with equal
// segments have different kinds, and oCommonEqual refuses them.
bool CDmcSchema4::oIsEqual(const CDmc& other) const {
  if (!oCommonEqual(other)) return false;
  const auto& o = static_cast<const CDmcSchema4&>(other);
  return msSystemDiffCode == o.msSystemDiffCode && msSystemCode == o.msSystemCode &&
         msSubSystemCode == o.msSubSystemCode && msSubSubSystemCode == o.msSubSubSystemCode &&
         msAssyCode == o.msAssyCode;
}

// The layout is the same as in the avee form, so the text alone does not tell the two apart.
// buildCode relies on the kind of the worksheet for that.
std::wstring CDmcSchema4::sGetDMC() const {
  return joinParts({msModelIdentCode, msSystemDiffCode, msSystemCode, msSubSystemCode + msSubSubSystemCode, msAssyCode,
                    msDisassyCode + msDisassyCodeVariant, msInfoCode + msInfoCodeVariant, msItemLocationCode});
}

std::wstring CDmcSchema4::sGetCodeMarkup() const {
  std::wstring out;
  out.reserve(320);
  // Each lead text closes the quote of the value before it and opens the next one. The first entry
  // therefore has to start the element, and the closing quote of the last value is added after the
  // loop. New attributes belong between those two ends, each beginning with an apostrophe and a
  // space.
  const std::pair<const wchar_t*, const std::wstring*> attributes[] = {
      {L"<dmCode modelIdentCode='", &msModelIdentCode},
      {L"' systemDiffCode='", &msSystemDiffCode},
      {L"' systemCode='", &msSystemCode},
      {L"' subSystemCode='", &msSubSystemCode},
      {L"' subSubSystemCode='", &msSubSubSystemCode},
      {L"' assyCode='", &msAssyCode},
      {L"' disassyCode='", &msDisassyCode},
      {L"' disassyCodeVariant='", &msDisassyCodeVariant},
      {L"' infoCode='", &msInfoCode},
      {L"' infoCodeVariant='", &msInfoCodeVariant},
      {L"' itemLocationCode='", &msItemLocationCode}};
  // Empty values are written as empty attributes, which differs from statusElement. The result is
  // a single line with neither indent nor line break.
  for (const auto& [lead, value] : attributes) {
    out += lead;
    out += *value;
  }
  out += L"'/>";
  return out;
}

// Language comes before issue information, the reverse of sgmlIssueMarkup, and the issue type is
// not written. As there, a country without a language or an in-work value without an issue number
// is left out, and with both leading fields empty the result is an empty text.
std::wstring CDmcSchema4::sGetIssueMarkup() const {
  std::wstring out;
  if (!msLanguage.empty())
    out += statusElement(L"language", {{L"languageIsoCode", &msLanguage}, {L"countryIsoCode", &msCountry}});
  if (!msIssueNumber.empty())
    out += statusElement(L"issueInfo", {{L"issueNumber", &msIssueNumber}, {L"inWork", &msInWork}});
  return out;
}

// Covers the eleven segments; the issue and language fields can hold anything and the check still
// passes.
bool CDmcSchema4::oCheck() const {
  return oCheckDmcSchema4(msModelIdentCode, msSystemDiffCode, msSystemCode, msSubSystemCode, msSubSubSystemCode,
                          msAssyCode, msDisassyCode, msDisassyCodeVariant, msInfoCode, msInfoCodeVariant,
                          msItemLocationCode);
}

}  // namespace quillon
