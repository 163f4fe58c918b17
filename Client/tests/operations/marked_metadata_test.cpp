// The values of the marked files taken into the dialog's texts: one value per
// field, the "differs" text for a TAB, and nothing at all when the server's
// counts of fields and values disagree.
#include "quillon/operations/marked_metadata.h"

#include <gtest/gtest.h>

#include "../dialogs/dialog_test_support.h"
#include "quillon/base/message_ids.h"
#include "rpcmain/free.h"

namespace {

class MarkedMetadataTest : public dialogtest::CBoxTest {
 protected:
  MarkedMetadataTest() { mMetadata.mpFields = dialogtest::pNewMetaFields({{50, 0, L"Owner"}, {51, 0, L"Team"}}); }
  SMarkedMetadata mMetadata;
};

TEST_F(MarkedMetadataTest, OneValuePerFieldIsShownAndAnyOtherCountShowsNothing) {
  struct SCase {
    const char* name;
    std::vector<SClientIdName> values;
    bool taken;
    std::vector<std::wstring> shown;
    std::vector<bool> differs;
  };
  const std::wstring differ = dialogtest::sMessage(quillon_msg::kMetadataContentsDifferent);
  const std::vector<SCase> cases = {
      {"as many values as fields", {{50, L"Ann"}, {51, kMetaValuesDiffer}}, true, {L"Ann", differ}, {false, true}},
      {"a value short", {{50, L"Ann"}}, false, {}, {}},
      {"a value over", {{50, L"Ann"}, {51, L"A"}, {52, L"x"}}, false, {}, {}},
      {"no values", {}, false, {}, {}},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.name);
    SIdNameList* values = MakeRpcIdNameArray(test.values);
    DeleteRpcIdNameList freeValues(values);
    EXPECT_EQ(oTakeMarkedValues(values, mMetadata), test.taken);
    EXPECT_EQ(mMetadata.mvShown, test.shown);
    EXPECT_EQ(mMetadata.mvDiffers, test.differs);
  }
}

}  // namespace
