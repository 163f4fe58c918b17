// The server calls of the start-up and of the server's own state: the
// version check and module updates, server files and times, DTD stamps, the
// user's name, the project flags, server messages and the server's
// diagnostics and discrepancies.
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

// The modules to update for the local module versions (no session record).
bool oRpcGetModuleUpdates(int language, const wchar_t* clientVersion, const SStringList* moduleVersions,
                          SStringList*& updates, wchar_t*& text);
bool oRpcGetFileDiscrepancies(const SSessionContext& session, SFileDiscrepancyList*& discrepancies);
// The file names of a server folder (no session record).
bool oRpcListServerFiles(int language, const wchar_t* folder, SStringList*& names);
bool oRpcDeleteServerFile(const SSessionContext& session, const wchar_t* path, bool flag);
// Asks the server for the preview of a server path; the stub's result, no text.
bool oRpcPreparePreview(const wchar_t* path);
// The version stamp of a DTD folder; true unless the call raised.
bool oRpcGetDtdStamp(const wchar_t* folder, std::string& stamp);
bool oRpcCreateMissingPreviews(const SSessionContext& session, int number, bool flag);
// The server messages of the ids (none: the messages to poll).
bool oRpcGetServerMessages(const SSessionContext& session, const SIntList* ids, bool flag,
                           SServerMessageList*& messages);

// The procedures of reserved purpose; nothing calls them.
bool oRpcReserved13(const SSessionContext& session, const wchar_t* text1, const wchar_t* text2, int number1,
                    int number2, bool flag, std::wstring& result);
bool oRpcReserved27(const SSessionContext& session, const wchar_t* text);
bool oRpcReserved133(const SSessionContext& session, int number);
