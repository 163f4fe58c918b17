// Process-wide values of the client. They live for the whole process and are
// read and written without a lock, on the user-interface thread unless a
// caller says otherwise.
#pragma once

#include "quillon/server/session.h"

// The call context of every server call; zeros until the log-on.
extern SSessionContext gSession;
// The session user's rights; zeros until they are read.
extern SUserRights gUserRights;
