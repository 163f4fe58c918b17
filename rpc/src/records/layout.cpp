// The records keep the Windows x64 layout: 8-byte pointers, one-byte
// booleans, natural alignment.
#include "rpcmain/records_documents.h"
#include "rpcmain/records_session.h"
#include "rpcmain/records_toc.h"

#include <cstddef>

// Stops the build when the size of a record or the offset of a member drifts from the expected
// layout; nothing here runs.
static_assert(sizeof(SSessionContext) == 16);
static_assert(sizeof(STransferContext) == 12);
static_assert(sizeof(SUserRights) == 20 && offsetof(SUserRights, miLevel1) == 4);
static_assert(sizeof(SFileRef) == 48 && offsetof(SFileRef, miSize) == 32 && offsetof(SFileRef, miLanguage) == 44);
static_assert(sizeof(SCheckInFile) == 64 && offsetof(SCheckInFile, mbDocuments) == 16 &&
              offsetof(SCheckInFile, mpwLocalFileName) == 24 && offsetof(SCheckInFile, mpIdNames) == 56);
static_assert(sizeof(SFileKey) == 8 && offsetof(SFileKey, miFileId) == 4);
// A list's items start at the next offset their alignment allows: SFileRefList needs 8, although
// its count ends earlier.
static_assert(sizeof(SIntList) == 8 && offsetof(SFileRefList, maItems) == 8);
static_assert(sizeof(wchar_t*) == 8 && sizeof(bool) == 1);
