// The enabling rules of the main window's commands, as the command
// descriptors hold them (quillon/base/commands.h), by id and all at once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "quillon/base/commands.h"

// The rule of a command; null for a command without one (always enabled as
// far as the view is concerned).
FnCommandRule pGetCommandRule(std::uint32_t id);

struct SCommandRule {
  std::uint32_t muId;
  FnCommandRule mpRule;
};
// Every rule, in id order.
const SCommandRule* pGetCommandRules(std::size_t& count);

// The results of all rules at once, by their position in id order (what the
// update pass of the menus and toolbars reads).
void EvaluateCommandRules(const SCommandState& state, std::array<bool, kCommandRuleCount>& results);
// The position of a command's rule; -1 for a command without one.
int iGetCommandRuleIndex(std::uint32_t id);
