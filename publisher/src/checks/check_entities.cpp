// The entities of a module: use, file name, notation, file and ICN layout.
#include <array>
#include <utility>
#include <vector>

#include "dataset/data_set.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "input/dmc.h"
#include "input/file_head.h"
#include "input/graph.h"
#include "library/message_ids.h"
#include "library/pub_text.h"
#include "module/mod.h"
#include "pressel/run_query.h"

namespace pressel_checks {
// Warn 36547 when the module value is set and differs from the ICN part.
void ReportIcnPartDiffers(const std::wstring& icn, const std::wstring& label, const std::wstring& part,
                          const std::wstring& value) {
  if (!value.empty() && value != part) rCGetMsgInst().Write(MSG_WARN, pressel_msg::kICNDifferentThanDataModule, icn, label, part, value);
}
}  // namespace pressel_checks

namespace pressel_check_entities {
bool oNotationFits(const std::wstring& notation, const std::wstring& extension) {
  const std::wstring n = sToLower(notation);
  const std::wstring e = sToLower(extension);
  if (n == e) return true;
  const auto in = [](const std::wstring& v, std::initializer_list<const wchar_t*> set) {
    for (const wchar_t* s : set)
      if (v == s) return true;
    return false;
  };
  if (in(n, {L"fax", L"tiff", L"tif"})) return in(e, {L"tiff", L"tif"});
  if (in(n, {L"jpeg", L"jpg"})) return in(e, {L"jpeg", L"jpg"});
  if (in(n, {L"j2k", L"jp2"})) return in(e, {L"j2k", L"jp2"});
  return false;
}

std::wstring sWithoutHyphens(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text)
    if (c != L'-') out += c;
  return out;
}

// Issue 4's ICN of a maker's code: "ICN-", the CAGE code (five letters or
// digits), the unique identifier (five to ten), the issue number (three
// digits) and the security classification (two), between hyphens.
bool oIsCageIcn(const std::wstring& name) {
  std::vector<std::wstring> parts;
  SplitString(parts, sToUpper(name), L'-');
  if (parts.size() != 5 || parts[0] != L"ICN") return false;
  const auto made = [](const std::wstring& part, std::size_t least, std::size_t most, bool digits) {
    if (part.size() < least || part.size() > most) return false;
    for (wchar_t c : part)
      if (!(c >= L'0' && c <= L'9') && (digits || !(c >= L'A' && c <= L'Z'))) return false;
    return true;
  };
  return made(parts[1], 5, 5, false) && made(parts[2], 5, 10, false) && made(parts[3], 3, 3, true) &&
         made(parts[4], 2, 2, true);
}

// The lengths allowed for the ten parts of an ICN: issue number of two
// digits and security class of one.
using IcnLayout = std::array<std::pair<std::size_t, std::size_t>, 10>;
constexpr IcnLayout kIcnPartLengths{
    {{3, 3}, {2, 14}, {1, 4}, {6, 9}, {1, 1}, {5, 5}, {5, 5}, {1, 1}, {2, 2}, {1, 1}}};
// Issue 4 writes the ten-part ICN with an issue number of three digits and a
// security class of two; its data may still carry the older layout.
constexpr IcnLayout kIcnPartLengths4{
    {{3, 3}, {2, 14}, {1, 4}, {6, 9}, {1, 1}, {5, 5}, {5, 5}, {1, 1}, {3, 3}, {2, 2}}};

bool oFitsLayout(const std::vector<std::wstring>& parts, const IcnLayout& layout) {
  if (parts.size() != layout.size()) return false;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].size() < layout[i].first || parts[i].size() > layout[i].second) return false;
  return true;
}

// The module's security class as the ICN's part writes it: without leading
// zeros against one digit, two digits against two.
std::wstring sSecurityAsIcnPart(const std::wstring& trimmed, std::size_t partSize) {
  if (partSize == 2 && trimmed.size() == 1) return L"0" + trimmed;
  return trimmed;
}

// The ICN sequence numbers of one module, handed to the data set in one
// piece when the module's entities are done (also when a check throws), so
// the workers of the phase do not meet at the data set once per entity.
class CIcnSeqnums {
 public:
  explicit CIcnSeqnums(CPubDataSet* set) : mpSet(set) {}
  // While a check throws, the pairs collected so far (as the data set had
  // them before, one at a time); a failure to add them must not escape then.
  ~CIcnSeqnums() {
    try {
      Flush();
    } catch (...) {
      // The check's own failure is already on its way; this one would only replace it.
    }
  }
  CIcnSeqnums(const CIcnSeqnums&) = delete;
  CIcnSeqnums& operator=(const CIcnSeqnums&) = delete;
  void Add(std::wstring key, const std::wstring& icn) { mv.emplace_back(std::move(key), icn); }
  void Flush() {
    if (mpSet != nullptr && !mv.empty()) mpSet->AddICNSeqnums(std::move(mv));
    mv.clear();
  }

 private:
  CPubDataSet* mpSet;
  std::vector<std::pair<std::wstring, std::wstring>> mv;
};
}  // namespace pressel_check_entities

void CMod::CheckEntities() {
  using namespace pressel_check_entities;
  CMessage& hub = rCGetMsgInst();
  CPubMainBase* run = mpRun;
  CPubDataSet* set = run != nullptr ? run->pCGetDataSet() : nullptr;
  const bool debug = run != nullptr && run->oIsDebug();
  const bool korla = run != nullptr && run->oIsEnvironKORLA();
  CIcnSeqnums seqnums(set);
  // The module's classification without leading zeros, made at its first
  // use and kept for the other entities (the trim compiles a pattern).
  std::wstring security;
  bool securityMade = false;
  for (const auto& [name, entity] : mmapEntities) {
    if (entity == nullptr) continue;
    const std::wstring& file = entity->rsGetFile();
    if (!entity->oIsUsed()) {
      hub.Write(MSG_WARN, pressel_msg::kEntitiesICNNotUsedData, name);
      if (debug) continue;
    }
    std::wstring fileName;
    SplitPath(file, nullptr, &fileName, nullptr);
    if (sToLower(fileName) != sToLower(name) && sWithoutHyphens(sToLower(fileName)) != sWithoutHyphens(sToLower(name)))
      hub.Write(MSG_WARN, pressel_msg::kEntitiesFileNameICNDiffer, name, file);
    if (!oNotationFits(entity->rsGetNotation(), entity->rsGetExtension()))
      hub.Write(MSG_WARN, pressel_msg::kEntitiesFileExtensionDiffersNotation, entity->rsGetExtension(), entity->rsGetNotation());
    bool usable = false;
    bool found = false;
    if (set != nullptr) {
      if (const CGraph* graphic = set->pCFindGraphic(file); graphic != nullptr && graphic->oExists()) {
        found = true;
        usable = !graphic->oIsDefect();
      } else if (const CMedia* media = set->pCFindMedia(file); media != nullptr && media->oExists()) {
        found = true;
        usable = !media->oIsDefect();
      }
    }
    if (!found) {
      // A file the job lacks is said once, as a major, where it is registered.
      if (set == nullptr || !set->oIsMissingGraphic(file)) hub.Write(MSG_WARN, pressel_msg::kGraphicMissingDummyUsed, file);
    }
    if (found && !usable)
      hub.Write(MSG_WARN, pressel_msg::kGraphicMultimediaFileEmptyDefect, file);
    if (CTag::uGetSchemaMajor(mpCFileHead) >= 4 && oIsCageIcn(name)) {
      // Nothing of the module to compare; its security class counts.
      const int secClass = pressel::iWtoi(name.substr(name.rfind(L'-') + 1));
      if (usable && set != nullptr && secClass > 0) set->CalcMaxSecClass(static_cast<DWORD>(secClass));
      continue;
    }
    if (uCountSign(name, L'-') != 9) {
      hub.Write(MSG_WARN, pressel_msg::kICNDoesNotConsistTen, name);
      continue;
    }
    std::vector<std::wstring> parts;
    SplitString(parts, sToUpper(name), L'-');
    const bool valid = name.size() >= 36 && name.size() <= 99 && parts.size() == 10 && parts[0] == L"ICN" &&
                       (oFitsLayout(parts, kIcnPartLengths) ||
                        (CTag::uGetSchemaMajor(mpCFileHead) >= 4 && oFitsLayout(parts, kIcnPartLengths4)));
    if (!valid) {
      hub.Write(MSG_WARN, pressel_msg::kICNInvalidSyntaxAllowedPattern, name);
      continue;
    }
    std::wstring key = parts[1] + L"-" + parts[5] + L"-" + parts[6] + L"-" + parts[7];
    if (korla) key += L"-" + parts[8];
    if (set != nullptr) seqnums.Add(std::move(key), name);
    if (!korla) {
      if (mpCFileHead != nullptr && mpCFileHead->pCGetDmc() != nullptr) {
        const CDmc& dmc = *mpCFileHead->pCGetDmc();
        pressel_checks::ReportIcnPartDiffers(name, L"Modelic", parts[1], dmc.rsGetPart(0));
        pressel_checks::ReportIcnPartDiffers(name, L"SDC", parts[2], dmc.rsGetPart(1));
        pressel_checks::ReportIcnPartDiffers(name, L"SNS", parts[3], dmc.sGetSNS());
      }
      pressel_checks::ReportIcnPartDiffers(name, L"Originator code", parts[5], rsGetOrig());
      if (!securityMade) {
        security = sTrimZeros(rsGetSecurity());
        securityMade = true;
      }
      pressel_checks::ReportIcnPartDiffers(name, L"Security classification", parts[9],
                                           sSecurityAsIcnPart(security, parts[9].size()));
    }
    if (usable && set != nullptr) {
      const int secClass = pressel::iWtoi(parts[9]);
      if (secClass > 0) set->CalcMaxSecClass(static_cast<DWORD>(secClass));
    }
  }
  seqnums.Flush();
}
