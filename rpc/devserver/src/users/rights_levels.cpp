/*
 * Turns a rights level into its English or German name and reads a group's rights from the
 * database, so that lists and checks share one reading of the levels.
 */
#include "users/rights_levels.h"

#include "store/texts.h"

namespace devserver {

std::wstring sLevelName(std::int32_t language, std::int32_t level) {
  static const wchar_t* const kEnglish[kLevelCount] = {L"Full", L"Delete", L"Release", L"Create",
                                                       L"Edit", L"Read",   L"None"};
  static const wchar_t* const kGerman[kLevelCount] = {L"Voll",       L"L\u00f6schen", L"Freigeben", L"Anlegen",
                                                      L"Bearbeiten", L"Lesen",        L"Keine"};
  // Keeps the array access in range: level 7 or -1 comes back as the text "7" or "-1".
  if (level < 0 || level >= kLevelCount) return std::to_wstring(level);
  return sInLanguage(language, kEnglish[level], kGerman[level]);
}

SUserRights RightsOfGroup(CServerDatabase& database, std::int64_t groupId, std::int32_t projectId) {
  // The comparison is 1 for the project's own row, so it sorts first; otherwise the lowest project
  // id wins.
  CStatement find(database,
                  "SELECT administration, review_workflow, level1, documents, graphics, toc FROM group_rights"
                  " WHERE group_id = ? ORDER BY project_id = ? DESC, project_id LIMIT 1");
  if (!find.Bind(groupId, projectId).oStep()) return SUserRights{false, false, 6, 6, 6, 6};
  auto level = [&find](int column) { return static_cast<std::int32_t>(find.iColumn(column)); };
  return SUserRights{find.iColumn(0) != 0, find.iColumn(1) != 0, level(2), level(3), level(4), level(5)};
}

}  // namespace devserver
