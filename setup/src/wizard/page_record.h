// The record of a wizard page as the frame shows it: its name and the bitmap
// id of its heading icon (0: none).
#pragma once

#include <string>

struct SPageRef {
  std::string cName;
  unsigned iIcon = 0;
};

// Asks the frame to show the page (message 1124, the icon as its id) and
// returns when it has.
void SendShowPage(const SPageRef& page);
