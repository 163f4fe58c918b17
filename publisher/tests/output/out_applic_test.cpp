// Applicability output (WriteApplic) and the tooltip of a parts-data item.
#include <gtest/gtest.h>

#include "dataset/data_set.h"
#include "output/out_fixture.h"
#include "output/output_annotations.h"
#include "pressel/run.h"
#include "tags/tag_applic.h"
#include "tags/tag_parts.h"

namespace out_applic_test {

using out_test::OutTest;

// Two items of one provisioning project: A with stock number, part number
// and two descriptions, B with a part number only.
const wchar_t kCatalogue[] =
    L"<ipc><ipp ippn='P1'/><csn csn='250101'><isn isn='00A'><nsn nsn='1234567890123'/><mfc>K1</mfc><pnr>P-1</pnr>"
    L"<pas><dfp>D1</dfp></pas><pas><dfp>D2</dfp></pas></isn><isn isn='00B'><mfc>K2</mfc><pnr>P-2</pnr></isn></csn>"
    L"</ipc>";

class OutApplicTest : public OutTest {
 protected:
  // The catalogue's items, registered in the run's data set.
  void RegisterCatalogue() {
    mvHeads.push_back(std::make_unique<CFileHead>(CFileHead::create(IPC, 2.3)));
    mvModules.emplace_back(CMod::pCCreate(mvHeads.back().get(), nullptr, &mRun));
    auto& ipc = dynamic_cast<CModIPC&>(*mvModules.back());
    const CXmlNode root = TagTest::Load(kCatalogue);
    mpIPP = std::make_unique<CTagIPP>(&ipc, root.selectSingleNode(L"ipp"));
    mpCSN = std::make_unique<CTagCSN>(&ipc, root.selectSingleNode(L"csn"));
    mpCSN->SetParent(mpIPP.get());
    CPubDataSet& set = *mRun.pCGetDataSet();
    for (const auto& item : mpCSN->mvpISNs) {
      if (item->pGetNSN() != nullptr) set.AddCSNNSN(item.get());
      set.AddCSNIdentNo(item.get());
      set.AddCSNCSNRef(item.get(), L"P1", mpCSN->msCSN, item->msISN);
    }
  }
  const CTagISN& rItem(std::size_t index) const { return *mpCSN->mvpISNs[index]; }

  std::unique_ptr<CTagIPP> mpIPP;
  std::unique_ptr<CTagCSN> mpCSN;
};

TEST_F(OutApplicTest, TooltipsOfItems) {
  RegisterCatalogue();
  EXPECT_EQ(sGetISNTooltip(&rItem(0)), L"1234567890123|K1|P-1|P1|" + mpCSN->msCSN + L"|00A|D1,...");
  EXPECT_EQ(sGetISNTooltip(&rItem(1)), L"|K2|P-2|P1|" + mpCSN->msCSN + L"|00B|");
  mpCSN->SetParent(nullptr);
  EXPECT_EQ(sGetISNTooltip(&rItem(1)), L"|K2|P-2||" + mpCSN->msCSN + L"|00B|") << "no provisioning project";
  EXPECT_EQ(sGetISNTooltip(nullptr), L"");
}

TEST_F(OutApplicTest, StatesHashesAndTooltips) {
  RegisterCatalogue();
  const std::wstring csn = mpCSN->msCSN;
  // The first two models have the same XML; the third is changed after the
  // parse and is no longer known.
  const std::wstring model = L"<model model='ALL'><pnr>P-X</pnr><nsn nsn='1234-56-789-0123'/><mfc>K2</mfc>"
                             L"<pnr> P-2 </pnr><pnr>P-1</pnr><mfc>K1</mfc><pnr>P-1</pnr>"
                             L"<csnref refcsn='" + csn + L"' refisn='00B' refipp='P1'/></model>";
  const std::wstring markup = L"<applic id='a1'><type>T</type>" + model + model +
                              L"<model model='VERSION'><version>V1</version></model></applic>";
  const std::wstring tooltips =
      L"<pnr>P-X</pnr><nsn nsn=\"1234-56-789-0123\" vxtooltip=\"" + sGetISNTooltip(&rItem(0)) +
      L"\"/><mfc>K2</mfc><pnr vxtooltip=\"" + sGetISNTooltip(&rItem(1)) + L"\"> P-2 </pnr><pnr>P-1</pnr><mfc>K1</mfc>"
      L"<pnr vxtooltip=\"" + sGetISNTooltip(&rItem(0)) + L"\">P-1</pnr><csnref refcsn=\"" + csn +
      L"\" refisn=\"00B\" refipp=\"P1\" vxtooltip=\"" + sGetISNTooltip(&rItem(1)) + L"\"/>";
  const struct {
    double issue;
    bool isInline;   // the object is built as an inline applicability
    bool callInline;
    bool defect;     // the applicability, then its first model, is defect
    const wchar_t* applicState;
  } cases[] = {
      {2.3, false, false, false, L""},
      {2.3, false, false, true, L" vxstate=\"defect\""},
      {2.3, true, true, false, L" vxstate=\"unused\""},
      // "unused" only for inline calls; the models are looked up among the
      // status models, which do not hold them.
      {2.3, true, false, false, L""},
      {2.3, true, true, true, L" vxstate=\"defect\""},
  };
  std::size_t index = 0;
  for (const auto& c : cases) {
    out_test::COutMod& module = rModule(c.issue);
    // The data set keeps its models for the run: each case gets an engine
    // identifier of its own, so its models are new.
    for (std::size_t i = 0; i < index; ++i) rAdd<CTagElement>(&module, std::wstring(L"x"));
    ++index;
    CXmlDocument parsed = Load(markup);
    CTagApplic applic(&module, parsed.documentElement(), c.isInline, false);
    ASSERT_EQ(applic.rvGetModels().size(), 3u);
    ASSERT_EQ(applic.rvGetModels()[0], applic.rvGetModels()[1]) << "one model for one identifier";
    if (c.defect) {
      applic.SetStateDefect();
      applic.rvGetModels()[0]->SetStateDefect();
    }
    CXmlDocument out = Load(parsed.sXml());
    CXmlNode third = Find(out, L"model[3]");
    third.SetAttribute(L"model", L"VERSION2");
    module.WriteApplic(out.documentElement(), &applic, c.callInline);
    const std::wstring vxid = applic.rsGetVXId();
    const std::wstring hash = sGetApplicModelId(module.rsGetDMC(), vxid, Find(parsed, L"model[1]"));
    EXPECT_EQ(hash.size(), 32u);
    const bool found = c.isInline == c.callInline;
    const std::wstring modelOut = found ? L"<model model=\"ALL\" vxhash=\"" + hash + L"\"" +
                                              (c.defect ? L" vxstate=\"defect\"" : L"") + L">" + tooltips + L"</model>"
                                        : Find(parsed, L"model[1]").sXml();
    EXPECT_EQ(out.documentElement().sXml(),
              L"<applic id=\"a1\" vxid=\"" + vxid + L"\"" + c.applicState + L"><type>T</type>" + modelOut + modelOut +
                  L"<model model=\"VERSION2\"><version>V1</version></model></applic>")
        << c.isInline << c.callInline << c.defect;
  }

  // Issue 4: nothing, whatever the states.
  out_test::COutMod& modern = rModule(4.1);
  CXmlDocument doc4 = Load(L"<applic id='a4'><displayText>T</displayText></applic>");
  CTagApplic applic4(&modern, doc4.documentElement(), true, false);
  applic4.SetStateDefect();
  const std::wstring before = doc4.sXml();
  modern.WriteApplic(doc4.documentElement(), &applic4, true);
  EXPECT_EQ(doc4.sXml(), before);
  // Without an object nothing is written.
  out_test::COutMod& older = rModule(2.3);
  CXmlDocument doc2 = Load(markup);
  older.WriteApplic(doc2.documentElement(), nullptr, true);
  EXPECT_EQ(doc2.documentElement().sXml(), Load(markup).documentElement().sXml());
}

}  // namespace out_applic_test
