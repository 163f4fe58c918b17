#include "quillon/base/main_view.h"

namespace {

IMainView* gpView = nullptr;

}  // namespace

IMainView* pMainView() { return gpView; }
void SetMainView(IMainView* view) { gpView = view; }
