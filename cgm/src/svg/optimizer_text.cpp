#include "svg/optimizer_text.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "svg/path_runs.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace metafold_svg_text_merge {
namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
// Well inside the parser's own limits (nesting depth 256, 10 MB of text
// in one node, 50,000 characters of a name): a text beyond them is left to
// the document layer, which refuses or takes it.
constexpr std::size_t kMaxDepth = 200;
constexpr std::size_t kMaxCharacters = kSvgWrittenValueMax;
constexpr std::size_t kMaxName = 1000;
constexpr const char* kPlainDeclaration = "<?xml version=\"1.0\"?>";

bool oIsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool oIsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool oIsNameChar(char c) { return oIsNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; }
// The character of a predefined entity reference at pos ("&amp;" and the
// four others; pos then past it); 0 for any other reference.
char cReadReference(const std::string& text, std::size_t& pos) {
  static const struct {
    const char* pcName;
    char cValue;
  } kReferences[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  for (const auto& reference : kReferences) {
    const std::size_t length = std::char_traits<char>::length(reference.pcName);
    if (text.compare(pos, length, reference.pcName) == 0) {
      pos += length;
      return reference.cValue;
    }
  }
  return 0;
}

// The characters that need a look of their own when read or written: the
// markup and quote characters, controls and bytes beyond ASCII.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  for (int c = 0; c < 256; ++c) special[c] = c < 0x20 || c > 0x7E;
  for (unsigned char c : {'&', '<', '>', '"', '\''}) special[c] = true;
  return special;
}();

bool oIsSpecial(char c) { return kSpecial[static_cast<unsigned char>(c)]; }

// The first position from pos on whose character needs a look of its own,
// or the end of the text; sixteen bytes a step where the processor compares
// them at once.
std::size_t uSkipPlain(const std::string& text, std::size_t pos) {
  const char* data = text.data();
  const std::size_t size = text.size();
#if defined(__SSE2__)
  const __m128i space = _mm_set1_epi8(0x20), del = _mm_set1_epi8(0x7F);
  const __m128i marks[] = {_mm_set1_epi8('&'), _mm_set1_epi8('<'), _mm_set1_epi8('>'), _mm_set1_epi8('"'),
                           _mm_set1_epi8('\'')};
  while (pos + 16 <= size) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
    // As signed bytes, the controls and the bytes beyond ASCII are below a blank.
    __m128i special = _mm_or_si128(_mm_cmplt_epi8(bytes, space), _mm_cmpeq_epi8(bytes, del));
    for (const __m128i& mark : marks) special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, mark));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(special));
    if (found != 0) return pos + static_cast<std::size_t>(__builtin_ctz(found));
    pos += 16;
  }
#endif
  while (pos < size && !oIsSpecial(data[pos])) ++pos;
  return pos;
}

// The characters read up to the stop character: printable ASCII (and the
// blanks allowed), predefined references read; false for anything else.
// Characters without one that needs a look of its own are plain: they are
// left where they stand in text (out stays empty) and are written again as
// they are; the others are decoded into out.
bool oReadCharacters(const std::string& text, std::size_t& pos, char stop, bool blanks, std::string& out,
                     bool& plain) {
  const std::size_t start = pos;
  pos = uSkipPlain(text, pos);
  plain = pos >= text.size() || text[pos] == stop;
  if (plain) return true;
  out.append(text, start, pos - start);
  for (;;) {
    const std::size_t begin = pos;
    pos = uSkipPlain(text, pos);
    out.append(text, begin, pos - begin);
    if (pos >= text.size()) return true;
    const char c = text[pos];
    if (c == stop) return true;
    if (c == '&') {
      const char value = cReadReference(text, pos);
      if (value == 0) return false;
      out += value;
    } else if (c == '>' || c == '"' || c == '\'' || (blanks && (c == '\t' || c == '\n'))) {
      out += c;
      ++pos;
    } else {
      return false;
    }
  }
}

// The characters as the writer escapes them in a text or an attribute value.
void AppendEscaped(std::string_view text, bool attribute, std::string& out) {
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!oIsSpecial(c)) continue;
    const char* escaped = c == '&'                ? "&amp;"
                          : c == '<'              ? "&lt;"
                          : c == '>'              ? "&gt;"
                          : c == '"' && attribute ? "&quot;"
                                                  : nullptr;
    if (escaped == nullptr) continue;
    out.append(text, begin, i - begin);
    out += escaped;
    begin = i + 1;
  }
  out.append(text, begin, text.size() - begin);
}

// An absolute URI of plain characters: what a namespace declaration names without a warning.
bool oIsPlainNamespace(const std::string& uri) {
  std::size_t i = 0;
  if (uri.empty() || !((uri[0] >= 'A' && uri[0] <= 'Z') || (uri[0] >= 'a' && uri[0] <= 'z'))) return false;
  while (i < uri.size() && uri[i] != ':') {
    const char c = uri[i];
    if (!(oIsNameStart(c) || (c >= '0' && c <= '9') || c == '+' || c == '.' || c == '-') || c == '_') return false;
    ++i;
  }
  if (i == uri.size()) return false;
  for (char c : uri)
    if (c <= 0x20 || c >= 0x7F || c == '<' || c == '>' || c == '"' || c == '\'' || c == '&' || c == '\\' ||
        c == '{' || c == '}' || c == '|' || c == '^' || c == '`')
      return false;
  return true;
}

struct SAttribute {
  std::string_view sName;  // in the text read
  std::string sValue;      // the value decoded, when it is not plain
  bool oPlain = true;  // the value stands as it is in the text read, at uBegin
  std::size_t uBegin = 0, uLength = 0;
  std::string_view Value(const std::string& text) const {
    return oPlain ? std::string_view(text).substr(uBegin, uLength) : std::string_view(sValue);
  }
};

// The attributes of the start tag read last; their strings keep their room
// for the next tag.
class CAttributeList {
 public:
  void Clear() { muCount = 0; }
  SAttribute& rAdd() {
    if (muCount == mvAttributes.size()) mvAttributes.emplace_back();
    SAttribute& attribute = mvAttributes[muCount++];
    attribute.sName = {};
    attribute.sValue.clear();
    return attribute;
  }
  std::span<SAttribute> View() { return {mvAttributes.data(), muCount}; }

 private:
  std::vector<SAttribute> mvAttributes;
  std::size_t muCount = 0;
};

// The text the merge writes, as pieces: runs of the text read and of bytes
// written anew. Bytes that stand next in the text read extend the run before
// them, so the conversion's plain form comes to a piece or so per element,
// and the text is copied once, when it is taken.
class CPieces {
 public:
  explicit CPieces(const std::string& in) : msIn(in) {}
  std::size_t size() const { return muSize; }
  void Reserve(std::size_t pieces) { mvPieces.reserve(pieces); }
  // The bytes [begin, begin + length) of the text read.
  void AppendRead(std::size_t begin, std::size_t length) {
    if (length == 0) return;
    if (!mvPieces.empty() && mvPieces.back().oRead && mvPieces.back().uFrom + mvPieces.back().uLength == begin)
      mvPieces.back().uLength += length;
    else
      mvPieces.push_back({muSize, begin, length, true});
    muSize += length;
  }
  void Append(std::string_view bytes) {
    if (bytes.empty()) return;
    if (!mvPieces.empty() && mvPieces.back().oRead) {
      SPiece& last = mvPieces.back();
      const std::size_t end = last.uFrom + last.uLength;
      if (msIn.size() - end >= bytes.size() && oSameBytes(msIn.data() + end, bytes)) {
        last.uLength += bytes.size();
        muSize += bytes.size();
        return;
      }
    }
    if (mvPieces.empty() || mvPieces.back().oRead) mvPieces.push_back({muSize, msNew.size(), 0, false});
    mvPieces.back().uLength += bytes.size();
    msNew += bytes;
    muSize += bytes.size();
  }
  void Append(char c) { Append(std::string_view(&c, 1)); }
  // Appends the bytes [begin, end) of the text written to out; calls in
  // the order of the text find their piece from where the last one ended.
  void CopyTo(std::size_t begin, std::size_t end, std::string& out) {
    if (begin >= end) return;
    if (muCursor >= mvPieces.size() || mvPieces[muCursor].uAt > begin) muCursor = 0;
    while (muCursor + 1 < mvPieces.size() && mvPieces[muCursor + 1].uAt <= begin) ++muCursor;
    for (; muCursor < mvPieces.size() && begin < end; ++muCursor) {
      const SPiece& piece = mvPieces[muCursor];
      const std::size_t offset = begin - piece.uAt;
      const std::size_t length = std::min(piece.uLength - offset, end - begin);
      out.append(piece.oRead ? msIn : msNew, piece.uFrom + offset, length);
      begin += length;
      if (offset + length < piece.uLength) break;  // the next call may go on in this piece
    }
  }

 private:
  struct SPiece {
    std::size_t uAt = 0;    // where it starts in the text written
    std::size_t uFrom = 0;  // where it starts in the text read or in msNew
    std::size_t uLength = 0;
    bool oRead = false;
  };
  // The few bytes a piece is extended by, compared in place.
  static bool oSameBytes(const char* at, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (at[i] != bytes[i]) return false;
    return true;
  }
  const std::string& msIn;
  std::string msNew;
  std::vector<SPiece> mvPieces;
  std::size_t muSize = 0;
  std::size_t muCursor = 0;  // the piece the last copy ended in
};

// One element child of the root as written: where it lies in the output,
// where its "d" value lies (or where a new attribute would go).
struct SRootChild {
  std::size_t uBegin = 0, uEnd = 0;
  std::size_t uDataBegin = 0, uDataEnd = 0;
  bool oHasData = false;
  std::size_t uAttributesEnd = 0;
};

class CTextMerger {
 public:
  CTextMerger(const std::string& svg, std::span<const CSvgOptimizer::SWrittenPath> written)
      : msIn(svg), mOut(svg), mWritten(written) {}
  bool oRun(STextMerge& out);

 private:
  bool oAtEnd() const { return muPos >= msIn.size(); }
  void SkipBlanks() {
    while (!oAtEnd() && oIsBlank(msIn[muPos])) ++muPos;
  }
  bool oReadName(std::string_view& name);
  // A name read, which stands in the text read.
  void AppendName(std::string_view name) {
    mOut.AppendRead(static_cast<std::size_t>(name.data() - msIn.data()), name.size());
  }
  bool oReadStartTag(std::string_view& name, bool& empty);
  bool oCheckAttributes(std::span<const SAttribute> attributes, bool root);
  void WriteStartTag(std::string_view name, std::span<SAttribute> attributes, std::size_t depth);
  bool oReadText(std::size_t depth);
  bool oTakeWrittenPath();
  bool oReadContent();

  const std::string& msIn;
  std::size_t muPos = 0;
  CPieces mOut;
  // The start tag read last: where its "<" and its last attribute's end
  // stand in the text read, and whether it stands as the writer puts it.
  std::size_t muTagBegin = 0, muTagAttributesEnd = 0;
  bool moTagAsWritten = false;
  std::string msEscaped;  // room for a value or text escaped anew
  std::vector<std::string> mvRootPrefixes;
  CAttributeList mAttributes;
  std::vector<std::string_view> mvOpen;  // the names of the open elements, root first
  bool moPendingOpen = false;       // the last start tag written still lacks its ">"
  std::vector<SRootChild> mvChildren;
  std::vector<metafold_svg_path_runs::SRunElement> mvElements;
  std::deque<std::string> mDecodedValues;  // the elements' values that are not plain
  std::uint64_t muRootNodes = 0;
  bool moPlainData = true;  // no path data of a root child needs escaping
  std::span<const CSvgOptimizer::SWrittenPath> mWritten;
  std::size_t muWrittenNext = 0;  // the first written path not behind the position read
};

bool CTextMerger::oReadName(std::string_view& name) {
  const std::size_t begin = muPos;
  if (oAtEnd() || !oIsNameStart(msIn[muPos])) return false;
  while (!oAtEnd() && (oIsNameChar(msIn[muPos]) || msIn[muPos] == ':')) ++muPos;
  name = std::string_view(msIn).substr(begin, muPos - begin);
  return name.size() <= kMaxName;
}

// After "<": the name, the attributes and ">" or "/>".
bool CTextMerger::oReadStartTag(std::string_view& name, bool& empty) {
  mAttributes.Clear();
  muTagBegin = muPos - 1;
  if (!oReadName(name) || name.find(':') != std::string::npos) return false;
  // As written: each attribute after one blank, its value in double quotes
  // right after the name, plain, and the namespace declarations first.
  moTagAsWritten = true;
  bool declarationsEnded = false;
  for (;;) {
    const std::size_t before = muPos;
    SkipBlanks();
    if (oAtEnd()) return false;
    if (msIn[muPos] == '>' || msIn[muPos] == '/') {
      muTagAttributesEnd = before;
      empty = msIn[muPos] == '/';
      if (empty && (muPos + 1 >= msIn.size() || msIn[muPos + 1] != '>')) return false;
      muPos += empty ? 2 : 1;
      return true;
    }
    if (muPos == before) return false;  // attributes are parted by blanks
    SAttribute& attribute = mAttributes.rAdd();
    if (!oReadName(attribute.sName)) return false;
    const std::size_t nameEnd = muPos;
    SkipBlanks();
    if (oAtEnd() || msIn[muPos] != '=') return false;
    ++muPos;
    SkipBlanks();
    if (oAtEnd() || (msIn[muPos] != '"' && msIn[muPos] != '\'')) return false;
    const char quote = msIn[muPos++];
    attribute.uBegin = muPos;
    if (!oReadCharacters(msIn, muPos, quote, false, attribute.sValue, attribute.oPlain) || oAtEnd()) return false;
    const bool declaration = attribute.sName == "xmlns" || attribute.sName.starts_with("xmlns:");
    moTagAsWritten = moTagAsWritten && attribute.oPlain && quote == '"' && before + 1 == nameEnd - attribute.sName.size() &&
                     msIn[before] == ' ' && nameEnd + 2 == attribute.uBegin && !(declaration && declarationsEnded);
    declarationsEnded = declarationsEnded || !declaration;
    attribute.uLength = attribute.oPlain ? muPos - attribute.uBegin : attribute.sValue.size();
    if (attribute.uLength > kMaxCharacters) return false;
    ++muPos;
  }
}

// Unique names, known prefixes, plain namespace declarations.
bool CTextMerger::oCheckAttributes(std::span<const SAttribute> attributes, bool root) {
  if (root)
    for (const SAttribute& a : attributes)
      if (a.sName.starts_with("xmlns:")) mvRootPrefixes.emplace_back(a.sName.substr(6));
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    const std::string_view name = attributes[i].sName;
    const std::size_t colon = name.find(':');
    if (name == "xmlns" || colon != std::string::npos) {
      const std::string_view prefix = colon == std::string::npos ? name : name.substr(0, colon);
      const std::string_view local = colon == std::string::npos ? std::string_view() : name.substr(colon + 1);
      if (local.find(':') != std::string::npos || (colon != std::string::npos && local.empty())) return false;
      if (prefix == "xmlns") {
        if (local == "xml" || local == "xmlns" || !oIsPlainNamespace(std::string(attributes[i].Value(msIn)))) return false;
      } else {
        bool known = false;
        for (const std::string& p : mvRootPrefixes) known = known || p == prefix;
        if (!known || prefix == "xml") return false;
        // Two prefixes may name one namespace: a local name used twice is left to the parser.
        for (std::size_t j = 0; j < attributes.size(); ++j) {
          const std::size_t other = attributes[j].sName.find(':');
          if (j != i && other != std::string::npos && attributes[j].sName.substr(other + 1) == local) return false;
        }
      }
    }
    for (std::size_t j = 0; j < i; ++j)
      if (attributes[j].sName == name) return false;
  }
  return true;
}

// Namespace declarations first, then the attributes, each as the writer puts them.
void CTextMerger::WriteStartTag(std::string_view name, std::span<SAttribute> attributes, std::size_t depth) {
  SRootChild child;
  child.uBegin = mOut.size();
  if (moTagAsWritten) {
    // The tag is written as it stands; its "d" value lies where it was read.
    mOut.AppendRead(muTagBegin, muTagAttributesEnd - muTagBegin);
    if (depth == 1)
      for (const SAttribute& a : attributes)
        if (a.sName == "d") {
          child.oHasData = true;
          child.uDataBegin = child.uBegin + (a.uBegin - muTagBegin);
          child.uDataEnd = child.uDataBegin + a.uLength;
        }
  } else {
    mOut.Append('<');
    AppendName(name);
    for (int pass = 0; pass < 2; ++pass) {
      for (const SAttribute& a : attributes) {
        const bool declaration = a.sName == "xmlns" || a.sName.starts_with("xmlns:");
        if (declaration != (pass == 0)) continue;
        mOut.Append(' ');
        AppendName(a.sName);
        mOut.Append("=\"");
        if (depth == 1 && a.sName == "d") {
          child.oHasData = true;
          child.uDataBegin = mOut.size();
        }
        if (a.oPlain) {
          mOut.AppendRead(a.uBegin, a.uLength);
        } else {
          msEscaped.clear();
          AppendEscaped(a.sValue, true, msEscaped);
          mOut.Append(msEscaped);
        }
        if (depth == 1 && a.sName == "d") child.uDataEnd = mOut.size();
        mOut.Append('"');
      }
    }
  }
  child.uAttributesEnd = mOut.size();
  if (depth != 1) return;
  metafold_svg_path_runs::SRunElement element;
  element.oPath = name == "path";
  if (element.oPath) {
    for (SAttribute& a : attributes) {
      if (a.sName != "style" && a.sName != "transform" && a.sName != "d") continue;
      // A decoded value is kept here: the attribute's room serves the next tag.
      const std::string_view value = a.oPlain ? a.Value(msIn) : std::string_view(mDecodedValues.emplace_back(a.sValue));
      if (a.sName == "style") element.sStyle = value;
      if (a.sName == "transform") element.sTransform = value;
      if (a.sName == "d") {
        element.sData = value;
        moPlainData = moPlainData && a.oPlain;
      }
    }
  }
  mvChildren.push_back(child);
  mvElements.push_back(element);
}

// A text up to the next "<": dropped when blank, else written as the
// writer escapes it. A carriage return in a text that is not blank is left
// to the parser: it may drop blanks before it.
bool CTextMerger::oReadText(std::size_t depth) {
  const std::size_t begin = muPos;
  while (!oAtEnd() && oIsBlank(msIn[muPos])) ++muPos;
  if (oAtEnd() || msIn[muPos] == '<') return true;
  muPos = begin;
  std::string text;
  bool plain = true;
  if (!oReadCharacters(msIn, muPos, '<', true, text, plain)) return false;
  if ((plain ? muPos - begin : text.size()) > kMaxCharacters) return false;
  if (moPendingOpen) mOut.Append('>');
  moPendingOpen = false;
  if (plain) {
    mOut.AppendRead(begin, muPos - begin);
  } else {
    msEscaped.clear();
    AppendEscaped(text, false, msEscaped);
    mOut.Append(msEscaped);
  }
  if (depth == 1) ++muRootNodes;
  return true;
}

// At the "<" of an element below the root: when a written path begins
// there, the path as a start tag of the plain form read and written (an
// empty element, a root child with its data where it stands), and the
// position past it.
bool CTextMerger::oTakeWrittenPath() {
  while (muWrittenNext < mWritten.size() && mWritten[muWrittenNext].uBegin < muPos) ++muWrittenNext;
  if (muWrittenNext == mWritten.size() || mWritten[muWrittenNext].uBegin != muPos) return false;
  const CSvgOptimizer::SWrittenPath& path = mWritten[muWrittenNext++];
  if (moPendingOpen) mOut.Append('>');
  moPendingOpen = false;
  const std::size_t begin = mOut.size();
  mOut.AppendRead(path.uBegin, path.uGetEnd() - path.uBegin);
  muPos = path.uGetEnd();
  if (mvOpen.size() != 1) return true;
  SRootChild child;
  child.uBegin = begin;
  child.oHasData = true;
  child.uDataBegin = begin + (path.uGetDataBegin() - path.uBegin);
  child.uDataEnd = begin + (path.uDataEnd - path.uBegin);
  child.uAttributesEnd = begin + (path.uStyleEnd + 1 - path.uBegin);
  child.uEnd = mOut.size();
  metafold_svg_path_runs::SRunElement element;
  element.oPath = true;
  element.sData = std::string_view(msIn).substr(path.uGetDataBegin(), path.uDataEnd - path.uGetDataBegin());
  element.sStyle = std::string_view(msIn).substr(path.uGetStyleBegin(), path.uStyleEnd - path.uGetStyleBegin());
  mvChildren.push_back(child);
  mvElements.push_back(element);
  ++muRootNodes;
  return true;
}

// The elements and texts below the root, up to and with its end tag.
bool CTextMerger::oReadContent() {
  while (!mvOpen.empty()) {
    if (!oReadText(mvOpen.size()) || oAtEnd()) return false;
    if (oTakeWrittenPath()) continue;
    ++muPos;  // "<"
    if (oAtEnd() || msIn[muPos] == '!' || msIn[muPos] == '?') return false;
    if (msIn[muPos] == '/') {
      ++muPos;
      std::string_view name;
      if (!oReadName(name) || name != mvOpen.back()) return false;
      SkipBlanks();
      if (oAtEnd() || msIn[muPos] != '>') return false;
      ++muPos;
      if (moPendingOpen) {
        mOut.Append("/>");
      } else {
        mOut.Append("</");
        AppendName(name);
        mOut.Append('>');
      }
      moPendingOpen = false;
      mvOpen.pop_back();
      if (mvOpen.size() == 1) mvChildren.back().uEnd = mOut.size();
      continue;
    }
    std::string_view name;
    bool empty = false;
    if (!oReadStartTag(name, empty) || !oCheckAttributes(mAttributes.View(), false)) return false;
    if (moPendingOpen) mOut.Append('>');
    const std::size_t depth = mvOpen.size();
    WriteStartTag(name, mAttributes.View(), depth);
    if (depth == 1) ++muRootNodes;
    if (empty) {
      mOut.Append("/>");
      moPendingOpen = false;
      if (depth == 1) mvChildren.back().uEnd = mOut.size();
    } else {
      if (mvOpen.size() >= kMaxDepth) return false;
      moPendingOpen = true;
      mvOpen.push_back(name);
    }
  }
  return true;
}

bool CTextMerger::oRun(STextMerge& out) {
  if (msIn.size() > static_cast<std::size_t>(INT_MAX) || msIn.find("xml:space") != std::string::npos) return false;
  if (msIn.compare(0, std::char_traits<char>::length(kDeclaration), kDeclaration) == 0) {
    muPos = std::char_traits<char>::length(kDeclaration);
  } else if (msIn.compare(0, std::char_traits<char>::length(kPlainDeclaration), kPlainDeclaration) == 0) {
    muPos = std::char_traits<char>::length(kPlainDeclaration);
  } else {
    return false;
  }
  // A written path is a root child of its own, mostly, and a piece after
  // the blanks dropped before it.
  mvChildren.reserve(mWritten.size());
  mvElements.reserve(mWritten.size());
  mOut.Reserve(mWritten.size() + 16);
  mOut.Append(kDeclaration);
  mOut.Append('\n');
  SkipBlanks();
  if (oAtEnd() || msIn[muPos] != '<') return false;
  ++muPos;
  std::string_view root;
  bool empty = false;
  if (!oReadStartTag(root, empty) || !oCheckAttributes(mAttributes.View(), true)) return false;
  WriteStartTag(root, mAttributes.View(), 0);
  if (empty) {
    mOut.Append("/>");
  } else {
    moPendingOpen = true;
    mvOpen.push_back(root);
    if (!oReadContent()) return false;
  }
  SkipBlanks();
  if (!oAtEnd()) return false;
  mOut.Append('\n');

  metafold_svg_path_runs::SRunPlan plan = metafold_svg_path_runs::SPlanRuns(mvElements);
  out.uNodesBefore = muRootNodes;
  out.uNodesAfter = muRootNodes - plan.vRemoved.size();
  out.oMerged = !plan.vRemoved.empty();
  out.oLossless = plan.oLossless;
  std::string text;
  text.reserve(mOut.size());
  if (!out.oMerged) {
    mOut.CopyTo(0, mOut.size(), text);
    out.sText = std::move(text);
    return true;
  }
  // The text written with the merged paths left out and each base given
  // its merged data, joined from the data of the run's paths.
  std::size_t pos = 0;
  for (const metafold_svg_path_runs::SRun& run : plan.vRuns) {
    const SRootChild& base = mvChildren[run.uBase];
    const auto appendData = [&](bool escape) {
      const auto append = [&](std::string_view data) {
        if (escape) AppendEscaped(data, true, text);
        else text += data;
      };
      append(mvElements[run.uBase].sData);
      for (std::size_t k = run.uFirstRemoved; k < run.uFirstRemoved + run.uRemovedCount; ++k)
        append(mvElements[plan.vRemoved[k]].sData);
    };
    if (base.oHasData) {
      mOut.CopyTo(pos, base.uDataBegin, text);
      appendData(!moPlainData);
      pos = base.uDataEnd;
    } else {
      mOut.CopyTo(pos, base.uAttributesEnd, text);
      text += " d=\"";
      appendData(true);
      text += '"';
      pos = base.uAttributesEnd;
    }
    for (std::size_t k = run.uFirstRemoved; k < run.uFirstRemoved + run.uRemovedCount; ++k) {
      const SRootChild& removed = mvChildren[plan.vRemoved[k]];
      mOut.CopyTo(pos, removed.uBegin, text);
      pos = removed.uEnd;
    }
  }
  mOut.CopyTo(pos, mOut.size(), text);
  out.sText = std::move(text);
  return true;
}

}  // namespace

bool oMergeInText(const std::string& svg, STextMerge& out, std::span<const CSvgOptimizer::SWrittenPath> written) {
  CTextMerger merger(svg, written);
  STextMerge result;
  if (!merger.oRun(result)) return false;
  out = std::move(result);
  return true;
}

void RecordWrittenPaths(const std::string& text, std::size_t begin,
                        std::vector<CSvgOptimizer::SWrittenPath>& written) {
  constexpr std::string_view kOpen = "<path d=\"", kStyle = "\" style=\"", kClose = "\"/>";
  static_assert(kOpen.size() == SSvgWrittenPath::kDataOffset && kStyle.size() == SSvgWrittenPath::kStyleOffset &&
                kClose.size() == SSvgWrittenPath::kCloseLength);
  // The values end at their closing quote, the first character that needs a
  // look of its own; a value the merge would leave to the document layer
  // for its length is not taken.
  const auto oAt = [&](std::size_t pos, std::string_view expected) { return text.compare(pos, expected.size(), expected) == 0; };
  std::size_t pos = begin;
  while (oAt(pos, kOpen)) {
    const std::size_t dataBegin = pos + kOpen.size();
    const std::size_t dataEnd = uSkipPlain(text, dataBegin);
    if (!oAt(dataEnd, kStyle) || dataEnd - dataBegin > kMaxCharacters) return;
    const std::size_t styleBegin = dataEnd + kStyle.size();
    const std::size_t styleEnd = uSkipPlain(text, styleBegin);
    if (!oAt(styleEnd, kClose) || styleEnd - styleBegin > kMaxCharacters || styleEnd + kClose.size() > kSvgWrittenTextMax)
      return;
    const CSvgOptimizer::SWrittenPath path{static_cast<std::uint32_t>(pos), static_cast<std::uint32_t>(dataEnd),
                                           static_cast<std::uint32_t>(styleEnd)};
    written.push_back(path);
    pos = path.uGetEnd();
    while (pos < text.size() && oIsBlank(text[pos])) ++pos;
  }
}

}  // namespace metafold_svg_text_merge
