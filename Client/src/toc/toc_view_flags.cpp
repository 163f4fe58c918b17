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
  std::size_t muPosition;
};
constexpr SFlagPosition kPositions[] = {
    {kFlagNewSubmenu, 49},   {kCmdNewDocument, 50},    {kCmdNewTitlePage, 51}, {kCmdNewToc, 52},
    {kCmdNewFigures, 53},    {kCmdNewTables, 54},      {kCmdNewVersions, 55},  {kCmdNewIndex, 56},
    {kCmdNewChapter, 57},    {kCmdNewAppendix, 58},    {kCmdNewSpareParts, 59}, {kCmdNewAddChapter, 60},
    {kCmdNewAddFile, 61},    {kCmdNewSubToc, 62},      {kCmdDeleteEntry, 63},  {kFlagRemoveAttachment, 64},
    {kCmdMoveUp, 65},        {kCmdMoveDown, 66},       {kCmdRename, 67},       {kCmdUndo, 68},
    {kCmdRedo, 69},          {kFlagTocOpen, 77},       {kCmdSave, 78},         {kCmdLastToc, 79}};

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
  for (const SFlagPosition& flag : kPositions) flags[flag.muPosition] = oIsCommandOn(flag.muCommand) ? 1 : 0;
}

void CTocEditor::WriteViewFlags() const {
  if (CommandFlags* flags = rGetListPanes().pCommandFlags()) WriteFlags(*flags);
}

}  // namespace quillon
