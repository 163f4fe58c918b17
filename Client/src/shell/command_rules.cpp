/*
 * Gathers the descriptors' rules into one table, built on first use, and finds them by position or
 * command id. EvaluateCommandRules stores each result at its rule's position, the same one
 * iGetCommandRuleIndex returns.
 */
#include "quillon/shell/command_rules.h"

#include <algorithm>
#include <iterator>

namespace {

// The descriptors' rules in id order, gathered once.
const std::array<SCommandRule, kCommandRuleCount>& rRules() {
  static const std::array<SCommandRule, kCommandRuleCount> rules = [] {
    std::array<SCommandRule, kCommandRuleCount> gathered{};
    std::size_t next = 0;
    // The number of descriptors with a rule must equal kCommandRuleCount: more would write past
    // the array, fewer would leave a null rule that EvaluateCommandRules calls. Nothing is sorted
    // here, so the binary search depends on the descriptors' own order.
    for (const SCommandDescriptor& command : CommandDescriptors())
      if (command.mpRule != nullptr) gathered[next++] = {uCommandId(command.meId), command.mpRule};
    return gathered;
  }();
  return rules;
}

}  // namespace

void EvaluateCommandRules(const SCommandState& state, std::array<bool, kCommandRuleCount>& results) {
  const auto& rules = rRules();
  for (std::size_t i = 0; i < kCommandRuleCount; ++i) results[i] = rules[i].mpRule(state);
}

int iGetCommandRuleIndex(std::uint32_t id) {
  const auto& rules = rRules();
  const auto it = std::lower_bound(rules.begin(), rules.end(), id,
                                   [](const SCommandRule& row, std::uint32_t key) { return row.muId < key; });
  return it != rules.end() && it->muId == id ? static_cast<int>(it - rules.begin()) : -1;
}

FnCommandRule pGetCommandRule(std::uint32_t id) {
  const SCommandDescriptor* command = pFindCommand(id);
  return command != nullptr ? command->mpRule : nullptr;
}

const SCommandRule* pGetCommandRules(std::size_t& count) {
  count = kCommandRuleCount;
  return rRules().data();
}
