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
      mmSplitOfRange(std::move(other.mmSplitOfRange)),
      mRangeConfs(std::move(other.mRangeConfs)),
      mRangeConfsSplit(std::move(other.mRangeConfsSplit)) {
  AdoptRanges();
}

CDBElecApplic& CDBElecApplic::operator=(const CDBElecApplic& other) {
  if (this == &other) return *this;
  CDBOrmW::operator=(other);
  mRangeConfs.clear();
  mRangeConfsSplit.clear();
  mmSplitOfRange.clear();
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
  mmSplitOfRange = std::move(other.mmSplitOfRange);
  AdoptRanges();
  return *this;
}

void CDBElecApplic::AdoptRanges() {
  for (CDBElecAppRange* range : mRanges) range->SetParent(this);
  for (CDBElecAppRange* range : mRangesSplit) range->SetParent(this);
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
  for (const CDBElecAppRange* range : other.mRangesSplit) {
    auto* copy = new CDBElecAppRange(*range);
    copy->SetParent(this);
    copyOf[range] = mRangesSplit.insert(copy).first;
  }
  auto mapped = [&copyOf](const CDBElecAppRange* range) {
    auto found = copyOf.find(range);
    return found != copyOf.end() ? found->second : range;
  };
  for (const auto& [range, splits] : other.mmSplitOfRange) {
    std::vector<const CDBElecAppRange*>& target = mmSplitOfRange[mapped(range)];
    for (const CDBElecAppRange* split : splits) target.push_back(mapped(split));
  }
  for (const CDBElecAppRangeConfig* link : other.mRangeConfs)
    mRangeConfs.insert(new CDBElecAppRangeConfig(mapped(link->pCGetRange()), link->pCGetConfig()));
  for (const CDBElecAppRangeConfig* link : other.mRangeConfsSplit)
    mRangeConfsSplit.insert(new CDBElecAppRangeConfig(mapped(link->pCGetRange()), link->pCGetConfig()));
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
  mmSplitOfRange.clear();
  mRangesSplit.clear();
  mvTransferred.clear();
  // 1, 2: clusters of overlapping ranges, each transferred as it closes.
  std::set<int> froms, tos, points;
  std::int64_t reach = std::numeric_limits<std::int32_t>::min();
  for (const CDBElecAppRange* range : mRanges) {
    if (range->iGetFrom() > reach && !points.empty()) {
      TransferRanges(froms, tos, points);
      froms.clear();
      tos.clear();
      points.clear();
      reach = std::numeric_limits<std::int32_t>::min();
    }
    froms.insert(range->iGetFrom());
    tos.insert(range->iGetTo());
    points.insert(range->iGetFrom());
    points.insert(range->iGetTo());
    reach = std::max<std::int64_t>(reach, range->iGetTo());
  }
  if (!points.empty()) TransferRanges(froms, tos, points);
  // 3: in range order, equal ranges once, then the shared boundaries mended.
  std::sort(mvTransferred.begin(), mvTransferred.end());
  mvTransferred.erase(std::unique(mvTransferred.begin(), mvTransferred.end()), mvTransferred.end());
  bool first = true;
  std::int32_t previousTo = 0;
  for (auto [from, to] : mvTransferred) {
    if (!first && from == previousTo) {
      if (from == to) continue;
      ++from;
    }
    mRangesSplit.insert(new CDBElecAppRange(from, to, this));
    first = false;
    previousTo = to;
  }
  mvTransferred.clear();
  // 4: the split ranges inside each range.
  for (const CDBElecAppRange* range : mRanges) {
    std::vector<const CDBElecAppRange*>& inside = mmSplitOfRange[range];
    const CDBElecAppRange start(range->iGetFrom(), std::numeric_limits<std::int32_t>::min(), this);
    for (auto it = mRangesSplit.lower_bound(&start); it != mRangesSplit.end() && (*it)->iGetFrom() <= range->iGetTo();
         ++it)
      if ((*it)->oIsInside(*range)) inside.push_back(*it);
  }
  // 5: the links moved onto the split ranges.
  for (const CDBElecAppRangeConfig* link : mRangeConfs) {
    auto found = mmSplitOfRange.find(link->pCGetRange());
    if (found == mmSplitOfRange.end()) continue;
    for (const CDBElecAppRange* split : found->second)
      mRangeConfsSplit.insert(new CDBElecAppRangeConfig(split, link->pCGetConfig()));
  }
}

void CDBElecApplic::TransferRanges(const std::set<int>& froms, const std::set<int>& tos, const std::set<int>& points) {
  for (auto it = points.begin(); it != points.end(); ++it) {
    const int v = *it;
    if (froms.count(v) != 0 && tos.count(v) != 0) mvTransferred.emplace_back(v, v);
    const auto next = std::next(it);
    if (next == points.end()) continue;
    const int e = *next;
    if (froms.count(e) != 0) mvTransferred.emplace_back(v, e - 1);
    else if (tos.count(v) != 0) mvTransferred.emplace_back(v + 1, e);
    else mvTransferred.emplace_back(v, e);
  }
}

void CDBElecApplic::MoveRanges(const CDBElecAppRangeConfig* link, CDBElecAppRangeConfigRefs& target) const {
  if (link == nullptr) return;
  auto found = mmSplitOfRange.find(link->pCGetRange());
  if (found == mmSplitOfRange.end()) return;
  for (const CDBElecAppRange* split : found->second) {
    const CDBElecAppRangeConfig key(split, link->pCGetConfig());
    auto moved = mRangeConfsSplit.find(&key);
    if (moved != mRangeConfsSplit.end()) target.insert(*moved);
  }
}

void CDBElecApplic::PersistRangesNConfigs(CDBOrmTableW& ranges, CDBOrmTableBaseW& links) {
  for (CDBElecAppRange* range : mRangesSplit) ranges.Persist(*range);
  for (CDBElecAppRangeConfig* link : mRangeConfsSplit) links.Persist(*link);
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
  out.insert(out.end(), mRangesSplit.begin(), mRangesSplit.end());
}
void CDBElecApplic::TestGetRangeConfs(std::vector<CDBElecAppRangeConfig*>& out) const {
  out.insert(out.end(), mRangeConfs.begin(), mRangeConfs.end());
}
void CDBElecApplic::TestGetRangeConfsSplit(std::vector<CDBElecAppRangeConfig*>& out) const {
  out.insert(out.end(), mRangeConfsSplit.begin(), mRangeConfsSplit.end());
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
