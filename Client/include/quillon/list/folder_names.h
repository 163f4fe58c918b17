// The checks of a folder name typed in the folder tree, and the name that a
// new folder is proposed under. No widgets.
#pragma once

#include <string>
#include <vector>

#include "fundel/message_ids.h"
#include "junctor/message_ids.h"
#include "quillon/base/message_ids.h"
#include "win/types.h"

inline constexpr MsgId kMsgFolderNameChars = junctor_msg::kFolderNameMustNotContain;  // forbidden characters
inline constexpr MsgId kMsgFolderPathTooLong = quillon_msg::kNewFolderNameTooLong;
inline constexpr MsgId kMsgNewFolderName = fundel_msg::kNewFolder;    // "New Folder"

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
