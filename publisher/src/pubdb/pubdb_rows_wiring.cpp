// The wiring applicability rows: order, values, range splitting; the
// column-name numbers and the wiring lock.
#include "pubdb/pubdb_rows_wiring.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <tuple>

#include "database/pubdb_rows.h"
#include "pubdb/pubdb_wiring_split.h"
#include "pubdb/pubdb_wiring_values.h"

namespace pressel_pubdb_wiring {
void AddSigned(CDBOrmTableBaseW& table, std::int32_t value) {
  if (value >= 0) table.AddValue(static_cast<DWORD>(value));
  else table.AddValue(static_cast<double>(value));
}

namespace {
// A range's bounds as one key that orders as (from, to) does.
std::uint64_t uBoundsKey(std::int32_t from, std::int32_t to) {
  const auto biased = [](std::int32_t value) { return static_cast<std::uint32_t>(value) ^ 0x80000000u; };
  return static_cast<std::uint64_t>(biased(from)) << 32 | biased(to);
}

// The order of a link's range; none for a link without range.
std::uint32_t uOrderOf(const CDBElecAppRange* range) {
  return range != nullptr ? range->uGetOrder() : std::numeric_limits<std::uint32_t>::max();
}
}  // namespace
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
      mvRangesByOrder(std::move(other.mvRangesByOrder)),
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
  mvRangesByOrder.clear();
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
  mvRangesByOrder = std::move(other.mvRangesByOrder);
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
  mvRangesByOrder.resize(other.mvRangesByOrder.size());
  for (const CDBElecAppRange* range : other.mRanges) {
    auto* copy = new CDBElecAppRange(*range);
    copy->SetParent(this);
    copyOf[range] = mRanges.insert(copy).first;
    mvRangesByOrder[copy->uGetOrder()] = copy;
    mvRangeEntries.push_back({copy->iGetFrom(), copy->iGetTo(), copy->uGetOrder()});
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
  mvSplitsInside = other.mvSplitsInside;
  for (const CDBElecAppRangeConfig* link : other.mRangeConfs) {
    const CDBElecAppRange* range = mapped(link->pCGetRange());
    if (mRangeConfs.insert(new CDBElecAppRangeConfig(range, link->pCGetConfig())).second)
      mvLinkEntries.push_back({range, link->pCGetConfig(), pressel_pubdb_wiring::uOrderOf(range)});
  }
  mRangeConfsSplit.reserve(other.mRangeConfsSplit.size());
  for (const CDBElecAppRangeConfig& link : other.mRangeConfsSplit)
    mRangeConfsSplit.emplace_back(mapped(link.pCGetRange()), link.pCGetConfig());
}

const CDBElecAppRange* CDBElecApplic::pCAddRange(std::int32_t from, std::int32_t to) {
  auto* candidate = new CDBElecAppRange(from, to, this);
  const auto order = static_cast<std::uint32_t>(mvRangesByOrder.size());
  candidate->SetOrder(order);
  const auto [range, added] = mRanges.insert(candidate);
  if (added) {
    mvRangesByOrder.push_back(range);
    mvRangeEntries.push_back({from, to, order});
  }
  return range;
}

const CDBElecAppRangeConfig* CDBElecApplic::pCAddRangeConfig(const CDBElecAppRange* range,
                                                             const CDBElecAppConfig* config) {
  const auto [link, added] = mRangeConfs.insert(new CDBElecAppRangeConfig(range, config));
  if (added) mvLinkEntries.push_back({range, config, pressel_pubdb_wiring::uOrderOf(range)});
  return link;
}

void CDBElecApplic::SplitRanges() {
  mRangeConfsSplit.clear();
  mvSplitOfRange.clear();
  mvSplitsInside.clear();
  mRangesSplit.clear();
  // The ranges in the set's order.
  std::sort(mvRangeEntries.begin(), mvRangeEntries.end(), [](const SRangeEntry& a, const SRangeEntry& b) {
    return pressel_pubdb_wiring::uBoundsKey(a.miFrom, a.miTo) < pressel_pubdb_wiring::uBoundsKey(b.miFrom, b.miTo);
  });
  thread_local std::vector<pressel_pubdb_wiring::Bounds> bounds, pieces;
  bounds.clear();
  bounds.reserve(mvRangeEntries.size());
  for (const SRangeEntry& entry : mvRangeEntries) bounds.emplace_back(entry.miFrom, entry.miTo);
  pressel_pubdb_wiring::SplitPieces(bounds, pieces);
  // Reserved whole, so that no element moves once it is pointed to.
  mRangesSplit.reserve(pieces.size());
  for (const auto& [from, to] : pieces) mRangesSplit.emplace_back(from, to, this);
  // The split ranges inside each range, found among the pieces' bounds: the
  // ranges come by start, so one cursor finds the first piece from each
  // range's start on while the pieces do too.
  mvSplitOfRange.assign(mvRangesByOrder.size(), SSplitRun{nullptr, 0, 0});
  auto byFrom = [](const pressel_pubdb_wiring::Bounds& piece, std::int32_t value) { return piece.first < value; };
  const bool piecesByFrom = std::is_sorted(
      pieces.begin(), pieces.end(),
      [](const pressel_pubdb_wiring::Bounds& a, const pressel_pubdb_wiring::Bounds& b) { return a.first < b.first; });
  thread_local std::vector<std::uint32_t> inside;
  inside.clear();
  std::size_t cursor = 0;
  for (const SRangeEntry& entry : mvRangeEntries) {
    if (piecesByFrom) {
      while (cursor < pieces.size() && byFrom(pieces[cursor], entry.miFrom)) ++cursor;
    } else {
      cursor = static_cast<std::size_t>(std::lower_bound(pieces.begin(), pieces.end(), entry.miFrom, byFrom) -
                                        pieces.begin());
    }
    const auto first = static_cast<std::uint32_t>(inside.size());
    for (std::size_t i = cursor; i < pieces.size() && pieces[i].first <= entry.miTo; ++i)
      if (entry.miFrom <= pieces[i].first && pieces[i].second <= entry.miTo)  // inside the range
        inside.push_back(static_cast<std::uint32_t>(i));
    mvSplitOfRange[entry.muOrder] = {mvRangesByOrder[entry.muOrder], first,
                                     static_cast<std::uint32_t>(inside.size()) - first};
  }
  mvSplitsInside.assign(inside.begin(), inside.end());
  MoveLinksOntoSplits();
}

// Each link finds its range's run by the range's order. The moved links are
// gathered per split range, then ordered by configuration and made distinct
// there, in place, before they are made.
void CDBElecApplic::MoveLinksOntoSplits() {
  thread_local std::vector<std::uint32_t> start, fill;
  thread_local std::vector<const CDBElecAppConfig*> configs;
  start.assign(mRangesSplit.size() + 1, 0);
  for (const SLinkEntry& link : mvLinkEntries)
    if (const SSplitRun* run = pCFindSplitRun(link.mpCRange, link.muOrder))
      for (std::uint32_t i = 0; i < run->muCount; ++i) ++start[mvSplitsInside[run->muFirst + i] + 1];
  for (std::size_t s = 1; s < start.size(); ++s) start[s] += start[s - 1];
  configs.resize(start.back());
  fill.assign(start.begin(), start.end() - 1);
  for (const SLinkEntry& link : mvLinkEntries)
    if (const SSplitRun* run = pCFindSplitRun(link.mpCRange, link.muOrder))
      for (std::uint32_t i = 0; i < run->muCount; ++i) configs[fill[mvSplitsInside[run->muFirst + i]]++] = link.mpCConfig;
  const std::less<const void*> before;
  // fill[s] becomes the end of split s's distinct configurations.
  std::size_t distinct = 0;
  for (std::size_t s = 0; s + 1 < start.size(); ++s) {
    const auto first = configs.begin() + start[s], last = configs.begin() + start[s + 1];
    if (last - first > 1) std::sort(first, last, before);
    fill[s] = static_cast<std::uint32_t>(std::unique(first, last) - configs.begin());
    distinct += fill[s] - start[s];
  }
  mRangeConfsSplit.reserve(distinct);
  for (std::size_t s = 0; s + 1 < start.size(); ++s)
    for (std::uint32_t c = start[s]; c < fill[s]; ++c) mRangeConfsSplit.emplace_back(&mRangesSplit[s], configs[c]);
}

const CDBElecApplic::SSplitRun* CDBElecApplic::pCFindSplitRun(const CDBElecAppRange* range,
                                                                std::uint32_t order) const {
  if (range == nullptr || order >= mvSplitOfRange.size()) return nullptr;
  const SSplitRun& run = mvSplitOfRange[order];
  return run.mpCRange == range ? &run : nullptr;
}

void CDBElecApplic::MoveRanges(const CDBElecAppRangeConfig* link, CDBElecAppRangeConfigRefs& target) const {
  if (link == nullptr) return;
  const SSplitRun* run = pCFindSplitRun(link->pCGetRange(), pressel_pubdb_wiring::uOrderOf(link->pCGetRange()));
  if (run == nullptr) return;
  for (std::uint32_t i = 0; i < run->muCount; ++i) {
    const CDBElecAppRangeConfig key(&mRangesSplit[mvSplitsInside[run->muFirst + i]], link->pCGetConfig());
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
