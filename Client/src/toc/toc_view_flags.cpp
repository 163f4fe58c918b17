// The TOC editor's block of the main view's command-enable flags: the
// flags the view's rules read for the TOC commands, from the editor's own,
// and the commands as far as those flags go.
#include "quillon/base/command_flags.h"
#include "quillon/list/list_panes.h"
#include "quillon/toc/toc_editor.h"

namespace quillon {

namespace {

using V = eViewFlag;

// The flags of the editor's block besides kToc to kTocEnd; they survive a reset of it.
constexpr eViewFlag kLastingFlags[] = {V::kTocOpen, V::kTocSave, V::kTocLastOpened};

}  // namespace

bool CTocEditor::oIsCommandOn(UINT command) const { return oFlagsAllow(command, mCommandFlags); }

void CTocEditor::WriteFlags(CommandFlags& flags) const {
  for (std::size_t i = uFlagIndex(V::kToc); i < uFlagIndex(V::kTocEnd); ++i) flags[i] = mCommandFlags[i];
  for (const eViewFlag flag : kLastingFlags) flags[uFlagIndex(flag)] = mCommandFlags[uFlagIndex(flag)];
}

void CTocEditor::WriteViewFlags() const {
  if (CommandFlags* flags = rGetListPanes().pCommandFlags()) WriteFlags(*flags);
}

}  // namespace quillon
