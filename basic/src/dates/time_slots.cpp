// Weekly time windows.
#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 reports a false "may be used uninitialized" inside std::regex when
// building with the sanitizers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "dates/time_slots.h"

#include <cmath>
#include <regex>

#include "fundel/convert.h"
#include "fundel/dates.h"
#include "fundel/strings.h"

namespace {
// Keeps weekly windows as pairs of week positions, from 0 for Monday 00:00 to 7 for the end of
// Sunday. Text entries become such pairs, and a date to be tested is mapped to the same scale and
// compared with them. mvBounds must hold complete pairs, start before end, so both bounds are
// pushed together and only after all checks of an entry. A day's index in this table is the whole
// part of its positions.
const char* const gppcDays[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

// Decimal digits as a number, saturating far above any valid clock value.
unsigned uDigits(const std::string& digits) {
  unsigned value = 0;
  // Stops growing above 100000, so a long run of digits cannot wrap round to a valid hour or
  // minute.
  for (char c : digits) value = value > 100000 ? value : value * 10 + static_cast<unsigned>(c - '0');
  return value;
}

double dWeekPosition(double date) {
  // OLE day 2 is Monday, 1900-01-01.
  double shifted = date - 2;
  double whole = std::floor(shifted);
  double day = std::fmod(whole, 7.0);
  // fmod keeps the sign of its argument. For date 1.5, whole is -1 and day becomes 6, giving 6.5,
  // Sunday noon.
  if (day < 0) day += 7;
  return day + (shifted - whole);
}
}  // namespace

CTaskTime::CTaskTime(CTaskTime&& other) noexcept : mvBounds(std::move(other.mvBounds)) { other.mvBounds.clear(); }

CTaskTime& CTaskTime::operator=(CTaskTime&& other) noexcept {
  // Without this test, assigning an object to itself would clear its slots.
  if (this != &other) {
    mvBounds = std::move(other.mvBounds);
    other.mvBounds.clear();
  }
  return *this;
}

void CTaskTime::AddSlotAlways() {
  mvBounds.push_back(0.0);
  mvBounds.push_back(7.0);
}

bool CTaskTime::oAddSlots(const std::string& text) {
  std::vector<std::string> pieces;
  SplitString(pieces, text, std::string(","));
  if (pieces.empty()) return false;
  static const std::regex range("\\s*([0-9]+):([0-9]+)\\s*-\\s*([0-9]+):([0-9]+)");
  for (const std::string& raw : pieces) {
    std::string piece = sTrimBlanks(raw, true);
    if (piece.size() < 11) return false;
    int day = -1;
    for (int i = 0; i < 7; ++i)
      if (piece.compare(0, 2, gppcDays[i]) == 0) day = i;
    if (day < 0) return false;
    std::smatch match;
    std::string rest = piece.substr(2);
    if (!std::regex_search(rest, match, range)) return false;
    unsigned h1 = uDigits(match[1]), m1 = uDigits(match[2]), h2 = uDigits(match[3]), m2 = uDigits(match[4]);
    // 24:00 is accepted as an end only.
    if (h1 >= 24 || m1 >= 60 || h2 >= 25 || m2 >= 60 || (h2 == 24 && m2 != 0)) return false;
    double start = m1 / 1440.0 + h1 / 24.0;
    double end = m2 / 1440.0 + h2 / 24.0;
    // A window cannot cross midnight; it takes two entries, such as "Fr 22:00-24:00,Sa
    // 00:00-06:00".
    if (!(start < end)) return false;
    // "Di 06:00-12:00" is stored as 1.25 and 1.5.
    mvBounds.push_back(day + start);
    mvBounds.push_back(day + end);
  }
  return true;
}

bool CTaskTime::oAddSlots(const std::wstring& text) { return oAddSlots(sToString(text)); }

void CTaskTime::InitSlots(const std::string& text, bool useText) {
  mvBounds.clear();
  // If the first entry is invalid the list stays empty, which means never inside, not always.
  if (!text.empty() && useText)
    oAddSlots(text);
  else
    AddSlotAlways();
}

bool CTaskTime::oIsInSlot(double date) const {
  // Bounds are inclusive; the tolerance absorbs the rounding of a date's
  // fraction (far below one millisecond).
  constexpr double kEpsilon = 1e-9;
  double w = dWeekPosition(date);
  for (std::size_t i = 0; i + 1 < mvBounds.size(); i += 2)
    if (mvBounds[i] - kEpsilon <= w && w <= mvBounds[i + 1] + kEpsilon) return true;
  return false;
}

bool CTaskTime::oIsInSlotNowLoc() const { return oIsInSlot(dGetNowLoc()); }

bool CTaskTime::oIsInSlotNowUTC() const { return oIsInSlot(dGetNowUTC()); }
