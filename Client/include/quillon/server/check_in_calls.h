// The server calls of a check-in: the questions before it, the metadata, and
// the transaction on its handle (begin, compare, parse, next, placeholder,
// end). Each reports its own failure.
// Moved to the wrapper list at merge (all of this file).
#pragma once

#include <string>
#include <vector>

#include "quillon/server/wrapper.h"

bool oRpcCheckNewFile(const SSessionContext& session, bool documents, const std::wstring& name, int language,
                      int number);
// The caller frees the list (DeleteRpcIdKindTextList).
bool oRpcGetMetaFields(const SSessionContext& session, bool documents, bool flag, SIdKindTextList*& fields);
bool oRpcGetOriginalId(const SSessionContext& session, SFileKey key, int& id);
bool oRpcGetProjectState(const SSessionContext& session, int& options1, int& options2);
// The caller frees the list.
bool oRpcGetMetaValues(const SSessionContext& session, bool documents, bool flag, const std::vector<int>& ids,
                       SIdNameList*& values);
bool oRpcBeginEdit(const SSessionContext& session, SFileKey key, const std::wstring& text, int& number,
                   bool& refused);

// The transaction: the handle is made by the begin call and released by the end call.
bool oRpcCheckInBegin(SContextHandle& handle, const SCheckInFile& file, int language, std::wstring& uploadPath);
bool oRpcCheckInCompare(SContextHandle handle, bool compare, bool& unchanged);
// The caller frees the list of referenced graphics.
bool oRpcCheckInParse(SContextHandle handle, SIdNameList*& graphics, bool option, SCheckInParseState& state);
bool oRpcCheckInNext(SContextHandle handle, const SCheckInFile& file, int language, std::wstring& uploadPath);
bool oRpcCheckInDummy(SContextHandle handle, const SCheckInFile& file, int language);
bool oRpcCheckInEnd(SContextHandle& handle, bool commit, bool synchronise, SCheckInResult& result);
