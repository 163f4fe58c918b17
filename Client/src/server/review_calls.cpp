#include "quillon/server/review_calls.h"

bool oRpcNoteImportBegin(SContextHandle& handle, const SSessionContext& session, std::wstring& path) {
  const SSessionContext copy = session;
  wchar_t* text = nullptr;
  return oTakeRpcText(oRpcCallOn(ZERAN_NoteImportBegin, &handle, &copy, &text), text, path);
}

bool oRpcNoteImportEnd(SContextHandle& handle) { return oRpcCallOn(ZERAN_NoteImportEnd, &handle); }

bool oRpcNoteImportFinish(SContextHandle& handle, int language) {
  return oRpcCallOn(ZERAN_NoteImportFinish, &handle, language);
}

bool oRpcAttachTypeList(const SSessionContext& session, const SAttachTypeList* change, SAttachTypeList*& types) {
  return oRpcCall(ZERAN_AttachTypeList, session, change, &types);
}

bool oRpcAttachImportBegin(SContextHandle& handle, const SSessionContext& session,
                           const SAttachImportRequest& request, std::wstring& path) {
  const SSessionContext copy = session;
  wchar_t* text = nullptr;
  return oTakeRpcText(oRpcCallOn(ZERAN_AttachImportBegin, &handle, &copy, &request, &text), text, path);
}

bool oRpcAttachImportEnd(SContextHandle& handle) { return oRpcCallOn(ZERAN_AttachImportEnd, &handle); }

bool oRpcGetAttachments(const SSessionContext& session, int number1, int number2, int number3, int number4,
                        SAttachmentList*& attachments) {
  return oRpcCall(ZERAN_GetAttachments, session, number1, number2, number3, number4, &attachments);
}

bool oRpcSetAttachmentFlags(const SSessionContext& session, int attachmentId, int flags) {
  return oRpcCall(ZERAN_SetAttachmentFlags, session, attachmentId, flags);
}

bool oRpcGetDmrlRows(const SSessionContext& session, const SIntList* ids, SDmrlRowList*& rows) {
  return oRpcCall(ZERAN_GetDmrlRows, session, pListOrNone(ids), &rows);
}

bool oRpcGetDmrlRows(const SSessionContext& session, const std::vector<int>& ids, SDmrlRowList*& rows) {
  return oRpcGetDmrlRows(session, CRpcIntArray(ids).pList(), rows);
}

bool oRpcGetIprfList(const SSessionContext& session, const SIntList* fileIds, int number, SIprfList*& forms) {
  return oRpcCall(ZERAN_GetIprfList, session, pListOrNone(fileIds), number, &forms);
}

bool oRpcGetIprfList(const SSessionContext& session, const std::vector<int>& fileIds, int number, SIprfList*& forms) {
  return oRpcGetIprfList(session, CRpcIntArray(fileIds).pList(), number, forms);
}

bool oRpcIprfImportList(const SSessionContext& session, int importId, SIprfImportList*& imports) {
  return oRpcCall(ZERAN_IprfImportList, session, importId, &imports);
}

bool oRpcSaveIprf(const SSessionContext& session, int kind, int number1, int number2, int number3,
                  const wchar_t* xml, double time) {
  return oRpcCall(ZERAN_SaveIprf, session, kind, number1, number2, number3, xml, time);
}
