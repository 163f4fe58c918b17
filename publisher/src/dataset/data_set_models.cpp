// What the data set's registries need of the applicability models, the
// catalogue items and the wiring collector.
#include "dataset/data_set_steps.h"

#include "dataset/data_set.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "pressel/messages.h"
#include "pubdb/electric.h"
#include "tags/tag_applic.h"
#include "tags/tag_parts.h"

namespace pressel_dataset {
CTagModel* pCNewModel(ITagModule* module, const CXmlNode& node, const std::wstring* text, bool modelFlag) {
  return new CTagModel(module, node, text, modelFlag);
}
// The header only declares CTagModel, so callers delete through this function, where the class is
// complete and its destructor is known. It is the counterpart of pCNewModel.
void DeleteModel(CTagModel* model) { delete model; }
bool oIsReferenceLevelModel(const CTagModel& model) { return model.oIsBezugsebene1() || model.oIsBezugsebene2(); }
bool oGetItemKeys(const CTagISN* item, SItemKeys& keys) {
  // A null item leaves keys untouched, so the caller must look at the result before reading them.
  if (item == nullptr) return false;
  keys.sMfc = item->rsGetMFC();
  keys.sPnr = item->rsGetPNR();
  // An item without a stock number still counts as found; its sNsn is just empty.
  keys.sNsn = item->pGetNSN() != nullptr ? item->pGetNSN()->rsGetNSN() : std::wstring();
  keys.sCsnNsn = item->rsGetApplicDisplayText();
  return true;
}
CElectric* pCNewElectric() { return new CElectric(); }
void SElectricDelete::operator()(CElectric* electric) const { delete electric; }
// Each case reads the slot before filling it, so present is null exactly when the slot was free
// and this file went in. A second FT_QOR_NOMENC file, for instance, finds the first in present, is
// not set, and leads to the warning with E_ELEC_NOMENC.
void SetElectricFile(CElectric& electric, const CFileHead& head) {
  const CFileHead* present = nullptr;
  const wchar_t* table = nullptr;
  switch (head.eGetType()) {
    case CFileHead::FT_QOR_CONFIG:
      present = electric.pCGetConfig();
      if (present == nullptr) electric.SetConfig(&head);
      break;
    case CFileHead::FT_QOR_NOMENC:
      present = electric.pCGetNomenc();
      table = L"E_ELEC_NOMENC";
      if (present == nullptr) electric.SetNomenc(&head);
      break;
    case CFileHead::FT_QOR_DATADESC:
      present = electric.pCGetDataDesc();
      table = L"E_DATA_DESC";
      if (present == nullptr) electric.SetDataDesc(&head);
      break;
    // Every type not named above lands in this slot, so a new QOR type needs its own case.
    default:
      present = electric.pCGetDataDescDM();
      table = L"E_DATA_DESC_DM";
      if (present == nullptr) electric.SetDataDescDM(&head);
      break;
  }
  if (present == nullptr) return;
  // Only the configuration file has no table name, and that selects the shorter message without
  // one.
  if (table == nullptr)
    rCGetMsgInst().Write(MSG_WARN, pressel_msg::kThereAlreadySetFileConfig, present->rsGetFileComplete(), head.rsGetFileComplete());
  else
    rCGetMsgInst().Write(MSG_WARN, pressel_msg::kThereAlreadySetFileImport, present->rsGetFileComplete(), head.rsGetFileComplete(), std::wstring(table));
}
void ElectricCleanUp(CElectric& electric) { electric.CleanUp(); }
bool oElectricHasEntries(const CElectric& electric) { return electric.oHasElectric(); }
}  // namespace pressel_dataset
