// Calls of the annotation writers into element classes and module members
// that other work completes: each writes the warning "<name>: not built yet"
// and gives the empty result.
#pragma once

#include <string>
#include <vector>

class CMod;
class CModTechRep;
class CTagApplic;
class CTagElement;
class CTagISN;
class CTagModel;
class CTagTechRep;
class CXmlNode;

namespace pressel_annot {
// The fields of a parts-data item that its tooltip shows.
struct SISNTooltipFields {
  std::wstring sNSN;
  std::wstring sMFC;
  std::wstring sPNR;
  std::wstring sIPP;
  std::wstring sCSN;
  std::wstring sISN;
  std::wstring sDescr;  // the item's description text
};

// The stock number object carries the invalid-number flag.
bool oIsNSNInvalid(const CTagElement& nsn);
// The repository's item of the key; null when none.
CTagTechRep* pCGetTRInfoById(const CModTechRep& repository, const std::wstring& key);
// The applicability's state: 0 used, 2 defect, 5 unused.
int iGetApplicState(const CTagApplic& applic);
bool oIsModelDefect(const CTagModel& model);
// The identifier of a model element of the applicability of that vxid.
std::wstring sGetModelIdentifier(const CMod& module, const std::wstring& applicVXId, const CXmlNode& model);
// The normalised number of a stock number element (a temporary object).
std::wstring sGetNSNNumber(CMod& module, const CXmlNode& node);
// The item's fields; false when they cannot be read.
bool oGetISNTooltipFields(const CTagISN& item, SISNTooltipFields& fields);
}  // namespace pressel_annot
