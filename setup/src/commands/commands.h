// The install commands: the command objects, the command table with every
// name, id and argument count, the argument grammar with its references to
// setup variables, the execution with its verbose-log line, weights, sizes
// and the needed space of a command.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSetupVarStore;

// What the run publishes while a command executes, and its totals. Used by
// one thread at a time (the run, or the reader before it); only the run
// flag is cleared from another thread (a cancel, a stop signal).
struct SRunState {
  int iCurrentRegView = 0;  // 0 default, 1 the 32-bit view, 2 the 64-bit view
  std::int64_t iStepWeight = 0;
  std::int64_t iStepSize = 0;
  std::int64_t iStepBytesDone = 0;
  std::int64_t iTotalWeight = 0;
  std::int64_t iWeightDone = 0;
  std::atomic<bool> oRunning{true};  // cleared when the run is cancelled
  int iRunMode = 1;                  // 1 install, 2 uninstall, 3 update, 5 patch

  SRunState() = default;
  SRunState(const SRunState& other) { *this = other; }
  SRunState& operator=(const SRunState& other) {
    iCurrentRegView = other.iCurrentRegView;
    iStepWeight = other.iStepWeight;
    iStepSize = other.iStepSize;
    iStepBytesDone = other.iStepBytesDone;
    iTotalWeight = other.iTotalWeight;
    iWeightDone = other.iWeightDone;
    oRunning = other.oRunning.load();
    iRunMode = other.iRunMode;
    return *this;
  }
};
SRunState& rGetRunState();

// Needed bytes per mounted file system, by mount point.
using NeededSpaceTable = std::map<std::string, std::uint64_t>;

class CInstCmdBase {
 public:
  explicit CInstCmdBase(std::string commandText) : msCommandText(std::move(commandText)) {}
  virtual ~CInstCmdBase() = default;
  virtual bool oParse(const CSetupVarStore* store, bool strict) = 0;
  virtual bool oExecute() = 0;
  virtual void CalcWeight(bool net) = 0;
  // `systemMount` is the mount point of the system's file system.
  virtual void AddSize(const std::string& systemMount, NeededSpaceTable& perMount) const;
  virtual bool oIsBlocked() const { return false; }
  virtual int uGetCmdID() const { return 0; }

  std::int64_t iWeight = 10;
  std::int64_t iSize = 0;
  std::string msCommandText;
  int iRegView = 0;
};

class CInstCmd : public CInstCmdBase {
 public:
  CInstCmd(int id, std::string commandText) : CInstCmdBase(std::move(commandText)), miId(id) {}
  bool oParse(const CSetupVarStore* store, bool strict) override;
  bool oExecute() override;
  void CalcWeight(bool net) override;
  void AddSize(const std::string& systemMount, NeededSpaceTable& perMount) const override;
  bool oIsBlocked() const override;
  int uGetCmdID() const override { return miId; }

  const std::vector<std::string>& rvGetArgs() const { return mvArgs; }
  // The program and its arguments of Execute and ExecuteAs: the command-line
  // argument split by the argument grammar before its references were
  // expanded, so that a value is one argument whatever it holds.
  const std::vector<std::string>& rvGetCommand() const { return mvCommand; }
  // True for an argument that must never be shown (a password, an inserted
  // deciphered value, the value of a Password or DbPassword variable).
  bool oIsSecretArg(std::size_t index) const;
  // The arguments as the log shows them: secrets as "****".
  std::string sShownArg(std::size_t index) const;

 private:
  bool oRunOperation();
  int miId;
  std::vector<std::string> mvArgs;
  std::vector<bool> mvSecret;  // by argument; empty while none is secret
  std::vector<std::string> mvCommand;
};

// An item of an AddReg command: a registry key or value to write below its
// root (registry/installer_registry.h holds the kinds).
struct HKEY__;
class CRegBase {
 public:
  CRegBase(HKEY__* root, std::string key) : mhRoot(root), msKey(std::move(key)) {}
  virtual ~CRegBase() = default;
  // Writes the item; false after a reported failure.
  virtual bool oWrite(bool overwrite) = 0;
  // 0 a key, 1 a text, 2 a number, 3 bytes, 4 a wide multi-text.
  virtual int oIsValue() const = 0;
  HKEY__* mhRoot;
  std::string msKey;
};

class CInstCmdReg : public CInstCmdBase {
 public:
  explicit CInstCmdReg(std::string commandText) : CInstCmdBase(std::move(commandText)) {}
  bool oParse(const CSetupVarStore* store, bool strict) override;
  bool oExecute() override;
  void CalcWeight(bool net) override;

  bool oSuspendLog = false;
  bool oOverwriteValues = true;
  bool oOverwriteKeys = false;
  std::vector<std::unique_ptr<CRegBase>> mvItems;
};

struct SInstCmdDef {
  const char* pcName;
  int iMinArgs;
  int iMaxArgs;  // -1: no maximum
  int iId;
};
constexpr int giInstCmdCount = 87;
extern const SInstCmdDef InstCmdTable[giInstCmdCount];
// Index of the first row of that exact name, -1 when there is none.
int iFindInstCmd(std::string_view name);
// The first row of the id, null when none.
const SInstCmdDef* pFindInstCmdById(int id);

// Expands the "|name|" references of one argument in place; false when one
// cannot be resolved. `secret` becomes true when a deciphered value or the
// value of a password variable was inserted. No store: true, unchanged.
bool oExpandArgRefs(std::string& argument, const CSetupVarStore* store, bool* secret = nullptr);
// The next argument of the argument grammar from `pos`: blanks, tabs and
// line feeds separate; an argument in double quotes holds a quote doubled.
// False at the end, and with `unclosed` set at a quote that is not closed.
bool oReadArgument(const std::string& text, std::size_t& pos, std::string& argument, bool& unclosed);
// Every argument of the text; false at a quote that is not closed.
bool oSplitArguments(const std::string& text, std::vector<std::string>& arguments);
// Every byte as "&#xHH;".
std::string sToHexEntities(const std::string& text);

// The installed size in bytes: the sum of the exact needed-space entries of
// the command list. The uninstall entry's EstimatedSize is this in KB, cut to
// the range of its 32-bit value.
std::uint64_t uGetTotalInstallSize();
std::uint32_t uGetEstimatedSizeKb(std::uint64_t totalBytes);
// The exit code of a run that fails on a command.
int iGetCommandExitCode(const CInstCmdBase& command);
// The size cache of the sized commands (key "Fi|", "Pa|", "Co|" or "Sy|" and
// the arguments).
std::map<std::string, std::int64_t>& SizeCache();
