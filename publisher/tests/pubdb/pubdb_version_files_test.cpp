// The files of a version on SQLite: the PDF edition in draft and release
// runs, used and unused configuration files, changed and unchanged files,
// a BREX path the data set does not hold.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "database/pubdb_tables.h"
#include "dataset/data_set.h"
#include "input/file_head.h"
#include "pressel/creation.h"
#include "pressel_test_helpers.h"
#include "pubdb/pubdb_keep_fixture.h"

namespace pubdb_version_files_tests {
using pubdb_keep_fixture::CPubDbKeepRun;

// A writer of the run with its tables; files written below the run's folder.
struct SVersionFilesRun {
  // The members are built in the order of their declaration below, not in the order written here:
  // mRun has to exist before rInit can hand out the writer that mWriter refers to.
  explicit SVersionFilesRun(eCreation kind) : mRun(kind), mWriter(mRun.rInit(false)) {
    mHashes.oDraft = kind == CREA_DRAFT;  // as the fill of the run marks them
    mWriter.SetRunIDs(0, 5, 40);
    mWriter.rCreateTabs();
  }
  // The unnamed stream is destroyed at the end of its statement, so the file is closed and
  // complete when the path is returned. Binary mode keeps the bytes as given, which matters
  // because they are hashed.
  std::wstring sPut(const std::string& name, const std::string& text) {
    std::ofstream(mRun.mTemp / name, std::ios::binary) << text;
    return mRun.mTemp.Wide(name);
  }
  // Takes the table and its condition, not a whole SELECT. The tables' write phase is finished
  // before counting and started again at once, so a test can go on writing after a count.
  DWORD uCount(const std::wstring& query) {
    mWriter.pCGetTabs()->PersistFinish();
    mWriter.pCGetTabs()->PersistStart();
    return mRun.uCount(query);
  }
  // Declared first, so it is constructed before the run and destroyed after it.
  CHubReset mReset;
  CPubDbKeepRun mRun;
  CDBPublish& mWriter;
  TFileHashPair mHashes;
};

TEST(PubDbVersionFiles, PdfEditionOfDraftAndReleaseWithItsChange) {
  const struct {
    eCreation eKind;
    const wchar_t* pcEarlier;  // hash of the earlier version, null: none
    const wchar_t* pcFolder;
    // 2 is expected without an earlier hash, 1 with a different one and 0 with an equal one.
    DWORD uChanged;
    bool oHash;
  } cases[] = {
      {CREA_NEW, nullptr, L"Release/PDF", 2, true},
      {CREA_NEW, L"d41d8cd98f00b204e9800998ecf8427e", L"Release/PDF", 1, true},
      {CREA_NEW, L"same", L"Release/PDF", 0, true},
      {CREA_DRAFT, nullptr, L"Draft/PDF", 2, false},
  };
  for (const auto& c : cases) {
    SVersionFilesRun run(c.eKind);
    const std::wstring path = run.sPut("Pub_de.pdf", "%PDF-1.4 edition");
    if (c.pcEarlier != nullptr) {
      std::wstring earlier = c.pcEarlier;
      // Here "same" is a marker, not a hash: the real one is computed from the file just written.
      // The separate probe pair keeps this call away from run.mHashes, which the tested call must
      // find unprepared.
      if (earlier == L"same") {
        TFileHashPair probe;
        earlier = sGetFileHashMD5(path, c.pcFolder, L"Pub_de", L"pdf", probe);
      }
      // The earlier hash is stored under the path in the publication, made of folder, name and
      // extension, not under the temporary path of the source file.
      run.mHashes.first[sMakeFileHashPath(c.pcFolder, L"Pub_de", L"pdf")] = earlier;
    }
    run.mWriter.PersistPdfFile(path, sGetDraftReleaseDir(c.eKind == CREA_DRAFT, true) + L"PDF", L"Pub_de", L"pdf", run.mHashes);
    const std::wstring where = L"PubFile WHERE PFTypeID = 9 AND PFPath = '" + std::wstring(c.pcFolder) +
                               L"' AND PFName = 'Pub_de' AND PFExt = 'pdf' AND PubVersionID = 40 AND Changed = " +
                               std::to_wstring(c.uChanged);
    EXPECT_EQ(run.uCount(where), 1u) << c.uChanged << " " << sToString(c.pcFolder);
    // The row itself was found above in either run kind, so a count of 0 for the draft means a row
    // without a 32-character hash, not a missing row.
    EXPECT_EQ(run.uCount(L"PubFile WHERE ID_PubFile > 4 AND length(HashMD5) = 32"), c.oHash ? 1u : 0u);
  }
}

TEST(PubDbVersionFiles, ConfigurationFilesByTypeAndUseAndMissingBrex) {
  SVersionFilesRun run(CREA_NEW);
  const struct {
    const char* pcName;
    const char* pcRoot;
    bool oUsed;
  } files[] = {{"acc.xml", "applic", true}, {"unused.xml", "applic", false}, {"korla.xml", "korlaApplicConfig", true},
               {"other.xml", "other", true}};
  // Owns the heads while the data set is given plain pointers, so it must live until the files are
  // persisted. The heads stay at their addresses when the vector grows.
  std::vector<std::unique_ptr<CFileHead>> heads;
  for (const auto& f : files) {
    const std::wstring path = run.sPut(f.pcName, std::string("<?xml version='1.0'?><") + f.pcRoot + "/>");
    heads.push_back(std::make_unique<CFileHead>(path, run.mRun.pCGetPubSets()));
    heads.back()->oAnalyse(static_cast<CMessage::CBlock*>(nullptr));
    heads.back()->SetUsed(f.oUsed);
    run.mRun.pCGetDataSet()->AddCfg(heads.back().get());
  }
  ASSERT_TRUE(heads[0]->oIsTypeAPPLIC_ACC());
  ASSERT_TRUE(heads[2]->oIsTypeAPPLIC_KAC());
  run.mWriter.PersistConfigFiles(*run.mRun.pCGetDataSet(), run.mHashes);
  // Of the four files, unused.xml falls out by its use and other.xml by its root element, which
  // leaves acc and korla.
  EXPECT_EQ(run.uCount(L"PubFile WHERE ID_PubFile > 4"), 2u) << "the unused and the other file get no row";
  EXPECT_EQ(run.uCount(L"PubFile WHERE PFTypeID = 14 AND PFPath = 'Release/Applic' AND PFName = 'acc' AND "
                       L"PFExt = 'xml' AND Changed = 2"),
            1u);
  EXPECT_EQ(run.uCount(L"PubFile WHERE PFTypeID = 15 AND PFName = 'korla'"), 1u);

  const std::size_t kept = run.mHashes.second.size();
  // The BREX file does exist on disk and is known to the look-ahead, so a missing row below comes
  // from the data set alone.
  CFileHashAhead ahead(std::vector<std::wstring>{run.sPut("BREX-9.xml", "<dmodule/>")});
  run.mWriter.PersistBrexFiles({run.mRun.mTemp.Wide("BREX-9.xml")}, run.mHashes, &ahead);
  EXPECT_EQ(run.uCount(L"PubFile WHERE PFTypeID = 2"), 0u) << "a BREX the data set does not hold is skipped";
  EXPECT_EQ(run.mHashes.second.size(), kept) << "nor is its hash computed beside kept";
  EXPECT_EQ(run.uCount(L"Act WHERE ID_Act > 2"), 0u);
}

}  // namespace pubdb_version_files_tests
