// Natural-order sort keys: text and digit runs, compared run by run.
#include "fundel/convert.h"
#include "fundel/natural_order.h"

namespace {

int sign(bool less, bool greater) { return less ? -1 : greater ? 1 : 0; }

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Unit by unit as unsigned 16-bit values, then the shorter first.
int compareUnits(const std::wstring& a, const std::wstring& b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto ua = static_cast<std::uint32_t>(a[i]), ub = static_cast<std::uint32_t>(b[i]);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  return sign(a.size() < b.size(), a.size() > b.size());
}

}  // namespace

// Returns this part's place against the argument: -1 before, 0 equal, 1 after.
int CStringNumMix::CValStr::iCompareStr(const std::wstring& text) const { return compareUnits(msText, text); }
// Text sorts after any number, whatever its value; CValNum::iCompareStr gives the matching -1.
int CStringNumMix::CValStr::iCompareNum(unsigned) const { return 1; }
// Second dispatch, on the other part's type. The other part compares itself with this one, so the
// sign is turned round.
int CStringNumMix::CValStr::iCompareVal(const CVal& other) const { return -other.iCompareStr(msText); }

int CStringNumMix::CValNum::iCompareStr(const std::wstring&) const { return -1; }
int CStringNumMix::CValNum::iCompareNum(unsigned value) const { return sign(muValue < value, muValue > value); }
int CStringNumMix::CValNum::iCompareVal(const CVal& other) const { return -other.iCompareNum(muValue); }

CStringNumMix::CStringNumMix(const std::wstring& text) : msText(text) { Split(); }
CStringNumMix::CStringNumMix(const std::string& text) : msText(sToWString(text)) { Split(); }

// The parts are owned raw pointers, so a copy builds its own from the text; shared pointers would
// be deleted twice.
CStringNumMix::CStringNumMix(const CStringNumMix& other) : msText(other.msText) { Split(); }

CStringNumMix& CStringNumMix::operator=(const CStringNumMix& other) {
  if (this != &other) {
    DeleteParts();
    msText = other.msText;
    Split();
  }
  return *this;
}

CStringNumMix::CStringNumMix(CStringNumMix&& other) noexcept
    : msText(std::move(other.msText)), mvParts(std::move(other.mvParts)) {
  other.msText.clear();
  other.mvParts.clear();
}

CStringNumMix& CStringNumMix::operator=(CStringNumMix&& other) noexcept {
  if (this != &other) {
    // The old parts must go first, since assigning the vector drops the pointers without deleting
    // them.
    DeleteParts();
    msText = std::move(other.msText);
    mvParts = std::move(other.mvParts);
    other.msText.clear();
    other.mvParts.clear();
  }
  return *this;
}

CStringNumMix::~CStringNumMix() { DeleteParts(); }

void CStringNumMix::DeleteParts() {
  for (CVal* part : mvParts) delete part;
  mvParts.clear();
}

// Appends to mvParts, so the list must be empty on entry. Text and digit runs alternate: "a12b"
// gives "a", 12, "b".
void CStringNumMix::Split() {
  const std::size_t n = msText.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t start = i;
    bool digits = isDigit(msText[i]);
    while (i < n && isDigit(msText[i]) == digits) ++i;
    // Nine digits reach at most 999999999, which fits 32 bits. A longer run stays text, so it
    // sorts after any number part.
    if (digits && i - start <= 9) {
      unsigned value = 0;
      for (std::size_t k = start; k < i; ++k) value = value * 10 + static_cast<unsigned>(msText[k] - L'0');
      mvParts.push_back(new CValNum(value));
    } else {
      mvParts.push_back(new CValStr(msText.substr(start, i - start)));
    }
  }
}

int CStringNumMix::iCompare(const CStringNumMix& other) const {
  if (msText == other.msText) return 0;
  const std::size_t n = mvParts.size(), m = other.mvParts.size();
  for (std::size_t i = 0;; ++i) {
    // Both ran out with all parts equal ("a07" against "a7"): the texts decide,
    // which keeps the order total and antisymmetric.
    if (i >= n && i >= m) return compareUnits(msText, other.msText);
    // With all shared parts equal, the text with fewer parts comes first: "a" before "a7".
    if (i >= n) return -1;
    if (i >= m) return 1;
    // The first unequal pair decides. For "a7" and "a10" the text parts tie and 7 < 10 gives -1.
    int c = mvParts[i]->iCompareVal(*other.mvParts[i]);
    if (c != 0) return c;
  }
}
