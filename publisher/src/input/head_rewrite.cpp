// Removal of SGML habits from the head of an input file, and the temporary
// copy the rewritten text goes to.
#include "input/head_rewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "fundel/encodings.h"
#include "fundel/exception.h"
#include "fundel/file_head_analyzer.h"
#include "fundel/files.h"
#include "fundel/special_chars.h"
#include "input/file_head.h"
#include "input/notations.h"
#include "library/message_ids.h"
#include "pressel/settings.h"
#include "win/utf8.h"

namespace pressel_input {
namespace {
constexpr std::uint64_t kWholeText = ~std::uint64_t{0};

bool oIsSpaceOrBreak(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// The name of the notation declared from "!NOTATION" at at up to its ">" at close.
std::wstring sNotationName(const std::wstring& text, std::size_t at, std::size_t close) {
  std::size_t begin = at + 9;
  while (begin < close && oIsSpaceOrBreak(text[begin])) ++begin;
  std::size_t end = begin;
  while (end < close && !oIsSpaceOrBreak(text[end])) ++end;
  return text.substr(begin, end - begin);
}

// Claims a file of that name with O_EXCL: its descriptor, open for
// writing; -1 when it exists or fails.
int iClaim(const std::wstring& path) {
  return ::open(sUtf16ToUtf8(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// Claims "<folder>/<name>" when free, else "<folder>/<n>/<name>" with the
// first free n: its descriptor and path; -1 when nothing can be claimed.
int iClaimCopy(const std::wstring& folder, const std::wstring& name, std::wstring& path) {
  if (!oDirExist(folder)) oCreatePath(folder);
  path = folder + L"/" + name;
  if (const int fd = iClaim(path); fd >= 0) return fd;
  for (unsigned n = 1; n < 100000; ++n) {
    const std::wstring sub = folder + L"/" + std::to_wstring(n);
    if (::mkdir(sUtf16ToUtf8(sub).c_str(), 0700) != 0 && errno != EEXIST) break;
    path = sub + L"/" + name;
    if (const int fd = iClaim(path); fd >= 0) return fd;
  }
  path.clear();
  return -1;
}

// Writes the text into the claimed file, which only this run knows: in
// place, with no second file and rename (the threads of the analysis that
// make copies would queue on the folder for each); closes the descriptor.
bool oWriteClaimed(int fd, const std::wstring& text, eEncoding encoding, bool bMark) {
  std::FILE* stream = ::fdopen(fd, "wb");
  if (stream == nullptr) {
    ::close(fd);
    return false;
  }
  const bool written = WriteFileEncoding(text, stream, encoding, bMark);
  return std::fclose(stream) == 0 && written;
}
}  // namespace

void ReplaceInHead(std::wstring& text, const std::wstring& what, const std::wstring& with, std::uint64_t& headPos) {
  if (what.empty()) return;
  std::size_t at = 0;
  for (;;) {
    // Only what lies wholly in the head is looked for: the body is not scanned.
    const std::size_t end = headPos == kWholeText || headPos >= text.size() ? text.size()
                                                                             : static_cast<std::size_t>(headPos);
    at = std::wstring_view(text.data(), end).find(what, at);
    if (at == std::wstring_view::npos) break;
    text.replace(at, what.size(), with);
    if (headPos != kWholeText) headPos = headPos - what.size() + with.size();
    at += with.size();
  }
}

void RemoveHeadNotations(std::wstring& text, std::uint64_t& headPos,
                         const std::function<bool(const std::wstring&)>& keep) {
  static constexpr std::wstring_view kNotation = L"!NOTATION";
  struct SRange {
    std::size_t uBegin, uEnd;
  };
  std::size_t limit = headPos == kWholeText || headPos >= text.size() ? std::wstring::npos
                                                                      : static_cast<std::size_t>(headPos);
  // Every declaration that starts at or before the limit, found in one forward scan.
  std::vector<std::size_t> found;
  const std::size_t scannedSize =
      limit == std::wstring::npos ? text.size() : std::min(text.size(), limit + kNotation.size());
  const std::wstring_view scanned(text.data(), scannedSize);
  for (std::size_t at = scanned.find(kNotation); at != std::wstring_view::npos; at = scanned.find(kNotation, at + 1))
    found.push_back(at);
  std::vector<SRange> ranges;  // the one nearest the end first
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    const std::size_t at = *it;
    if (limit != std::wstring::npos && at > limit) continue;
    const std::size_t open = text.rfind(L'<', at);
    const std::size_t close = text.find(L'>', at);
    if (open == std::wstring::npos || close == std::wstring::npos) break;
    if (keep && keep(sNotationName(text, at, close))) {
      if (open == 0) break;
      limit = open - 1;
      continue;
    }
    std::size_t end = close + 1;
    while (end < text.size() && oIsSpaceOrBreak(text[end])) ++end;
    if (!ranges.empty() && end >= ranges.back().uBegin)
      ranges.back().uBegin = open;  // joined with the one found before
    else
      ranges.push_back({open, end});
    if (open == 0) break;
    limit = open - 1;
  }
  if (ranges.empty()) return;
  // The text after each range moves down once, the nearest the start first.
  wchar_t* const data = text.data();
  std::size_t out = ranges.back().uBegin;
  for (std::size_t i = ranges.size(); i-- > 0;) {
    const std::size_t next = i > 0 ? ranges[i - 1].uBegin : text.size();
    std::copy(data + ranges[i].uEnd, data + next, data + out);
    out += next - ranges[i].uEnd;
  }
  text.resize(out);
  if (headPos == kWholeText) return;
  for (const SRange& r : ranges) headPos = headPos >= r.uEnd - r.uBegin ? headPos - (r.uEnd - r.uBegin) : 0;
}

void ReplaceIsoEntities(std::wstring& text, std::uint64_t& headPos) {
  if (headPos == kWholeText || headPos >= text.size()) {
    ReplaceCharSGMLISO(text);
    return;
  }
  // Head and body are resolved each on its own, so no reference spans the
  // head's end. Most modules hold no reference at all: their text is not
  // copied.
  const std::size_t at = static_cast<std::size_t>(headPos);
  if (text.find(L'&') == std::wstring::npos) return;
  std::wstring body = text.substr(at);
  text.resize(at);
  ReplaceCharSGMLISO(text);
  headPos = text.size();
  ReplaceCharSGMLISO(body);
  text += body;
}
}  // namespace pressel_input

void CFileHead::ProcessHeaderEntities(CFileHeadAnalyzer& analyzer) {
  if (analyzer.oHasParamEntities() || analyzer.oHasNotations())
    ReplaceParamEntities(analyzer.oHasNeedsBlank(), analyzer.oHasNotations(), muPosEndHeader);
  else if (analyzer.oHasNeedsBlank())
    ReplaceNeedsBlank(muPosEndHeader);
}

void CFileHead::ReplaceNeedsBlank(std::uint64_t headPos) {
  eEncoding encoding = eEncodingUTF8;
  bool mark = false;
  std::wstring text = sFromEncoding(msFileComplete.c_str(), encoding, mark);
  pressel_input::ReplaceInHead(text, L">%", L"> %", headPos);
  muPosEndHeader = headPos;
  if (mpSettings == nullptr)
    msText = std::move(text);
  else
    StoreRewrite(text, encoding, mark, L"ReplaceNeedsBlank");
}

void CFileHead::ReplaceParamEntities(bool bNeedsBlank, bool bNotations, std::uint64_t& headPos) {
  eEncoding encoding = eEncodingUTF8;
  bool mark = false;
  std::wstring text = sFromEncoding(msFileComplete.c_str(), encoding, mark);
  const std::size_t length = text.size();
  if (bNeedsBlank) pressel_input::ReplaceInHead(text, L">%", L"> %", headPos);
  pressel_input::ReplaceInHead(text, L"%ISOEntities;", L"", headPos);
  pressel_input::ReplaceInHead(text, L"%NOTATION;", L"", headPos);
  if (bNotations) ReplaceXmlHeaderNotations(text, headPos);
  pressel_input::ReplaceIsoEntities(text, headPos);
  if (text.size() != length && mpSettings != nullptr)
    StoreRewrite(text, encoding, mark, L"ReplaceISO");
  else
    msText = std::move(text);
}

void CFileHead::ReplaceXmlHeaderNotations(std::wstring& text, std::uint64_t& headPos) {
  // The notations a module declares beyond the standard ones stay for its entities.
  pressel_input::RemoveHeadNotations(text, headPos,
                                     [](const std::wstring& name) { return !pressel_input::oIsStandardNotation(name); });
}

void CFileHead::StoreRewrite(const std::wstring& text, eEncoding encoding, bool bMark, const wchar_t* step) {
  std::wstring copy;
  const int fd = mpSettings != nullptr
                     ? pressel_input::iClaimCopy(mpSettings->rCGetIniPath().rsGetBaseOut() + L"/" + gsTmpFolder, msFile, copy)
                     : -1;
  const bool written = fd >= 0 && pressel_input::oWriteClaimed(fd, text, encoding, bMark);
  if (!written) {
    if (!copy.empty()) ::unlink(sUtf16ToUtf8(copy).c_str());
    rCGetMsgInst().Write(MSG_CRITICAL, pressel_msg::kParserErrorFile, std::wstring(step), msFile);
  }
  msFileComplete = copy;
}
