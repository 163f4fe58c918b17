// The main frame's pane layout without widgets: which panes the user's rights
// show when a project opens, and the sizes of the standard arrangement.
#pragma once

#include <cstdint>

#include "quillon/server/session.h"

// Bits of the visible-pane mask.
enum ePaneBit : std::uint32_t {
  kBitToc = 1, kBitDocuments = 2, kBitGraphics = 4, kBitVersions = 8,
  kBitReferences = 0x10, kBitPreview = 0x20, kBitNote = 0x40
};

// The panes to show for the rights and the recorded (visible or auto-hidden)
// panes; arrange is set for a fresh layout, when none of the TOC, documents
// and graphics panes was recorded.
struct SPanesByRights {
  std::uint32_t muShow = 0;
  bool mbFreshLayout = false;
};
SPanesByRights PanesByRights(const SUserRights& rights, std::uint32_t recorded);

// Sizes of the standard arrangement for the visible panes in a client area
// of width x height pixels.
struct SArrangeSizes {
  int miBottomHeight = 0;  // documents, graphics and preview rows
  int miTocWidth = 0;
  int miTopHeight = 0;     // versions and references, each
  int miNoteWidth = 0;     // note docked alone at the right
};
SArrangeSizes ArrangeSizes(std::uint32_t visible, int width, int height);

// Whether a rights level allows a pane (below 6, compared unsigned).
bool oLevelAllows(std::int32_t level);
