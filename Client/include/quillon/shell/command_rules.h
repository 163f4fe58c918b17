// The enabling rules of the main window's commands: one pure predicate per
// command over a record of the state they read. No rule calls the server,
// touches the disk or changes state; enabling is a convenience for the user,
// the server checks the rights of every call itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// What the rules read; filled by ReadCommandState (command_update.h).
struct SCommandState {
  bool mbProject = false;  // a project is open
  bool mbNoLabel = true;   // no label view is active
  bool mbAdmin = false;    // first rights flag
  bool mbFlag2 = false;    // second rights flag (review, workflow, status)
  // Rights levels as stored; the rules compare them unsigned, so a negative
  // level counts as no access.
  std::int32_t miDocs = 6, miGraphics = 6, miToc = 6;
  std::int32_t miProjectFlags = 0;
  std::int32_t miOptions1 = 0, miOptions2 = 0;
  std::array<std::uint8_t, 84> mFlags{};
  bool mbContextColumn = false;
  bool mbFilterable = false;
  bool mbTocPane = false;
  bool mbDocumentsPane = false;
  bool mbActiveListInFolderView = false;
  bool mbHasFindText = false;
  std::int32_t miUserId = 0;
};

using FnCommandRule = bool (*)(const SCommandState&);

// The rule of a command; null for a command without one (always enabled as
// far as the view is concerned).
FnCommandRule pGetCommandRule(std::uint32_t id);

struct SCommandRule {
  std::uint32_t muId;
  FnCommandRule mpRule;
};
// Every rule, in id order.
const SCommandRule* pGetCommandRules(std::size_t& count);

// The number of rules; the results of all of them at once, by their
// position in id order (what the update pass of the menus and toolbars reads).
inline constexpr std::size_t kCommandRuleCount = 156;
void EvaluateCommandRules(const SCommandState& state, std::array<bool, kCommandRuleCount>& results);
// The position of a command's rule; -1 for a command without one.
int iGetCommandRuleIndex(std::uint32_t id);
