// The command table: every command name with its argument counts and id.
#include <unordered_map>

#include "commands/commands.h"
#include "messages/error_codes.h"

// Maps each command name to its id and argument limits, and answers look-ups by name and by id.
// The parser takes the argument limits from here, while logs and messages take the name. Several
// names may share one id: DeleteFile and File are both 10, Service and DeleteService both 29,
// DebugMessage and Debug both 57. A search by id stops at the first such row, so rows that share
// an id need the same limits, and the upper one gives the name that is shown.
const SInstCmdDef InstCmdTable[giInstCmdCount] = {
    {"AddReg", 0, 0, 1},
    {"MinSetupVersion", 1, 1, 2},
    {"CopyUnzip", 2, 2, 3},
    {"CopyPath", 2, 2, 4},
    {"CopyPathIfExists", 2, 2, 5},
    {"NewFolder", 1, 1, 6},
    {"Path", 1, 1, 7},
    {"PathForce", 1, 1, 8},
    {"DeleteFolderExcept", 2, 2, 9},
    {"DeleteFile", 1, 2, 10},  // File and DeleteFile: the second argument is an install-log digest
    {"File", 1, 2, 10},
    {"TouchFile", 1, 1, 14},
    {"InUse", 1, 1, 15},
    {"CreateSelfSignedCert", 1, 3, 11},
    {"WinCertStoreImport", 1, 1, 12},
    {"WinCertStoreRemove", 1, 1, 13},
    {"RefreshIcons", 0, 0, 16},
    {"RegKey", 2, 2, 17},
    {"MoveRegVal", 2, 2, 18},
    {"RenameRegKey", 2, 2, 19},
    {"RegKeyForce", 1, 2, 20},
    {"RegValue", 3, 3, 21},
    {"RegFindRepl", 3, 3, 22},
    {"RegAppendValue", 2, 2, 23},
    {"FindRepl", 4, 4, 24},
    {"CreateService", 2, 3, 25},
    {"StartService", 2, 3, 26},
    {"StopService", 1, 1, 27},
    {"RestartService", 3, 3, 28},
    {"Service", 1, 1, 29},
    {"DeleteService", 1, 1, 29},
    {"ServiceDispName", 2, 2, 30},
    {"ServiceRecovery", 1, 8, 31},
    {"SearchCrawlScopeManager", 2, 3, 32},
    {"Process", 2, 3, 33},
    {"InstallAccessDriver", 1, 1, 34},
    {"CreateODBCAccess", 3, 3, 35},
    {"CreateLink", 3, 8, 36},
    {"CreateWebAppLink", 4, 6, 37},
    {"Execute", 1, 4, 38},
    {"ExecuteAs", 4, 7, 39},
    {"Sleep", 1, 1, 40},
    {"CopyFile", 2, 2, 41},
    {"CopyFileLog", 2, 2, 42},
    {"CopyFileMissing", 2, 2, 43},
    {"CopyFileName", 2, 2, 44},
    {"CopyFileNameOpt", 2, 2, 45},
    {"RenameFile", 2, 2, 46},
    {"MoveDir", 2, 2, 47},
    {"RenameFolder", 2, 2, 48},
    {"UpdateUnzip", 2, 2, 49},
    {"UpdatePath", 2, 2, 50},
    {"ProtectFiles", 1, 1, 51},
    {"UnprotectFile", 1, 1, 52},
    {"UnprotectFiles", 1, 1, 53},
    {"AccessEveryone", 1, 1, 54},
    {"AddNetShare", 2, 2, 55},
    {"DelNetShare", 1, 1, 56},
    {"DebugMessage", 1, 1, 57},
    {"Debug", 1, 1, 57},
    {"Message", 1, 1, 58},
    {"ErrorMsg", 1, 1, 59},
    {"SystemDLLs", 3, 3, 60},
    {"CommonDLLs", 4, 4, 61},
    {"SharedDLL", 1, 1, 62},
    {"RegisterDLL", 2, 2, 63},
    {"UnRegisterDLL", 1, 1, 64},
    {"KillProcess", 2, 3, 65},
    {"ErrorTest", 5, 5, 66},
    {"FileAddLine", 2, 4, 67},
    {"FileDelLine", 2, 3, 68},
    {"AddTest", 1, 1, 69},
    {"AddInclude", 2, 2, 70},
    {"SubInstStart", 1, 1, 71},
    {"SubInstStop", 0, 0, 72},
    {"MergeStart", 1, 1, 73},
    {"MergeStop", 0, 0, 74},
    {"AddCommand", 1, -1, 75},
    {"AddCommandCond", 2, -1, 76},
    {"AddCiCatalog", 2, 2, 77},
    {"DelCiCatalog", 1, 1, 78},
    {"WritePort", 1, 1, 79},
    {"SendRequest", 2, 3, 80},
    {"Ping", 2, 2, 81},
    {"NewFile", 1, 1, 82},
    {"XmlCpyVal", 3, 4, 83},
    {"PathCleanTemp", 1, 1, 84},
};

// Returns a row index, not an id; the caller reads the id from InstCmdTable at that index. The
// comparison is exact, so a different case gives -1.
int iFindInstCmd(std::string_view name) {
  // The first row of each name, so that every search is one look-up.
  static const std::unordered_map<std::string_view, int> rows = [] {
    // The keys are views of the table's string literals, which live as long as the program, so no
    // text is copied.
    std::unordered_map<std::string_view, int> first;
    // emplace leaves an existing key alone, which is what keeps the first row if a name were
    // listed twice.
    for (int index = 0; index < giInstCmdCount; ++index) first.emplace(InstCmdTable[index].pcName, index);
    return first;
  }();
  const auto row = rows.find(name);
  return row == rows.end() ? -1 : row->second;
}

// A plain scan in table order. For id 10 it returns the DeleteFile row, also when the command was
// written as File.
const SInstCmdDef* pFindInstCmdById(int id) {
  for (const SInstCmdDef& row : InstCmdTable)
    if (row.iId == id) return &row;
  return nullptr;
}

// Gives a printable name for any number, so that logging and error paths need no check of their
// own: 27 gives "StopService", 500 gives "UnknownCommandId500".
std::string sGetInstCmdName(int id) {
  const SInstCmdDef* row = pFindInstCmdById(id);
  return row ? row->pcName : "UnknownCommandId" + std::to_string(id);
}
