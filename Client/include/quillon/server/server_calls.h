// The server calls of the start-up and of the server's own state: the
// version check, server files and times, the user's name, the project flags
// and the server's diagnostics.
#pragma once

#include <string>

#include "quillon/server/wrapper.h"

// Asks whether the client's version may work with the server. The update
// text is the caller's on success; on failure the server's second text is
// shown as an error box (oShowVersionCheckError) and errorText is null.
bool oRpcCheckClientVersion(int language, const char* clientVersion, char*& updateText, char*& errorText);
// Shows an 8-bit text of the version check as message 39035, frees it and
// sets it to null.
void oShowVersionCheckError(char*& text);

// The time of a server file; no report when the server cannot tell.
bool oRpcGetFileTime(const wchar_t* file, int& time);
// The version of a server file; false without a report when it has none.
bool oRpcGetServerFileVersion(const wchar_t* file, std::wstring& version);
// The full name of a user (the caller frees it).
bool oRpcGetUserName(const SSessionContext& session, int userId, wchar_t*& name);
bool oRpcGetProjectFlags(const SSessionContext& session, int& flags);
// The server's diagnostics lines (the caller frees them); a failure shows nothing.
bool oRpcGetServerDiagnostics(SStringList*& lines);
