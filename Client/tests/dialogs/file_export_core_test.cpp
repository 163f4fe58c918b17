// The export dialog's rules: which boxes it offers, the server's prefix and
// suffix, the pairs it keeps and the folders it refuses.
#include <gtest/gtest.h>

#include "dev_server_fixture.h"
#include "quillon/base/globals.h"
#include "quillon/base/message_ids.h"
#include "quillon/dialogs/file_export_core.h"
#include "quillon/operations/operation_reports.h"
#include "rpcmain/codec.h"
#include "rpcmain/free.h"
#include "win/utf8.h"

namespace file_export_test {

template <class T>
TRpcList<T>* pList(const std::vector<T>& items) {
  auto* list = static_cast<TRpcList<T>*>(rpcmain::pAllocateZeroed(RpcListBytes<T>(items.size())));
  list->miCount = static_cast<std::int32_t>(items.size());
  std::copy(items.begin(), items.end(), list->pItems());
  return list;
}

TEST(FileExportChoice, BoxesFollowTheDefinitionsAndTheKind) {
  gSession.miLanguage = 2;
  std::vector<std::wstring> pairs;
  SExportDefList* defs = pList<SExportDef>({{0, 0, -2, rpcmain::pCopyText(L"X_")},
                                           {1, 1, -1, nullptr},
                                           {1, 2, 1, nullptr},
                                           {2, 77, 2, nullptr}});
  SStringList* names = pList<wchar_t*>({rpcmain::pCopyText(L"Owner")});
  SMetaDefList* fields = pList<SMetaDef>({{77, rpcmain::pCopyText(L"owner"), false, true, names}});

  CFileExportChoice documents(true, L"/export/x", false, false, pairs);
  EXPECT_TRUE(documents.oNeedsDefinitions());
  documents.FillPreSuffix(fields, defs);
  EXPECT_EQ(documents.msPrefix, L"<" + sOperationText(quillon_msg::kLanguage) + L">X_") << "position -1 stands next to the name";
  EXPECT_EQ(documents.msSuffix, L"<" + sOperationText(quillon_msg::kVersion50834) + L"><Owner>");
  documents.PresetBoxes(1 | 8);
  EXPECT_TRUE(documents.mbUsePrefix);
  EXPECT_FALSE(documents.mbUseSuffix) << "bit 8 belongs to the graphics";

  CFileExportChoice withDocuments(false, L"/export/x", true, false, pairs);
  EXPECT_FALSE(withDocuments.oNeedsDefinitions()) << "graphics that go with documents keep their names";
  EXPECT_FALSE(withDocuments.oPrefixEnabled());
  EXPECT_FALSE(withDocuments.oSuffixEnabled());

  CFileExportChoice none(false, L"/export/x", false, false, pairs);
  none.FillPreSuffix(nullptr, nullptr);
  none.PresetBoxes(4 | 8);
  EXPECT_TRUE(none.msPrefix.empty());
  EXPECT_FALSE(none.oPrefixEnabled());
  EXPECT_FALSE(none.mbUsePrefix);
  std::int32_t options = 0;
  bool sort = true;
  std::wstring folder;
  none.mbUseSuffix = true;
  none.GetResult(folder, options, sort);
  EXPECT_EQ(options, 0) << "a box without a text adds no bit";
  EXPECT_FALSE(sort);
  documents.mbUseSuffix = true;
  documents.GetResult(folder, options, sort);
  EXPECT_EQ(options, 3);
  RpcFreeValue(defs);
  RpcFreeValue(fields);
}

TEST(FileExportChoice, OkKeepsTheTickedPairsAndRefusesBadFolders) {
  devtest::CTempFolder cache, target;
  const std::wstring root = sUtf8ToUtf16(cache.rPath().string());
  const std::wstring good = sUtf8ToUtf16(target.rPath().string());
  const std::vector<std::wstring> three{L"xml", L"pdf", L"cgm", L"tif", L"xml", L"html"};
  struct SCase {
    const char* what;
    std::wstring folder;
    std::vector<bool> ticked;
    std::uint32_t refusal;
    std::vector<std::wstring> pairs;
  } cases[] = {
      {"the second of three", good, {false, true, false}, 0, {L"cgm", L"tif"}},
      {"none ticked", good, {false, false, false}, 0, {}},
      {"an empty folder", L"", {true, true, true}, 50167, three},
      {"an invalid folder", good + L"/a*b", {true}, 50276, three},
      {"the cache root", root, {true}, 50172, three},
      {"below the cache, mixed case", root + L"/Sample/../Other", {true}, 50172, three},
  };
  for (const SCase& c : cases) {
    std::vector<std::wstring> pairs = three;
    CFileExportChoice choice(true, L"", false, false, pairs);
    EXPECT_EQ(choice.vPairRows(), (std::vector<std::wstring>{L"xml  ->  pdf", L"cgm  ->  tif", L"xml  ->  html"}));
    EXPECT_EQ(choice.uAccept(c.folder, c.ticked, root), c.refusal) << c.what;
    EXPECT_EQ(pairs, c.pairs) << c.what << ": a refused OK (like Cancel) keeps the pairs";
  }
  EXPECT_TRUE(oIsBelowFolder(L"/A/b/c", L"/a/B"));
  EXPECT_FALSE(oIsBelowFolder(L"/a/bc", L"/a/b"));
}

}  // namespace file_export_test
