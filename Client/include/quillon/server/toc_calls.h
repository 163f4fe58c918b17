// The server calls of tables of contents: editing through an edit handle,
// the import through an import handle, trees, properties, variables and
// publications. Store-and-list calls store the record when one is given
// (null: only read).
#pragma once

#include <string>

#include "quillon/server/wrapper.h"

// Opens a TOC for editing (id, name, time stamp); handle is the edit handle.
bool oRpcTocEditBegin(SContextHandle& handle, const SSessionContext& session, int tocId, const wchar_t* name,
                      double stamp, int& number);
bool oRpcTocEditEnd(SContextHandle& handle);
// Saves through the edit handle, which stays open.
bool oRpcTocSave(SContextHandle& handle, int number, const STocSaveRequest* request, double& stamp, bool& reload);
bool oRpcNewTocItemId(const SSessionContext& session, int& itemId);
bool oRpcGetTocTree(const SSessionContext& session, int number1, int number2, int tocId, STocHeader& header,
                    STocTreeItemList*& items);
bool oRpcGetSubTocId(const SSessionContext& session, int itemId, int& tocId);
// False refuses the chosen TOC as a sub-TOC with the server's text.
bool oRpcCheckSubToc(const SSessionContext& session, int editedTocId, int chosenTocId);
bool oRpcSetTocStatus(const SSessionContext& session, int tocId, int status, const wchar_t* text1,
                      const wchar_t* text2);
// Starts the import of a TOC file; path is where to upload it.
bool oRpcTocImportBegin(SContextHandle& handle, const SSessionContext& session, int number1, int number2,
                        int number3, const wchar_t* fileName, std::wstring& path);
// Ends the import; a text that comes with success is shown, the result stays true.
bool oRpcTocImportEnd(SContextHandle& handle, const wchar_t* name, bool flag, int& number1, int& number2);
bool oRpcGetParentTocs(const SSessionContext& session, int number1, int number2, int tocId, SParentTocList*& tocs);
bool oRpcTocList(const SSessionContext& session, const SToc* change, STocList*& tocs);
bool oRpcGetTocProps(const SSessionContext& session, int tocId, SToc& toc, STocItemList*& items);
bool oRpcGetTocsOfFile(const SSessionContext& session, int fileId, STocOfFileList*& tocs);
bool oRpcTocVarList(const SSessionContext& session, int language, int labelId, int tocId, const STocVar* change,
                    STocVarList*& variables);
bool oRpcPublicationList(const SSessionContext& session, const SPublication* change, SPublicationList*& publications);
