// The server calls of review notes, attachments, DMRL rows and in-process
// review forms. The imports are transactions: begin returns the handle and
// the server path to upload to, end closes the handle.
#pragma once

#include <string>
#include <vector>

#include "quillon/server/wrapper.h"

bool oRpcNoteImportBegin(SContextHandle& handle, const SSessionContext& session, std::wstring& path);
bool oRpcNoteImportEnd(SContextHandle& handle);
// Ends the note import for a document language.
bool oRpcNoteImportFinish(SContextHandle& handle, int language);

bool oRpcAttachTypeList(const SSessionContext& session, const SAttachTypeList* change, SAttachTypeList*& types);
bool oRpcAttachImportBegin(SContextHandle& handle, const SSessionContext& session,
                           const SAttachImportRequest& request, std::wstring& path);
bool oRpcAttachImportEnd(SContextHandle& handle);
// The attachments of an object (four numbers select it).
bool oRpcGetAttachments(const SSessionContext& session, int number1, int number2, int number3, int number4,
                        SAttachmentList*& attachments);
bool oRpcSetAttachmentFlags(const SSessionContext& session, int attachmentId, int flags);

bool oRpcGetDmrlRows(const SSessionContext& session, const SIntList* ids, SDmrlRowList*& rows);
bool oRpcGetDmrlRows(const SSessionContext& session, const std::vector<int>& ids, SDmrlRowList*& rows);
bool oRpcGetIprfList(const SSessionContext& session, const SIntList* fileIds, int number, SIprfList*& forms);
bool oRpcGetIprfList(const SSessionContext& session, const std::vector<int>& fileIds, int number, SIprfList*& forms);
// Deletes the review-form import of the id (0: none) and returns the imports.
bool oRpcIprfImportList(const SSessionContext& session, int importId, SIprfImportList*& imports);
bool oRpcSaveIprf(const SSessionContext& session, int kind, int number1, int number2, int number3,
                  const wchar_t* xml, double time);
