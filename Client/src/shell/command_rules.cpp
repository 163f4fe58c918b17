#include "quillon/shell/command_rules.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using S = SCommandState;

bool F(const S& s, int n) { return s.mFlags[static_cast<std::size_t>(n)] != 0; }
bool AtMost(std::int32_t level, std::uint32_t limit) { return static_cast<std::uint32_t>(level) <= limit; }
bool Docs(const S& s, std::uint32_t n) { return AtMost(s.miDocs, n); }
bool Gfx(const S& s, std::uint32_t n) { return AtMost(s.miGraphics, n); }
bool Toc(const S& s, std::uint32_t n) { return AtMost(s.miToc, n); }
bool S1000D(const S& s) { return (s.miProjectFlags & 0x10000) != 0; }
bool Languages(const S& s) { return (s.miOptions1 & 4) != 0; }
bool Workflow(const S& s) { return (s.miOptions1 & 0x10) != 0; }
bool AnyRead(const S& s) { return Toc(s, 5) || Docs(s, 5) || Gfx(s, 5); }
// The TOC menu's rules besides the pane test.
bool TocEdit(const S& s) { return s.mbNoLabel && Toc(s, 4); }
bool NewEntry(const S& s, int kind) { return s.mbTocPane && TocEdit(s) && F(s, 77) && F(s, 49) && F(s, kind); }
bool TocView(const S& s) { return s.mbTocPane && Toc(s, 5) && F(s, 77); }
// Flag 5 is the marked rows of the reactivation list, and in the other
// lists Check In, which always comes with Undo Checkout (flag 9): Reactivate
// is for the reactivation list alone, never for an active, checked-out row.
bool ReactivationList(const S& s) { return F(s, 5) && !F(s, 9); }
bool DataImport(const S& s) { return S1000D(s) && s.mbProject && s.mbNoLabel && Docs(s, 4) && Gfx(s, 4); }
bool S1000DFlag(const S& s, int n) { return S1000D(s) && s.mbNoLabel && F(s, n); }
bool FlagNoLabel(const S& s, int n) { return F(s, n) && s.mbNoLabel; }

// In id order.
constexpr SCommandRule kRules[] = {
    {32784, [](const S& s) { return s.mbAdmin; }},
    {32785, [](const S& s) { return s.mbProject && s.mbNoLabel && (Docs(s, 4) || Gfx(s, 4)); }},
    {32786, [](const S& s) { return FlagNoLabel(s, 17); }},
    {32787, [](const S& s) { return FlagNoLabel(s, 5); }},
    {32788, [](const S& s) { return FlagNoLabel(s, 6); }},
    {32789, [](const S& s) { return FlagNoLabel(s, 7); }},
    {32790, [](const S& s) { return FlagNoLabel(s, 8); }},
    {32791, [](const S& s) { return FlagNoLabel(s, 4); }},
    {32792, [](const S& s) { return F(s, 13); }},
    {32793, [](const S& s) { return F(s, 11); }},
    {32794, [](const S& s) { return FlagNoLabel(s, 2); }},
    {32795, [](const S& s) { return FlagNoLabel(s, 2); }},
    {32796, [](const S& s) { return S1000D(s) && s.mbNoLabel && Docs(s, 5); }},
    {32797, [](const S& s) { return S1000DFlag(s, 44); }},
    {32798, [](const S& s) { return S1000DFlag(s, 43) && Docs(s, 3); }},
    {32799, [](const S& s) { return FlagNoLabel(s, 1); }},
    {32800, [](const S& s) { return FlagNoLabel(s, 1); }},
    {32801, [](const S& s) { return S1000DFlag(s, 36); }},
    {32802, [](const S& s) { return F(s, 17); }},
    {32803, [](const S& s) { return F(s, 21); }},
    {32804, [](const S& s) { return F(s, 16); }},
    {32805, [](const S& s) { return F(s, 12) && s.mbContextColumn && s.mbFilterable; }},
    {32806, [](const S& s) { return s.mbNoLabel && Docs(s, 4) && Gfx(s, 4); }},
    {32807, [](const S& s) { return S1000D(s) && s.mbNoLabel && s.mbFlag2; }},
    {32808, [](const S& s) { return F(s, 26); }},
    {32809, [](const S& s) { return S1000DFlag(s, 39); }},
    {32810, [](const S& s) { return s.mbProject && FlagNoLabel(s, 45); }},
    {32813, [](const S& s) { return Languages(s) && FlagNoLabel(s, 11); }},
    {32814, [](const S& s) { return FlagNoLabel(s, 34); }},
    {32815, [](const S& s) { return F(s, 22); }},
    {32816, [](const S& s) { return F(s, 24); }},
    {32817, [](const S& s) { return s.mbProject && s.mbNoLabel && Docs(s, 4); }},
    {32818, [](const S& s) { return S1000DFlag(s, 37); }},
    {32819, [](const S& s) { return s.mbProject && s.mbNoLabel && Gfx(s, 4); }},
    {32820, [](const S& s) { return F(s, 15); }},
    {32821, [](const S& s) { return F(s, 25); }},
    {32822, [](const S& s) { return F(s, 17); }},
    {32823, [](const S& s) { return F(s, 3); }},
    {32824, [](const S& s) { return S1000DFlag(s, 38); }},
    {32825, [](const S& s) { return ReactivationList(s); }},
    {32826, [](const S& s) { return s.mbProject && s.mbNoLabel && (s.mbAdmin || Docs(s, 4) || Gfx(s, 4)); }},
    {32827, [](const S& s) { return F(s, 0); }},
    {32828, [](const S& s) { return F(s, 0); }},
    {32829, [](const S& s) { return FlagNoLabel(s, 33); }},
    {32830, [](const S& s) { return S1000DFlag(s, 40); }},
    {32831, [](const S& s) { return Languages(s) && FlagNoLabel(s, 4); }},
    {32832, [](const S& s) { return FlagNoLabel(s, 9); }},
    {32833, [](const S& s) { return FlagNoLabel(s, 35); }},
    {32834, [](const S& s) { return S1000DFlag(s, 42); }},
    {32835, [](const S& s) { return FlagNoLabel(s, 18); }},
    {32836, [](const S& s) { return F(s, 20); }},
    {32837, [](const S& s) { return S1000D(s) && F(s, 19); }},
    {32838, [](const S& s) { return Workflow(s) && FlagNoLabel(s, 31); }},
    {32839, [](const S& s) { return Workflow(s) && FlagNoLabel(s, 30); }},
    {32840, [](const S& s) { return Workflow(s) && FlagNoLabel(s, 32); }},
    {32841, [](const S& s) { return Workflow(s) && FlagNoLabel(s, 31); }},
    {32842, [](const S& s) { return Workflow(s) && FlagNoLabel(s, 29); }},
    {32843, [](const S& s) { return Workflow(s) && s.mbNoLabel && AnyRead(s); }},
    {32847, [](const S& s) { return s.mbNoLabel && (s.mbAdmin || AnyRead(s)); }},
    {32848, [](const S& s) { return FlagNoLabel(s, 48); }},
    {32849, [](const S& s) { return FlagNoLabel(s, 46); }},
    {32850, [](const S& s) { return FlagNoLabel(s, 47); }},
    {32851, [](const S& s) { return s.mbAdmin; }},
    {32852, [](const S&) { return true; }},
    {32853, [](const S& s) { return F(s, 72); }},
    {32854, [](const S& s) { return F(s, 72); }},
    {32855, [](const S& s) { return F(s, 70); }},
    {32856, [](const S& s) { return F(s, 76); }},
    {32857, [](const S& s) { return F(s, 75); }},
    {32858, [](const S& s) { return F(s, 71); }},
    {32859, [](const S& s) { return F(s, 74); }},
    {32860, [](const S& s) { return F(s, 73); }},
    {32862, [](const S& s) { return s.mbProject && Toc(s, 1) && Docs(s, 1) && Gfx(s, 1); }},
    {32865, [](const S&) { return true; }},
    {32868, [](const S& s) { return s.mbNoLabel; }},
    {32869, [](const S& s) { return s.mbTocPane && s.mbNoLabel && Toc(s, 1); }},
    {32870, [](const S& s) { return s.mbTocPane && s.mbNoLabel && Toc(s, 5) && F(s, 77); }},
    {32871, [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, 64); }},
    {32872, [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, 63); }},
    {32873, [](const S& s) { return TocView(s); }},
    {32874, [](const S& s) { return s.mbTocPane && TocEdit(s); }},
    {32875, [](const S& s) { return s.mbTocPane && s.mbDocumentsPane && F(s, 77); }},
    {32876, [](const S& s) { return s.mbTocPane && s.mbDocumentsPane && (F(s, 67) || F(s, 62)); }},
    {32877, [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, 66); }},
    {32878, [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, 65); }},
    {32879, [](const S& s) { return s.mbTocPane && s.mbNoLabel && Toc(s, 1); }},
    {32880, [](const S& s) { return NewEntry(s, 58); }},
    {32881, [](const S& s) { return NewEntry(s, 57); }},
    {32882, [](const S& s) { return NewEntry(s, 50); }},
    {32883, [](const S& s) { return NewEntry(s, 56); }},
    {32884, [](const S& s) { return NewEntry(s, 52); }},
    {32885, [](const S& s) { return NewEntry(s, 53); }},
    {32886, [](const S& s) { return NewEntry(s, 54); }},
    {32887, [](const S& s) { return NewEntry(s, 55); }},
    {32888, [](const S& s) { return NewEntry(s, 62); }},
    {32889, [](const S& s) { return NewEntry(s, 51); }},
    {32890, [](const S& s) { return TocView(s); }},
    {32891, [](const S& s) { return TocView(s); }},
    {32892, [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, 69); }},
    {32893, [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, 77); }},
    {32894, [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, 67); }},
    {32895, [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, 78); }},
    {32896, [](const S& s) { return s.mbTocPane && Toc(s, 5); }},
    {32897, [](const S& s) { return TocView(s); }},
    {32898, [](const S& s) { return TocView(s); }},
    {32899, [](const S& s) { return s.mbTocPane && TocEdit(s) && F(s, 68); }},
    {32900, [](const S& s) { return TocView(s); }},
    {32901, [](const S& s) { return S1000D(s) && s.mbNoLabel && Docs(s, 4); }},
    {32902, [](const S& s) { return s.mbAdmin; }},
    {32903, [](const S& s) { return s.miUserId != 3; }},
    {32909, [](const S& s) { return AnyRead(s); }},
    {32921, [](const S& s) { return Workflow(s) && s.mbNoLabel && AnyRead(s); }},
    {32922, [](const S& s) { return s.mbNoLabel && s.mbFlag2; }},
    {32923, [](const S& s) { return s.mbNoLabel && s.mbFlag2; }},
    {32924, [](const S& s) { return Workflow(s) && s.mbNoLabel && s.mbFlag2; }},
    {32925, [](const S& s) { return Workflow(s) && s.mbNoLabel && AnyRead(s); }},
    {32927, [](const S& s) { return F(s, 23) && s.miProjectFlags != 0; }},
    {32928, [](const S& s) { return F(s, 23) && s.miProjectFlags != 0; }},
    {32929, [](const S& s) { return s.mbTocPane && F(s, 77); }},
    {32930, [](const S& s) { return s.mbTocPane && F(s, 79); }},
    {32931, [](const S& s) { return Workflow(s) && s.mbNoLabel && AnyRead(s); }},
    {32932, [](const S& s) { return Workflow(s) && s.mbNoLabel && AnyRead(s); }},
    {32933, [](const S& s) { return F(s, 14); }},
    {32934, [](const S& s) { return (s.miOptions2 & 1) != 0 && (Docs(s, 5) || Gfx(s, 5)); }},
    {32935, [](const S& s) { return S1000DFlag(s, 11) && Docs(s, 5); }},
    {32936, [](const S& s) { return S1000D(s) && s.mbNoLabel && Docs(s, 5) && Gfx(s, 5); }},
    {32937, [](const S& s) { return S1000D(s) && s.mbNoLabel && s.mbFlag2; }},
    {32938, [](const S& s) { return S1000D(s) && s.mbNoLabel && s.mbFlag2; }},
    {32939, [](const S& s) { return S1000D(s) && TocEdit(s); }},
    {32940, [](const S& s) { return s.mbFlag2 && FlagNoLabel(s, 41); }},
    {32941, [](const S& s) { return DataImport(s); }},
    {32942, [](const S& s) { return DataImport(s) && Toc(s, 4); }},
    {32943, [](const S& s) { return DataImport(s) && Toc(s, 4); }},
    {32944, [](const S& s) { return NewEntry(s, 59); }},
    {32945, [](const S& s) { return s.mbProject; }},
    {32946, [](const S& s) { return F(s, 12) && !s.mbActiveListInFolderView; }},
    {32947, [](const S& s) { return F(s, 27) && F(s, 77); }},
    {32948, [](const S& s) { return F(s, 28) && F(s, 77); }},
    {32949, [](const S&) { return true; }},
    {32950, [](const S&) { return true; }},
    {32951, [](const S&) { return true; }},
    {32952, [](const S& s) { return S1000DFlag(s, 38); }},
    {32953, [](const S& s) { return S1000DFlag(s, 39); }},
    {32954, [](const S& s) { return F(s, 12); }},
    {32955, [](const S& s) { return F(s, 10) && F(s, 12); }},
    {32956, [](const S&) { return true; }},
    {32957, [](const S& s) { return s.mbHasFindText; }},
    {32958, [](const S& s) { return s.mbHasFindText; }},
    {32959, [](const S& s) { return TocView(s); }},
    {32960, [](const S& s) { return S1000DFlag(s, 39); }},
    {32961, [](const S& s) { return S1000DFlag(s, 39); }},
    {32962, [](const S& s) { return S1000DFlag(s, 39); }},
    {32963, [](const S& s) { return NewEntry(s, 61); }},
    {32964, [](const S& s) { return NewEntry(s, 60); }},
    {32969, [](const S& s) { return (s.miProjectFlags & 4) != 0 && FlagNoLabel(s, 38); }},
    {34221, [](const S& s) { return F(s, 11) && s.mbContextColumn; }},
};

constexpr std::size_t kRuleCount = std::size(kRules);
static_assert(kRuleCount == kCommandRuleCount);

// Every rule called by its position, so that each call is direct.
template <std::size_t... I>
void EvaluateAll(const SCommandState& state, std::array<bool, kRuleCount>& results, std::index_sequence<I...>) {
  ((results[I] = kRules[I].mpRule(state)), ...);
}

}  // namespace

void EvaluateCommandRules(const SCommandState& state, std::array<bool, kCommandRuleCount>& results) {
  EvaluateAll(state, results, std::make_index_sequence<kRuleCount>());
}

int iGetCommandRuleIndex(std::uint32_t id) {
  const auto it = std::lower_bound(std::begin(kRules), std::end(kRules), id,
                                   [](const SCommandRule& row, std::uint32_t key) { return row.muId < key; });
  return it != std::end(kRules) && it->muId == id ? static_cast<int>(it - std::begin(kRules)) : -1;
}

FnCommandRule pGetCommandRule(std::uint32_t id) {
  const int index = iGetCommandRuleIndex(id);
  return index < 0 ? nullptr : kRules[index].mpRule;
}

const SCommandRule* pGetCommandRules(std::size_t& count) {
  count = std::size(kRules);
  return kRules;
}
