// Trimming, blank runs, line breaks and white-space normalisation.
// libstdc++ 12's <regex> trips a false -Wmaybe-uninitialized when built with
// the sanitizers.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>

#include "fundel/strings.h"
#include "text_generic.h"

using namespace text_detail;

namespace {

// Strips, collapses and converts blanks and line breaks, with one template per operation behind
// the narrow and wide overloads. Some templates edit the text in place, while others build a new
// one. The lineBreaks flag is handed down to isBlank, which decides what counts as a blank. The
// full white-space clean-up chains the other helpers, and their order matters there.
template <typename Ch>
void trimLeft(Str<Ch>& text, bool lineBreaks) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i], lineBreaks)) ++i;
  // One erase after the count moves the remaining characters only once.
  text.erase(0, i);
}

template <typename Ch>
void trimRight(Str<Ch>& text, bool lineBreaks) {
  std::size_t n = text.size();
  while (n > 0 && isBlank(text[n - 1], lineBreaks)) --n;
  text.resize(n);
}

template <typename Ch>
void compressBlanks(Str<Ch>& text) {
  if (text.size() < 2) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < text.size(); ++r) {
    // Looks at the last character kept, not the last one read, so a run of any length leaves one
    // blank: "a   b" becomes "a b". Only the space character counts here. w never passes r, so no
    // unread character is overwritten.
    if (text[r] == Ch(' ') && w > 0 && text[w - 1] == Ch(' ')) continue;
    text[w++] = text[r];
  }
  text.resize(w);
}

template <typename Ch>
Str<Ch> replWhitespaces(const Str<Ch>& text, bool lineBreaks) {
  Str<Ch> out;
  out.reserve(text.size());
  // Set while inside a run of blanks, so that only the first one writes a space.
  bool inRun = false;
  for (Ch c : text) {
    if (isBlank(c, lineBreaks)) {
      if (!inRun) out.push_back(Ch(' '));
      inRun = true;
    } else {
      out.push_back(c);
      inRun = false;
    }
  }
  return out;
}

template <typename Ch>
void shrinkWhitespaces(Str<Ch>& text) {
  if (text.empty()) return;
  // White space, line breaks included, goes first. The no-break spaces (0xA0) turned into spaces
  // next may then lie beside others, so compressing must follow, and trimming comes last to drop
  // what is left at both ends.
  text = replWhitespaces(text, true);
  for (Ch& c : text)
    if (code(c) == 0xA0) c = Ch(' ');
  compressBlanks(text);
  trimLeft(text, false);
  trimRight(text, false);
}

template <typename Ch>
Str<Ch> replCRLF(const Str<Ch>& text, bool toSign) {
  // The pilcrow sign, U+00B6, stands for a line break; in narrow text it is the single byte 0xB6.
  const Ch sign = Ch(0xB6);
  Str<Ch> out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    Ch c = text[i];
    if (toSign) {
      if (c == Ch('\r')) {
        out.push_back(sign);
        // Skips the "\n" of a "\r\n" pair, so the pair gives one sign, just as a lone "\r" or "\n"
        // does.
        if (i + 1 < text.size() && text[i + 1] == Ch('\n')) ++i;
      } else if (c == Ch('\n')) {
        out.push_back(sign);
      } else {
        // Tabs become spaces on the way to signs, and the way back does not restore them. It also
        // writes every sign as "\r\n", whatever break it came from.
        out.push_back(c == Ch('\t') ? Ch(' ') : c);
      }
    } else if (c == sign) {
      out.push_back(Ch('\r'));
      out.push_back(Ch('\n'));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

template <typename Ch>
void trimZeros(Str<Ch>& text) {
  // Drops leading zeros, and the white space before them, only when a digit from 1 to 9 or a 0
  // with a letter or "_" follows. "007" becomes "7" and "00x1F" becomes "0x1F", while "0", "000",
  // "0.5" and "0x1F" do not match and stay as they are.
  static const Str<Ch> pattern = lit<Ch>("^\\s*0+(0[A-Za-z_]|[1-9])");
  static const Str<Ch> format = lit<Ch>("$1");
  std::basic_regex<Ch> re(pattern);
  text = std::regex_replace(text, re, format, std::regex_constants::format_first_only);
}

}  // namespace

void TrimBlanks(std::string& text, bool lineBreaks) {
  // Trimming the right end first leaves fewer characters for the left trim to move.
  trimRight(text, lineBreaks);
  trimLeft(text, lineBreaks);
}
void TrimBlanks(std::wstring& text, bool lineBreaks) {
  trimRight(text, lineBreaks);
  trimLeft(text, lineBreaks);
}
std::string sTrimBlanks(const std::string& text, bool lineBreaks) {
  std::string out = text;
  TrimBlanks(out, lineBreaks);
  return out;
}
std::wstring sTrimBlanks(const std::wstring& text, bool lineBreaks) {
  std::wstring out = text;
  TrimBlanks(out, lineBreaks);
  return out;
}
void TrimBlanksLeft(std::string& text, bool lineBreaks) { trimLeft(text, lineBreaks); }
void TrimBlanksLeft(std::wstring& text, bool lineBreaks) { trimLeft(text, lineBreaks); }
void TrimBlanksRight(std::string& text, bool lineBreaks) { trimRight(text, lineBreaks); }
void TrimBlanksRight(std::wstring& text, bool lineBreaks) { trimRight(text, lineBreaks); }

void TrimZeros(std::string& text) { trimZeros(text); }
void TrimZeros(std::wstring& text) { trimZeros(text); }
std::string sTrimZeros(const std::string& text) { return copyThen<std::string>(text, trimZeros); }
std::wstring sTrimZeros(const std::wstring& text) { return copyThen<std::wstring>(text, trimZeros); }

void CompressBlanks(std::string& text) { compressBlanks(text); }
void CompressBlanks(std::wstring& text) { compressBlanks(text); }
std::string sCompressBlanks(const std::string& text) { return copyThen<std::string>(text, compressBlanks); }
std::wstring sCompressBlanks(const std::wstring& text) { return copyThen<std::wstring>(text, compressBlanks); }

std::string sReplWhitespaces(const std::string& text, bool lineBreaks) { return replWhitespaces(text, lineBreaks); }
std::wstring sReplWhitespaces(const std::wstring& text, bool lineBreaks) {
  return replWhitespaces(text, lineBreaks);
}

void ShrinkWhitespaces(std::string& text) { shrinkWhitespaces(text); }
void ShrinkWhitespaces(std::wstring& text) { shrinkWhitespaces(text); }

std::string sReplCRLF(const std::string& text, bool toSign) { return replCRLF(text, toSign); }
std::wstring sReplCRLF(const std::wstring& text, bool toSign) { return replCRLF(text, toSign); }

// Swapping with an empty temporary gives the old buffer to that temporary, which frees it; clear()
// would usually keep the capacity.
void CleanUp(std::string& text) { std::string().swap(text); }
void CleanUp(std::wstring& text) { std::wstring().swap(text); }
