/*
 * Works out which panes the user's rights and a recorded bit mask let appear, and the sizes for
 * arranging them. Both are plain calculations on their arguments.
 */
#include "quillon/shell/pane_layout.h"

// The cast turns a negative level into a huge value, so one comparison accepts exactly 0 to 5.
bool oLevelAllows(std::int32_t level) { return static_cast<std::uint32_t>(level) < 6; }

SPanesByRights PanesByRights(const SUserRights& rights, std::uint32_t recorded) {
  const bool documents = oLevelAllows(rights.miDocuments);
  const bool graphics = oLevelAllows(rights.miGraphics);
  const bool toc = oLevelAllows(rights.miToc);
  const bool lists = documents || graphics;
  SPanesByRights result;
  auto show = [&](std::uint32_t bit, bool allowed, bool wanted) {
    if (allowed && wanted) result.muShow |= bit;
  };
  // A mask with none of these three bits counts as no record, and the fresh layout then shows
  // whatever the rights allow.
  if (recorded & (kBitToc | kBitDocuments | kBitGraphics)) {
    show(kBitToc, toc, recorded & kBitToc);
    show(kBitDocuments, documents, recorded & kBitDocuments);
    show(kBitGraphics, graphics, recorded & kBitGraphics);
    show(kBitPreview, graphics, recorded & kBitPreview);
    show(kBitNote, lists, recorded & kBitNote);
    show(kBitVersions, lists, recorded & kBitVersions);
    show(kBitReferences, lists, recorded & kBitReferences);
    return result;
  }
  result.mbFreshLayout = true;
  show(kBitToc, toc, true);
  show(kBitDocuments, documents, true);
  show(kBitGraphics | kBitPreview, graphics, true);
  show(kBitNote | kBitVersions | kBitReferences, lists, true);
  return result;
}

SArrangeSizes ArrangeSizes(std::uint32_t visible, int width, int height) {
  const int h = height - 40;
  SArrangeSizes sizes;
  sizes.miBottomHeight = 2 * h / 7;
  sizes.miTocWidth = width / 5;
  // A height of 740 gives h = 700 and top = 188, halved to 94 when versions and references share
  // the space.
  int top = 3 * h / 7 - 112;
  if ((visible & kBitVersions) && (visible & kBitReferences)) top /= 2;
  sizes.miTopHeight = top < 10 ? 10 : top;
  sizes.miNoteWidth = width / 4;
  return sizes;
}
