// The rules of user groups without widgets: the rights levels each combo of
// the group dialog offers, the administrator group's guards, the name test,
// the store record, and the assignment of groups to a project as the
// project's groups page edits it.
#pragma once

#include <string>
#include <vector>

#include "rpcmain/records_session.h"

// The administrator group: never deleted, its levels fixed, and the
// logged-on user never removes himself from it.
inline constexpr int kAdministratorGroup = 1;
// The level that TOCs never carry.
inline constexpr int kNoTocLevel = 3;

struct SLevelChoice {
  int miId = 0;
  std::wstring msName;
};

// The levels offered, in server order: level 0 only when admitted, level 3
// never for TOCs.
std::vector<SLevelChoice> vOfferedLevels(const SIdNameList* levels, bool levelZeroAdmitted, bool tocs);
// The index of the level in the choices; -1 when it is not offered.
int iLevelIndex(const std::vector<SLevelChoice>& choices, int levelId);
// The level a combo sends: the chosen entry's id, or the level as read when
// nothing is chosen.
int iChosenLevel(const std::vector<SLevelChoice>& choices, int selected, int levelAsRead);

// Whether a group may be deleted.
bool oGroupDeletable(int groupId);
// Whether the user may be taken out of the group's members.
bool oMayUnassign(int groupId, int userId, int ownUserId);
// Whether another group (not except) in the list has the name, ignoring case.
bool oGroupNameTaken(const SGroupList* groups, const std::wstring& name, int except);

// The assignment of groups to a project: every group of the server once,
// either assigned or not, by id.
class CProjectGroupAssignment {
 public:
  void Rebuild(const SProjectGroups& groups);
  void Clear();
  const std::vector<int>& vAssigned() const { return mAssigned; }
  bool oAssigned(int groupId) const;
  void Assign(int groupId);
  void Unassign(int groupId);

 private:
  std::vector<int> mAssigned;
};
