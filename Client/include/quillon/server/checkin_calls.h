// The server calls of check-out and check-in and of the language versions
// of files. A check-in is a transaction: begin returns the handle and the
// server path to upload the first file to, next adds a file, compare and
// parse look at the upload, end commits or abandons.
#pragma once

#include <string>
#include <vector>

#include "quillon/server/wrapper.h"

bool oRpcCheckInBegin(SContextHandle& handle, const SCheckInFile& file, int number, std::wstring& path);
// True in unchanged when the uploaded content equals the stored one.
bool oRpcCheckInCompare(SContextHandle handle, bool flag, bool& unchanged);
bool oRpcCheckInParse(SContextHandle handle, SIdNameList*& findings, bool flag, SCheckInParseState* state);
bool oRpcCheckInNext(SContextHandle handle, const SCheckInFile& file, int number, std::wstring& path);
// A file without content (a graphic missing in the file system).
bool oRpcCheckInDummy(SContextHandle handle, const SCheckInFile& file, int number);
bool oRpcCheckInEnd(SContextHandle& handle, bool commit, bool flag, SCheckInResult& result);
bool oRpcCheckInTempVersion(const SSessionContext& session, const SFileKey& key, int number);

// Which of the checked-out file ids another user checked in.
bool oRpcGetCheckedInByOthers(const SSessionContext& session, const SIntList* ids, SIntList*& checkedIn);
bool oRpcCreateLanguageVersions(const SSessionContext& session, bool flag1, int number, bool flag2,
                                SLanguageVersionRequestList* requests, SFileStatusList*& list1,
                                SFileStatusList*& list2);
bool oRpcCheckOutFiles(const SSessionContext& session, bool flag, const SIntList* ids, const wchar_t* computer,
                       const wchar_t* text, SFileStatusList*& files);
bool oRpcCheckOutFiles(const SSessionContext& session, bool flag, const std::vector<int>& ids,
                       const wchar_t* computer, const wchar_t* text, SFileStatusList*& files);
// The referenced DMCs missing in the database, each with its referencing ids.
bool oRpcGetMissingRefs(const SSessionContext& session, const SIntList* ids, SMissingRefList*& missing);
bool oRpcGetMissingRefs(const SSessionContext& session, const std::vector<int>& ids, SMissingRefList*& missing);
