// Where a module's TOC entry sits in its table of contents, as the module
// factory reads it (GetTocRootInfo, mod_steps.h).
#pragma once

#include <string>

namespace pressel_mod {
// Where a TOC entry naming a BREX module sits: whether its root entry is a
// file list, and the root file's name ("-" without root).
struct STocRootInfo {
  bool oFileList = false;
  std::wstring sRootFile = L"-";
};
}  // namespace pressel_mod
