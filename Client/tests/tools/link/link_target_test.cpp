// Showing a link target in the lists.
#include <gtest/gtest.h>

#include "recording_link_frame.h"

namespace {

using Calls = std::vector<std::string>;

// The frame starts in project 1, so the document target (project 1) needs no question, while the
// graphic target (project 2) has to ask and open first. With folder 3 shown and 7 wanted, "select
// 7" takes the place of "deselect".
TEST(LinkTarget, ShowChangesProjectAndFolderOnlyWhenNeeded) {
  const SZeranLinkTarget document{true, 2, 1002, 7, 1, L"Sample", L"DM.XML"};
  const SZeranLinkTarget elsewhere{false, 0, 3001, 9, 2, L"Other", L"G.CGM"};
  // These strings follow the format of the recorder's MarkRows: kind, id, name, number, and "by
  // id" for the id column.
  const std::string markDocument = "mark document 1002 DM.XML 2 by id";
  const std::string markGraphic = "mark graphic 3001 G.CGM 0 by id";
  const struct {
    const char* pcCase;
    SZeranLinkTarget target;
    // -1 means that no folder is shown.
    int iShownFolder;
    bool oConfirm, oOpens, oSelects;
    Calls calls;
  } cases[] = {
      {"folder shown already", document, 7, true, true, true, {"deselect", markDocument, "focus"}},
      {"no folder shown", document, -1, true, true, true, {"deselect", markDocument, "focus"}},
      {"another folder", document, 3, true, true, true, {"select 7", markDocument, "focus"}},
      {"folder not selected", document, 3, true, true, false, {"select 7"}},
      {"other project cancelled", elsewhere, 3, false, true, true, {"ask 50401"}},
      {"other project", elsewhere, 3, true, true, true, {"ask 50401", "open 2 Other", "select 9", markGraphic, "focus"}},
      {"other project, no folder pane", elsewhere, -1, true, true, true,
       {"ask 50401", "toggle graphics", "open 2 Other", "deselect", markGraphic, "focus"}},
      {"other project fails to open", elsewhere, 3, true, false, true, {"ask 50401", "open 2 Other", "close project"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pcCase);
    // A new frame for each case starts with an empty call list and registers itself in its
    // constructor, which is how Show() finds it without a parameter.
    link_test::CRecordingLinkFrame frame;
    frame.miShownFolder = c.iShownFolder;
    frame.mbConfirm = c.oConfirm;
    frame.mbOpens = c.oOpens;
    frame.mbSelects = c.oSelects;
    c.target.Show();
    EXPECT_EQ(frame.mvCalls, c.calls);
  }
}

}  // namespace
