// The client's side of the callbacks the server makes during a call. They run
// on the thread waiting in the call and reach the user only through the
// frame's reports and questions.
#pragma once

#include <cstdint>

// The icon resource of a status class (style AND 0xFF000000): 363, 365, 366
// for the classes 1 to 3, else 0.
std::uint32_t uGetStatusClassIcon(std::uint32_t statusClass);
// The icon of a message-box callback's style: the status icon when there is
// one, else by the icon bits 0x10 error 997, 0x30 warning 999, 0x40
// information 998, anything else question 996.
std::uint32_t uCallbackBoxIcon(std::uint32_t style);

std::int32_t CbMessageBox(const wchar_t* text, std::int32_t style, std::int32_t value);
void CbAskProgress(std::int32_t value, bool* answer);
void CbLogLine(const wchar_t* text);
void CbProgressText(const wchar_t* text);
void CbLogLevel(const wchar_t* text, std::int32_t level);

// Sets the five functions into the interface's callback table.
void RegisterServerCallbacks();
