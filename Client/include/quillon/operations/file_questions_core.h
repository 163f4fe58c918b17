// What the delete, missing-module and check-in questions decide, without
// their widgets: the choice of the delete dialog, the rows of the missing
// modules and the ids they mark, and the check-in choice after an edit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The delete-or-deactivate choice: -1 none yet, 1 delete, 0 deactivate.
class CDelAskCore {
 public:
  static constexpr int kNone = -1, kDeactivate = 0, kDelete = 1;
  void Choose(int choice) { miChoice = choice; }
  int iGetChoice() const { return miChoice; }
  // OK is enabled, and closes, only after a choice.
  bool oMayClose() const { return miChoice != kNone; }

 private:
  int miChoice = kNone;
};

// One missing module: its code and the given files that reference it.
struct SMissingModule {
  std::wstring msDmc;
  std::vector<std::int32_t> mviFileIds;
};

class CMissingModulesCore {
 public:
  // The server's list of the modules the files reference and the project lacks.
  using FnLoad = std::function<bool(const std::vector<int>& fileIds, std::vector<SMissingModule>& missing)>;
  explicit CMissingModulesCore(std::vector<int> fileIds) : mviFileIds(std::move(fileIds)) {}
  // False when the call failed; the list stays empty then.
  bool oLoad(const FnLoad& load);
  const std::vector<SMissingModule>& rvGetRows() const { return mvRows; }
  // The mark button is enabled exactly when a row is selected.
  static bool oMarkEnabled(std::size_t selectedRows) { return selectedRows != 0; }
  // The referencing ids of the given rows (indices into the server list), in order, each once.
  std::vector<std::int32_t> vIdsToMark(const std::vector<int>& rows) const;

 private:
  std::vector<int> mviFileIds;
  std::vector<SMissingModule> mvRows;
};

// The payload of worker report 15: which file changed and what the user
// answered. The dialog writes the temporary flag, the frame the answer.
struct SAutoCheckIn {
  bool mbDocument = true;
  std::wstring msFileName;
  std::wstring msProjectName;  // empty: the open project
  bool mbTemporary = false;
  bool mbAnswer = false;
};

class CAutoCheckInCore {
 public:
  // Starts with a new version (the temporary flag cleared).
  explicit CAutoCheckInCore(SAutoCheckIn& record) : mrRecord(record) { mrRecord.mbTemporary = false; }
  void ChooseTemporary(bool temporary) { mrRecord.mbTemporary = temporary; }
  // The project line, "(project '%1')"; empty for the open project.
  std::wstring sProjectLine(const std::function<std::wstring(const std::wstring&)>& format) const {
    return mrRecord.msProjectName.empty() ? std::wstring() : format(mrRecord.msProjectName);
  }
  SAutoCheckIn& rRecord() { return mrRecord; }

 private:
  SAutoCheckIn& mrRecord;
};
