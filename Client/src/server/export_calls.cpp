#include "quillon/server/export_calls.h"

#include <QMetaObject>

#include "quillon/base/frame_services.h"
#include "rpcmain/free.h"

namespace {

// Raises the main frame on its own thread, ahead of the report that follows.
void BringMainFrameToFront() { rFrameServices().RaiseMainWindow(); }

}  // namespace

bool oRpcGetExportRefs(const SSessionContext& session, bool documents, int number, const SIntList* ids,
                       SFileRefList*& documentRefs, SFileRefList*& graphicRefs, SIdIntListList*& idLists) {
  const SSessionContext copy = session;
  wchar_t* error = nullptr;
  try {
    const bool ok = ZERAN_GetExportRefs(&copy, documents, number, pListOrNone(ids), &documentRefs, &graphicRefs,
                                        &idLists, &error);
    ClearServerConnectionLost();
    if (ok) {
      std::free(error);
      return true;
    }
  } catch (const CRpcException& failure) {
    std::free(error);
    BringMainFrameToFront();
    return ReportRpcStatus(failure.iStatus());
  }
  if (error == nullptr) return false;
  BringMainFrameToFront();
  return oReportServerError(error);
}

bool oRpcGetExportRefs(const SSessionContext& session, bool documents, int number, const std::vector<int>& ids,
                       SFileRefList*& documentRefs, SFileRefList*& graphicRefs, SIdIntListList*& idLists) {
  return oRpcGetExportRefs(session, documents, number, CRpcIntArray(ids).pList(), documentRefs, graphicRefs, idLists);
}

bool oRpcGetExportRefs(const SSessionContext& session, bool documents, int number, const std::set<int>& ids,
                       SFileRefList*& documentRefs, SFileRefList*& graphicRefs, SIdIntListList*& idLists) {
  return oRpcGetExportRefs(session, documents, number, CRpcIntArray(ids).pList(), documentRefs, graphicRefs, idLists);
}

bool oRpcGetExportList(const SSessionContext& session, bool flag, const SIntList* ids, int number,
                       SIdTwoTextsList*& list) {
  return oRpcCall(ZERAN_GetExportList, session, flag, pListOrNone(ids), number, &list);
}

bool oRpcGetExportList(const SSessionContext& session, bool flag, const std::set<int>& ids, int number,
                       SIdTwoTextsList*& list) {
  return oRpcGetExportList(session, flag, CRpcIntArray(ids).pList(), number, list);
}

bool oRpcGetFileRefsByKeys(const SSessionContext& session, bool flag, const SIdNameList* keys, SFileRefList*& refs) {
  return oRpcCall(ZERAN_GetFileRefsByKeys, session, flag, pListOrNone(keys), &refs);
}

bool oRpcGetFileRefsByKeys(const SSessionContext& session, bool flag, const std::vector<SClientIdName>& keys,
                           SFileRefList*& refs) {
  SIdNameList* list = MakeRpcIdNameArray(keys);
  DeleteRpcIdNameList freeList(list);
  return oRpcGetFileRefsByKeys(session, flag, list, refs);
}

bool oRpcGetMetaFields(const SSessionContext& session, bool documents, bool flag, SIdKindTextList*& fields) {
  return oRpcCall(ZERAN_GetMetaFields, session, documents, flag, &fields);
}

bool oRpcGetMetaValues(const SSessionContext& session, bool flag1, bool flag2, const SIntList* ids,
                       SIdNameList*& values) {
  return oRpcCall(ZERAN_GetMetaValues, session, flag1, flag2, pListOrNone(ids), &values);
}

bool oRpcGetMetaValues(const SSessionContext& session, bool flag1, bool flag2, const std::vector<int>& ids,
                       SIdNameList*& values) {
  return oRpcGetMetaValues(session, flag1, flag2, CRpcIntArray(ids).pList(), values);
}

bool oRpcGetPropertyValues(const SSessionContext& session, bool documents, const wchar_t* property,
                           const SIntList* ids, SStringList*& values) {
  return oRpcCall(ZERAN_GetPropertyValues, session, documents, property, pListOrNone(ids), &values);
}

bool oRpcSetMetaValues(const SSessionContext& session, bool documents, const SIntList* ids,
                       const SIdNameList* values) {
  return oRpcCall(ZERAN_SetMetaValues, session, documents, pListOrNone(ids), pListOrNone(values));
}

bool oRpcSetMetaValues(const SSessionContext& session, bool documents, const std::vector<int>& ids,
                       const std::vector<SClientIdName>& values) {
  SIntList* idList = MakeRpcIntArray(ids);
  DeleteRpcIntArray freeIds(idList);
  SIdNameList* valueList = MakeRpcIdNameArray(values);
  DeleteRpcIdNameList freeValues(valueList);
  return oRpcSetMetaValues(session, documents, idList, valueList);
}

bool oRpcNoteExport(const SSessionContext& session, bool flag, const SIntList* ids, int number, std::wstring& path) {
  wchar_t* text = nullptr;
  return oTakeRpcText(oRpcCall(ZERAN_NoteExport, session, flag, pListOrNone(ids), number, &text), text, path);
}

bool oRpcCollectTocFiles(const SSessionContext& session, const STocCollectRequest& request, const SStringList* items1,
                         const SStringList* items2, std::wstring& path, SStringList*& texts1, SStringList*& texts2,
                         SFileRefList*& documentRefs, SFileRefList*& graphicRefs, SIdIntListList*& idLists) {
  wchar_t* text = nullptr;
  return oTakeRpcText(oRpcCall(ZERAN_CollectTocFiles, session, &request, items1, items2, &text, &texts1, &texts2,
                               &documentRefs, &graphicRefs, &idLists),
                      text, path);
}

bool oRpcCollectTocFiles(const SSessionContext& session, const STocCollectRequest& request,
                         const std::vector<std::wstring>& items1, const std::vector<std::wstring>& items2,
                         std::wstring& path, SStringList*& texts1, SStringList*& texts2, SFileRefList*& documentRefs,
                         SFileRefList*& graphicRefs, SIdIntListList*& idLists) {
  SStringList* list1 = MakeRpcStringArray(items1);
  DeleteRpcStringList freeList1(list1);
  SStringList* list2 = MakeRpcStringArray(items2);
  DeleteRpcStringList freeList2(list2);
  return oRpcCollectTocFiles(session, request, list1, list2, path, texts1, texts2, documentRefs, graphicRefs,
                             idLists);
}
