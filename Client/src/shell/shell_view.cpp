/*
 * Keeps one shell view pointer, null until set and not owned.
 */
#include "quillon/shell/shell_view.h"

namespace {

IShellView* gpShellView = nullptr;

}  // namespace

IShellView* pShellView() { return gpShellView; }
void SetShellView(IShellView* view) { gpShellView = view; }
