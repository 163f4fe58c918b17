// The status checks and the entity checks of parsed modules.
#include <gtest/gtest.h>

#include "checks/checks_parsed.h"
#include "dataset/data_set.h"
#include "input/dmc.h"

namespace checks_status_test {
using checks_test::CCheckListener;
using checks_test::CCheckMod;
using checks_test::ChecksParsedTest;
using checks_test::SMsg;
using checks_test::SStatusText;

// Parses modules with chosen status values and entity declarations, runs the status or entity
// check and compares the messages. The tests also look at what the checks change: exchanged RPC
// and ORIG values in the module, and the ICN sequence numbers and highest security class in the
// data set. The environment is set before each module is parsed, because KORLA switches some
// checks off. The last test adds an entity by hand to see how far the check goes in a debug run.
TEST_F(ChecksParsedTest, ChecksStatusFields) {
  const struct {
    const char* name;
    SStatusText status;
    bool korla;
    std::vector<SMsg> messages;
  } cases[] = {
      {"sound", {}, false, {}},
      {"no titles", [] { SStatusText s; s.sTechname = ""; s.sInfoname = ""; return s; }(), false,
       {{MSG_ERROR, L"The data module has no techname."}, {MSG_WARN, L"The data module has no infoname."}}},
      {"issue 1 not new", [] { SStatusText s; s.sIssNo = "001"; return s; }(), false,
       {{MSG_WARN, L"ISSNO-TYPE is not 'new' although ISSNO is '001' ('changed')."}}},
      {"issue 2 new without reason", [] { SStatusText s; s.sIssNo = "002"; s.sIssType = "new"; s.sRfu = ""; return s; }(),
       false,
       {{MSG_ERROR, L"STATUS/RFU is empty although ISSNO is higher than '001'."},
        {MSG_WARN, L"ISSNO-TYPE is 'new' although ISSNO is higher than '001'."}}},
      {"reason not needed in KORLA", [] { SStatusText s; s.sIssNo = "002"; s.sRfu = ""; return s; }(), true, {}},
      {"issue 0", [] { SStatusText s; s.sIssNo = "000"; s.sIssType = "changed"; return s; }(), false, {}},
      {"issue not numeric", [] { SStatusText s; s.sIssNo = "abc"; return s; }(), false, {}},
      {"codes inverted", [] { SStatusText s; s.sRpc = "ABCDEFGHI"; s.sRpcName = "12345"; s.sOrig = "OR"; s.sOrigName = "C1234"; return s; }(),
       false,
       {{MSG_WARN, L"RPC: NCAGE and name seem to be inverted. ('ABCDEFGHI', '12345')"},
        {MSG_WARN, L"ORIG: NCAGE and name seem to be inverted. ('OR', 'C1234')"}}},
      {"no codes", [] { SStatusText s; s.sRpc = "AB"; s.sRpcName = "ABC DE"; s.sOrig = "ORIGIN"; s.sOrigName = "x"; return s; }(),
       false,
       {{MSG_ERROR, L"RPC: no NCAGE. ('AB', 'ABC DE')"}, {MSG_ERROR, L"ORIG: no NCAGE. ('ORIGIN', 'x')"}}},
      {"empty codes", [] { SStatusText s; s.sRpc = ""; s.sOrig = ""; return s; }(), false,
       {{MSG_WARN, L"RPC: NCAGE empty."}, {MSG_WARN, L"ORIG: NCAGE empty."}}},
  };
  int n = 0;
  for (const auto& c : cases) {
    mJob.eEnviron = c.korla ? PUBENV_KORLA : PUBENV_NONE;
    CCheckMod& module = rParsed("s" + std::to_string(n++) + ".xml", checks_test::sStatusModule(c.status));
    CCheckListener listener;
    module.CheckStatus();
    EXPECT_EQ(listener.vChecks(), c.messages) << c.name;
  }
  // The indexes 7 and 8 are the positions of 'codes inverted' and 'no codes' in the table, as each
  // case adds one module to mvModules. A case inserted before them shifts both.
  CCheckMod& swapped = *static_cast<CCheckMod*>(mvModules[7].get());
  EXPECT_EQ(swapped.rsGetRpc(), L"12345");
  EXPECT_EQ(swapped.rsGetRpcName(), L"ABCDEFGHI");
  EXPECT_EQ(swapped.rsGetOrig(), L"C1234");
  CCheckMod& kept = *static_cast<CCheckMod*>(mvModules[8].get());
  EXPECT_EQ(kept.rsGetRpc(), L"AB") << "nothing exchanged";
}

TEST_F(ChecksParsedTest, ChecksEntities) {
  SStatusText status;
  status.sModelic = "AB";
  status.sOrig = "12345";
  status.sSecurity = "02";
  // Each entity has its own purpose. The first differs from its file name only in case, the second
  // has hyphens missing in the file name and a notation that does not fit, and the third belongs
  // to another model and originator. The fourth has a sequence number of four digits, the fifth an
  // empty last part, and the last is no ICN at all.
  status.sSubset =
      "<!NOTATION cgm SYSTEM \"cgm\">\n<!NOTATION tiff SYSTEM \"tiff\">\n<!NOTATION fax SYSTEM \"fax\">\n"
      "<!ENTITY ICN-AB-C-123456-A-12345-00001-A-01-2 SYSTEM \"icn-ab-c-123456-a-12345-00001-a-01-2.CGM\" NDATA cgm>\n"
      "<!ENTITY ICN-AB-C-123456-A-12345-00002-A-01-1 SYSTEM \"ICNABC123456A1234500002A011.CGM\" NDATA tiff>\n"
      "<!ENTITY ICN-XY-C-123456-A-99999-00003-A-01-1 SYSTEM \"ICN-XY-C-123456-A-99999-00003-A-01-1.tif\" NDATA fax>\n"
      "<!ENTITY ICN-AB-C-123456-A-12345-0004-A-01-1 SYSTEM \"ICN-AB-C-123456-A-12345-0004-A-01-1.cgm\" NDATA cgm>\n"
      "<!ENTITY ICN-AB-C-123456-A-12345-00005-A-01- SYSTEM \"ICN-AB-C-123456-A-12345-00005-A-01-.cgm\" NDATA cgm>\n"
      "<!ENTITY PICTURE SYSTEM \"other.cgm\" NDATA cgm>";
  for (const bool korla : {false, true}) {
    mJob.eEnviron = korla ? PUBENV_KORLA : PUBENV_NONE;
    CCheckMod& module = rParsed(korla ? "ek.xml" : "e.xml", checks_test::sStatusModule(status));
    // Marks the entities as used, so that the check treats them as graphics of the content.
    for (const auto& [name, entity] : module.rvsGetEntities()) module.UseEntity(name, 2);
    const CDmc& dmc = *module.pGetFileHead()->pCGetDmc();
    CCheckListener listener;
    module.CheckEntities();
    std::vector<SMsg> expected = {
        {MSG_WARN, L"Graphic 'icn-ab-c-123456-a-12345-00001-a-01-2.CGM' is missing, a dummy will be used."}};
    // In KORLA an ICN is not compared with the data module's code, so only the message about the
    // missing graphic remains.
    if (!korla) {
      // The ICN carries SDC 'C' and SNS '123456'. The module's own values are read from its parsed
      // code, and a message is expected only where they differ.
      for (const auto& [label, value] : std::vector<std::pair<std::wstring, std::wstring>> {
               {L"SDC", dmc.rsGetPart(1)}, {L"SNS", dmc.sGetSNS()}})
        if (value != (label == L"SDC" ? L"C" : L"123456"))
          expected.push_back({MSG_WARN, L"ICN 'ICN-AB-C-123456-A-12345-00001-A-01-2' has a different '" + label +
                                            L"' than the data module ('" + (label == L"SDC" ? L"C" : L"123456") +
                                            L"' <> '" + value + L"')."});
    }
    // Only the first entity's block is compared in full; the others by id.
    std::vector<SMsg> got = listener.vChecks();
    std::vector<SMsg> first;
    for (const SMsg& m : got)
      if (m.sText.find(L"00001") != std::wstring::npos) first.push_back(m);
    EXPECT_EQ(first, expected) << korla << ": security 02 against 2 agrees";
    const auto has = [&](const std::wstring& part) {
      for (const SMsg& m : got)
        if (m.sText.find(part) != std::wstring::npos) return true;
      return false;
    };
    EXPECT_FALSE(has(L"file name and ICN differ: 'ICN-AB-C-123456-A-12345-00002")) << "only hyphens differ";
    EXPECT_TRUE(has(L"file extension 'CGM' differs to notation 'tiff'."));
    EXPECT_FALSE(has(L"differs to notation 'fax'")) << "fax accepts tif";
    // The third entity differs in Modelic, 'XY' against 'AB', and in originator, but this is
    // reported only outside KORLA.
    EXPECT_EQ(has(L"ICN 'ICN-XY-C-123456-A-99999-00003-A-01-1' has a different 'Modelic'"), !korla);
    EXPECT_EQ(has(L"ICN 'ICN-XY-C-123456-A-99999-00003-A-01-1' has a different 'Originator code' than the data module "
                  L"('99999' <> '12345')."),
              !korla);
    EXPECT_TRUE(has(L"ICN 'ICN-AB-C-123456-A-12345-0004-A-01-1' has an invalid syntax."));
    EXPECT_TRUE(has(L"ICN 'ICN-AB-C-123456-A-12345-00005-A-01-' has an invalid syntax.")) << "empty tenth part";
    EXPECT_TRUE(has(L"ICN 'PICTURE' does not consist of ten elements (separated by hyphens)."));
    EXPECT_TRUE(has(L"Entities: file name and ICN differ: 'PICTURE' <> 'other.cgm'"));
    const auto& sequences = mRun.pCGetDataSet()->rwGetICNSeqnums();
    // The key is made of modelic, originator, sequence number and the part after it. KORLA adds
    // the next part as well, so '01' is part of the key there.
    const std::wstring key = korla ? L"AB-12345-00001-A-01" : L"AB-12345-00001-A";
    // Has to stop the test on failure, because at() below throws if the key is absent.
    ASSERT_EQ(sequences.count(key), 1u) << korla;
    EXPECT_EQ(sequences.at(key).count(L"ICN-AB-C-123456-A-12345-00001-A-01-2"), 1u);
    EXPECT_EQ(mRun.pCGetDataSet()->uGetMaxSecClass(), 1u) << "missing files raise nothing";
  }
}
}  // namespace checks_status_test

namespace checks_entities_debug_test {
using checks_test::ChecksTest;

// The entity is added but never marked as used, and its file extension 'cgm' does not fit the
// notation 'tiff'. A debug run ends with the first message, while a normal run goes on and reports
// four more.
TEST_F(ChecksTest, UnusedEntitiesInADebugRun) {
  for (const bool debug : {true, false}) {
    mRun.moDebugRun = debug;
    checks_test::CCheckMod& module = rModule();
    module.AddEntity(L"ICN-1", L"x.cgm", L"tiff");
    checks_test::CCheckListener listener;
    module.CheckEntities();
    const std::vector<DWORD> ids = debug ? std::vector<DWORD> {36115}
                                         : std::vector<DWORD> {36115, 36120, 36114, 36277, 36545};
    EXPECT_EQ(listener.vIds(), ids) << debug;
  }
}
}  // namespace checks_entities_debug_test
