// The texts the document operations report, in the user-interface language.
#pragma once

#include <string>

#include "win/types.h"

constexpr DWORD kMsgCanceled = 37019;
// Also given for a file or project name from the server that is not one path component.
constexpr DWORD kMsgUnsafeName = 37023;
constexpr DWORD kMsgLabelsQuestion = 37062;
// %1 of the general error message.
inline constexpr const wchar_t* kOperationsModule = L"Client\\Document";

std::wstring sOperationText(DWORD id, const std::wstring& p1 = std::wstring());
