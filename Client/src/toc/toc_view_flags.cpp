// The TOC editor's part of the main view's command-enable flags: the
// positions the view's rules read for the TOC commands, from the editor's
// own command state, and the commands that need nothing but an open TOC.
#include <algorithm>
#include <iterator>

#include "quillon/list/list_panes.h"
#include "quillon/toc/toc_editor.h"

namespace quillon {

namespace {

using C = eCommand;

struct SFlagPosition {
  UINT muCommand;
  eViewFlag meFlag;
};
constexpr SFlagPosition kPositions[] = {{kFlagNewSubmenu, eViewFlag::kTocNewSubmenu},
                                        {uCommandId(C::kTocDocument), eViewFlag::kTocNewDocument},
                                        {uCommandId(C::kTocTitlepage), eViewFlag::kTocNewTitlePage},
                                        {uCommandId(C::kTocTableOfContents), eViewFlag::kTocNewToc},
                                        {uCommandId(C::kTocListOfFigures), eViewFlag::kTocNewFigures},
                                        {uCommandId(C::kTocListOfTables), eViewFlag::kTocNewTables},
                                        {uCommandId(C::kTocListOfVersions), eViewFlag::kTocNewVersions},
                                        {uCommandId(C::kTocIndex), eViewFlag::kTocNewIndex},
                                        {uCommandId(C::kTocChapter), eViewFlag::kTocNewChapter},
                                        {uCommandId(C::kTocAppendix), eViewFlag::kTocNewAppendix},
                                        {uCommandId(C::kTocSparePartsCatalog), eViewFlag::kTocNewSpareParts},
                                        {uCommandId(C::kTocAdditionalChapter), eViewFlag::kTocNewAdditionalChapter},
                                        {uCommandId(C::kTocAdditionalFile), eViewFlag::kTocNewAdditionalFile},
                                        {uCommandId(C::kTocSubToc), eViewFlag::kTocNewSubToc},
                                        {uCommandId(C::kTocDeleteEntry), eViewFlag::kTocDeleteEntry},
                                        {kFlagRemoveAttachment, eViewFlag::kTocRemoveAttachment},
                                        {uCommandId(C::kTocShiftUpwards), eViewFlag::kTocMoveUp},
                                        {uCommandId(C::kTocShiftDownwards), eViewFlag::kTocMoveDown},
                                        {uCommandId(C::kTocRenameEntry), eViewFlag::kTocRename},
                                        {uCommandId(C::kTocUndo), eViewFlag::kTocUndo},
                                        {uCommandId(C::kTocRedo), eViewFlag::kTocRedo},
                                        {kFlagTocOpen, eViewFlag::kTocOpen},
                                        {uCommandId(C::kTocSave), eViewFlag::kTocSave},
                                        {uCommandId(C::kTocLastOpened), eViewFlag::kTocLastOpened}};

// The commands whose only flag is the TOC-open flag.
constexpr UINT kTocOpenCommands[] = {
    uCommandId(C::kTocChecks),       uCommandId(C::kTocExport),     uCommandId(C::kTocMarkAllDocuments),
    uCommandId(C::kTocProperties),   uCommandId(C::kTocPublishing), uCommandId(C::kTocRemoveAllAttachments),
    uCommandId(C::kTocCollapseTree), uCommandId(C::kTocExpandTree), uCommandId(C::kTocVariables),
    uCommandId(C::kTocShowSubToc),   uCommandId(C::kTocSubTocOf)};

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
