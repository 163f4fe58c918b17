// The document list's one-file and all-folder queries, the graphics a
// document references and whether a graphic is still referenced, through
// our client stubs against the sample.
#include "dev_server_fixture.h"

#include "rpcmain/free.h"

#include <set>

namespace devtest {
namespace {

class DocListQueries : public CDevServerTest {
 protected:
  void SetUp() override { ASSERT_EQ(iLogOn(mContext, L"author", kSamplePassword), kAuthor); }
  // The row ids the query answers.
  std::vector<std::int64_t> vRows(std::int32_t kind, std::int32_t id, bool documents, std::int32_t flags,
                                  std::int32_t folder = 0) {
    SDocListQuery query{0, kind, id, folder, documents, flags, 0, nullptr};
    SDocListResult result{};
    wchar_t* error = nullptr;
    EXPECT_TRUE(ZERAN_GetDocList(&mSession, &query, &result, &error)) << sTake(error);
    DeleteRpcDocListResult free(result);
    std::vector<std::int64_t> rows;
    for (std::int32_t i = 0; result.mpFiles != nullptr && i < result.mpFiles->miCount; ++i)
      rows.push_back(result.mpFiles->pItems()[i].miFileId);
    return rows;
  }
  std::int64_t iRow(std::int32_t fileId, std::int32_t issue, std::int32_t language = 1033) const {
    return iQuery("SELECT id FROM files WHERE file_id = " + std::to_string(fileId) + " AND issue = " +
                  std::to_string(issue) + " AND language_id = " + std::to_string(language));
  }
  SContextHandle mContext{};
  SSessionContext mSession = Session(kAuthor, kSample);
};

TEST_F(DocListQueries, OneFileByItsFileIdOrByTheRowIdOfAVersion) {
  struct SCase {
    const char* pcName;
    std::int64_t iId;
    bool bDocuments;
    std::int32_t iFlags;
    std::vector<std::int64_t> vExpected;
  };
  const SCase cases[] = {
      {"a file id names its newest version", 2001, false, 0x10, {iRow(2001, 2)}},
      {"a row id names that version", iRow(2001, 1), false, 0x10, {iRow(2001, 1)}},
      {"latest: the newest version of the row's file", iRow(1101, 1), true, 0x14, {iRow(1101, 2)}},
      {"latest keeps the row's language", iRow(1101, 1, 1031), true, 0x14, {iRow(1101, 1, 1031)}},
      {"a file of the other kind", 2001, true, 0x10, {}},
      {"an unknown id", 99999, true, 0x14, {}},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(vRows(7, static_cast<std::int32_t>(c.iId), c.bDocuments, c.iFlags), c.vExpected) << c.pcName;
}

TEST_F(DocListQueries, AllFoldersListTheCurrentActiveDocuments) {
  const std::vector<std::int64_t> rows = vRows(1, 0, true, 2, -1);
  const std::set<std::int64_t> listed(rows.begin(), rows.end());
  EXPECT_EQ(listed.size(), rows.size()) << "each row once";
  EXPECT_TRUE(listed.count(iRow(1001, 1)));
  EXPECT_TRUE(listed.count(iRow(1101, 2)) && listed.count(iRow(1101, 1, 1031)));
  EXPECT_FALSE(listed.count(iRow(1101, 1))) << "an older issue";
  EXPECT_FALSE(listed.count(iRow(1105, 1))) << "a deactivated document";
  EXPECT_FALSE(listed.count(iRow(2001, 2))) << "a graphic";
}

TEST_F(DocListQueries, TheReferencedGraphicsCarryTheirOriginalId) {
  RunSql("UPDATE files SET doclist_id = 7001 WHERE file_id = 2001");
  SFileRefList* refs = nullptr;
  wchar_t* error = nullptr;
  ASSERT_TRUE(ZERAN_GetFileRefs(&mSession, 1002, &refs, &error)) << sTake(error);
  DeleteRpcFileRefs free(refs);
  ASSERT_NE(refs, nullptr);
  ASSERT_EQ(refs->miCount, 1);
  EXPECT_EQ(refs->pItems()[0].miFileId, 2001);
  EXPECT_EQ(refs->pItems()[0].miNumber, 7001);
  EXPECT_EQ(refs->pItems()[0].miLanguage, 2);
}

// Graphic 2001 is referenced by module 1002, 2002 by 1003 (both English).
TEST_F(DocListQueries, AGraphicIsStillReferencedWhileADocumentHoldsIt) {
  struct SCase {
    const char* pcName;
    const char* pcSql;  // run first
    bool bDeactivate;
    std::int32_t iOriginal, iLanguage;
    bool bReferenced;
  };
  const SCase cases[] = {
      {"referenced", "", false, 2001, 2, true},
      {"in another language", "", false, 2001, 1, false},
      {"an unknown graphic", "", false, 9999, 2, false},
      {"its document deleted", "DELETE FROM files WHERE file_id = 1002", false, 2001, 2, false},
      {"a deactivated document holds it against a delete",
       "UPDATE files SET deactivated = 1 WHERE file_id = 1003", false, 2002, 2, true},
      {"but not against a deactivation", "", true, 2002, 2, false},
  };
  for (const SCase& c : cases) {
    if (*c.pcSql != '\0') RunSql(c.pcSql);
    const SFileLangKey key{c.bDeactivate, c.iOriginal, c.iLanguage};
    bool referenced = !c.bReferenced;
    wchar_t* error = nullptr;
    ASSERT_TRUE(ZERAN_DeactivateFile(&mSession, &key, &referenced, &error)) << sTake(error);
    EXPECT_EQ(referenced, c.bReferenced) << c.pcName;
  }
  EXPECT_EQ(iQuery("SELECT COUNT(*) FROM files WHERE kind = 1 AND deactivated <> 0"), 0) << "nothing changes";
}

}  // namespace
}  // namespace devtest
