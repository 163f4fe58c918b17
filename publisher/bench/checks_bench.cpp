// CMod::CheckTables on a table of 10,000 rows by 8 entries whose entries
// carry their attributes (nothing to repair after the first pass) against a
// plain loop that reads the same fields of the same objects; and the
// internal and external check phases over 400 modules on 8 workers against
// 1 worker.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../tests/checks/checks_builders.h"
#include "dataset/data_set.h"
#include "input/file_head.h"
#include "module/mod_types.h"
#include "pressel/messages.h"
#include "pressel/run.h"
#include "pressel/settings.h"
#include "tags/tag_table.h"
#include "win/utf8.h"
#include "xml/document.h"

namespace checks_bench {
constexpr int kRows = 10000;
constexpr int kEntries = 8;

class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};

// A module whose table check is reachable and whose own internal check
// runs it over the module's table (the module lists come with the builders).
class CBenchMod : public CModDesc {
 public:
  explicit CBenchMod(const CFileHead* head) { mpCFileHead = head; }
  using CMod::CheckTables;
  void CheckInternExtended() override { CheckTables({mpCTable.get()}); }
  void UseEntities() {
    for (auto& [name, entity] : mmapEntities) entity->AddUsage(2);
  }
  std::unique_ptr<CTagTable> mpCTable;
};

std::wstring sTable(int rows) {
  std::string t = "<table id=\"t1\"><title>Big table</title><tgroup cols=\"8\">";
  for (int c = 1; c <= kEntries; ++c) t += "<colspec colname=\"c" + std::to_string(c) + "\" colwidth=\"1*\"/>";
  t += "<tbody valign=\"top\">";
  for (int r = 0; r < rows; ++r) {
    t += "<row>";
    for (int c = 1; c <= kEntries; ++c)
      t += "<entry colname=\"c" + std::to_string(c) +
           "\" rowsep=\"1\" colsep=\"1\" charoff=\"50\" char=\".\" align=\"left\" valign=\"top\">Cell</entry>";
    t += "</row>";
  }
  return sUtf8ToUtf16(t + "</tbody></tgroup></table>");
}

std::unique_ptr<CTagTable> pBuild(CMod& module, const CXmlDocument& document) {
  return checks_build::pTable(module, document.documentElement(), 1);
}

struct STableSetup {
  STableSetup() : head(CFileHead::create(DESCRIPT, 2.3)), module(&head) {
    rCGetMsgInst().AddListener(&listener);
    document = CXmlDocument::create();
    document.loadXML(sTable(kRows));
    table = pBuild(module, document);
  }
  CQuietListener listener;
  CFileHead head;
  CBenchMod module;
  CXmlDocument document;
  std::unique_ptr<CTagTable> table;
};

STableSetup& rTable() {
  static STableSetup setup;
  return setup;
}

void BM_CheckTables(benchmark::State& state) {
  STableSetup& setup = rTable();
  for (auto _ : state) setup.module.CheckTables({setup.table.get()});
  benchmark::DoNotOptimize(setup.module.uGetCorrectionSize());
}
BENCHMARK(BM_CheckTables)->Unit(benchmark::kMillisecond);

void BM_PlainTableFieldLoop(benchmark::State& state) {
  STableSetup& setup = rTable();
  for (auto _ : state) {
    std::size_t sum = 0;
    for (const auto& group : setup.table->mvpTGroups) {
      for (const auto& spec : group->mvpColSpecs) sum += spec->msColName.size() + spec->msColWidth.size();
      for (const auto& block : group->mvpBlocks)
        for (const auto& row : block->mvpRows) {
          sum += row->mvsFormat.size();
          for (const auto& entry : row->mvpEntries) {
            for (const std::wstring& format : entry->mvsFormat) sum += format.size();
            sum += entry->msColName.size() + entry->msSpanName.size() + entry->msNameSt.size() +
                   entry->msNameEnd.size() + entry->msVAlign.size() + static_cast<std::size_t>(entry->miMoreRows) +
                   (entry->moEmpty ? 1 : 0);
          }
        }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainTableFieldLoop)->Unit(benchmark::kMillisecond);

// 400 modules of 10 used entities and a table of 300 rows each, checked in
// both phases by the data set's pool with the given number of workers.
void BM_CheckPhases(benchmark::State& state) {
  CQuietListener listener;
  rCGetMsgInst().AddListener(&listener);
  SPublish job;
  job.eType = CREA_NEW;
  CPubMain run(job, eLangEnglish, nullptr, nullptr);
  run.pCGetPubSetsNotConst()->rGetIniConfig().SetUsedCores(static_cast<DWORD>(state.range(0)));
  CPubDataSet& set = *run.pCGetDataSet();
  CFileHead head = CFileHead::create(DESCRIPT, 2.3);
  CXmlDocument document = CXmlDocument::create();
  document.loadXML(sTable(300));
  for (int i = 0; i < 400; ++i) {
    auto* module = new CBenchMod(&head);
    for (int e = 0; e < 10; ++e) {
      const std::wstring name = L"ICN-AB-C-123456-A-12345-" + std::to_wstring(10000 + i * 10 + e) + L"-A-01-1";
      module->AddEntity(name, name + L".cgm", L"cgm");
    }
    module->UseEntities();
    module->mpCTable = pBuild(*module, document);
    set.rvGetModsNotConst().push_back(module);
  }
  for (auto _ : state) {
    set.CheckModulesIntern();
    set.CheckModulesExtern();
  }
  rCGetMsgInst().RemoveListener(&listener);
}
BENCHMARK(BM_CheckPhases)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace checks_bench
