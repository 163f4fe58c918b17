// The call context of every server call and the rights of the session user.
#pragma once

// SSessionContext (user id, project id, user-interface language 1 German or
// 2 English, the client's version id; 16 bytes) and SUserRights (two flag
// bytes and four rights levels; a smaller level is more rights, 6 none, and
// levels compare as unsigned numbers) are records of the server interface.
#include "rpcmain/records_basic.h"
