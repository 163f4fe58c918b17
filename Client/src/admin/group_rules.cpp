/*
 * Holds the rules for group administration: which access levels are offered, which groups and
 * memberships may be removed, whether a group name is free, and which groups belong to a project.
 * A selection in the level list is translated to an id and back through the filtered choices,
 * because list positions differ from the server's. The project assignment is a local list of group
 * ids that is rebuilt from server data and then edited.
 */
#include "quillon/admin/group_rules.h"

#include <algorithm>

#include "fundel/text_tests.h"
#include "rpcmain/codec.h"

std::vector<SLevelChoice> vOfferedLevels(const SIdNameList* levels, bool levelZeroAdmitted, bool tocs) {
  std::vector<SLevelChoice> choices;
  for (std::int32_t i = 0; levels != nullptr && i < levels->miCount; ++i) {
    const SIdName& level = levels->pItems()[i];
    if (level.miId == 0 && !levelZeroAdmitted) continue;
    if (tocs && level.miId == kNoTocLevel) continue;
    choices.push_back(SLevelChoice{level.miId, rpcmain::sTextOf(level.mpwName)});
  }
  return choices;
}

int iLevelIndex(const std::vector<SLevelChoice>& choices, int levelId) {
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i].miId == levelId) return static_cast<int>(i);
  return -1;
}

int iChosenLevel(const std::vector<SLevelChoice>& choices, int selected, int levelAsRead) {
  // With nothing selected, for example because the stored level was not offered, the level that
  // was read is kept.
  if (selected < 0 || selected >= static_cast<int>(choices.size())) return levelAsRead;
  return choices[static_cast<std::size_t>(selected)].miId;
}

bool oGroupDeletable(int groupId) { return groupId != kAdministratorGroup; }

// Users cannot remove themselves from the administrator group, but they can remove others.
bool oMayUnassign(int groupId, int userId, int ownUserId) {
  return groupId != kAdministratorGroup || userId != ownUserId;
}

// Ignores case. The group with the id except is skipped, so renaming a group to its own name is
// allowed.
bool oGroupNameTaken(const SGroupList* groups, const std::wstring& name, int except) {
  for (std::int32_t i = 0; groups != nullptr && i < groups->miCount; ++i) {
    const SGroup& group = groups->pItems()[i];
    if (group.miId != except && oCompEqualNoCase(rpcmain::sTextOf(group.mpwName), name)) return true;
  }
  return false;
}

void CProjectGroupAssignment::Rebuild(const SProjectGroups& groups) {
  // Emptied first, so a missing list leaves no groups assigned.
  mAssigned.clear();
  const SIntList* ids = groups.mpAssignedGroupIds;
  for (std::int32_t i = 0; ids != nullptr && i < ids->miCount; ++i) mAssigned.push_back(ids->pItems()[i]);
}

void CProjectGroupAssignment::Clear() { mAssigned.clear(); }

bool CProjectGroupAssignment::oAssigned(int groupId) const {
  return std::find(mAssigned.begin(), mAssigned.end(), groupId) != mAssigned.end();
}

void CProjectGroupAssignment::Assign(int groupId) {
  if (!oAssigned(groupId)) mAssigned.push_back(groupId);
}

// Removes every occurrence, as Rebuild copies the ids without checking for duplicates.
void CProjectGroupAssignment::Unassign(int groupId) { std::erase(mAssigned, groupId); }
