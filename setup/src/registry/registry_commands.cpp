// The registry, database-driver and COM commands by their ids.
#include "registry/installer_registry.h"
#include "registry/odbc_access.h"

// Runs the action that belongs to a command id, with the arguments taken by position; one that is
// not given is read as empty text. The result is the action's own. An unknown id also gives false,
// so a caller has to look at handled to tell it from a command that failed.
bool oRunRegistryCommand(int id, const std::vector<std::string>& args, bool& handled) {
  auto arg = [&](std::size_t index) { return index < args.size() ? args[index] : std::string(); };
  handled = true;
  switch (id) {
    case 17:
      if (!oRemoveRegKey(arg(0), arg(1))) return false;
      // The data source goes only once the key is really gone; the existence check uses the
      // current view.
      if (!oRegKeyExist(hGetRegRoot(arg(0)), arg(1), 0)) RemoveOdbcDataSourceOfKey(hGetRegRoot(arg(0)), arg(1));
      return true;
    case 18: return oMoveRegVal(arg(0), arg(1));
    case 19: return oRenameRegKey(arg(0), arg(1));
    case 20: return oRemoveRegKeyTree(arg(0), arg(1));
    case 21: return oRemoveRegValue(arg(0), arg(1), arg(2));
    case 22: return oRegFindRepl(arg(0), arg(1), arg(2));
    case 23: return oRegAppendValue(arg(0), arg(1));
    case 34: return oInstallAccessDriver(arg(0));
    case 35: return oCreateODBCAccess(arg(0), arg(1), arg(2), false);
    case 62: return oReleaseSharedDll(arg(0));
    case 63: return oComNotSupported("RegisterDLL");
    case 64: return oComNotSupported("UnRegisterDLL");
    default: handled = false; return false;
  }
}
