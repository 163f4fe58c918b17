// Version comparison of the test conditions.
#pragma once

#include <string>

// Negative, 0 or positive as version a is lower than, equal to or higher
// than version b.
int iCompareVersions(const std::string& a, const std::string& b);
