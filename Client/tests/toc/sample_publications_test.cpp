// The publishing dialog's list on the sample development server as an author
// sees it: from a document list (file mode) only the data dispatch note, from
// a TOC every instruction of the project.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../list/list_server_test.h"
#include "quillon/toc/pub_instructions.h"

namespace {

using namespace quillon;

class SamplePublications : public listtest::CSampleServerTest {
 protected:
  static std::vector<std::wstring> vShownNames(const CPubInstructionCore& list) {
    std::vector<std::wstring> names;
    for (std::int32_t index : list.vShown()) names.push_back(list.vCells(index)[0]);
    return names;
  }
};

TEST_F(SamplePublications, FileModeListsTheDispatchNoteAndTocModeEveryInstruction) {
  CPubInstructionCore files(false, true, 0);
  ASSERT_TRUE(files.oUpdateList(nullptr));
  EXPECT_EQ(vShownNames(files), std::vector<std::wstring>{L"Data dispatch note"});
  const std::int32_t note = files.iIndexOfName(L"Data dispatch note");
  ASSERT_GE(note, 0);
  EXPECT_EQ(files.rAt(note).miNumber2, kPubDDN);
  EXPECT_TRUE(files.Buttons(note).mbPublish);

  CPubInstructionCore toc(true, false, 0);
  ASSERT_TRUE(toc.oUpdateList(nullptr));
  EXPECT_EQ(vShownNames(toc), (std::vector<std::wstring>{L"Data dispatch note", L"Structure export", L"TOC export"}));
  // Without a DTD in the project only the TOC export can be published from a TOC.
  for (std::int32_t index : toc.vShown())
    EXPECT_EQ(toc.uPublishRefusal(index, false) == 0, toc.rAt(index).miNumber2 == kPubTocExport) << index;
}

}  // namespace
