// Display texts of elements in the output: the tooltip of a parts-data item
// and the code text of a module reference.
#include "output/annot_steps.h"
#include "pressel/helpers.h"
#include "pressel/output_annotations.h"
#include "pressel/tag_refs.h"

std::wstring sGetISNTooltip(const CTagISN* item) {
  if (item == nullptr) return std::wstring();
  pressel_annot::SISNTooltipFields f;
  if (!pressel_annot::oGetISNTooltipFields(*item, f)) return std::wstring();
  return f.sNSN + L"|" + f.sMFC + L"|" + f.sPNR + L"|" + f.sIPP + L"|" + f.sCSN + L"|" + f.sISN + L"|" + f.sDescr;
}

const std::wstring& CTagRexDM::rsGetDMC() const { return mpDmc ? mpDmc->rsGetDMC() : gsPubEmpty; }
