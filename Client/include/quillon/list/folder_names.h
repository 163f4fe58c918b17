// The checks of a folder name typed in the folder tree, and the name that a
// new folder is proposed under. No widgets.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

inline constexpr DWORD kMsgFolderNameChars = 37026;  // forbidden characters
inline constexpr DWORD kMsgFolderPathTooLong = 50186;
inline constexpr DWORD kMsgNewFolderName = 39088;    // "New Folder"

// True when the name holds one of / : " < > | * ? \ or a tab.
bool oHasForbiddenFolderChar(const std::wstring& name);

// The path of a name below its ancestors (parent first, root left out) is
// the name and each ancestor's text with one separator; 255 or more is too
// long. Every time the sum reaches that, the kept item moves one level up.
struct SFolderPathCheck {
  bool mbTooLong = false;
  int miLevelsUp = 0;
};
SFolderPathCheck CheckFolderPathLength(const std::wstring& name, const std::vector<std::wstring>& ancestors);

// The base name, or "base (n)" with the first n from 2 on that no sibling
// holds (compared without case).
std::wstring sProposedFolderName(const std::wstring& base, const std::vector<std::wstring>& siblings);
