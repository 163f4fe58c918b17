// The CALS tables of a module: declared columns, column specifications and
// their proportional widths, and the inherited attributes of every entry.
#include <algorithm>
#include <cmath>
#include <map>

#include "checks/check_shared.h"
#include "checks/check_steps.h"
#include "fundel/messages.h"
#include "fundel/strings.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "pressel/engine.h"
#include "pressel/run_query.h"
#include "tags/tag_table.h"

namespace pressel_check_tables {
// Marks a name that has no number. As a span index it also lies beyond the list, so the size test
// in CheckEntries turns it into "no span".
constexpr DWORD kNoIndex = 0xFFFFFFFFu;
// The vocabulary entries of the five inherited attributes, in format order.
constexpr unsigned kFormatNames[5] = {200, 199, 198, 197, 195};
// Specifications are added for at most this many columns beyond those the
// rows reach: a declared column count is no reason to allocate millions.
constexpr std::size_t kMaxAddedColumns = 1024;

const std::wstring& rsName(const CMod& module, unsigned entry) {
  return CTag::rsGet(CTag::eName(entry), module.pGetFileHead());
}

// The counters of rows still covered by entries above, per column; it grows
// only with the columns entries reach.
class CRowSpans {
 public:
  int iGet(std::size_t column) const { return column < mv.size() ? mv[column] : 0; }
  void Set(std::size_t column, int value) {
    if (column >= mv.size()) {
      // A zero beyond the end needs no room, since iGet already reads missing columns as 0.
      if (value == 0) return;
      mv.resize(column + 1, 0);
    }
    mv[column] = value;
  }
  // Passes the occupied columns from c on, counting each down once.
  void Skip(std::size_t& c, std::size_t cols) {
    // An entry with morerows 2 sets its column to 2; the next row passes the column and leaves 1,
    // the row after leaves 0, and then the column is free again. A column must therefore be passed
    // once per row, or the cover lasts too long.
    while (c < cols && iGet(c) > 0) {
      --mv[c];
      ++c;
    }
  }

 private:
  std::vector<int> mv;
};

// Counted over all groups of one table, so CheckTables can report repairs once per table instead
// of once per entry.
struct STableRepairs {
  DWORD uColNames = 0;
  DWORD uSpanNames = 0;
};

// The width of a specification: number and unit ("*" when none).
double dReadWidth(const std::wstring& colwidth, std::wstring& unit) {
  std::wstring number;
  SplitNumberAndUnit(colwidth, number, unit);
  if (unit.empty()) unit = L"*";
  // A lone "*" counts as one share. Another unit without a number falls through and reads as 0.
  if (number.empty() && unit == L"*") return 1.0;
  return pressel_checks::dReadLeadingDouble(number);
}

// Points per unit of an absolute width; 0 for a proportional one (or one of no
// known unit, which counts as proportional).
double dPointsPerUnit(const std::wstring& unit) {
  // An inch is 72 points and 2.54 cm, so 1 cm is about 28.35 points. The lookup uses the
  // lower-case unit, so "MM" is found as "mm".
  static const std::map<std::wstring, double> units = {{L"pt", 1.0},         {L"pi", 12.0}, {L"pc", 12.0},
                                                       {L"in", 72.0},        {L"cm", 72.0 / 2.54},
                                                       {L"mm", 72.0 / 25.4}, {L"px", 0.75}};
  const auto found = units.find(sToLower(unit));
  return found != units.end() ? found->second : 0.0;
}

// An absolute width as the layout reads it: points ("85.04pt").
std::wstring sPointWidth(double points) {
  // Clamping first keeps lround within the range of long. 30 mm is 85.039 points, which rounds to
  // 8504 hundredths and gives "85.04pt".
  const long hundredths = std::lround(std::clamp(points, 0.0, 100000.0) * 100);
  std::wstring text = std::to_wstring(hundredths / 100);
  if (hundredths % 100 != 0) {
    // Trailing zeros are dropped: 1200 gives "12pt", 1250 "12.5pt" and 1205 "12.05pt".
    text += L'.';
    text += static_cast<wchar_t>(L'0' + hundredths % 100 / 10);
    if (hundredths % 10 != 0) text += static_cast<wchar_t>(L'0' + hundredths % 10);
  }
  return text + L"pt";
}

// Works in two passes. The first fills in names, reads the widths and turns absolute ones into
// points; the second shares 1000 tenths among the proportional columns by weight. "2*", "30mm",
// "1*" become "66.6*", "85.04pt", "33.4*", with a warning about the mixed units.
void NormaliseColWidths(CMod& module, const std::wstring& label, CTagTGroup& group) {
  CMessage& hub = rCGetMsgInst();
  std::vector<std::unique_ptr<CTagColSpec>>& specs = group.mvpColSpecs;
  std::set<std::wstring> names;
  double sum = 0.0;
  bool mixed = false;
  std::wstring firstUnit;
  bool stopped = false;
  std::vector<bool> absolute(specs.size(), false);
  for (std::size_t n = 1; n <= specs.size(); ++n) {
    CTagColSpec& spec = *specs[n - 1];
    // After a repeated name the remaining columns are neither named nor read. Their width of 0
    // carries them into the second pass as proportional columns.
    if (stopped) {
      spec.mdWidth = 0.0;
      continue;
    }
    if (spec.msColWidth.empty()) spec.msColWidth = L"1*";
    if (spec.msColName.empty()) {
      // The position makes the generated names differ from one another; column 3 gets
      // "$$VX_3_VX$$". This has to come before the duplicate test, where two empty names would
      // count as a repeat.
      spec.msColName = L"$$VX_" + std::to_wstring(n) + L"_VX$$";
      hub.Write(MSG_DEBUG, pressel_msg::kTableEmptyColnameColSet, label, std::to_wstring(n), spec.msColName);
      module.AddCorrection(spec.rsGetVXId(), CMod::eCorrAttr, rsName(module, 205), spec.msColName);
    }
    if (!names.insert(spec.msColName).second) {
      hub.Write(MSG_ERROR, pressel_msg::kTableColnameUsedMultipleTimes, label, spec.msColName);
      spec.mdWidth = 0.0;
      stopped = true;
      continue;
    }
    std::wstring unit;
    spec.mdWidth = dReadWidth(spec.msColWidth, unit);
    if (n == 1)
      firstUnit = unit;
    else if (unit != firstUnit)
      mixed = true;
    // An absolute width stays one, in points; the proportional ones share the rest.
    const double perUnit = dPointsPerUnit(unit);
    // A zero, negative or non-finite absolute width is not kept as absolute; it falls through and
    // is treated as a proportional weight.
    if (perUnit > 0.0 && std::isfinite(spec.mdWidth) && spec.mdWidth > 0.0) {
      absolute[n - 1] = true;
      const std::wstring text = sPointWidth(spec.mdWidth * perUnit);
      if (text != spec.msColWidth) {
        spec.msColWidth = text;
        module.AddCorrection(spec.rsGetVXId(), CMod::eCorrAttr, L"vxcolwidth", text);
      }
      continue;
    }
    sum += spec.mdWidth;
  }
  if (mixed) hub.Write(MSG_WARN, pressel_msg::kTableColwidthDifferentUnitsMeasurement, label);
  // Widths that sum to nothing (or less) give every column an equal share.
  if (!(sum > 0.0) || !std::isfinite(sum)) {
    // The negated test above also catches a sum that is not a number, since such a value compares
    // false. The sum is counted anew so that the ratio below fits the new weights.
    sum = 0.0;
    for (std::size_t i = 0; i < specs.size(); ++i)
      if (!absolute[i]) {
        specs[i]->mdWidth = 1.0;
        sum += 1.0;
      }
  }
  // Ends up one past the last proportional column. That column takes the remainder, even when
  // absolute columns follow it.
  std::size_t last = specs.size();
  while (last > 0 && absolute[last - 1]) --last;
  // The sum is still 0 here only if there is no proportional column, and then the ratio goes
  // unused.
  const double ratio = sum > 0.0 ? 1000.0 / sum : 0.0;
  DWORD others = 0;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    CTagColSpec& spec = *specs[i];
    if (absolute[i]) continue;
    DWORD value;
    if (i + 1 < last) {
      // Rounding down leaves a remainder for the last column: three equal widths give 333, 333 and
      // 334. Negative weights count as 0, and the cap of 1000 holds when they have made the sum
      // very small.
      const double v = std::floor(ratio * spec.mdWidth);
      value = v > 0.0 ? static_cast<DWORD>(std::min(v, 1000.0)) : 0u;
      others += value;
    } else {
      // Capped values can add up to more than 1000 when a negative weight is present; the test
      // keeps the unsigned subtraction from wrapping.
      value = others < 1000 ? 1000 - others : 0;
    }
    const std::wstring text = pressel_checks::sFormatStarWidth(value);
    if (text != spec.msColWidth) {
      spec.msColWidth = text;
      module.AddCorrection(spec.rsGetVXId(), CMod::eCorrAttr, L"vxcolwidth", text);
    }
  }
}

// Fills the formats the entry leaves empty from the nearest source that has one: row, span, column
// specification, group, then table. The column is the one where the entry starts, so the call must
// come before CheckEntries moves on.
void InheritFormats(CMod& module, const CTagTable& table, const CTagTGroup& group, const CTagTRow& row,
                    CTagTRowEntry& entry, std::size_t column, const CTagSpanSpec* span) {
  // Gives the entry five slots to index, whatever its list held before; values already present
  // stay.
  entry.mvsFormat.resize(5);
  for (std::size_t k = 0; k < 5; ++k) {
    if (!entry.mvsFormat[k].empty()) continue;
    // Outer elements may carry shorter lists. The static empty text gives the returned reference
    // something lasting to refer to.
    const auto at = [k](const std::vector<std::wstring>& formats) {
      static const std::wstring empty;
      return k < formats.size() ? formats[k] : empty;
    };
    std::wstring value;
    // The row supplies the first of the five attributes alone, and the table further down just the
    // first two.
    if (k == 0) value = at(row.mvsFormat);
    if (value.empty() && span != nullptr) value = at(span->mvsFormat);
    if (value.empty() && column < group.mvpColSpecs.size()) value = at(group.mvpColSpecs[column]->mvsFormat);
    if (value.empty()) value = at(group.mvsFormat);
    if (value.empty() && k < 2) value = at(table.mvsFormat);
    if (value.empty()) continue;
    entry.mvsFormat[k] = value;
    module.AddCorrection(entry.rsGetVXId(), CMod::eCorrAttr, rsName(module, kFormatNames[k]), value);
  }
}

void CheckVAlign(CMod& module, const CTagTBlock& block, CTagTRowEntry& entry) {
  std::wstring value;
  if (entry.msVAlign.empty()) {
    if (block.msVAlign.empty()) return;
    // An inherited value is recorded even if the correction leaves it unchanged, because the entry
    // itself had none. An entry's own value is recorded only when it changes.
    value = CMod::sCorrectVAlign(block.msVAlign);
  } else {
    if (entry.msVAlign == L"top" || entry.msVAlign == L"middle" || entry.msVAlign == L"bottom") return;
    value = CMod::sCorrectVAlign(entry.msVAlign);
    if (value == entry.msVAlign) return;
  }
  entry.msVAlign = value;
  module.AddCorrection(entry.rsGetVXId(), CMod::eCorrAttr, rsName(module, 196), value);
}

// Walks the rows with c as the current grid column, which differs from the entry's place in the
// row once entries above reach down or an entry spans columns. Formats, alignment and column names
// are all settled from c.
void CheckEntries(CMod& module, const std::wstring& label, const CTagTable& table, CTagTGroup& group,
                  STableRepairs& repairs) {
  CMessage& hub = rCGetMsgInst();
  const std::size_t cols = group.miCols > 0 ? static_cast<std::size_t>(group.miCols) : 0;
  const bool qor = module.pGetRun() != nullptr && module.pGetRun()->oIsMandantQOR();
  const bool hasSpecs = !group.mvpColSpecs.empty();
  DWORD b = 0;
  for (const std::unique_ptr<CTagTBlock>& block : group.mvpBlocks) {
    ++b;
    // The counters start afresh for each block, so morerows does not reach from one block into the
    // next.
    CRowSpans spans;
    DWORD r = 0;
    for (const std::unique_ptr<CTagTRow>& row : block->mvpRows) {
      ++r;
      std::size_t c = 0;
      for (const std::unique_ptr<CTagTRowEntry>& item : row->mvpEntries) {
        CTagTRowEntry& entry = *item;
        spans.Skip(c, cols);
        // oCheckGroup has raised the column count to at least the longest row, so an entry gets
        // here only when covered or spanned columns have pushed it out. The break leaves the rest
        // of the row unread.
        if (c >= cols) {
          if (!entry.moEmpty) {
            hub.Write(MSG_ERROR, pressel_msg::kTableBlockRowDifferentNumber, label, std::to_wstring(b), std::to_wstring(r));
          } else if (qor) {
            hub.Write(MSG_CORRECTION, pressel_msg::kTableBlockRowDifferentNumberColumns, label, std::to_wstring(b), std::to_wstring(r));
            module.AddCorrection(entry.rsGetVXId(), CMod::eCorrRemove, std::wstring(), std::wstring());
          }
          break;
        }
        if (entry.miMoreRows > 0) spans.Set(c, entry.miMoreRows);
        // A span name the group does not know gives a null span, and the entry is then handled by
        // its own namest and nameend.
        const DWORD spanIndex = entry.msSpanName.empty() ? kNoIndex : group.uGetSpanNum(entry.msSpanName);
        const CTagSpanSpec* span =
            spanIndex < group.mvpSpanSpecs.size() ? group.mvpSpanSpecs[spanIndex].get() : nullptr;
        InheritFormats(module, table, group, *row, entry, c, span);
        CheckVAlign(module, *block, entry);
        if (hasSpecs) {
          const CTagColSpec* spec = c < group.mvpColSpecs.size() ? group.mvpColSpecs[c].get() : nullptr;
          if (span != nullptr) {
            // The names of the span specification replace whatever namest and nameend the entry
            // had.
            entry.msNameSt = span->msNameSt;
            entry.msNameEnd = span->msNameEnd;
            module.AddCorrection(entry.rsGetVXId(), CMod::eCorrAttr, rsName(module, 218), entry.msNameSt);
            module.AddCorrection(entry.rsGetVXId(), CMod::eCorrAttr, rsName(module, 219), entry.msNameEnd);
            ++repairs.uSpanNames;
          } else if (entry.msNameSt.empty()) {
            // An end without a start cannot be placed. The break gives up the rest of this row,
            // but the columns covered from above are still counted down after the loop.
            if (!entry.msNameEnd.empty()) {
              hub.Write(MSG_ERROR, pressel_msg::kTableRowColspanIncomplete, label, std::to_wstring(r));
              break;
            }
            // The position decides, not the stated name: an entry in the third column named after
            // the first is renamed to the third.
            if (spec != nullptr && (entry.msColName.empty() || entry.msColName != spec->msColName)) {
              entry.msColName = spec->msColName;
              module.AddCorrection(entry.rsGetVXId(), CMod::eCorrAttr, rsName(module, 216), entry.msColName);
              ++repairs.uColNames;
            }
          } else if (entry.msNameEnd.empty()) {
            hub.Write(MSG_ERROR, pressel_msg::kTableRowColspanIncomplete, label, std::to_wstring(r));
            break;
          } else {
            const DWORD i = group.uGetColNum(entry.msNameSt);
            const DWORD j = group.uGetColNum(entry.msNameEnd);
            // namest equal to nameend is a span of one column.
            if (i != kNoIndex && j != kNoIndex && i <= j) {
              // Only the distance between the two numbers is used, starting from c. A span over
              // three columns steps twice here and once more at the end of the loop, stopping at
              // the last column. Copying morerows to the columns passed makes later rows skip the
              // whole area.
              for (DWORD step = 0; step < j - i && c + 1 < cols; ++step) {
                ++c;
                if (entry.miMoreRows != 0) spans.Set(c, entry.miMoreRows);
              }
            } else {
              // Unknown or reversed names are reported, but the row goes on and the entry counts
              // as one column.
              hub.Write(MSG_ERROR, pressel_msg::kTableRowColspanIncomplete, label, std::to_wstring(r));
            }
          }
        }
        ++c;
      }
      // Covered columns after the last entry must be counted down too. With morerows 1 in the last
      // column, the row below is one entry short, and without this the cover would reach a row too
      // far.
      spans.Skip(c, cols);
    }
  }
}

// False when the table cannot be prepared further (36275).
bool oCheckGroup(CMod& module, const std::wstring& label, const CTagTable& table, CTagTGroup& group,
                 STableRepairs& repairs) {
  CMessage& hub = rCGetMsgInst();
  // Counts entries, not the columns they span, so it is a lower bound for the columns needed.
  std::size_t widest = 0;
  for (const auto& block : group.mvpBlocks)
    for (const auto& row : block->mvpRows) widest = std::max(widest, row->mvpEntries.size());
  std::size_t d = widest;
  const std::size_t cols = group.miCols > 0 ? static_cast<std::size_t>(group.miCols) : 0;
  // Four entries under a cols of 3 raise the count to 4, which CheckEntries later relies on as its
  // limit.
  if (d > cols) {
    hub.Write(MSG_CORRECTION, pressel_msg::kTableTgroupMoreColumnsThan, label, std::to_wstring(group.miCols), std::to_wstring(d));
    group.miCols = static_cast<int>(std::min<std::size_t>(d, 0x7FFFFFFF));
    module.AddCorrection(group.rsGetVXId(), CMod::eCorrAttr, rsName(module, 203), std::to_wstring(d));
  } else if (cols == 0) {
    hub.Write(MSG_ERROR, pressel_msg::kTableTgroupWithoutNumberCols, label);
    // True skips this group alone; the table's other groups are still checked. False makes
    // CheckTables leave the table.
    return true;
  } else {
    d = cols;
  }
  // Applies when there are some specifications but too few. A group with none keeps none, and
  // CheckEntries then leaves its column names alone.
  if (!group.mvpColSpecs.empty() && group.mvpColSpecs.size() < d) {
    if (!group.mvpSpanSpecs.empty()) {
      hub.Write(MSG_WARN, pressel_msg::kTableDefinedNumberColumnsGreater, label);
      CPubMainBase::gmVXInternalLog.WritePubLine(module.rsGetDMC(), sGetErrorTextW(eGetPubDllLanguage(), pressel_msg::kTableDefinedNumberColumnsGreater, label));
      return false;
    }
    // With 2 specifications, a longest row of 3 and 5000 declared columns the target is 1027, so
    // 1025 are added.
    const std::size_t target = std::min(d, std::max(widest, group.mvpColSpecs.size()) + kMaxAddedColumns);
    const std::size_t missing = target - group.mvpColSpecs.size();
    hub.Write(MSG_CORRECTION, pressel_msg::kTableTgroupCOLSPECsAdded, label, std::to_wstring(missing));
    for (std::size_t i = 0; i < missing; ++i) {
      // The specification is created first because the correction refers to it by its id.
      group.mvpColSpecs.push_back(std::make_unique<CTagColSpec>(&module));
      module.AddCorrection(group.rsGetVXId(), CMod::eCorrAddPath, rsName(module, 204),
                           group.mvpColSpecs.back()->rsGetVXId());
    }
  }
  // Widths come before entries, since the entries take over the column names that are filled in
  // here. A single specification is left as it is.
  if (group.mvpColSpecs.size() >= 2) NormaliseColWidths(module, label, group);
  CheckEntries(module, label, table, group, repairs);
  return true;
}
}  // namespace pressel_check_tables

void CMod::CheckTables() { CheckTables(pressel_checks::vModTables(*this)); }

void CMod::CheckTables(const std::vector<CTagTable*>& tables) {
  using namespace pressel_check_tables;
  CMessage& hub = rCGetMsgInst();
  DWORD position = 0;
  for (CTagTable* table : tables) {
    // Counted before the null test, so the number in "<No. 2>" is the place in the list with null
    // tables included.
    ++position;
    if (table == nullptr) continue;
    const std::wstring label =
        table->rsGetId().empty() ? L"<No. " + std::to_wstring(position) + L">" : table->rsGetId();
    // A missing title matters only for a table with an id, which can be the target of a link.
    if (!table->rsGetId().empty() && (table->mpTitle == nullptr || table->mpTitle->rsGetFullText().empty()))
      hub.Write(MSG_WARN, pressel_msg::kTableTargetNoTitle, label);
    STableRepairs repairs;
    // Leaving the loop early still lets the repairs already counted be reported below.
    for (const std::unique_ptr<CTagTGroup>& group : table->mvpTGroups)
      if (!oCheckGroup(*this, label, *table, *group, repairs)) break;
    if (repairs.uColNames > 0) hub.Write(MSG_CORRECTION, pressel_msg::kTableColnamesCorrectedFilled, label);
    if (repairs.uSpanNames > 0) hub.Write(MSG_CORRECTION, pressel_msg::kTableColnamesCorrectedFilled, label);
  }
}
