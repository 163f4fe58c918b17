// The wiring applicability rows: order, values, range splitting; the
// column-name numbers and the wiring lock.
#include "pressel/pubdb_rows_wiring.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <tuple>

#include "pressel/pubdb_rows.h"
#include "pubdb/pubdb_wiring_values.h"

namespace pressel_pubdb_wiring {
void AddSigned(CDBOrmTableBaseW& table, std::int32_t value) {
  if (value >= 0) table.AddValue(static_cast<DWORD>(value));
  else table.AddValue(static_cast<double>(value));
}
}  // namespace pressel_pubdb_wiring

bool CDBElecAppRange::SLess::operator()(const CDBElecAppRange* a, const CDBElecAppRange* b) const {
  return std::tie(a->miFrom, a->miTo) < std::tie(b->miFrom, b->miTo);
}

void CDBElecAppRange::PersistObj(CDBOrmTableBaseW& table) {
  table.AddValue(mpCParent != nullptr ? mpCParent->uGetID() : 0u);
  pressel_pubdb_wiring::AddSigned(table, miFrom);
  pressel_pubdb_wiring::AddSigned(table, miTo);
}

bool CDBElecAppConfig::SLess::operator()(const CDBElecAppConfig* a, const CDBElecAppConfig* b) const {
  return a->msTxt < b->msTxt;
}

void CDBElecAppConfig::PersistObj(CDBOrmTableBaseW& table) {
  table.AddValue(msTxt);
  table.AddValue(pressel_pubdb_rows::uRunPubID());
  table.AddValue(pressel_pubdb_rows::uRunPubVersionID());
  table.AddValue(uGetID());
}

bool CDBElecAppRangeConfig::SLess::operator()(const CDBElecAppRangeConfig* a, const CDBElecAppRangeConfig* b) const {
  const std::less<const void*> before;
  if (a->mpCRange != b->mpCRange) return before(a->mpCRange, b->mpCRange);
  return before(a->mpCConfig, b->mpCConfig);
}

void CDBElecAppRangeConfig::PersistObj(CDBOrmTableBaseW& table) {
  table.AddValue(mpCRange != nullptr ? mpCRange->uGetID() : 0u);
  table.AddValue(mpCConfig != nullptr ? mpCConfig->uGetID() : 1u);
}

bool CDBElecApplic::SLess::operator()(const CDBElecApplic* a, const CDBElecApplic* b) const {
  return std::tie(a->msType, a->msModel, a->msVersion) < std::tie(b->msType, b->msModel, b->msVersion);
}

CDBElecApplic::CDBElecApplic(const CDBElecApplic& other) : CDBOrmW(other) { CopyFrom(other); }

CDBElecApplic::CDBElecApplic(CDBElecApplic&& other) noexcept
    : CDBOrmW(other),
      msType(std::move(other.msType)),
      msModel(std::move(other.msModel)),
      msVersion(std::move(other.msVersion)),
      moExtLoad(other.moExtLoad),
      mRanges(std::move(other.mRanges)),
      mRangesSplit(std::move(other.mRangesSplit)),
      mvSplitOfRange(std::move(other.mvSplitOfRange)),
      mvSplitsInside(std::move(other.mvSplitsInside)),
      mRangeConfs(std::move(other.mRangeConfs)),
      mRangeConfsSplit(std::move(other.mRangeConfsSplit)) {
  AdoptRanges();
}

CDBElecApplic& CDBElecApplic::operator=(const CDBElecApplic& other) {
  if (this == &other) return *this;
  CDBOrmW::operator=(other);
  mRangeConfs.clear();
  mRangeConfsSplit.clear();
  mvSplitOfRange.clear();
  mvSplitsInside.clear();
  mRanges.clear();
  mRangesSplit.clear();
  CopyFrom(other);
  return *this;
}

CDBElecApplic& CDBElecApplic::operator=(CDBElecApplic&& other) noexcept {
  if (this == &other) return *this;
  CDBOrmW::operator=(other);
  msType = std::move(other.msType);
  msModel = std::move(other.msModel);
  msVersion = std::move(other.msVersion);
  moExtLoad = other.moExtLoad;
  mRangeConfs = std::move(other.mRangeConfs);
  mRangeConfsSplit = std::move(other.mRangeConfsSplit);
  mRanges = std::move(other.mRanges);
  mRangesSplit = std::move(other.mRangesSplit);
  mvSplitOfRange = std::move(other.mvSplitOfRange);
  mvSplitsInside = std::move(other.mvSplitsInside);
  AdoptRanges();
  return *this;
}

void CDBElecApplic::AdoptRanges() {
  for (CDBElecAppRange* range : mRanges) range->SetParent(this);
  for (CDBElecAppRange& range : mRangesSplit) range.SetParent(this);
}

void CDBElecApplic::CopyFrom(const CDBElecApplic& other) {
  msType = other.msType;
  msModel = other.msModel;
  msVersion = other.msVersion;
  moExtLoad = other.moExtLoad;
  std::map<const CDBElecAppRange*, const CDBElecAppRange*> copyOf;
  for (const CDBElecAppRange* range : other.mRanges) {
    auto* copy = new CDBElecAppRange(*range);
    copy->SetParent(this);
    copyOf[range] = mRanges.insert(copy).first;
  }
  mRangesSplit = other.mRangesSplit;
  for (CDBElecAppRange& range : mRangesSplit) range.SetParent(this);
  const CDBElecAppRange* otherSplits = other.mRangesSplit.data();
  auto mapped = [&](const CDBElecAppRange* range) -> const CDBElecAppRange* {
    const std::less_equal<const CDBElecAppRange*> notAfter;
    if (!mRangesSplit.empty() && notAfter(otherSplits, range) && notAfter(range, &other.mRangesSplit.back()))
      return &mRangesSplit[static_cast<std::size_t>(range - otherSplits)];
    auto found = copyOf.find(range);
    return found != copyOf.end() ? found->second : range;
  };
  for (const SSplitRun& run : other.mvSplitOfRange) mvSplitOfRange.push_back({mapped(run.mpCRange), run.muFirst, run.muCount});
  SortSplitRuns();
  for (const CDBElecAppRange* split : other.mvSplitsInside) mvSplitsInside.push_back(mapped(split));
  for (const CDBElecAppRangeConfig* link : other.mRangeConfs)
    mRangeConfs.insert(new CDBElecAppRangeConfig(mapped(link->pCGetRange()), link->pCGetConfig()));
  mRangeConfsSplit.reserve(other.mRangeConfsSplit.size());
  for (const CDBElecAppRangeConfig& link : other.mRangeConfsSplit)
    mRangeConfsSplit.emplace_back(mapped(link.pCGetRange()), link.pCGetConfig());
}

const CDBElecAppRange* CDBElecApplic::pCAddRange(std::int32_t from, std::int32_t to) {
  return mRanges.insert(new CDBElecAppRange(from, to, this)).first;
}

const CDBElecAppRangeConfig* CDBElecApplic::pCAddRangeConfig(const CDBElecAppRange* range,
                                                             const CDBElecAppConfig* config) {
  return mRangeConfs.insert(new CDBElecAppRangeConfig(range, config)).first;
}

void CDBElecApplic::SplitRanges() {
  mRangeConfsSplit.clear();
  mvSplitOfRange.clear();
  mvSplitsInside.clear();
  mRangesSplit.clear();
  mvTransferred.clear();
  // 1, 2: clusters of overlapping ranges, each transferred as it closes.
  std::vector<std::int32_t> froms, tos, points;
  auto transfer = [&] {
    for (std::vector<std::int32_t>* bounds : {&froms, &tos, &points}) {
      std::sort(bounds->begin(), bounds->end());
      bounds->erase(std::unique(bounds->begin(), bounds->end()), bounds->end());
    }
    TransferRanges(froms, tos, points);
    froms.clear();
    tos.clear();
    points.clear();
  };
  std::int64_t reach = std::numeric_limits<std::int32_t>::min();
  for (const CDBElecAppRange* range : mRanges) {
    if (range->iGetFrom() > reach && !points.empty()) {
      transfer();
      reach = std::numeric_limits<std::int32_t>::min();
    }
    froms.push_back(range->iGetFrom());
    tos.push_back(range->iGetTo());
    points.push_back(range->iGetFrom());
    points.push_back(range->iGetTo());
    reach = std::max<std::int64_t>(reach, range->iGetTo());
  }
  if (!points.empty()) transfer();
  // 3: in range order, equal ranges once, then the shared boundaries mended.
  std::sort(mvTransferred.begin(), mvTransferred.end());
  mvTransferred.erase(std::unique(mvTransferred.begin(), mvTransferred.end()), mvTransferred.end());
  // Reserved whole, so that no element moves once it is pointed to.
  mRangesSplit.reserve(mvTransferred.size());
  bool first = true;
  std::int32_t previousTo = 0;
  for (auto [from, to] : mvTransferred) {
    if (!first && from == previousTo) {
      if (from == to) continue;
      ++from;
    }
    mRangesSplit.emplace_back(from, to, this);
    first = false;
    previousTo = to;
  }
  mvTransferred.clear();
  // 4: the split ranges inside each range.
  mvSplitOfRange.reserve(mRanges.size());
  for (const CDBElecAppRange* range : mRanges) {
    const auto start = std::lower_bound(mRangesSplit.begin(), mRangesSplit.end(), range->iGetFrom(),
                                        [](const CDBElecAppRange& split, std::int32_t from) {
                                          return split.iGetFrom() < from;
                                        });
    const auto first = static_cast<std::uint32_t>(mvSplitsInside.size());
    for (auto it = start; it != mRangesSplit.end() && it->iGetFrom() <= range->iGetTo(); ++it)
      if (it->oIsInside(*range)) mvSplitsInside.push_back(&*it);
    mvSplitOfRange.push_back({range, first, static_cast<std::uint32_t>(mvSplitsInside.size()) - first});
  }
  SortSplitRuns();
  // 5: the links moved onto the split ranges, stored in link order.
  std::vector<std::pair<const CDBElecAppRange*, const CDBElecAppConfig*>> moved;
  for (const CDBElecAppRangeConfig* link : mRangeConfs) {
    const SSplitRun* run = pCFindSplitRun(link->pCGetRange());
    if (run == nullptr) continue;
    for (std::uint32_t i = 0; i < run->muCount; ++i)
      moved.emplace_back(mvSplitsInside[run->muFirst + i], link->pCGetConfig());
  }
  const std::less<const void*> before;
  std::sort(moved.begin(), moved.end(), [&before](const auto& a, const auto& b) {
    if (a.first != b.first) return before(a.first, b.first);
    return before(a.second, b.second);
  });
  moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
  mRangeConfsSplit.reserve(moved.size());
  for (const auto& [split, config] : moved) mRangeConfsSplit.emplace_back(split, config);
}

void CDBElecApplic::TransferRanges(const std::vector<std::int32_t>& froms, const std::vector<std::int32_t>& tos,
                                   const std::vector<std::int32_t>& points) {
  auto has = [](const std::vector<std::int32_t>& bounds, std::int32_t v) {
    return std::binary_search(bounds.begin(), bounds.end(), v);
  };
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::int32_t v = points[i];
    if (has(froms, v) && has(tos, v)) mvTransferred.emplace_back(v, v);
    if (i + 1 == points.size()) continue;
    const std::int32_t e = points[i + 1];
    if (has(froms, e)) mvTransferred.emplace_back(v, e - 1);
    else if (has(tos, v)) mvTransferred.emplace_back(v + 1, e);
    else mvTransferred.emplace_back(v, e);
  }
}

void CDBElecApplic::SortSplitRuns() {
  const std::less<const void*> before;
  std::sort(mvSplitOfRange.begin(), mvSplitOfRange.end(),
            [&before](const SSplitRun& a, const SSplitRun& b) { return before(a.mpCRange, b.mpCRange); });
}

const CDBElecApplic::SSplitRun* CDBElecApplic::pCFindSplitRun(const CDBElecAppRange* range) const {
  const std::less<const void*> before;
  const auto found = std::lower_bound(
      mvSplitOfRange.begin(), mvSplitOfRange.end(), range,
      [&before](const SSplitRun& run, const CDBElecAppRange* key) { return before(run.mpCRange, key); });
  return found != mvSplitOfRange.end() && found->mpCRange == range ? &*found : nullptr;
}

void CDBElecApplic::MoveRanges(const CDBElecAppRangeConfig* link, CDBElecAppRangeConfigRefs& target) const {
  if (link == nullptr) return;
  const SSplitRun* run = pCFindSplitRun(link->pCGetRange());
  if (run == nullptr) return;
  for (std::uint32_t i = 0; i < run->muCount; ++i) {
    const CDBElecAppRangeConfig key(mvSplitsInside[run->muFirst + i], link->pCGetConfig());
    const CDBElecAppRangeConfig::SLess less;
    auto moved = std::lower_bound(mRangeConfsSplit.begin(), mRangeConfsSplit.end(), key,
                                  [&less](const CDBElecAppRangeConfig& a, const CDBElecAppRangeConfig& b) {
                                    return less(&a, &b);
                                  });
    if (moved != mRangeConfsSplit.end() && !less(&key, &*moved)) target.insert(&*moved);
  }
}

void CDBElecApplic::PersistRangesNConfigs(CDBOrmTableW& ranges, CDBOrmTableBaseW& links) {
  for (CDBElecAppRange& range : mRangesSplit) ranges.Persist(range);
  for (CDBElecAppRangeConfig& link : mRangeConfsSplit) links.Persist(link);
}

void CDBElecApplic::PersistObj(CDBOrmTableBaseW& table) {
  table.AddValue(msType);
  table.AddValue(msModel);
  table.AddValue(msVersion);
  table.AddValue(pressel_pubdb_rows::uRunPubID());
  table.AddValue(pressel_pubdb_rows::uRunPubVersionID());
  table.AddValue(uGetID());
  table.AddValue(moExtLoad);
}

void CDBElecApplic::TestGetRanges(std::vector<CDBElecAppRange*>& out) const {
  out.insert(out.end(), mRanges.begin(), mRanges.end());
}
void CDBElecApplic::TestGetRangesSplit(std::vector<CDBElecAppRange*>& out) const {
  for (const CDBElecAppRange& range : mRangesSplit) out.push_back(const_cast<CDBElecAppRange*>(&range));
}
void CDBElecApplic::TestGetRangeConfs(std::vector<CDBElecAppRangeConfig*>& out) const {
  out.insert(out.end(), mRangeConfs.begin(), mRangeConfs.end());
}
void CDBElecApplic::TestGetRangeConfsSplit(std::vector<CDBElecAppRangeConfig*>& out) const {
  for (const CDBElecAppRangeConfig& link : mRangeConfsSplit) out.push_back(const_cast<CDBElecAppRangeConfig*>(&link));
}

const std::map<std::wstring, DWORD> gmElecColIDs = {
    {L"WIRES_CIRCODE", 200},       {L"WIRES_COLOUR", 201},        {L"WIRES_EMC-CODE", 202},
    {L"WIRES_HARNID", 203},        {L"WIRES_RFD", 204},           {L"WIRES_SECID", 205},
    {L"WIRES_WIREGAUGE", 206},     {L"WIRES_WIRENO", 207},        {L"WIRES_WIREROUTE", 208},
    {L"WIRES_WIRETYPE", 209},      {L"WIRES_MOD_VALUE", 210},     {L"ELECEQUIP_ACCDOPL", 300},
    {L"ELECEQUIP_INSTLOC", 301},   {L"ELECEQUIP_RFD", 302},       {L"ELECEQUIP_MOD_VALUE", 303},
    {L"HARNESS_HARNID", 400},      {L"HARNESS_HARNVAR", 401},     {L"HARNESS_PNR", 402},
    {L"HARNESS_MOD_VALUE", 403},
};

DWORD uGetElecColID(const std::wstring& name) {
  auto found = gmElecColIDs.find(name);
  return found == gmElecColIDs.end() ? 0 : found->second;
}

CCritSectObj gmCSElectric;
