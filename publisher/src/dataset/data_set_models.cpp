// What the data set's registries need of the applicability models, the
// catalogue items and the wiring collector.
#include "dataset/data_set_steps.h"
#include "pubdb/electric.h"
#include "tags/tag_applic.h"
#include "tags/tag_parts.h"

namespace pressel_dataset {
CTagModel* pCNewModel(ITagModule* module, const CXmlNode& node, const std::wstring* text, bool modelFlag) {
  return new CTagModel(module, node, text, modelFlag);
}
void DeleteModel(CTagModel* model) { delete model; }
bool oIsReferenceLevelModel(const CTagModel& model) { return model.oIsBezugsebene1() || model.oIsBezugsebene2(); }
bool oGetItemKeys(const CTagISN* item, SItemKeys& keys) {
  if (item == nullptr) return false;
  keys.sMfc = item->rsGetMFC();
  keys.sPnr = item->rsGetPNR();
  keys.sNsn = item->pGetNSN() != nullptr ? item->pGetNSN()->rsGetNSN() : std::wstring();
  keys.sCsnNsn = item->rsGetApplicDisplayText();
  return true;
}
void ElectricCleanUp(CElectric& electric) { electric.CleanUp(); }
bool oElectricHasEntries(const CElectric& electric) { return electric.oHasElectric(); }
}  // namespace pressel_dataset
