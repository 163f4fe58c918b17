#include "quillon/base/command_flags.h"

#include "quillon/base/commands.h"

namespace {

// A state in which only the flags can refuse: a project open without a
// label view, every right and project option, the TOC and documents panes shown.
SCommandState GrantingState(const CommandFlags& flags) {
  SCommandState state;
  state.mbProject = true;
  state.mbNoLabel = true;
  state.mbAdmin = state.mbFlag2 = true;
  state.miDocs = state.miGraphics = state.miToc = 0;
  state.miProjectFlags = 0x10000;
  state.miOptions1 = state.miOptions2 = -1;
  state.mFlags = flags;
  state.mbTocPane = state.mbDocumentsPane = true;
  return state;
}

}  // namespace

bool oFlagsAllow(std::uint32_t id, const CommandFlags& flags) {
  const SCommandDescriptor* command = pFindCommand(id);
  if (command == nullptr) return false;
  return command->mpRule == nullptr || command->mpRule(GrantingState(flags));
}
