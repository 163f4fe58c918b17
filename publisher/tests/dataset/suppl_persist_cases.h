// Supplements in the publication database: the rows of a supplement run,
// the act lookup and the runs that write nothing; shared by the SQLite and
// the server tests.
#pragma once

#include "dataset/suppl_persist.h"
#include "library/message_ids.h"
#include "pubdb/pubdb_cases.h"
#include "pubdb/pubdb_schema.h"
#include "suppl_fixture.h"
#include "tabulo/db_core_aw.h"

namespace suppl_fixture {
class SupplPersist : public SupplRunTest {
 protected:
  void SetUp() override {
    // A skip leaves SetUp before the schema is created and the test body does not run, but gtest
    // still calls TearDown.
    if (!oConnect()) GTEST_SKIP() << "no database server";
    CreatePubDbSchema(mDb);
    // Three rows share one code: acts 77 and 78 belong to version 5 and act 79 to version 6, so a
    // lookup that ignored the version would return one act too many. The doubled quote stores
    // O'Brien-1.
    const wchar_t* rows[] = {
        L"(1, 5, 77, 'X-A-00-00-00-00A-040A-D')", L"(2, 5, 78, 'X-A-00-00-00-00A-040A-D')",
        L"(3, 6, 79, 'X-A-00-00-00-00A-040A-D')", L"(4, 5, 80, 'O''Brien-1')", L"(5, 5, 81, 'V-2')"};
    for (const wchar_t* row : rows)
      mDb.Execute(std::wstring(L"INSERT INTO StatusInfo (ID_StatusInfo, PubVersionID, ActID, MCode) VALUES ") + row);
  }
  void TearDown() override { mDb.Disconnect(); }

  // The attaching supplement of the check tests, read and checked.
  CSuppl& rChecked() {
    SDoc doc;
    doc.subset = "<!NOTATION pdf SYSTEM \"pdf\">\n<!ENTITY doc SYSTEM \"Sub/Doc.PDF\" NDATA pdf>\n";
    // Only the first reference can be matched to a seeded row. The second has no code and the
    // third names a publication, so both are left unlinked.
    doc.refs = "<dsrefs>" + sRefDM("X") + "<dsrefdm><issno issno=\"001\"/></dsrefdm>" + sRefPM("X", "002") +
               "</dsrefs>";
    doc.content = "<dscontent><dstypeTA><dsdescription>D</dsdescription>"
                  "<dsattachment dsattachment=\"doc\">Doc</dsattachment></dstypeTA></dscontent>";
    Add("a.xml", doc.sText());
    AddFile("sub/doc.pdf", "%PDF");
    Collect();
    CSuppl& s = *vSuppls().front();
    EXPECT_TRUE(CSuppl::oParse(&s));
    EXPECT_TRUE(oRunPhase(&CSuppl::oCheck));
    // Drops the messages of reading and checking, so a test sees only what Persist reports.
    mListener.mvEvents.clear();
    return s;
  }
  // The version is fixed at 5 to match the seeded rows. PersistFinish comes after the supplement's
  // own Persist and before a test counts anything.
  void Persist(const CSuppl& suppl) {
    pressel_pubdb_cases::SPubDbFill fill(mDb);
    TFileHashPair hashes;
    suppl.Persist(&mDb, L"5", *fill.mpTabs, {}, mRun.rsGetPathInModule(), hashes);
    fill.mpTabs->PersistFinish();
  }
  // The argument is a table name, optionally followed by a WHERE clause, since it is appended to
  // the SELECT as it stands.
  DWORD uCount(const std::wstring& sql) { return mDb.uGetSingleRslt(L"SELECT count(*) FROM " + sql); }

  // Connects mDb to an empty database; SQLite unless a server test says otherwise.
  virtual bool oConnect() {
    // The database file lies in the test's own temporary folder, so each test starts with an empty
    // one.
    mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + mDir.sPath("pub.db") + ";").c_str(), "", "");
    return true;
  }

  // Cases that run alike on SQLite and on the server.
  void CheckNormalRunWithoutResolvedReferenceWritesNothing();
  void CheckSupplementRunLinksStatusActsAndAttachment();
  void CheckDefectiveAttachmentGetsNoRows();
  void CheckActLookupBindsCodesAndVariants();

  CDBCoreW mDb;
};

inline void SupplPersist::CheckNormalRunWithoutResolvedReferenceWritesNothing() {
  mJob.eType = CREA_NEW;
  CSuppl& s = rChecked();
  // The count is compared with its earlier value and not with zero, so the test does not depend on
  // what the table holds at the start.
  const DWORD files = uCount(L"PubFile");
  Persist(s);
  EXPECT_EQ(uCount(L"PubFile"), files);
  EXPECT_EQ(uCount(L"Suppl"), 0u);
  EXPECT_TRUE(mListener.mvEvents.empty());
}

inline void SupplPersist::CheckSupplementRunLinksStatusActsAndAttachment() {
  mJob.eType = CREA_SUPPL;
  CSuppl& s = rChecked();
  Persist(s);
  EXPECT_EQ(uCount(L"PubFile WHERE PFTypeID = 11 AND PFPath = 'Release\\Suppl' AND PFName = 'a' AND PFExt = 'xml'"),
            1u);
  // Only the extension is split off: the subfolder stays in PFName, spelled as on disk and not as
  // Sub/Doc.PDF in the document.
  EXPECT_EQ(uCount(L"PubFile WHERE PFTypeID = 7 AND PFPath = 'Release\\Attaches' AND PFName = 'sub/doc' AND "
                   L"PFExt = 'pdf'"),
            1u);
  EXPECT_EQ(uCount(L"Suppl WHERE Title = 'A supplement'"), 1u);
  EXPECT_EQ(uCount(L"Act2Suppl"), 2u);
  // Together with the total of two above, this rules out any other link, such as one to act 79 of
  // version 6.
  EXPECT_EQ(uCount(L"Act2Suppl WHERE ActID IN (77, 78)"), 2u) << "the acts of version 5 only";
  EXPECT_EQ(uCount(L"Suppl2Attach WHERE AttachInfo = 'Doc'"), 1u);
  EXPECT_EQ(vTexts(pressel_msg::kFollowingReferenceCouldNotLinked, MSG_ERROR).size(), 2u) << "the empty module reference and the publication reference";
  EXPECT_EQ(vTexts(pressel_msg::kCreateDatabaseEntriesSupplementsAttachment, MSG_FILE).size(), 1u);
}

inline void SupplPersist::CheckDefectiveAttachmentGetsNoRows() {
  mJob.eType = CREA_SUPPL;
  CSuppl& s = rChecked();
  CPubDataSet::SPdfContext record;
  // The record needs a mutable pointer to the attachment inside the supplement. The flag is thus
  // set on the very object that Persist reads, not on a copy.
  record.mvAttaches.push_back(const_cast<SRefAtt*>(&s.rwSGetAttaches().at(L"Sub/Doc.PDF")));
  CPubDataSet::SetFilePdfDefectFlag(record, false);
  Persist(s);
  EXPECT_EQ(uCount(L"PubFile WHERE PFTypeID = 7"), 0u);
  EXPECT_EQ(uCount(L"Suppl2Attach"), 0u);
  // The defect removes only the attachment's rows; the supplement itself is still stored.
  EXPECT_EQ(uCount(L"PubFile WHERE PFTypeID = 11"), 1u);
}

inline void SupplPersist::CheckActLookupBindsCodesAndVariants() {
  auto code = [](const wchar_t* refCode, const wchar_t* variant2 = L"") {
    SRefCode ref;
    ref.sRefCode = refCode;
    ref.sVariant2 = variant2;
    return ref;
  };
  struct SCase {
    // The second case finds act 81 through the variant V-2 although its code matches nothing.
    // Quotes and SQL words in the code or the version must count as plain text: 5 OR 1=1 gives no
    // act, where joined SQL would return rows.
    SRefCode ref;
    std::wstring sVersion;
    std::vector<DWORD> vActs;
  } cases[] = {
      {code(L"O'Brien-1"), L"5", {80}},
      {code(L"none", L"V-2"), L"5", {81}},
      {code(L"' OR '1'='1"), L"5", {}},
      {code(L""), L"5", {}},
      {code(L"V-2"), L"5 OR 1=1", {}},
      {code(L"X-A-00-00-00-00A-040A-D"), L"6", {79}},
  };
  for (const SCase& c : cases)
    EXPECT_EQ(pressel_dataset_persist::vLookupActIDs(&mDb, c.sVersion, c.ref), c.vActs) << sToString(c.ref.sRefCode);
}
}  // namespace suppl_fixture
