/*
 * Reads the inline applicability of a wiring element into a tree of models, versions and ranges,
 * and later turns that tree into rows of the electric collector. The constructor does the DOM
 * reading and reports doubtful input through a set of texts owned by the caller, so elements that
 * share the set do not repeat a message. AddRangeConfigs works from the stored tree alone and
 * appends one link for each pair of range and authorisation number. A missing level is filled with
 * an empty or null entry, so even an element without models yields a link.
 */
#include "tags/tag_elec.h"

#include <atomic>
#include <limits>

#include "fundel/messages.h"
#include "fundel/natural_order.h"
#include "fundel/strings.h"
#include "fundel/text_tests.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "pubdb/electric.h"
#include "tags/tag_values.h"

namespace pressel_tag_elec {
using namespace pressel_tag_values;

std::wstring sSpaced(const std::wstring& text) { return sReplWhitespaces(text, true); }

// Writes the message unless its text is in reported already.
void WriteOnce(std::set<std::wstring>& reported, eMessageType type, DWORD id, const std::wstring& p1,
               const std::wstring& p2 = std::wstring()) {
  CMessage& hub = rCGetMsgInst();
  const std::wstring text = p2.empty() ? sGetErrorTextW(hub.eGetMsgLang(), MsgId{id}, p1)
                                       : sGetErrorTextW(hub.eGetMsgLang(), MsgId{id}, p1, p2);
  // The finished text is the key, not the id, so the same message about another model or range is
  // still written.
  if (!reported.insert(text).second) return;
  if (p2.empty()) hub.Write(type, MsgId{id}, p1);
  else hub.Write(type, MsgId{id}, p1, p2);
}

std::unique_ptr<SRange> pReadRange(const CMod* module, const CXmlNode& node, std::set<std::wstring>& reported) {
  auto range = std::make_unique<SRange>();
  range->msFrom = sAttrRaw(module, node, 270);
  range->msTo = sAttrRaw(module, node, 269);
  if (CStringNumMix(range->msFrom).iCompare(CStringNumMix(range->msTo)) > 0) {
    // Written before the swap so that the message shows the bounds as the source has them: 20 to
    // 10 is reported that way and then stored as 10 to 20.
    WriteOnce(reported, MSG_WARN, pressel_msg::kApplicRangeDefinitionFromBigger, range->msFrom, range->msTo);
    std::swap(range->msFrom, range->msTo);
  }
  return range;
}

// Digits only (the empty text gives 0); false for anything else or a value
// beyond 32 bits.
bool oRangeBound(const std::wstring& text, std::int32_t& value) {
  if (!oIsNumber(text)) return false;
  std::int64_t number = 0;
  for (wchar_t c : text) {
    number = number * 10 + (c - L'0');
    // Tested after each digit, so number stays far below the 64-bit limit however long the text
    // is. 2147483647 passes, 2147483648 fails, and value is left untouched on failure.
    if (number > std::numeric_limits<std::int32_t>::max()) return false;
  }
  value = static_cast<std::int32_t>(number);
  return true;
}

// The once-per-process diagnostics of the internal log; set under the wiring lock.
bool gmoLoggedNonNumeric = false;
bool gmoLoggedNoRange = false;

void LogDiagnostic(const CPubMainBase* run, bool& done, const std::wstring& where, const std::wstring& detail) {
  // The flag is set only when a line is really written; a run that does not log machine lines
  // leaves the diagnostic for a later run.
  if (done || run == nullptr || (run->uGetUnitTestFlags() & CPubMainBase::kUtMachineLines) == 0) return;
  done = true;
  CPubMainBase::gmVXInternalLog.WritePubLine(L"ApplicRange: '" + where + L"'", detail);
}
}  // namespace pressel_tag_elec

CTagElecApplicInl::CTagElecApplicInl(CMod* module, const CXmlNode& node, std::set<std::wstring>& reported)
    : CTagElement(module, node) {
  using namespace pressel_tag_values;
  using pressel_tag_elec::sSpaced;
  // Type, model and version texts pass through sSpaced, while range bounds and authorisation
  // numbers are kept as they are read.
  msType = sSpaced(sTextOf(FirstChildNamed(node, rsName(module, 268))));
  const std::wstring& rangePath = rsName(module, 278);
  const std::wstring& singlePath = rsName(module, 279);
  for (const CXmlNode& modelNode : vSelect(node, rsName(module, 271))) {
    auto model = std::make_unique<SElecApplicModel>();
    model->msModel = sSpaced(sAttrRaw(module, modelNode, 272));
    for (const CXmlNode& versionNode : vSelect(modelNode, rsName(module, 273))) {
      auto version = std::make_unique<SElecApplicVersion>();
      version->msVersion = sSpaced(sAttrRaw(module, versionNode, 274));
      for (const CXmlNode& range : vSelect(versionNode, rangePath))
        version->mvpRanges.push_back(pressel_tag_elec::pReadRange(module, range, reported));
      const std::vector<CXmlNode> singles = vSelect(versionNode, singlePath);
      if (!singles.empty()) pressel_tag_elec::WriteOnce(reported, MSG_WARN, pressel_msg::kUsingXMLRuleNotSupported, singlePath);
      for (const CXmlNode& single : singles) {
        const std::wstring text = single.sText();
        // A single value becomes a range with equal bounds, 7 being stored as 7 to 7, so the row
        // building needs no case of its own for it.
        version->mvpRanges.push_back(std::make_unique<SRange>(SRange{text, text}));
      }
      model->mvpVersions.push_back(std::move(version));
    }
    for (const CXmlNode& nsn : vSelect(modelNode, rsName(module, 258))) {
      const std::wstring whole = sAttrRaw(module, nsn, 259);
      const std::wstring parts[] = {sAttrRaw(module, nsn, 260), sAttrRaw(module, nsn, 261), sAttrRaw(module, nsn, 262)};
      // The number must come either whole or in all three parts. With no whole number, three empty
      // parts count as empty and one or two empty parts as incomplete; a whole number beside three
      // filled parts is defined twice. The check only produces messages, nothing of the number is
      // stored.
      const bool anyEmpty = parts[0].empty() || parts[1].empty() || parts[2].empty();
      if (whole.empty() && anyEmpty) {
        const bool none = (parts[0] + parts[1] + parts[2]).empty();
        pressel_tag_elec::WriteOnce(reported, MSG_ERROR, none ? pressel_msg::kApplicModelNSNEmpty : pressel_msg::kApplicModelNSNIncomplete, model->msModel);
      } else if (!whole.empty() && !anyEmpty) {
        pressel_tag_elec::WriteOnce(reported, MSG_WARN, pressel_msg::kApplicModelNSNDefinedMultiple, model->msModel);
      }
    }
    // Serial ranges are read just for the warning about reversed bounds; the result is not kept
    // and gives no rows.
    for (const CXmlNode& serial : vSelect(modelNode, rsName(module, 280)))
      pressel_tag_elec::pReadRange(module, serial, reported);
    for (const CXmlNode& authNo : vSelect(modelNode, rsName(module, 290))) model->mvsAuthNos.push_back(authNo.sText());
    mvpModels.push_back(std::move(model));
  }
}

CTagElecApplicInl::~CTagElecApplicInl() = default;

void CTagElecApplicInl::AddRangeConfigs(const CPubMainBase* run, CElectric& electric,
                                        std::vector<const CDBElecAppRangeConfig*>& links) const {
  using namespace pressel_tag_elec;
  const SElecApplicModel noModel;
  std::vector<const SElecApplicModel*> models;
  for (const auto& model : mvpModels) models.push_back(model.get());
  // The list holds a pointer to noModel, which therefore has to outlive the loop below. Its empty
  // name and lists lead to one row with the type alone.
  if (models.empty()) models.push_back(&noModel);
  for (const SElecApplicModel* model : models) {
    std::vector<const CDBElecAppConfig*> configs;
    for (const std::wstring& authNo : model->mvsAuthNos)
      configs.push_back(electric.mAppConfigs.insert(new CDBElecAppConfig(authNo)).first);
    // The null entry keeps the innermost loop running once, which gives a link without a
    // configuration.
    if (configs.empty()) configs.push_back(nullptr);
    std::vector<const SElecApplicVersion*> versions;
    for (const auto& version : model->mvpVersions) versions.push_back(version.get());
    if (versions.empty()) versions.push_back(nullptr);
    for (const SElecApplicVersion* version : versions) {
      const std::wstring versionText = version != nullptr ? version->msVersion : std::wstring();
      CDBElecApplic* row = electric.mApplics.insert(new CDBElecApplic(msType, model->msModel, versionText)).first;
      const std::wstring where = msType + L":" + model->msModel + L":" + versionText;
      std::vector<const SRange*> ranges;
      if (version != nullptr)
        for (const auto& range : version->mvpRanges) ranges.push_back(range.get());
      if (ranges.empty()) {
        // The null range keeps the initial -1 to -1 further down, so a version without ranges
        // still gets a range row, and no warning about non-numeric bounds.
        ranges.push_back(nullptr);
        LogDiagnostic(run, gmoLoggedNoRange, where, L"Daten ohne Range!");
      }
      for (const SRange* range : ranges) {
        std::int32_t from = -1, to = -1;
        if (range != nullptr && !(oRangeBound(range->msFrom, from) && oRangeBound(range->msTo, to))) {
          // When only the upper bound fails, from already holds a number: 5 to B arrives here with
          // from at 5. Both are reset so that no half-read range reaches the rows.
          from = to = -1;
          rCGetMsgInst().Write(MSG_WARN, pressel_msg::kNonNumericApplicabilityRangeNot, range->msFrom, range->msTo);
          LogDiagnostic(run, gmoLoggedNonNumeric, where,
                        sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kNonNumericApplicabilityRangeNot, range->msFrom, range->msTo));
        }
        const CDBElecAppRange* rangeRow = row->pCAddRange(from, to);
        // Two ranges and three authorisation numbers give six links for this version; the
        // configuration rows are the same for all versions of the model.
        for (const CDBElecAppConfig* config : configs) links.push_back(row->pCAddRangeConfig(rangeRow, config));
      }
    }
  }
}
