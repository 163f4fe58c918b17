/*
 * Finds the owner of a command, from its descriptor or else from the id block that holds it, and
 * expands the descriptors' key lists into an accelerator table on first use.
 */
#include "quillon/shell/command_table.h"

#include <deque>
#include <string>
#include <string_view>

#include "quillon/base/commands.h"

eCommandOwner eGetCommandOwner(std::uint32_t id) {
  if (const SCommandDescriptor* command = pFindCommand(id)) return command->meOwner;
  for (const SCommandBlock& block : kCommandBlocks)
    if (block.oHolds(id)) return block.meOwner;
  return eCommandOwner::kNone;
}

const std::vector<SAccelerator>& rGetAccelerators() {
  // The table keeps c_str() pointers into these strings. A deque does not move its elements when
  // it grows at the end; a vector could.
  static std::deque<std::string> keys;  // each sequence of a "; " list, kept for the table
  static const std::vector<SAccelerator> table = [] {
    std::vector<SAccelerator> accelerators;
    for (const SCommandDescriptor& command : CommandDescriptors()) {
      if (command.mpcKeys == nullptr) continue;
      std::string_view rest = command.mpcKeys;
      while (!rest.empty()) {
        // "Ctrl+A; F5" gives two rows with the same command.
        const std::size_t end = rest.find("; ");
        keys.emplace_back(rest.substr(0, end));
        accelerators.push_back(
            {keys.back().c_str(), uCommandId(command.meId), command.mpcKeysEnglish, command.mpcKeysGerman});
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
      }
    }
    return accelerators;
  }();
  return table;
}
