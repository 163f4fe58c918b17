// The starting states of the records that the client fills before a call.
#pragma once

#include "rpcmain/records_documents.h"

// All zero, then the active label's id (0 outside a label view) and the
// local offset from UTC.
void InitDocListQuery(SDocListQuery& query);
// All zero, before opnum 65 or 66 fills it.
void InitRpcLinkTarget(SLinkTarget& target);
