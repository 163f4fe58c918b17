// The IPC module's rows in the publication database: one list item per CSN,
// one alternative per item, the container locations and links once per act.
#include <gtest/gtest.h>

#include "module/mod_types.h"
#include "persist/persist_fixture.h"
#include "tags/tag_parts.h"

namespace mod_ipc_persist_test {

// Adds nothing of its own; it gives the suite its name and takes the tables, queries and hashes
// from the base fixture.
class ModIpcPersist : public persist_test::PersistTest {};

// The first CSN has two ISNs and the second has none. Reference 09/00A is named three times, by
// both container locations and the first csnref, and 10/00A once. The container locations give no
// project, so they count as P1 like the links.
TEST_F(ModIpcPersist, ListItemsAlternativesAndLinksOnce) {
  bool parsed = false;
  std::unique_ptr<CMod> module = pParsed(
      "ipc.xml",
      mod_test::sModule23(
          {"ipd",
           "<ipc><ipp ippn=\"P1\"/><csn csn=\"01\" ind=\"1\" item=\"1\">"
           "<isn isn=\"00A\"><mfc>K1234</mfc><pnr>P-1</pnr><nsn nsn=\"1234567890123\"/><pas><dfp>A</dfp></pas>"
           "<pas><dfp>B</dfp></pas><pas><dfp>C</dfp></pas><rfd>F1</rfd><rfd>F2</rfd><ctl refcsn=\"09\" refisn=\"00A\"/>"
           "</isn><isn isn=\"00B\"><ctl refcsn=\"09\" refisn=\"00A\"/><cbs><rtx><csnref refcsn=\"09\" refisn=\"00A\" "
           "refipp=\"P1\"/><csnref refcsn=\"10\" refisn=\"00A\" refipp=\"P1\"/></rtx></cbs></isn></csn>"
           "<csn csn=\"02\" ind=\"1\" item=\"2\"/></ipc>",
           ""}),
      &parsed);
  ASSERT_TRUE(module && parsed);
  auto* ipc = dynamic_cast<CModIPC*>(module.get());
  ASSERT_NE(ipc, nullptr);
  CTocDBProps toc;
  ipc->Persist(&mRun, rTabs(), toc, mHashes, 1, 1, 0);
  // Both ids are read after Persist and kept as text, since the queries below must still mean the
  // first act.
  const std::wstring act = std::to_wstring(ipc->uGetLastDBActID());
  const std::wstring file = std::to_wstring(ipc->uGetDBFileID());

  EXPECT_EQ(uQuery(L"SELECT count(*) FROM ListItem"), 2u);
  // Joining with NULL gives NULL in SQL and group_concat skips it, so without coalesce a row with
  // an empty T03 would vanish from the result.
  EXPECT_EQ(sQuery(L"SELECT group_concat(RefIdent || ':' || T01 || ':' || T02 || ':' || coalesce(T03, ''), ',') "
                   L"FROM (SELECT * FROM ListItem WHERE ListItemTypeID = 10 AND HistGrpID = ID_ListItem AND ActID = " +
                   act + L" ORDER BY ID_ListItem)"),
            L"01:1:P1:,02:2:P1:");
  // Works only before the second act, while a single row has RefIdent 01.
  const std::wstring first = std::to_wstring(uQuery(L"SELECT ID_ListItem FROM ListItem WHERE RefIdent = '01'"));
  // The comma separates the rows but also occurs inside them: "F1, F2" ends the row of 00A and
  // "00B|||||" is the next one, with five empty columns. Three part names are shortened to the
  // first, "A,...".
  EXPECT_EQ(sQuery(L"SELECT group_concat(RefIdentAlt || '|' || coalesce(T01, '') || '|' || coalesce(T02, '') || "
                   L"'|' || coalesce(T03, '') || '|' || coalesce(T04, '') || '|' || coalesce(T05, ''), ',') "
                   L"FROM (SELECT * FROM ListItemAlt WHERE ListItemID = " + first + L" ORDER BY rowid)"),
            L"00A|A,...|P-1|K1234|1234567890123|F1, F2,00B|||||");
  // Both belong to CSN 01; a CSN without ISNs writes no alternative.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM ListItemAlt"), 2u);

  // The two container locations and the first link name one reference: one row.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM File2IPCLink"), 2u);
  EXPECT_EQ(sQuery(L"SELECT group_concat(T01 || ':' || T02 || ':' || T03, ',') FROM (SELECT * FROM File2IPCLink "
                   L"WHERE RefType = 11 AND DMSuSuSpaID IS NULL AND PubFileID = " + file + L" AND ActID = " + act +
                   L" ORDER BY rowid)"),
            L"P1:09:00A,P1:10:00A");

  // A second act writes its own rows.
  ipc->Persist(&mRun, rTabs(), toc, mHashes, 2, 1, 0);
  // Going from 2 to 4 in both tables shows that repeated references are folded within one act and
  // not across acts.
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM ListItem"), 4u);
  EXPECT_EQ(uQuery(L"SELECT count(*) FROM File2IPCLink"), 4u);
}

}  // namespace mod_ipc_persist_test
