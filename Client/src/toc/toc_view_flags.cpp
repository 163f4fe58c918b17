// The TOC editor's part of the main view's command-enable flags: the
// positions the view's rules read for the TOC commands, from the editor's
// own command state, and the commands that need nothing but an open TOC.
#include <algorithm>
#include <iterator>

#include "quillon/list/list_panes.h"
#include "quillon/toc/toc_editor.h"

namespace quillon {

namespace {

struct SFlagPosition {
  UINT muCommand;
  eViewFlag meFlag;
};
constexpr SFlagPosition kPositions[] = {
    {kFlagNewSubmenu, eViewFlag::kTocNewSubmenu}, {kCmdNewDocument, eViewFlag::kTocNewDocument},
    {kCmdNewTitlePage, eViewFlag::kTocNewTitlePage}, {kCmdNewToc, eViewFlag::kTocNewToc},
    {kCmdNewFigures, eViewFlag::kTocNewFigures}, {kCmdNewTables, eViewFlag::kTocNewTables},
    {kCmdNewVersions, eViewFlag::kTocNewVersions}, {kCmdNewIndex, eViewFlag::kTocNewIndex},
    {kCmdNewChapter, eViewFlag::kTocNewChapter}, {kCmdNewAppendix, eViewFlag::kTocNewAppendix},
    {kCmdNewSpareParts, eViewFlag::kTocNewSpareParts}, {kCmdNewAddChapter, eViewFlag::kTocNewAdditionalChapter},
    {kCmdNewAddFile, eViewFlag::kTocNewAdditionalFile}, {kCmdNewSubToc, eViewFlag::kTocNewSubToc},
    {kCmdDeleteEntry, eViewFlag::kTocDeleteEntry}, {kFlagRemoveAttachment, eViewFlag::kTocRemoveAttachment},
    {kCmdMoveUp, eViewFlag::kTocMoveUp}, {kCmdMoveDown, eViewFlag::kTocMoveDown}, {kCmdRename, eViewFlag::kTocRename},
    {kCmdUndo, eViewFlag::kTocUndo}, {kCmdRedo, eViewFlag::kTocRedo}, {kFlagTocOpen, eViewFlag::kTocOpen},
    {kCmdSave, eViewFlag::kTocSave}, {kCmdLastToc, eViewFlag::kTocLastOpened}};

// The commands whose only flag is the TOC-open flag.
constexpr UINT kTocOpenCommands[] = {kCmdChecks,    kCmdExport,  kCmdMarkAll,   kCmdProperties,
                                     kCmdPublishing, kCmdRemoveAllAttachments, kCmdCollapse, kCmdExpand,
                                     kCmdVariables, kCmdShowSubToc, kCmdSubTocOf};

}  // namespace

bool CTocEditor::oIsCommandOn(UINT command) const {
  const bool tocOpenOnly =
      std::find(std::begin(kTocOpenCommands), std::end(kTocOpenCommands), command) != std::end(kTocOpenCommands);
  return msetCommands.count(tocOpenOnly ? UINT{kFlagTocOpen} : command) != 0;
}

void CTocEditor::WriteFlags(std::array<std::uint8_t, 84>& flags) const {
  for (const SFlagPosition& flag : kPositions) flags[uFlagIndex(flag.meFlag)] = oIsCommandOn(flag.muCommand) ? 1 : 0;
}

void CTocEditor::WriteViewFlags() const {
  if (CommandFlags* flags = rGetListPanes().pCommandFlags()) WriteFlags(*flags);
}

}  // namespace quillon
