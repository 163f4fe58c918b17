#include "quillon/shell/globals.h"

SSessionContext gSession{};
SUserRights gUserRights{};
