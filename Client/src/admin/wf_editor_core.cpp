// The workflow editor's rows, menu and assignments.
#include "quillon/admin/wf_editor_core.h"

#include <algorithm>

#include "fundel/text_tests.h"

namespace {

// Only the rows added by this call are sorted, so rows already in the list keep their place in
// front. Names that differ only in case stay in the order of their references.
void AppendRows(const std::map<std::wstring, std::wstring>& references, std::vector<SWfEditorRow>& rows) {
  std::vector<SWfEditorRow> added;
  for (const auto& [reference, name] : references) added.push_back({name, L"", reference, L""});
  std::stable_sort(added.begin(), added.end(), [](const SWfEditorRow& a, const SWfEditorRow& b) {
    return oCompLessNoCase(a.sDisplayName, b.sDisplayName);
  });
  rows.insert(rows.end(), added.begin(), added.end());
}

std::wstring sMenuText(std::wstring text) {
  // Menus take a single ampersand as the mark of a shortcut key, so each is doubled: A&B becomes
  // A&&B. The search goes on two places further, behind the pair, or it would find the same
  // ampersand again without end.
  for (std::size_t at = text.find(L'&'); at != std::wstring::npos; at = text.find(L'&', at + 2)) text.insert(at, 1, L'&');
  return text;
}

}  // namespace

std::vector<SWfEditorRow> vWfEditorRows(const CXpdlWorkflow& workflow) {
  std::vector<SWfEditorRow> rows;
  // Two calls keep the user references together before the group references; one call would mix
  // them by name.
  AppendRows(workflow.mmapAssignUsers, rows);
  AppendRows(workflow.mmapAssignGroups, rows);
  return rows;
}

std::vector<SWfMenuEntry> vWfAssignMenu(const CXpdlWorkflow& workflow, std::map<std::uint32_t, std::uint32_t>& cmdToId) {
  std::vector<SWfMenuEntry> menu;
  // Command numbers are given out afresh for each menu, so cmdToId fits only the menu built by the
  // same call.
  cmdToId.clear();
  std::uint32_t command = kWfUserCommandFirst;
  for (const auto& [id, name] : workflow.mmapUsers) {
    // Users beyond the command range are left out of the menu instead of running into other
    // command numbers.
    if (command > kWfUserCommandLast) break;
    cmdToId[command] = id;
    menu.push_back({command++, sMenuText(name), false});
  }
  // An entry with command 0 and no text parts users from groups. It is added even if one side is
  // empty, and has no place in cmdToId.
  menu.push_back({0, L"", false});
  command = kWfGroupCommandFirst;
  for (const auto& [id, name] : workflow.mmapGroups) {
    if (command > kWfGroupCommandLast) break;
    cmdToId[command] = id;
    menu.push_back({command++, sMenuText(name), true});
  }
  return menu;
}

void ApplyWfMenuCommand(const CXpdlWorkflow& workflow, const std::map<std::uint32_t, std::uint32_t>& cmdToId,
                        std::uint32_t command, SWfEditorRow& row) {
  // Clearing first means that an unknown command, or an id the workflow no longer holds, leaves
  // the row unassigned.
  row.sAssignment.clear();
  row.sAssignedName.clear();
  const auto id = cmdToId.find(command);
  if (id == cmdToId.end()) return;
  // The number range tells users from groups, because the map holds bare ids that could occur in
  // both. This relies on the user range lying below the group range.
  if (command <= kWfUserCommandLast) {
    if (auto user = workflow.mmapUsers.find(id->second); user != workflow.mmapUsers.end()) {
      row.sAssignment = sXpdlUserId(user->first);
      row.sAssignedName = user->second;
    }
  } else if (auto group = workflow.mmapGroups.find(id->second); group != workflow.mmapGroups.end()) {
    row.sAssignment = sXpdlGroupId(group->first);
    row.sAssignedName = group->second;
  }
}

// Overwrites assignments that rows already have. Without groups it returns false and leaves the
// rows as they are.
bool oAssignAllToFirstGroup(const CXpdlWorkflow& workflow, std::vector<SWfEditorRow>& rows) {
  if (workflow.mmapGroups.empty()) return false;
  const auto& [id, name] = *workflow.mmapGroups.begin();
  for (SWfEditorRow& row : rows) {
    row.sAssignment = sXpdlGroupId(id);
    row.sAssignedName = name;
  }
  return true;
}

// Rows without an assignment are not in the result; their names are collected in missing, one per
// line. A caller should therefore treat the result as complete only if missing is empty. If two
// rows share a reference, the later one wins.
XpdlAssignments WfCollectAssignments(const std::vector<SWfEditorRow>& rows, std::wstring& missing) {
  XpdlAssignments assignments;
  missing.clear();
  for (const SWfEditorRow& row : rows) {
    if (row.sAssignment.empty())
      missing += row.sDisplayName + L"\n";
    else
      assignments[row.sReference] = row.sAssignment;
  }
  return assignments;
}

std::wstring sWfUnknownNames(const std::vector<std::wstring>& unknown) {
  std::wstring text;
  // The leading line break lets the list follow a heading directly; with no names the text stays
  // empty.
  for (const std::wstring& name : unknown) text += L"\n" + name;
  return text;
}
