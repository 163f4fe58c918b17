/*
 * Prints a warning to stderr for operations that are not built, and answers the TOC save question
 * through an installed function, or with true.
 */
#include "quillon/shell/not_built.h"

#include <cstdio>

void WarnNotBuiltYet(const char* name) { std::fprintf(stderr, "warning: %s: not built yet\n", name); }

namespace {

FnTocSaveModified gpfnTocSaveModified = nullptr;

}  // namespace

bool oTocSaveModified(bool withCancel) {
  if (gpfnTocSaveModified) return gpfnTocSaveModified(withCancel);
  WarnNotBuiltYet("CTocCtrl::oSaveModified");
  return true;
}

void SetTocSaveModified(FnTocSaveModified function) { gpfnTocSaveModified = function; }
