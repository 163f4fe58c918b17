// The server calls that gather files for exports and publishing, and the
// metadata and property values of files. The overloads take the client's
// containers; an empty container goes as a list of none.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "quillon/server/wrapper.h"

// The files of ids and what they reference. A failure without a text is
// silent; with a text, and on an exception, the main frame comes to the
// front before the report.
bool oRpcGetExportRefs(const SSessionContext& session, bool documents, int number, const SIntList* ids,
                       SFileRefList*& documentRefs, SFileRefList*& graphicRefs, SIdIntListList*& idLists);
bool oRpcGetExportRefs(const SSessionContext& session, bool documents, int number, const std::vector<int>& ids,
                       SFileRefList*& documentRefs, SFileRefList*& graphicRefs, SIdIntListList*& idLists);
bool oRpcGetExportRefs(const SSessionContext& session, bool documents, int number, const std::set<int>& ids,
                       SFileRefList*& documentRefs, SFileRefList*& graphicRefs, SIdIntListList*& idLists);
bool oRpcGetExportList(const SSessionContext& session, bool flag, const SIntList* ids, int number,
                       SIdTwoTextsList*& list);
bool oRpcGetExportList(const SSessionContext& session, bool flag, const std::set<int>& ids, int number,
                       SIdTwoTextsList*& list);
bool oRpcGetFileRefsByKeys(const SSessionContext& session, bool flag, const SIdNameList* keys, SFileRefList*& refs);
bool oRpcGetFileRefsByKeys(const SSessionContext& session, bool flag, const std::vector<SClientIdName>& keys,
                           SFileRefList*& refs);

bool oRpcGetMetaFields(const SSessionContext& session, bool documents, bool flag, SIdKindTextList*& fields);
bool oRpcGetMetaValues(const SSessionContext& session, bool flag1, bool flag2, const SIntList* ids,
                       SIdNameList*& values);
bool oRpcGetMetaValues(const SSessionContext& session, bool flag1, bool flag2, const std::vector<int>& ids,
                       SIdNameList*& values);
// The values of a named property ("%ISSTYPE%", "%QA%") for the files.
bool oRpcGetPropertyValues(const SSessionContext& session, bool documents, const wchar_t* property,
                           const SIntList* ids, SStringList*& values);
bool oRpcSetMetaValues(const SSessionContext& session, bool documents, const SIntList* ids,
                       const SIdNameList* values);
bool oRpcSetMetaValues(const SSessionContext& session, bool documents, const std::vector<int>& ids,
                       const std::vector<SClientIdName>& values);

// The notes of the files exported; path is the produced file's server path.
bool oRpcNoteExport(const SSessionContext& session, bool flag, const SIntList* ids, int number, std::wstring& path);

// The files of a TOC, or of a list of files when the request's TOC id is 0:
// path is the server path of a produced file, then two text lists, the
// document and graphic references and the id lists.
bool oRpcCollectTocFiles(const SSessionContext& session, const STocCollectRequest& request, const SStringList* items1,
                         const SStringList* items2, std::wstring& path, SStringList*& texts1, SStringList*& texts2,
                         SFileRefList*& documentRefs, SFileRefList*& graphicRefs, SIdIntListList*& idLists);
bool oRpcCollectTocFiles(const SSessionContext& session, const STocCollectRequest& request,
                         const std::vector<std::wstring>& items1, const std::vector<std::wstring>& items2,
                         std::wstring& path, SStringList*& texts1, SStringList*& texts2, SFileRefList*& documentRefs,
                         SFileRefList*& graphicRefs, SIdIntListList*& idLists);
