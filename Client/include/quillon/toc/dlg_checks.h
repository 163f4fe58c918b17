// CDlgChecks: the tabbed host of the check pages, "Internal" always and
// "External" for a TOC of a project with S1000D features (flag 0x10000).
#pragma once

#include <cstdint>
#include <vector>

#include "fenestra/dialogs.h"

class CPPChecksIntern;
class CPPChecksExtern;
class QTabWidget;

namespace quillon {

// Whether the host shows the page "External" for the kind and project flags.
bool oChecksHaveExternalPage(std::int32_t kind, std::uint32_t projectFlags);

class CDlgChecks : public CDialogVX {
 public:
  // The pages keep the pointer to the ids; the vector outlives the dialog.
  CDlgChecks(std::int32_t kind, const std::vector<int>* ids, CWnd* parent);
  QTabWidget& rGetTabs() { return *mpTabs; }
  CPPChecksIntern* pGetIntern() const { return mpPageIntern; }
  CPPChecksExtern* pGetExtern() const { return mpPageExtern; }

 private:
  std::int32_t miCheckKind;
  QTabWidget* mpTabs;
  CPPChecksIntern* mpPageIntern;
  CPPChecksExtern* mpPageExtern = nullptr;
};

}  // namespace quillon
