// The export's naming rules: export names that never leave their folder,
// the master/slave pairs and related keys, and the overwrite answers.
#include <gtest/gtest.h>

#include "quillon/operations/doc_export.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"
#include "rpcmain/rpcmain.h"
#include "fenestra/wnd.h"

namespace export_names_test {

// A reference list of (name, rule, file id) records; freed by the test.
SFileRefList* pRefs(const std::vector<std::tuple<std::wstring, std::wstring, int>>& items) {
  // Count and records share one zeroed block, sized for the number of items.
  auto* list = static_cast<SFileRefList*>(rpcmain::pAllocateZeroed(RpcListBytes<SFileRef>(items.size())));
  list->miCount = static_cast<std::int32_t>(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& [name, rule, id] = items[i];
    // The texts are separate copies because RpcFreeValue later releases them with the list, which
    // literals would not survive. An empty rule is stored as null, the form of a record without a
    // rule.
    list->pItems()[i] = SFileRef{rpcmain::pCopyText(L"p"), rpcmain::pCopyText(name), nullptr,
                                 rule.empty() ? nullptr : rpcmain::pCopyText(rule), 1, id, 1, 2};
  }
  return list;
}

TEST(ExportNames, PrefixBaseSuffixAndExtensionStayOneComponent) {
  // The suffix goes before the extension, so DMC-A.XML with en_ and _003 becomes en_DMC-A_003.XML;
  // without an extension it goes to the end, as in xREADMEy. A separator in the name, prefix or
  // suffix gives an empty result, not a shortened name.
  struct SCase {
    const wchar_t* name;
    const wchar_t* prefix;
    const wchar_t* suffix;
    const wchar_t* expected;
  } cases[] = {
      {L"DMC-A.XML", L"", L"", L"DMC-A.XML"},
      {L"DMC-A.XML", L"en_", L"_003", L"en_DMC-A_003.XML"},
      {L"README", L"x", L"y", L"xREADMEy"},
      {L"../x", L"", L"", L""},
      {L"..\\x", L"", L"", L""},
      {L"..", L"", L"", L""},
      {L"a.cgm", L"../", L"", L""},
      {L"a.cgm", L"", L"\\..", L""},
      {L"a.cgm", L"sub/", L"", L""},
  };
  for (const SCase& c : cases) EXPECT_EQ(sExportName(c.name, c.prefix, c.suffix), c.expected) << c.name;
}

TEST(ExportNames, PairsAndRelatedKeysFollowTheRules) {
  // A rule starting with s: lists slaves of the file's own extension, one starting with m: names
  // its master. So a.XML gives xml|pdf and xml|html, c.CGM gives tif|cgm, and b.xml repeats
  // xml|pdf, which is kept once. Extensions are compared in lower case.
  SFileRefList* refs = pRefs({{L"a.XML", L"s:pdf|html", 10}, {L"b.xml", L"s:pdf", 11}, {L"c.CGM", L"m:tif", 12},
                              {L"d.xml", L"", 13}});
  EXPECT_EQ(vMasterSlavePairs(refs), (std::vector<std::wstring>{L"tif", L"cgm", L"xml", L"html", L"xml", L"pdf"}))
      << "ordinal order of master|slave, each pair once";
  // Pairs are stored flat, master then slave, so these four texts are the two pairs xml|pdf and
  // tif|cgm.
  const std::vector<std::wstring> kept{L"xml", L"pdf", L"tif", L"cgm"};
  const std::vector<SClientIdName> keys = vRelatedKeys(refs, kept);
  // File 13 has no rule and gets no key. The key's name is the extension from the rule, be it
  // slave (pdf) or master (tif).
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].iId, 10);
  EXPECT_EQ(keys[0].sName, L"pdf") << "html was not kept";
  EXPECT_EQ(keys[1].iId, 11);
  EXPECT_EQ(keys[2].iId, 12);
  EXPECT_EQ(keys[2].sName, L"tif");
  EXPECT_TRUE(vRelatedKeys(refs, {}).empty());
  RpcFreeValue(refs);
}

TEST(ExportNames, OverwriteAnswers) {
  struct SCase {
    std::vector<std::int32_t> answers;  // given while asking is due
    std::vector<CExportOverwrite::eDecision> decisions;
    bool asksAfter;
  } cases[] = {
      {{IDYES, IDNO}, {CExportOverwrite::eWrite, CExportOverwrite::eSkip}, true},
      {{10}, {CExportOverwrite::eWrite}, false},
      {{12}, {CExportOverwrite::eSkip}, false},
      {{IDCANCEL}, {CExportOverwrite::eStop}, true},
  };
  for (const SCase& c : cases) {
    CExportOverwrite state;
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
      // Asking must still be due before each answer, so an answer that settles the matter can only
      // stand last in a case.
      ASSERT_TRUE(state.oMustAsk());
      EXPECT_EQ(state.eAnswer(c.answers[i]), c.decisions[i]) << c.answers[i];
    }
    // Answers 10 and 12 end the asking, and eCurrent then repeats their decision for later files.
    // Cancel stops the export but settles nothing for other files.
    EXPECT_EQ(state.oMustAsk(), c.asksAfter) << c.answers.back();
    if (!c.asksAfter) {
      EXPECT_EQ(state.eCurrent(), c.decisions.back()) << "a for-all answer holds";
    }
  }
}

}  // namespace export_names_test
