// The ids of the install commands that the command code treats apart.
#pragma once

namespace cmd {
// The ids are unscoped int constants, so they compare directly with the int id that a command
// object carries and serve as case labels. Each value must equal the iId of its row in
// InstCmdTable, for example 41 for CopyFile.
enum : int {
  iAddReg = 1, iMinSetupVersion = 2, iCopyUnzip = 3, iCopyPath = 4, iNewFolder = 6, iPath = 7, iFile = 10,
  iRegKey = 17, iRegValue = 21, iCopyFileLog = 42, iRenameFile = 46, iAddTest = 69, iAddInclude = 70,
  iAddCommand = 75, iAddCommandCond = 76, iCreateSelfSignedCert = 11, iInUse = 15,
  iFindRepl = 24, iCreateService = 25, iStartService = 26, iStopService = 27, iRestartService = 28, iService = 29,
  iProcess = 33, iCreateOdbcAccess = 35, iExecuteAs = 39, iCopyFile = 41, iCopyFileMissing = 43,
  iUpdateUnzip = 49, iUpdatePath = 50, iDebugMessage = 57, iMessage = 58, iSystemDlls = 60, iCommonDlls = 61,
  iKillProcess = 65, iSubInstStart = 71, iSubInstStop = 72, iMergeStart = 73, iMergeStop = 74
};
}  // namespace cmd
