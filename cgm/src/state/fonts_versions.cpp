// Font name and style, the IsoDraw filter version and the extent it implies.
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <utility>

#include "fundel/strings.h"
#include "metafold/messages.h"
#include "metafold/state.h"

namespace {

// Works out the font name and style from the font list, the filter version from the description
// texts, and the direction of the VDC axes from that version. NormaliseVdcExtent asks
// oIsFilterVersionAtLeast, which parses the descriptions only while the major version is -1. The
// result is kept after that, so descriptions that change later need another call of
// ParseIsoDrawVersion.
std::string sLowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The C library's text-to-int conversion (leading blanks, sign, digits),
// clamped to the int range.
int iLeadingNumber(const char* text) {
  errno = 0;
  long value = std::strtol(text, nullptr, 10);
  // Matters where long is wider than int; strtol itself clamps only to the range of long.
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

void SGlobalParams::GetFontNameAndStyle(std::string& name, bool& bold, bool& italic) const {
  // Name and flags stay as the caller set them. The flags are only ever raised below, so the
  // caller has to initialise them.
  if (vsFontList.empty()) return;
  const long long n = static_cast<long long>(vsFontList.size());
  // Font indexes start at 1 and wrap round the list in both directions. With three fonts, index 4
  // gives position 0 and index 0 gives position 2. The second modulo is needed because the
  // remainder of a negative number is negative.
  const long long index = (((static_cast<long long>(iTextFontIndex) - 1) % n) + n) % n;
  name = vsFontList[static_cast<std::size_t>(index)];
  static const struct {
    const char* pcSuffix;
    bool oBold;
    bool oItalic;
  } kSuffixes[] = {
      {" mediumitalic", true, true}, {" boldoblique", true, true}, {" bolditalic", true, true},
      {" italic", false, true},      {" oblique", false, true},    {" bold", true, false},
  };
  // The combined suffixes must come first: " bold" would also match in "Arial BoldItalic" and
  // leave "Arialitalic". The search goes on after a match, so "Arial Bold Italic" loses both
  // words, and the lower-case copy is rebuilt because name has changed.
  for (const auto& suffix : kSuffixes) {
    const std::string lower = sLowerAscii(name);
    const std::size_t at = lower.find(suffix.pcSuffix);
    if (at == std::string::npos) continue;
    name.erase(at, std::char_traits<char>::length(suffix.pcSuffix));
    if (suffix.oBold) bold = true;
    if (suffix.oItalic) italic = true;
  }
  if (sLowerAscii(name) == "arial") name.clear();
}

std::size_t SGlobalParams::ParseIsoDrawVersion() {
  iIsoDrawMajor = 0;
  iIsoDrawMinor = 0;
  // The loop does not stop at a match, so the last suitable description decides.
  for (const std::string& text : vsMfDescriptions) {
    if (text.size() < 10 || text.find("IsoDraw") == std::string::npos) continue;
    const std::size_t filter = text.find("CGM Filter");
    if (filter == std::string::npos) continue;
    // Skips the ten characters of "CGM Filter". From "CGM Filter 1.35" the major number is 1 and
    // the minor 35; without a dot the minor is 0.
    const std::size_t number = filter + 10;
    iIsoDrawMajor = iLeadingNumber(text.c_str() + number);
    const std::size_t dot = text.find('.', number);
    iIsoDrawMinor = dot == std::string::npos ? 0 : iLeadingNumber(text.c_str() + dot + 1);
  }
  return vsMfDescriptions.size();
}

bool SGlobalParams::oIsFilterVersionAtLeast(DWORD major, DWORD minor) {
  if (iIsoDrawMajor == -1) ParseIsoDrawVersion();
  const auto have = static_cast<DWORD>(iIsoDrawMajor);
  // The minor number counts only when the major ones are equal: 2.0 satisfies 1.35, but 1.4 does
  // not, because 4 is less than 35.
  if (have != major) return have > major;
  return static_cast<DWORD>(iIsoDrawMinor) >= minor;
}

void SGlobalParams::NormaliseVdcExtent() {
  if (!oIsFilterVersionAtLeast(1, 35)) return;
  bool swapped = false;
  if (aSVdcExtent[0].x > aSVdcExtent[1].x) {
    std::swap(aSVdcExtent[0].x, aSVdcExtent[1].x);
    // Once swapped, the axis ascends, so the flag derived from the old order must be cleared along
    // with it.
    oMirrorX = false;
    swapped = true;
  }
  if (aSVdcExtent[0].y > aSVdcExtent[1].y) {
    std::swap(aSVdcExtent[0].y, aSVdcExtent[1].y);
    oMirrorY = false;
    swapped = true;
  }
  if (swapped) AddCgmMessage(*this, guCgmMsgAxesNormalised);
}
