// The files of an export or a cache fill named as the document lists name
// them: by a row's id as well as by the file id.
#include "dev_server_fixture.h"
#include "loopback_binding.h"

#include "rpcmain/free.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace devtest {
namespace {

class ExportRefsTest : public CDevServerTest {
 protected:
  void SetUp() override { ASSERT_EQ(iLogOn(mLogon, L"author", kSamplePassword), kAuthor); }
  // The file ids of the graphics the server gives for the ids.
  std::vector<std::int32_t> vGraphics(std::int32_t purpose, std::vector<std::int32_t> ids) {
    const SSessionContext session = Session(kAuthor);
    auto* list = static_cast<SIntList*>(std::malloc(RpcListBytes<std::int32_t>(ids.size())));
    list->miCount = static_cast<std::int32_t>(ids.size());
    std::copy(ids.begin(), ids.end(), list->pItems());
    SFileRefList *documents = nullptr, *graphics = nullptr;
    SIdIntListList* idLists = nullptr;
    wchar_t* error = nullptr;
    std::vector<std::int32_t> found;
    if (ZERAN_GetExportRefs(&session, false, purpose, list, &documents, &graphics, &idLists, &error))
      for (std::int32_t i = 0; graphics != nullptr && i < graphics->miCount; ++i)
        found.push_back(graphics->pItems()[i].miFileId);
    std::free(list);
    FreeRpcFileRefs(documents);
    FreeRpcFileRefs(graphics);
    RpcFreeValue(idLists);
    std::free(error);
    return found;
  }
  SContextHandle mLogon{};
};

TEST_F(ExportRefsTest, AGraphicIsFoundByItsFileIdOrByTheIdOfItsListRow) {
  // Row 5 is the second issue of graphic 2001, row 6 the first of 2002.
  EXPECT_EQ(vGraphics(1, {2001}), (std::vector<std::int32_t>{2001}));
  EXPECT_EQ(vGraphics(1, {5, 6}), (std::vector<std::int32_t>{2001, 2002}));
  EXPECT_EQ(vGraphics(11, {5, 2001}), (std::vector<std::int32_t>{2001})) << "each file once";
  EXPECT_TRUE(vGraphics(1, {999999}).empty());
}

}  // namespace
}  // namespace devtest
