// Applicability output (WriteApplic) and the tooltip of a parts-data item.
#include <gtest/gtest.h>

#include "output/out_fixture.h"
#include "pressel/output_annotations.h"

namespace out_applic_test {

using out_test::OutTest;

class OutApplicTest : public OutTest {};

TEST_F(OutApplicTest, LeftUnchangedWithoutWork) {
  const wchar_t* const markup =
      L"<applic id='a1' vxid='VX$1'><type>T</type><model model='ALL'><nsn>1234</nsn></model></applic>";
  for (const double issue : {4.1, 2.3}) {
    out_test::COutMod& module = rModule(issue);
    CXmlDocument doc = Load(markup);
    const std::wstring before = doc.sXml();
    CRecordingListener listener;
    // Issue 4 modules are never annotated; without an object nothing is written.
    module.WriteApplic(doc.documentElement(), nullptr, true);
    EXPECT_EQ(doc.sXml(), before) << issue;
    EXPECT_TRUE(listener.mvEvents.empty()) << issue;
  }
  EXPECT_EQ(sGetISNTooltip(nullptr), L"");
}

}  // namespace out_applic_test
