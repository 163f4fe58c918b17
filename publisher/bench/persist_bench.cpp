// The module persistence's links and parts-data links: 2,000 modules with
// two acts each (a reference with two targets and a selection, three CSN
// references and an identification number with two serial ranges) through
// the module's operations into SQLite, against the same rows written by a
// bare loop through the same tables.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/pubdb_rows_items.h"
#include "database/pubdb_tables.h"
#include "module/mod_types.h"
#include "pubdb/pubdb_schema.h"
#include "tabulo/orm_listeners.h"
#include "tags/tag_proc.h"
#include "tags/tag_refs.h"
#include "tags/tag_techrep.h"
#include "xml/document.h"

namespace persist_bench {
// Writes the same kind of link rows twice over, once through the module operations and once
// through direct Persist calls, into a temporary SQLite database. Both benchmarks build their
// modules before timing, then in each iteration call rStart, which empties the link tables and
// opens a transaction, add the rows and call Finish, which commits. Emptying and commit are
// therefore timed in both. The act numbers start at 10 each time, and each module takes two in a
// row.
constexpr int kModules = 2000;

class CPersistBenchMod : public CModDesc {
 public:
  using CMod::PersistIPCLink;
};

struct SPersistDb {
  std::string sDir;
  CDBCoreW mDb;
  CDBOrmListenerDBW mListener;
  // Holds the address of the listener above, which therefore has to be declared first.
  std::vector<CDBOrmListenerW*> mvListeners{&mListener};
  std::unique_ptr<CDBTabs> mpTabs;
  SPersistDb() {
    // The process id keeps databases of benchmarks running at the same time apart.
    sDir = (std::filesystem::temp_directory_path() / ("persist-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(sDir);
    mDb.Connect(("DRIVER=libsqlite3odbc.so;Database=" + sDir + "/pub.db;").c_str(), "", "");
    CreatePubDbSchema(mDb);
    mDb.SetMultiInsertLen(100000);
    mListener.SetDB(&mDb);
  }
  // The connection is closed before the folder with the database file is removed.
  ~SPersistDb() {
    mDb.Disconnect();
    std::error_code ec;
    std::filesystem::remove_all(sDir, ec);
  }
  CDBTabs& rStart() {
    for (const wchar_t* table : {L"Link", L"LinkGrp", L"SelGrp", L"InxSelGrp", L"InxLinkGrp", L"File2IPCLink"})
      mDb.Execute(std::wstring(L"DELETE FROM ") + table);
    // A new table set for each iteration, so no state of the previous one is carried along.
    mpTabs = std::make_unique<CDBTabs>(mvListeners);
    mpTabs->DefineCols(mDb);
    mpTabs->PersistStart();
    mpTabs->AddDependencies();
    mDb.BeginTrans();
    return *mpTabs;
  }
  void Finish() {
    // Has to come before the commit, so that rows it still writes belong to the transaction.
    mpTabs->PersistFinish();
    mDb.Commit();
  }
};

// One generated module with its parts-data link.
struct SBenchModule {
  // The module and the document come first because the tags below are built from the module's
  // address and the document's nodes.
  CPersistBenchMod mModule;
  CXmlDocument mDoc = CXmlDocument::create();
  std::unique_ptr<CTagLRU> mpLink;
  std::vector<std::unique_ptr<CTagCSNRef>> mvCSNs;
  std::unique_ptr<CTagIdentno> mpIdent;
  explicit SBenchModule(int n) {
    // The XML is a bare skeleton that gives the tags a node; the values are set on the tags
    // directly.
    mDoc.loadXMLUtf8("<lru><csnref/><identno/></lru>");
    const CXmlNode root = mDoc.documentElement();
    mpLink = std::make_unique<CTagLRU>(&mModule, root);
    for (int i = 0; i < 3; ++i) {
      mvCSNs.push_back(std::make_unique<CTagCSNRef>(&mModule, root.firstChild(), false));
      // Module 7 gets the numbers 7-000, 7-001 and 7-002.
      mvCSNs.back()->msCSN = std::to_wstring(n) + L"-00" + std::to_wstring(i);
      mvCSNs.back()->msISN = L"00A";
      // The link refers to the tags without owning them; mvCSNs and mpIdent do.
      mpLink->mvpCSNRefs.push_back(mvCSNs.back().get());
    }
    mpIdent = std::make_unique<CTagIdentno>(&mModule, root.lastChild(), false, false);
    mpIdent->msMfc = L"K0001";
    mpIdent->pAddPart(L"P-" + std::to_wstring(n))->mvSerials = {{L"10", L"20"}, {L"30", L"30"}};
    mpLink->mvpTRRefs.push_back(mpIdent.get());
  }
};

std::vector<std::unique_ptr<SBenchModule>> vModules() {
  std::vector<std::unique_ptr<SBenchModule>> modules;
  // Each module sits in its own allocation, so the pointers its tags hold stay valid while the
  // vector grows.
  for (int i = 0; i < kModules; ++i) modules.push_back(std::make_unique<SBenchModule>(i));
  return modules;
}

void BM_PersistLinks(benchmark::State& state) {
  SPersistDb db;
  auto modules = vModules();
  for (auto _ : state) {
    CDBTabs& tabs = db.rStart();
    DWORD act = 10;
    for (auto& m : modules)
      for (int a = 0; a < 2; ++a, ++act) {
        DWORD link = 0, group = 0;
        const bool grouped = CMod::oDoLinkEntries(tabs, {{act + 1, L"T - I"}, {act + 2, L"T - I"}},
                                                  {{8, L"par-1"}}, 25, link, group);
        // The entry takes the group's id when the targets were grouped, otherwise the id of the
        // single link.
        m->mModule.AddDBLink(5, act, L"DMC|VX|par-1", grouped ? group : link, grouped);
        CMod::SIPCKeys keys;
        m->mModule.PersistIPCLink(tabs, 5, act, *m->mpLink, keys, 0);
      }
    db.Finish();
  }
}
BENCHMARK(BM_PersistLinks)->Unit(benchmark::kMillisecond);

void BM_PersistLinksBare(benchmark::State& state) {
  SPersistDb db;
  auto modules = vModules();
  for (auto _ : state) {
    CDBTabs& tabs = db.rStart();
    DWORD act = 10;
    for (auto& m : modules)
      for (int a = 0; a < 2; ++a, ++act) {
        CDBSelGrp sel;
        // The selection comes first because both links carry its id.
        sel.muSelGrpID = static_cast<DWORD>(iPersistNewInx(tabs.mCInxSelGrp));
        sel.muFrameID = 8;
        sel.msSel = L"par-1";
        tabs.mCSelGrp.Persist(sel);
        const DWORD group = static_cast<DWORD>(iPersistNewInx(tabs.mCInxLinkGrp));
        for (DWORD target : {act + 1, act + 2}) {
          CDBLink link;
          link.muActID = target;
          link.muSelGrpID = sel.muSelGrpID;
          link.muRefType = 25;
          link.msRefTitle = L"T - I";
          tabs.mCLink.Persist(link);
          CDBLinkGrp member;
          member.muLinkGrpID = group;
          // The link's id is read after it was persisted, and the group row needs it.
          member.muLinkID = link.uGetID();
          tabs.mCLinkGrp.Persist(member);
        }
        // Captures act by reference, so each row gets the number of the current act.
        auto row = [&](DWORD type, const std::wstring& t1, const std::wstring& t2, const std::wstring& t3) {
          CDBFile2IPCLink r;
          r.muPubFileID = 5;
          r.muActID = act;
          r.muRefType = type;
          r.msT01 = t1;
          r.msT02 = t2;
          r.msT03 = t3;
          tabs.mCFile2IPCLink.Persist(r);
        };
        for (const auto& csn : m->mvCSNs) row(11, csn->msIPP, csn->msCSN, csn->msISN);
        // One row for each serial range, as from and to joined by a tilde: 10~20 and 30~30. With
        // the three CSN rows that makes five for each act.
        for (const SRange& range : m->mpIdent->mvParts.front().mvSerials)
          row(13, m->mpIdent->msMfc, m->mpIdent->mvParts.front().msPnr, range.msFrom + L"~" + range.msTo);
      }
    db.Finish();
  }
}
BENCHMARK(BM_PersistLinksBare)->Unit(benchmark::kMillisecond);
}  // namespace persist_bench
