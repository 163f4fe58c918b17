#include "quillon/server/toc_calls.h"

bool oRpcTocEditBegin(SContextHandle& handle, const SSessionContext& session, int tocId, const wchar_t* name,
                      double stamp, int& number) {
  const SSessionContext copy = session;
  return oRpcCallOn(ZERAN_TocEditBegin, &handle, &copy, tocId, name, stamp, &number);
}

bool oRpcTocEditEnd(SContextHandle& handle) { return oRpcCallOn(ZERAN_TocEditEnd, &handle); }

bool oRpcTocSave(SContextHandle& handle, int number, const STocSaveRequest* request, double& stamp, bool& reload) {
  return oRpcCallOn(ZERAN_TocSave, &handle, number, request, &stamp, &reload);
}

bool oRpcNewTocItemId(const SSessionContext& session, int& itemId) {
  return oRpcCall(ZERAN_NewTocItemId, session, &itemId);
}

bool oRpcGetTocTree(const SSessionContext& session, int number1, int number2, int tocId, STocHeader& header,
                    STocTreeItemList*& items) {
  return oRpcCall(ZERAN_GetTocTree, session, number1, number2, tocId, &header, &items);
}

bool oRpcGetSubTocId(const SSessionContext& session, int itemId, int& tocId) {
  return oRpcCall(ZERAN_GetSubTocId, session, itemId, &tocId);
}

bool oRpcCheckSubToc(const SSessionContext& session, int editedTocId, int chosenTocId) {
  return oRpcCall(ZERAN_CheckSubToc, session, editedTocId, chosenTocId);
}

bool oRpcSetTocStatus(const SSessionContext& session, int tocId, int status, const wchar_t* text1,
                      const wchar_t* text2) {
  return oRpcCall(ZERAN_SetTocStatus, session, tocId, status, text1, text2);
}

bool oRpcTocImportBegin(SContextHandle& handle, const SSessionContext& session, int number1, int number2,
                        int number3, const wchar_t* fileName, std::wstring& path) {
  const SSessionContext copy = session;
  wchar_t* text = nullptr;
  return oTakeRpcText(
      oRpcCallOn(ZERAN_TocImportBegin, &handle, &copy, number1, number2, number3, fileName, &text), text, path);
}

bool oRpcTocImportEnd(SContextHandle& handle, const wchar_t* name, bool flag, int& number1, int& number2) {
  return oRpcCallNotedOn(ZERAN_TocImportEnd, kReportErrorLine, nullptr, &handle, name, flag, &number1, &number2);
}

bool oRpcGetParentTocs(const SSessionContext& session, int number1, int number2, int tocId, SParentTocList*& tocs) {
  return oRpcCall(ZERAN_GetParentTocs, session, number1, number2, tocId, &tocs);
}

bool oRpcTocList(const SSessionContext& session, const SToc* change, STocList*& tocs) {
  return oRpcCall(ZERAN_TocList, session, change, &tocs);
}

bool oRpcGetTocProps(const SSessionContext& session, int tocId, SToc& toc, STocItemList*& items) {
  return oRpcCall(ZERAN_GetTocProps, session, tocId, &toc, &items);
}

bool oRpcGetTocsOfFile(const SSessionContext& session, int fileId, STocOfFileList*& tocs) {
  return oRpcCall(ZERAN_GetTocsOfFile, session, fileId, &tocs);
}

bool oRpcTocVarList(const SSessionContext& session, int language, int labelId, int tocId, const STocVar* change,
                    STocVarList*& variables) {
  return oRpcCall(ZERAN_TocVarList, session, language, labelId, tocId, change, &variables);
}

bool oRpcPublicationList(const SSessionContext& session, const SPublication* change, SPublicationList*& publications) {
  return oRpcCall(ZERAN_PublicationList, session, change, &publications);
}
