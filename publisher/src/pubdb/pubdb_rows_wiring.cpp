// The wiring applicability rows: order, values, range splitting; the
// column-name numbers and the wiring lock.
#include "pressel/pubdb_rows_wiring.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "pressel/pubdb_rows.h"
#include "pubdb/pubdb_wiring_split.h"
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
      mRangeConfsSplit(std::move(other.mRangeConfsSplit)),
      mvRangeEntries(std::move(other.mvRangeEntries)),
      mvLinkEntries(std::move(other.mvLinkEntries)) {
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
  mvRangeEntries.clear();
  mvLinkEntries.clear();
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
  mvRangeEntries = std::move(other.mvRangeEntries);
  mvLinkEntries = std::move(other.mvLinkEntries);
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
    mvRangeEntries.push_back({copy->iGetFrom(), copy->iGetTo(), copy});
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
    if (mRangeConfs.insert(new CDBElecAppRangeConfig(mapped(link->pCGetRange()), link->pCGetConfig())).second)
      mvLinkEntries.emplace_back(mapped(link->pCGetRange()), link->pCGetConfig());
  mRangeConfsSplit.reserve(other.mRangeConfsSplit.size());
  for (const CDBElecAppRangeConfig& link : other.mRangeConfsSplit)
    mRangeConfsSplit.emplace_back(mapped(link.pCGetRange()), link.pCGetConfig());
}

const CDBElecAppRange* CDBElecApplic::pCAddRange(std::int32_t from, std::int32_t to) {
  const auto [range, added] = mRanges.insert(new CDBElecAppRange(from, to, this));
  if (added) mvRangeEntries.push_back({from, to, range});
  return range;
}

const CDBElecAppRangeConfig* CDBElecApplic::pCAddRangeConfig(const CDBElecAppRange* range,
                                                             const CDBElecAppConfig* config) {
  const auto [link, added] = mRangeConfs.insert(new CDBElecAppRangeConfig(range, config));
  if (added) mvLinkEntries.emplace_back(range, config);
  return link;
}

void CDBElecApplic::SplitRanges() {
  mRangeConfsSplit.clear();
  mvSplitOfRange.clear();
  mvSplitsInside.clear();
  mRangesSplit.clear();
  // The ranges in the set's order.
  std::sort(mvRangeEntries.begin(), mvRangeEntries.end(), [](const SRangeEntry& a, const SRangeEntry& b) {
    return a.miFrom != b.miFrom ? a.miFrom < b.miFrom : a.miTo < b.miTo;
  });
  std::vector<const CDBElecAppRange*> ranges;
  std::vector<pressel_pubdb_wiring::Bounds> bounds;
  ranges.reserve(mvRangeEntries.size());
  bounds.reserve(mvRangeEntries.size());
  for (const SRangeEntry& entry : mvRangeEntries) {
    ranges.push_back(entry.mpCRange);
    bounds.emplace_back(entry.miFrom, entry.miTo);
  }
  // Reserved whole, so that no element moves once it is pointed to.
  const std::vector<pressel_pubdb_wiring::Bounds> pieces = pressel_pubdb_wiring::vSplitPieces(bounds);
  mRangesSplit.reserve(pieces.size());
  for (const auto& [from, to] : pieces) mRangesSplit.emplace_back(from, to, this);
  // The split ranges inside each range.
  mvSplitOfRange.reserve(ranges.size());
  // The first split range from each range's start on: the ranges come by
  // start, so one cursor finds them while the split ranges do too.
  auto byFrom = [](const CDBElecAppRange& split, std::int32_t value) { return split.iGetFrom() < value; };
  const bool splitsByFrom = std::is_sorted(mRangesSplit.begin(), mRangesSplit.end(),
                                           [](const CDBElecAppRange& a, const CDBElecAppRange& b) {
                                             return a.iGetFrom() < b.iGetFrom();
                                           });
  auto cursor = mRangesSplit.begin();
  for (std::size_t r = 0; r < ranges.size(); ++r) {
    const auto [from, to] = bounds[r];
    if (splitsByFrom) {
      while (cursor != mRangesSplit.end() && byFrom(*cursor, from)) ++cursor;
    } else {
      cursor = std::lower_bound(mRangesSplit.begin(), mRangesSplit.end(), from, byFrom);
    }
    const auto start = cursor;
    const auto first = static_cast<std::uint32_t>(mvSplitsInside.size());
    for (auto it = start; it != mRangesSplit.end() && it->iGetFrom() <= to; ++it)
      if (from <= it->iGetFrom() && it->iGetTo() <= to) mvSplitsInside.push_back(&*it);  // inside the range
    mvSplitOfRange.push_back({ranges[r], first, static_cast<std::uint32_t>(mvSplitsInside.size()) - first});
  }
  SortSplitRuns();
  MoveLinksOntoSplits();
}

// The links, sorted as their set orders them, come by range address, as the
// runs do: one cursor finds each link's run. The moved links are gathered per split range (whose
// addresses run with their index), then ordered by configuration there.
void CDBElecApplic::MoveLinksOntoSplits() {
  const std::less<const void*> before;
  std::sort(mvLinkEntries.begin(), mvLinkEntries.end(), [&before](const auto& a, const auto& b) {
    return a.first != b.first ? before(a.first, b.first) : before(a.second, b.second);
  });
  std::vector<std::uint32_t> start(mRangesSplit.size() + 1, 0);
  std::vector<const SSplitRun*> runOf;
  runOf.reserve(mvLinkEntries.size());
  auto run = mvSplitOfRange.begin();
  for (const auto& [range, config] : mvLinkEntries) {
    while (run != mvSplitOfRange.end() && before(run->mpCRange, range)) ++run;
    const bool found = run != mvSplitOfRange.end() && run->mpCRange == range;
    runOf.push_back(found ? &*run : nullptr);
    if (!found) continue;
    for (std::uint32_t i = 0; i < run->muCount; ++i) ++start[uSplitIndex(mvSplitsInside[run->muFirst + i]) + 1];
  }
  for (std::size_t s = 1; s < start.size(); ++s) start[s] += start[s - 1];
  std::vector<const CDBElecAppConfig*> configs(start.back());
  std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
  std::size_t l = 0;
  for (const auto& link : mvLinkEntries) {
    const SSplitRun* found = runOf[l++];
    if (found == nullptr) continue;
    for (std::uint32_t i = 0; i < found->muCount; ++i)
      configs[fill[uSplitIndex(mvSplitsInside[found->muFirst + i])]++] = link.second;
  }
  mRangeConfsSplit.reserve(configs.size());
  for (std::size_t s = 0; s + 1 < start.size(); ++s) {
    const auto first = configs.begin() + start[s], last = configs.begin() + start[s + 1];
    std::sort(first, last, before);
    for (auto it = first; it != last; ++it)
      if (it == first || *it != *(it - 1)) mRangeConfsSplit.emplace_back(&mRangesSplit[s], *it);
  }
}

std::uint32_t CDBElecApplic::uSplitIndex(const CDBElecAppRange* split) const {
  return static_cast<std::uint32_t>(split - mRangesSplit.data());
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
