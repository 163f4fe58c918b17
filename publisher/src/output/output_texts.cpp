// Display texts of elements in the output: the tooltip of a parts-data item
// and the code text of a module reference.
#include "messages/helpers.h"
#include "output/output_annotations.h"
#include "tags/tag_parts.h"
#include "tags/tag_refs.h"

std::wstring sGetISNTooltip(const CTagISN* item) {
  if (item == nullptr) return std::wstring();
  const CTagNSN* nsn = item->pGetNSN();
  return (nsn != nullptr ? nsn->rsGetNSN() : std::wstring()) + L"|" + item->rsGetMFC() + L"|" + item->rsGetPNR() +
         L"|" + item->rsGetApplicDisplayText() + L"|" + item->rsGetCSN() + L"|" + item->msISN + L"|" +
         item->sGetDescrText();
}

const std::wstring& CTagRexDM::rsGetDMC() const { return mpDmc ? mpDmc->rsGetDMC() : gsPubEmpty; }
