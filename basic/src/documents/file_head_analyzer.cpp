// Byte-level analysis of SGML and XML file heads.
#include "fundel/file_head_analyzer.h"

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "xml_helpers.h"

namespace {

// Reads the head of an SGML or XML file block by block, decodes it to wide text and looks for the
// start tag of the root element, from which it takes the root name, the schema use and the issue
// number. Scan walks the text gathered in msHead and calls oReadBlock when it needs more, so
// reading ends soon after the root tag. Bytes that do not yet form a whole character wait in
// msPending for the next block. A constructor opens the file, and Go has to run before Close,
// since it throws when no file is open.
constexpr std::size_t kBlock = 512;

// Length of the leading part of the bytes that holds only complete UTF-8
// sequences (invalid lead bytes count as complete: they decode to U+FFFD).
std::size_t uCompleteUtf8(const std::string& bytes) {
  std::size_t n = bytes.size();
  // A cut sequence has its lead byte within the last three bytes. For 'a' E2 82, back = 2 reaches
  // E2, which needs 3 bytes, so 1 is returned and E2 82 is held back.
  for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
    unsigned char c = static_cast<unsigned char>(bytes[n - back]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    std::size_t need = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    return back < need ? n - back : n;
  }
  return n;
}

bool oIsNameEnd(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'>'; }

}  // namespace

// A failed open is not reported here but in Go, where moWideName selects the exception type that
// matches the constructor used.
CFileHeadAnalyzer::CFileHeadAnalyzer(const std::wstring& file) : msFile(file), moWideName(true) {
  mpFile = pOpenRegularFile(sUtf16ToUtf8(file));
}

CFileHeadAnalyzer::CFileHeadAnalyzer(const std::string& file) : msFile(sToWString(file)) {
  mpFile = pOpenRegularFile(sLatin1ToUtf8(file));
}

CFileHeadAnalyzer::~CFileHeadAnalyzer() { Close(); }

void CFileHeadAnalyzer::Close() {
  if (mpFile != nullptr) std::fclose(mpFile);
  // The null pointer keeps the destructor from closing the file again after an explicit Close.
  mpFile = nullptr;
}

bool CFileHeadAnalyzer::oReadBlock() {
  if (mpFile == nullptr) return false;
  unsigned char block[kBlock];
  std::size_t n = std::fread(block, 1, kBlock, mpFile);
  if (n == 0) {
    // At the end of the file no further bytes can complete a UTF-8 sequence, so the rest is
    // decoded as it stands. An odd last byte of UTF-16 is dropped.
    if (!moUtf16 && !msPending.empty()) msHead += sUtf8ToUtf16(msPending);
    msPending.clear();
    return false;
  }
  std::size_t skip = 0;
  // The encoding is decided once, from the first block, and holds for the later ones. A byte order
  // mark is skipped so that it does not become part of msHead.
  if (moFirstBlock) {
    moFirstBlock = false;
    bool mark = false;
    if (n >= 3 && block[0] == 0xEF && block[1] == 0xBB && block[2] == 0xBF) {
      skip = 3;
    } else if (oIsUnicodeByte(block, static_cast<DWORD>(n), moBigEndian, mark)) {
      moUtf16 = true;
      skip = mark ? 2 : 0;
    }
  }
  msPending.append(reinterpret_cast<const char*>(block) + skip, n - skip);
  if (moUtf16) {
    std::size_t units = msPending.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
      auto b0 = static_cast<unsigned char>(msPending[2 * i]), b1 = static_cast<unsigned char>(msPending[2 * i + 1]);
      // The bytes 00 3C in big-endian order and 3C 00 in little-endian order both give 0x003C,
      // '<'.
      msHead += static_cast<wchar_t>(moBigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0);
    }
    msPending.erase(0, units * 2);
  } else {
    std::size_t complete = uCompleteUtf8(msPending);
    msHead += sUtf8ToUtf16(std::string_view(msPending.data(), complete));
    msPending.erase(0, complete);
  }
  return true;
}

void CFileHeadAnalyzer::Go(std::wstring& rootName, bool* hasSchema, DWORD* issue) {
  if (mpFile == nullptr) {
    if (moWideName) throw CVXExceptionW(fundel_msg::kFileNotFound, msFile, eLogError);
    throw CVXExceptionA(fundel_msg::kFileNotFound, sToString(msFile), eLogError);
  }
  // Issue 1 is the default; Scan replaces it only when the schema location names a higher one.
  if (issue != nullptr) *issue = 1;
  Scan(rootName, hasSchema, issue);
}

void CFileHeadAnalyzer::Go(std::string& rootName, bool* hasSchema, DWORD* issue) {
  std::wstring wide;
  Go(wide, hasSchema, issue);
  // Without a root element the caller's rootName keeps its value.
  if (!wide.empty()) rootName = sToString(wide);
}

void CFileHeadAnalyzer::Scan(std::wstring& rootName, bool* hasSchema, DWORD* issue) {
  // The largest value means that no root tag was found. Otherwise the position counts characters
  // of the decoded text, not bytes of the file.
  muPosEndHeader = ~std::uint64_t{0};
  oReadBlock();
  std::size_t pos = 0;
  auto ensure = [this](std::size_t index) {  // true when msHead[index] exists
    while (index >= msHead.size())
      if (!oReadBlock()) return false;
    return true;
  };
  while (true) {
    std::size_t lt;
    while ((lt = msHead.find(L'<', pos)) == std::wstring::npos) {
      pos = msHead.size();
      if (!oReadBlock()) return;
    }
    // The comparison with the comment opening needs four characters, which a block border may have
    // separated.
    if (msHead.size() - lt < 4) oReadBlock();
    if (msHead.compare(lt, 4, L"<!--") == 0) {
      std::size_t p = lt + 4;
      while (true) {
        std::size_t dash;
        while ((dash = msHead.find(L'-', p)) == std::wstring::npos) {
          p = msHead.size();
          if (!oReadBlock()) return;
        }
        if (msHead.size() - dash < 3) oReadBlock();
        if (dash + 2 < msHead.size() && msHead[dash + 1] == L'-' && msHead[dash + 2] == L'>') {
          pos = dash + 3;
          break;
        }
        // Moving on by a single dash lets the end be found in "--->", where the match starts at
        // the second dash.
        p = dash + 1;
      }
      continue;
    }
    // Counting brackets skips a DOCTYPE together with its internal subset: for <!DOCTYPE a
    // [<!ENTITY b "c">]> the count runs 1, 2, 1, 0.
    int count = 0;
    std::size_t p = lt;
    for (;; ++p) {
      if (!ensure(p)) return;
      wchar_t c = msHead[p];
      if (c == L'<') {
        ++count;
      } else if (c == L'>') {
        if (ensure(p + 1) && msHead[p + 1] == L'%') moNeedsBlank = true;
        if (--count == 0) break;
      }
    }
    wchar_t kind = lt + 1 < msHead.size() ? msHead[lt + 1] : L'\0';
    if (kind == L'!' || kind == L'?') {
      pos = p + 1;
      continue;
    }
    std::size_t nameEnd = lt + 1;
    while (nameEnd < msHead.size() && !oIsNameEnd(msHead[nameEnd])) ++nameEnd;
    std::wstring name = msHead.substr(lt + 1, nameEnd - lt - 1);
    if (!name.empty() && name.back() == L'/') name.pop_back();  // <x/>
    rootName = name;
    muPosEndHeader = lt;
    std::wstring tag = msHead.substr(lt + 1, msHead.find(L'>', lt) - lt - 1);
    if (hasSchema != nullptr)
      *hasSchema = tag.find(L"xmlns:xsi") != std::wstring::npos || tag.find(L"noNamespaceSchemaLocation") != std::wstring::npos;
    std::size_t loc = tag.find(L"xsi:noNamespaceSchemaLocation");
    if (issue != nullptr && loc != std::wstring::npos) {
      // 29 is the length of the attribute name searched for. A value with S1000D_4-1 gives the
      // digit 4 and so issue 4; a missing digit, 0 or 1 leaves the default.
      std::wstring rest = sToUpper(tag.substr(loc + 29));
      std::size_t s = rest.find(L"S1000D_");
      if (s != std::wstring::npos && s + 7 < rest.size()) {
        wchar_t d = rest[s + 7];
        DWORD n = (d >= L'0' && d <= L'9') ? static_cast<DWORD>(d - L'0') : 0;
        if (n > 1) *issue = n;
      }
    }
    // Both searches cover the whole text read so far, not just the part before the root tag.
    moHasParamEntities =
        msHead.find(L"%ISOEntities") != std::wstring::npos || msHead.find(L"%NOTATION") != std::wstring::npos;
    moHasNotations = msHead.find(L"<!NOTATION") != std::wstring::npos;
    return;
  }
}
