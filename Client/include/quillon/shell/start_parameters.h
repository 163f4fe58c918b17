// The client's start parameters as the user gives them: the positional
// server argument and the options the start-up and the first log-on read.
#pragma once

#include <vector>

struct SStartParameter {
  const wchar_t* mpcForm;     // as typed, e.g. "-u NAME"
  const wchar_t* mpcEnglish;  // what it does
  const wchar_t* mpcGerman;
};

// In the order the start-up reads them.
const std::vector<SStartParameter>& rGetStartParameters();
