// The text form of the "DontAskAgain" setting: the ids of the questions the
// user asked not to see again, as numbers joined with ",".
#pragma once

#include <set>
#include <string>

#include "win/types.h"

// The numbers of a "DontAskAgain" text added to the set.
void ParseDontAskAgain(const std::wstring& text, std::set<DWORD>& ids);
// The set in ascending order joined with ",".
std::wstring sJoinDontAskAgain(const std::set<DWORD>& ids);
