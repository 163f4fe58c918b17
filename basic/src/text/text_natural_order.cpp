// Natural-order sort keys: text and digit runs, compared run by run.
#include "fundel/convert.h"
#include "fundel/natural_order.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

int sign(bool less, bool greater) { return less ? -1 : greater ? 1 : 0; }

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Unit by unit as unsigned 16-bit values, then the shorter first.
int compareUnits(std::wstring_view a, std::wstring_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto ua = static_cast<std::uint32_t>(a[i]), ub = static_cast<std::uint32_t>(b[i]);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  return sign(a.size() < b.size(), a.size() > b.size());
}

}  // namespace

int CStringNumMix::CValStr::iCompareStr(const std::wstring& text) const { return compareUnits(msText, text); }
int CStringNumMix::CValStr::iCompareNum(unsigned) const { return 1; }
int CStringNumMix::CValStr::iCompareVal(const CVal& other) const { return -other.iCompareStr(msText); }

int CStringNumMix::CValNum::iCompareStr(const std::wstring&) const { return -1; }
int CStringNumMix::CValNum::iCompareNum(unsigned value) const { return sign(muValue < value, muValue > value); }
int CStringNumMix::CValNum::iCompareVal(const CVal& other) const { return -other.iCompareNum(muValue); }

CStringNumMix::CStringNumMix(const std::wstring& text) : msText(text) {}
CStringNumMix::CStringNumMix(const std::string& text) : msText(sToWString(text)) {}

CStringNumMix::CStringNumMix(CStringNumMix&& other) noexcept : msText(std::move(other.msText)) { other.msText.clear(); }

CStringNumMix& CStringNumMix::operator=(CStringNumMix&& other) noexcept {
  if (this != &other) {
    msText = std::move(other.msText);
    other.msText.clear();
  }
  return *this;
}

// Walks the runs of both texts directly; this gives exactly the result of
// comparing the parts pairwise (each run classed and compared as its part
// would be) without building any part.
int CStringNumMix::iCompare(const CStringNumMix& other) const {
  const wchar_t* a = msText.data();
  const wchar_t* b = other.msText.data();
  const std::size_t na = msText.size(), nb = other.msText.size();
  const std::size_t m = na < nb ? na : nb;
  std::size_t k = 0;
  while (k + 4 <= m && std::memcmp(a + k, b + k, 4 * sizeof(wchar_t)) == 0) k += 4;
  while (k < m && a[k] == b[k]) ++k;
  if (k == na && k == nb) return 0;
  std::size_t i = k;
  if (k > 0 && !isDigit(a[k - 1])) {
    // Inside a text run: where both runs go on, the differing unit decides;
    // where only one goes on, the other run is the shorter and smaller one.
    const bool goesOnA = k < na && !isDigit(a[k]), goesOnB = k < nb && !isDigit(b[k]);
    if (goesOnA && goesOnB) return static_cast<std::uint32_t>(a[k]) < static_cast<std::uint32_t>(b[k]) ? -1 : 1;
    if (goesOnA != goesOnB) return goesOnA ? 1 : -1;
  } else {
    // Inside a digit run (or at the start): compare from the run's start.
    while (i > 0 && isDigit(a[i - 1])) --i;
  }
  std::size_t j = i;
  for (;;) {
    // All parts equal ("a07" against "a7"): the texts decide, which keeps the
    // order total and antisymmetric.
    if (i >= na && j >= nb) return compareUnits(msText, other.msText);
    if (i >= na) return -1;
    if (j >= nb) return 1;
    const bool da = isDigit(a[i]), db = isDigit(b[j]);
    std::size_t ie = i, je = j;
    while (ie < na && isDigit(a[ie]) == da) ++ie;
    while (je < nb && isDigit(b[je]) == db) ++je;
    const bool numA = da && ie - i <= 9, numB = db && je - j <= 9;
    int c;
    if (numA && numB) {
      unsigned va = 0, vb = 0;
      for (std::size_t x = i; x < ie; ++x) va = va * 10 + static_cast<unsigned>(a[x] - L'0');
      for (std::size_t x = j; x < je; ++x) vb = vb * 10 + static_cast<unsigned>(b[x] - L'0');
      c = sign(va < vb, va > vb);
    } else if (numA || numB) {
      c = numA ? -1 : 1;  // a number sorts before every text
    } else {
      c = compareUnits(std::wstring_view(a + i, ie - i), std::wstring_view(b + j, je - j));
    }
    if (c != 0) return c;
    i = ie;
    j = je;
  }
}
