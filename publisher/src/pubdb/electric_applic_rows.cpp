// The wiring collector's rows of an inline applicability of a wiring element:
// every model, version and range (36351 for each non-numeric range, which
// becomes -1 to -1) and the range-configuration links. The run (none: no
// log) writes the first of each diagnostic to its internal log when it logs
// machine lines.
#include <cstdint>
#include <limits>

#include "fundel/messages.h"
#include "fundel/text_tests.h"
#include "library/message_ids.h"
#include "pressel/engine.h"
#include "pressel/messages.h"
#include "pressel/run_query.h"
#include "pubdb/electric.h"
#include "tags/tag_elec.h"

namespace pressel_electric_applic_rows {
// Digits only (the empty text gives 0); false for anything else or a value
// beyond 32 bits.
bool oRangeBound(const std::wstring& text, std::int32_t& value) {
  if (!oIsNumber(text)) return false;
  std::int64_t number = 0;
  for (wchar_t c : text) {
    number = number * 10 + (c - L'0');
    if (number > std::numeric_limits<std::int32_t>::max()) return false;
  }
  value = static_cast<std::int32_t>(number);
  return true;
}

// The once-per-process diagnostics of the internal log; set under the wiring lock.
bool gmoLoggedNonNumeric = false;
bool gmoLoggedNoRange = false;

void LogDiagnostic(const CPubMainBase* run, bool& done, const std::wstring& where, const std::wstring& detail) {
  if (done || run == nullptr || (run->uGetUnitTestFlags() & CPubMainBase::kUtMachineLines) == 0) return;
  done = true;
  CPubMainBase::gmVXInternalLog.WritePubLine(L"ApplicRange: '" + where + L"'", detail);
}
}  // namespace pressel_electric_applic_rows

void CElectric::AddApplicRows(const CTagElecApplicInl& applic, const CPubMainBase* run,
                              std::vector<const CDBElecAppRangeConfig*>& links) {
  using namespace pressel_electric_applic_rows;
  const SElecApplicModel noModel;
  std::vector<const SElecApplicModel*> models;
  for (const auto& model : applic.mvpModels) models.push_back(model.get());
  if (models.empty()) models.push_back(&noModel);
  for (const SElecApplicModel* model : models) {
    std::vector<const CDBElecAppConfig*> configs;
    for (const std::wstring& authNo : model->mvsAuthNos)
      configs.push_back(mAppConfigs.insert(new CDBElecAppConfig(authNo)).first);
    if (configs.empty()) configs.push_back(nullptr);
    std::vector<const SElecApplicVersion*> versions;
    for (const auto& version : model->mvpVersions) versions.push_back(version.get());
    if (versions.empty()) versions.push_back(nullptr);
    for (const SElecApplicVersion* version : versions) {
      const std::wstring versionText = version != nullptr ? version->msVersion : std::wstring();
      CDBElecApplic* row = mApplics.insert(new CDBElecApplic(applic.msType, model->msModel, versionText)).first;
      const std::wstring where = applic.msType + L":" + model->msModel + L":" + versionText;
      std::vector<const SRange*> ranges;
      if (version != nullptr)
        for (const auto& range : version->mvpRanges) ranges.push_back(range.get());
      if (ranges.empty()) {
        ranges.push_back(nullptr);
        LogDiagnostic(run, gmoLoggedNoRange, where, L"Daten ohne Range!");
      }
      for (const SRange* range : ranges) {
        std::int32_t from = -1, to = -1;
        if (range != nullptr && !(oRangeBound(range->msFrom, from) && oRangeBound(range->msTo, to))) {
          from = to = -1;
          rCGetMsgInst().Write(MSG_WARN, pressel_msg::kNonNumericApplicabilityRangeNot, range->msFrom, range->msTo);
          LogDiagnostic(run, gmoLoggedNonNumeric, where,
                        sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kNonNumericApplicabilityRangeNot, range->msFrom, range->msTo));
        }
        const CDBElecAppRange* rangeRow = row->pCAddRange(from, to);
        for (const CDBElecAppConfig* config : configs) links.push_back(row->pCAddRangeConfig(rangeRow, config));
      }
    }
  }
}
