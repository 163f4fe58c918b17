// ITocDisplay: a window that shows one TOC of the open project, for the
// dialogs that open a TOC in it while they stay open (the TOC list's Show).
// The TOC editor's tree implements it.
#pragma once

namespace quillon {

class ITocDisplay {
 public:
  virtual ~ITocDisplay() = default;
  // Shows the TOC in place of the current one: its tree is loaded anew.
  virtual void ShowToc(int tocId) = 0;
};

}  // namespace quillon
