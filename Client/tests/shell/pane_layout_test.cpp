// The panes the rights show when a project opens and the sizes of the
// standard arrangement.
#include <gtest/gtest.h>

#include "quillon/shell/pane_layout.h"

namespace {

TEST(PaneLayout, ArrangeSizes) {
  struct SCase {
    std::uint32_t visible;
    int width, height;
    int bottom, toc, top, note;
  };
  const SCase cases[] = {
      {kBitVersions | kBitReferences, 1000, 600, 160, 200, 64, 250},  // (3 * 560 / 7 - 112) / 2
      {kBitVersions | kBitReferences, 1000, 300, 74, 200, 10, 250},   // -1 halved to 0, held at 10
      {kBitVersions, 1000, 600, 160, 200, 128, 250},
      {kBitReferences, 800, 200, 45, 160, 10, 200},
  };
  for (const auto& c : cases) {
    const SArrangeSizes sizes = ArrangeSizes(c.visible, c.width, c.height);
    EXPECT_EQ(sizes.miBottomHeight, c.bottom) << c.height;
    EXPECT_EQ(sizes.miTocWidth, c.toc);
    EXPECT_EQ(sizes.miTopHeight, c.top) << c.height;
    EXPECT_EQ(sizes.miNoteWidth, c.note);
  }
}

TEST(PaneLayout, PanesByRights) {
  constexpr std::uint32_t kAll = 0x7F;
  struct SCase {
    SUserRights rights;
    std::uint32_t recorded;
    std::uint32_t shown;
    bool fresh;
  };
  const SCase cases[] = {
      {{false, false, 0, 0, 0, 0}, 0, kAll, true},
      {{false, false, 0, 6, 0, 0}, 0, kAll & ~kBitDocuments, true},
      {{false, false, 0, 6, 6, 0}, 0, kBitToc, true},
      {{false, false, 0, 0, 6, 6}, 0, kBitDocuments | kBitNote | kBitVersions | kBitReferences, true},
      {{false, false, 0, -1, 0, 0}, 0, kAll & ~kBitDocuments, true},  // levels compare unsigned
      // A stored layout: only what was recorded and is allowed.
      {{false, false, 0, 0, 0, 0}, kBitToc | kBitNote, kBitToc | kBitNote, false},
      {{false, false, 0, 0, 0, 6}, kBitToc | kBitDocuments, kBitDocuments, false},
      {{false, false, 0, 6, 6, 0}, kBitDocuments | kBitPreview | kBitVersions, 0, false},
      // Without TOC, documents or graphics recorded the layout counts as fresh.
      {{false, false, 0, 0, 0, 0}, kBitNote, kAll, true},
  };
  for (const auto& c : cases) {
    const SPanesByRights plan = PanesByRights(c.rights, c.recorded);
    EXPECT_EQ(plan.muShow, c.shown) << c.recorded << " docs " << c.rights.miDocuments;
    EXPECT_EQ(plan.mbFreshLayout, c.fresh);
  }
}

}  // namespace
