// The record of a wizard page as the frame shows it. The wizard completes
// this record.
#pragma once

#include <string>

struct SPageRecord {
  std::string sPageName;
};

// Asks the frame to show the page (message 1124) and returns when it has.
void SendShowPage(const SPageRecord& page);
