// Which two versions of a marked file the comparison tool shows: a file and
// its preceding issue, a checked-out working copy and the version it came
// from (or the temporary version on the server), or two rows of the list of
// versions.
#pragma once

#include <cstdint>
#include <string>

#include <vector>

#include "quillon/operations/doc_list_kinds.h"
#include "quillon/operations/compare_tool.h"
#include "rpcmain/records_documents.h"

class CDocumAction;

// What the choice needs of the settings, the server, the cache and the tool.
class IVersionCompare {
 public:
  virtual ~IVersionCompare() = default;
  // Whether a comparison tool is configured.
  virtual bool oHasTool() = 0;
  // The preceding issue (id 0: none); false when the call failed (reported).
  virtual bool oPrecedingIssue(const SFileKey& key, std::int32_t& id, std::int32_t& number) = 0;
  // The id of the temporary checked-in version; false when the call failed.
  virtual bool oOriginalId(const SFileKey& key, std::int32_t& id) = 0;
  // Question 50351; true for Yes.
  virtual bool oCompareWithTemporary() = 0;
  // The path of the row's working copy in the project's cache.
  virtual std::wstring sWorkingCopyPath(const CDocumAction& row) = 0;
  // Hands both sides to the tool, the older first.
  virtual void Compare(SCompareSide& older, SCompareSide& newer) = 0;
};
// The client's own: the tool's settings, the server wrappers, the open
// project's folder and CompareWithTool.
IVersionCompare& rGetClientVersionCompare();

// Chooses the two sides from the marked rows of a list of the kind and
// compares them;
// shows its messages itself (50247, 50156, 39014). The current user is the
// one whose check-out makes a row a working copy.
void CompareVersions(const std::vector<CDocumAction>& rows, std::int32_t listKind, bool documents,
                     std::int32_t currentUser,
                     IVersionCompare& compare = rGetClientVersionCompare());
