// Static operations shared by the readers and the module writer.
#include <cstdlib>

#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "front/reader.h"
#include "xml/node.h"
#include "fundel/xml_dom.h"

namespace {

// Turns names into the reference kinds and QA bits that the readers use, and does small shared
// work on chapter counters, padded texts and records. The static operations keep no state:
// counters, texts and lists belong to the caller and are changed through references. Counters must
// pass through InitChapNum first, since IncrChapNum ignores a vector that is too short. The
// position of a name in this table is its eXREFType value, so both must keep the same order.
const char* const kXRefTypeNames[] = {"",         "TABLE",      "FIGURE",           "SHEET", "HOTSPOT",
                                      "PARA",     "SPARES",     "SUPPLY",           "SUPEQUIP", "STEP",
                                      "MULTIMEDIA", "MULTIMEDIAOBJECT", "PARAM", "NO_1000D_TAG", "OTHER"};

// 1, 2, 4 for tabtop, onobject, ttandoo; 0 otherwise.
DWORD uQaTypeBit(const std::string& type, bool bIgnoreCase) {
  const char* const names[] = {"tabtop", "onobject", "ttandoo"};
  for (DWORD i = 0; i < 3; ++i)
    if (bIgnoreCase ? sToUpper(type) == sToUpper(names[i]) : type == names[i]) return 1u << i;
  return 0;
}

}  // namespace

tessaly::eXREFType CQuirevoReadBase::eGetXRefType(const std::string& text, bool bElementName) {
  // Without this return an empty element name would fall through to eXRefOther.
  if (text.empty()) return eXRefNone;
  const std::string upper = sToUpper(text);
  for (DWORD i = 1; i <= eXRefOther; ++i)
    if (upper == kXRefTypeNames[i]) return static_cast<tessaly::eXREFType>(i);
  // A type text must match the table; the looser rules below apply to element names only.
  if (!bElementName) return eXRefNone;
  // Exactly one final character is dropped, so STEP3 gives STEP and SUBPARA2 gives SUBPARA.
  const std::string stem = upper.substr(0, upper.size() - 1);
  if (upper == "PARA0" || stem == "SUBPARA") return eXRefPara;
  if (upper == "SUPEQUI") return eXRefSupEquip;
  if (upper == "SPARE") return eXRefSpares;
  if (upper == "GRAPHIC") return eXRefSheet;
  if (stem == "STEP") return eXRefStep;
  return eXRefOther;
}

void CQuirevoReadBase::InitChapNum(std::vector<DWORD>& levels) { levels.assign(uChapNumLevels, 0); }

void CQuirevoReadBase::IncrChapNum(std::vector<DWORD>& levels, DWORD level) {
  if (level < 1 || level > uChapNumLevels || levels.size() < uChapNumLevels) return;
  ++levels[level - 1];
  // Deeper levels restart: 2, 3, 1 raised at level 2 becomes 2, 4, 0.
  for (DWORD i = level; i < uChapNumLevels; ++i) levels[i] = 0;
}

void CQuirevoReadBase::ResetChapNum(std::vector<DWORD>& levels) {
  for (DWORD i = 0; i < uChapNumLevels && i < levels.size(); ++i) levels[i] = 0;
}

std::string CQuirevoReadBase::sGetChapNum(const std::vector<DWORD>& levels) {
  std::string out;
  // The first zero ends the number, so 2, 4, 0 gives ".2.4" with its leading dot, and all zeros
  // give an empty text.
  for (DWORD i = 0; i < uChapNumLevels && i < levels.size() && levels[i] != 0; ++i)
    out += "." + std::to_string(levels[i]);
  return out;
}

DWORD CQuirevoReadBase::uParseQA(const char* elementName, const std::string& type) {
  const std::string name = elementName ? elementName : "";
  if (name == "FIRSTVER") return uQaTypeBit(type, true);
  // The second verification uses the bits from 4 up: onobject is 2 and becomes 32 here.
  if (name == "SECVER") return uQaTypeBit(type, true) << 4;
  return 0;
}

DWORD CQuirevoReadBase::uParseQA(const CXmlNode& node) {
  if (!node) return 0;
  DWORD flags = 0;
  for (const CXmlNode& child : node.childNodes()) {
    if (child.eType() != eXmlElement) continue;
    const std::wstring base = child.sBaseName();
    if (base == L"unverif") continue;
    const std::string type = sXMLGetAttrib(child, "type");
    if (base == L"firstver") flags |= uQaTypeBit(type, false);
    if (base == L"secver") flags |= uQaTypeBit(type, true) << 4;
  }
  return flags;
}

void CQuirevoReadBase::AppendBlanks(std::string& text, int width) {
  // Longer texts are never cut, and an empty one stays empty, so a missing value does not turn
  // into blanks.
  if (!text.empty() && width > 0 && text.size() < static_cast<std::size_t>(width))
    text.append(static_cast<std::size_t>(width) - text.size(), ' ');
}

void CQuirevoReadBase::ConvertRefdmMap(const std::map<std::string, std::set<std::string>>& refdms,
                                       std::vector<SRefdm>& out) {
  // Entries are appended without clearing the list; the targets come out sorted and without
  // duplicates because they come from a set.
  for (const auto& [dmc, targets] : refdms) out.push_back(SRefdm{dmc, {targets.begin(), targets.end()}});
}

// The figure number and moMissing keep their values; assign a new SFigure where these must be
// reset too.
void SFigure::Clear() {
  msId.clear();
  msTitle.clear();
  msLegendTerm.clear();
  msLegendDef.clear();
  mvsSheetNos.clear();
  mvsSheetTotals.clear();
  mvsLegendTerms.clear();
  mvsTermXrefs.clear();
  mvsDefs.clear();
  mvsDefXrefs.clear();
  mvSheets.clear();
  muFoldout = 0;
}
