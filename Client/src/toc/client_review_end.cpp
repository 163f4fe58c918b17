// The client's own end of a review: the TOC chosen in the TOC selection, its
// status changed on the server, the folder panes' lists filled again.
#include "quillon/base/session_snapshot.h"
#include "quillon/list/frame_lists.h"
#include "quillon/server/toc_calls.h"
#include "quillon/toc/dlg_toc_open.h"
#include "quillon/toc/toc_ctrl.h"
#include "quillon/operations/tool_functions.h"

namespace {

class CClientReviewEnd : public IReviewEnd {
 public:
  bool oChooseToc(std::int32_t& tocId) override {
    quillon::CDlgTocOpen dialog(0, quillon::gpTocCtrl, 3);
    unsigned chosen = 0;
    if (dialog.DoModal() != IDOK || !dialog.oGetTocID(chosen)) return false;
    tocId = static_cast<std::int32_t>(chosen);
    return true;
  }
  bool oSetTocStatus(std::int32_t tocId, std::uint32_t status) override {
    return oRpcSetTocStatus(rSession(), tocId, static_cast<int>(status), L"", L"");
  }
  void RefillLists() override { RefillMainLists(); }
};

}  // namespace

IReviewEnd& rGetClientReviewEnd() {
  static CClientReviewEnd review;
  return review;
}
