// A reference in a module's list of references is not resolved while the
// module is read; its viewer link still names the number and the file of
// its target when the target is a module of the run, as the links of the
// content do.
#include <gtest/gtest.h>

#include "dataset/data_set.h"
#include "output/out_fixture.h"
#include "output/output_fixture.h"
#include "tags/tag_refs.h"

namespace out_test {

class ListedRefLinkTest : public OutputTest {};

TEST_F(ListedRefLinkTest, TheLinkNamesTheTargetsNumberAndFile) {
  const char* const file = "DMC-S1000DBIKE-AAA-D00-00-00-00AA-041A-D_002-01_EN-US.xml";
  CFileHead& targetHead = rHead(file, mod_test::sModule41({"descript", "<description/>", "", "new"}));
  CMod* target = mRun.pCGetDataSet()->pCAddModule(&targetHead, nullptr);
  ASSERT_NE(target, nullptr);
  target->SetTocNum(L"3");

  CFileHead& head = rHead("DMC-S1000DBIKE-AAA-D00-00-00-00AA-042A-D_002-01_EN-US.xml",
                          mod_test::sModule41({"descript", "<description/>", "", "new"}));
  COutMod module(&head, &mRun);
  struct SCase {
    const char* name;
    std::wstring code;  // infoCode of the reference
    const wchar_t* expected;
  } cases[] = {
      {"a target of the run", L"041",
       L"<vxlink vxlang=\"dmRef\" num=\"3\" vxfile=\"DMC-S1000DBIKE-AAA-D00-00-00-00AA-041A-D_002-01_EN-US.xml\" "
       L"text=\" - \" vxtechname=\"\" vxinfoname=\"\"/>"},
      {"a module outside the run", L"043", L"<vxlink vxlang=\"dmRef\" text=\" - \" vxtechname=\"\" vxinfoname=\"\"/>"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CXmlDocument doc = CXmlDocument::create();
    ASSERT_TRUE(doc.loadXML(
        L"<content><refs><dmRef><dmRefIdent><dmCode modelIdentCode='S1000DBIKE' systemDiffCode='AAA' systemCode='D00' "
        L"subSystemCode='0' subSubSystemCode='0' assyCode='00' disassyCode='00' disassyCodeVariant='AA' infoCode='" +
        c.code + L"' infoCodeVariant='A' itemLocationCode='D'/></dmRefIdent></dmRef></refs></content>"));
    CXmlNode reference = doc.documentElement().selectSingleNode(L"refs/dmRef");
    const CTagRexDM ref(&module, reference, false);
    EXPECT_EQ(ref.mpTargetMod, nullptr) << "a listed reference is not resolved";
    module.WriteRexDM(doc, reference);
    const CXmlNode link = reference.selectSingleNode(L"vxlink");
    ASSERT_TRUE(link);
    EXPECT_EQ(link.sXml(), c.expected);
  }
}

}  // namespace out_test
