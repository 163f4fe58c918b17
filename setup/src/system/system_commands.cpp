// The dispatch of the service, process, certificate, web-server, share,
// rights and search-index commands to their operations.
#include "system/system_commands.h"

#include "commands/command_ids.h"
#include "commands/commands.h"
#include "processes/processes.h"
#include "services/service_cmds.h"
#include "system/system_cmds.h"
#include "tls/tls.h"


bool oRunSystemCommand(const CInstCmd& command, bool& result) {
  using namespace cmd;
  static const std::string none;
  const std::vector<std::string>& args = command.rvGetArgs();
  const auto arg = [&args](std::size_t index) -> const std::string& { return index < args.size() ? args[index] : none; };
  SRunState* run = &rGetRunState();
  switch (command.uGetCmdID()) {
    case iCreateService: result = oCreateService(arg(0), arg(1), arg(2)); break;
    case iStartService: result = oStartService(arg(0), arg(1), &arg(2), run); break;
    case iStopService: result = oStopService(arg(0), true); break;
    case iRestartService: result = oRestartService(arg(0), arg(1), arg(2), run); break;
    case iService: result = oDeleteService(arg(0)); break;
    case iServiceDispName: result = oSetServiceDisplayName(arg(0), arg(1)); break;
    case iServiceRecovery:
      result = oSetServiceRecovery(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5), arg(6), arg(7));
      break;
    case iSleep: result = oSleep(arg(0)); break;
    case iExecute: result = oExecuteProgram(command.rvGetCommand(), arg(1), arg(2), arg(3)); break;
    case iExecuteAs:
      result = oExecuteAsUser(arg(0), arg(1), command.rvGetCommand(), arg(3), arg(4), arg(5), arg(6));
      break;
    case iProcess: result = oWaitProcessEnd(arg(0), arg(1), arg(2), run); break;
    case iKillProcess: result = oKillProcess(arg(0), arg(1), arg(2), run); break;
    case iErrorMsg: result = oReportErrorMsg(arg(0)); break;
    case iCreateSelfSignedCert: result = oCreateSelfSignedCert(arg(0), arg(1), arg(2)); break;
    case iWinCertStoreImport: result = oWinCertStoreImport(arg(0)); break;
    case iWinCertStoreRemove: result = oWinCertStoreRemove(arg(0)); break;
    case iWritePort: result = oWritePortFile(arg(0)); break;
    case iSendRequest: result = oSendRequest(arg(0), arg(1), arg(2)); break;
    case iPing: result = oPing(arg(0), arg(1)); break;
    case iAddNetShare: result = oAddNetShare(arg(0), arg(1)); break;
    case iDelNetShare: result = oDelNetShare(arg(0)); break;
    case iAccessEveryone: result = oAccessEveryone(arg(0)); break;
    case iAddCiCatalog: result = oNotSupportedHere("AddCiCatalog"); break;
    case iDelCiCatalog: result = oNotSupportedHere("DelCiCatalog"); break;
    case iSearchCrawlScopeManager: result = oNotSupportedHere("SearchCrawlScopeManager"); break;
    default: return false;
  }
  return true;
}
