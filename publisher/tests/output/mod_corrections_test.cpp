// The replay of recorded corrections on the output document: order, path
// steps, missing elements (36199), removals and DOM failures.
#include <gtest/gtest.h>

#include "library/message_ids.h"
#include "output/output_fixture.h"
#include "xml/error.h"

namespace out_test {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ModWriteCorrectionsTest : public OutputTest {};

using K = CMod::eCorrection;

// Each record names an element by its vxid, a kind, a path or attribute name, and a value. For an
// added path the value depends on the depth: with one step it becomes the vxid of the new element,
// with two steps the text of the last one.
TEST_F(ModWriteCorrectionsTest, RecordsReplayInOrderBelowTheContent) {
  struct SRecord {
    const wchar_t* vxid;
    K kind;
    const wchar_t* name;
    const wchar_t* value;
  };
  // Records build on each other. VX$9 exists only once the first record has added the hotspot, and
  // the removal of VX$1 takes VX$2 with it, so the later record for VX$2 counts as missing while
  // the one for VX$3 still works.
  struct SCase {
    const char* name;
    std::string content;  // children of content
    std::vector<SRecord> records;
    std::string expected;
    std::size_t missing;  // 36199
  } cases[] = {
      {"an attribute addressed to the number an earlier one-step path gave",
       "<g vxid=\"VX$1\"/>",
       {{L"VX$1", CMod::eCorrAddPath, L"hotspot", L"VX$9"}, {L"VX$9", CMod::eCorrAttr, L"apsname", L"A1"}},
       "<g vxid=\"VX$1\"><hotspot vxid=\"VX$9\" apsname=\"A1\"/></g>", 0},
      {"a one-step path adds a second element of an existing name",
       "<g vxid=\"VX$1\"><hotspot/></g>",
       {{L"VX$1", CMod::eCorrAddPath, L"hotspot", L"VX$5"}},
       "<g vxid=\"VX$1\"><hotspot/><hotspot vxid=\"VX$5\"/></g>", 0},
      {"a two-step path reuses the first step and adds the second with the text, at its place",
       "<r vxid=\"VX$2\"><dmtitle><infoname>I</infoname></dmtitle></r>",
       {{L"VX$2", CMod::eCorrAddPath, L"dmtitle/techname", L"Brakes"}},
       "<r vxid=\"VX$2\"><dmtitle><techname>Brakes</techname><infoname>I</infoname></dmtitle></r>", 0},
      {"text at an existing path only sets its text",
       "<r vxid=\"VX$2\"><dmtitle><techname>Old</techname></dmtitle></r>",
       {{L"VX$2", CMod::eCorrText, L"dmtitle/techname", L"New"}},
       "<r vxid=\"VX$2\"><dmtitle><techname>New</techname></dmtitle></r>", 0},
      {"text at a missing path creates the steps below the deepest existing one",
       "<r vxid=\"VX$2\"><dmtitle/></r>",
       {{L"VX$2", CMod::eCorrText, L"dmtitle/techname/x", L"T"}},
       "<r vxid=\"VX$2\"><dmtitle><techname><x>T</x></techname></dmtitle></r>", 0},
      {"text without a path replaces the element's content",
       "<p vxid=\"VX$3\">a<b>c</b></p>",
       {{L"VX$3", CMod::eCorrText, L"", L"new"}},
       "<p vxid=\"VX$3\">new</p>", 0},
      {"an attribute value is replaced",
       "<t vxid=\"VX$4\" frame=\"all\"/>",
       {{L"VX$4", CMod::eCorrAttr, L"frame", L"none"}},
       "<t vxid=\"VX$4\" frame=\"none\"/>", 0},
      {"a number found nowhere below the content changes nothing",
       "<p vxid=\"VX$3\"/>",
       {{L"VX$77", CMod::eCorrAttr, L"a", L"b"}, {L"VX$0", CMod::eCorrRemove, L"", L""}},
       "<p vxid=\"VX$3\"/>", 2},
      {"a removal takes the corrected elements inside along",
       "<a vxid=\"VX$1\"><b vxid=\"VX$2\"/></a><c vxid=\"VX$3\"/>",
       {{L"VX$1", CMod::eCorrRemove, L"", L""}, {L"VX$2", CMod::eCorrAttr, L"x", L"1"},
        {L"VX$3", CMod::eCorrAttr, L"x", L"2"}},
       "<c vxid=\"VX$3\" x=\"2\"/>", 1},
      {"the first match in document order wins",
       "<a vxid=\"VX$1\"/><b vxid=\"VX$1\"/>",
       {{L"VX$1", CMod::eCorrAttr, L"x", L"1"}},
       "<a vxid=\"VX$1\" x=\"1\"/><b vxid=\"VX$1\"/>", 0},
      {"kinds above 3 do nothing",
       "<a vxid=\"VX$1\"/>",
       {{L"VX$1", static_cast<K>(7), L"x", L"1"}},
       "<a vxid=\"VX$1\"/>", 0},
  };
  CFileHead& head = rHead("corr.xml", mod_test::sModule23(mod_test::SModuleText{"descript", "<descript/>", "", "new"}));
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new module for each row keeps the recorded list of one row out of the next.
    CModProbe module(&head, &mRun);
    for (const SRecord& r : c.records) module.AddCorrectionRecord(r.vxid, r.kind, r.name, r.value);
    CXmlDocument doc = CXmlDocument::create();
    // The idstatus element beside the content carries VX$0 on purpose. The record that removes
    // VX$0 must not find it, which together with VX$77 makes the 2 missing elements of that row.
    ASSERT_TRUE(doc.loadXML(L"<dmodule><idstatus vxid=\"VX$0\"/><content>" + sToWString(c.content) +
                            L"</content></dmodule>"));
    const CXmlNode content = doc.documentElement().selectSingleNode(L"content");
    // The listener is set up directly before the replay, so that only messages of the replay are
    // counted.
    CRecordingListener listener;
    module.ApplyCorrections(doc, content);
    EXPECT_EQ(content.sXml(), sToWString("<content>" + c.expected + "</content>"));
    // A missing element is reported once per record and does not stop the replay. The unknown kind
    // 7 is passed over without a message.
    EXPECT_EQ(uCount(listener, MSG_ERROR, pressel_msg::kContentTagCouldNotChanged), c.missing);
    // The list is empty after a finished replay even if some records found no element, so a second
    // call would have nothing to apply.
    EXPECT_TRUE(module.rvGetCorrections().empty());
  }
}

// The order of the calls matters: the null content is tried once before and once after a record
// exists, and only the second attempt may throw.
TEST_F(ModWriteCorrectionsTest, DomFailureKeepsTheListAndNoContentFailsOnlyWithRecords) {
  CFileHead& head = rHead("corr.xml", mod_test::sModule23(mod_test::SModuleText{"descript", "<descript/>", "", "new"}));
  CXmlDocument doc = CXmlDocument::create();
  ASSERT_TRUE(doc.loadXML(L"<dmodule><content><a vxid=\"VX$1\"/></content></dmodule>"));
  const CXmlNode content = doc.documentElement().selectSingleNode(L"content");
  CModProbe module(&head, &mRun);
  module.ApplyCorrections(doc, CXmlNode());  // nothing recorded: nothing to do
  // The element VX$1 exists, so the failure comes from the path: "a[" has an open bracket and
  // cannot be evaluated.
  module.AddCorrectionRecord(L"VX$1", CMod::eCorrText, L"a[", L"x");
  EXPECT_THROW(module.ApplyCorrections(doc, content), CXmlError);
  // The exception leaves the record in the list, and the last call below depends on that.
  EXPECT_EQ(module.rvGetCorrections().size(), 1u);
  EXPECT_THROW(module.ApplyCorrections(doc, CXmlNode()), CXmlError);
}

}  // namespace out_test
