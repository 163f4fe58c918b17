// Reading a clear-text CGM file (ISO/IEC 8632-4): splitting the text into
// element records, looking up their keywords and building their elements.
#include <memory>
#include <string>

#include "elements/descriptors.h"
#include "fundel/numbers.h"
#include "metafold/file.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "text_parsers.h"

namespace metafold_text {

// Splits clear text into records, each a keyword, parameters and a terminator, and turns them into
// a chain of elements. For each record ParseTextCGM reads the keyword, lets pcFindTerminator find
// the end, looks the type up in gvKeywords and has the chosen factory make a parser. The parser
// reads its parameters first and builds the element afterwards, with PreCreation in between. While
// a defaults replacement is open, new elements become its children instead of links in the chain.
inline bool oIsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
inline bool oIsKeywordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// The terminator of the record whose parameters start at p, or null when
// the data end first (also inside an open comment or quoted string).
const char* pcFindTerminator(const char* p, const char* end) {
  // Characters that matter to the scan outside quotes.
  static const struct SSpecial {
    bool ab[256] = {};
    SSpecial() {
      for (unsigned char c : {'\'', '"', ';', '/', '%'}) ab[c] = true;
    }
  } special;
  char quote = 0;
  while (p < end) {
    if (!quote) {
      while (p < end && !special.ab[static_cast<unsigned char>(*p)]) ++p;
      if (p >= end) break;
    }
    const char c = *p;
    if (quote) {
      // A doubled quote closes the string and opens it again at once, so in 'it''s; so' the ";"
      // stays inside the string.
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';' || c == '/') {
      return p;
    } else if (c == '%') {
      ++p;
      while (p < end && *p != '%') ++p;
      if (p >= end) return nullptr;
    }
    ++p;
  }
  return nullptr;
}

}  // namespace metafold_text

bool CFileCGM::ParseTextCGM(SInfo& info, CStructCGM::eOutput output) {
  using namespace metafold_text;
  const char* p = pcStart;
  while (p < pcEnd && oIsWhite(*p)) ++p;
  static constexpr char kStart[] = "BEGMF";
  // The length is tested first, so the loop below does not read behind pcEnd on a short file.
  bool started = pcEnd - p >= 5;
  for (int i = 0; started && i < 5; ++i) started = (p[i] >= 'a' && p[i] <= 'z' ? p[i] - 'a' + 'A' : p[i]) == kStart[i];
  if (!started) ThrowCgm(metafold_msg::kFileNotValidCgmImage, sFileName, "start sequence not BEGMF");

  auto factory = output == CStructCGM::eOutParseHotspots    ? &CFileCGM::pCCreateTextStructOnlyHS
                 : output == CStructCGM::eOutParseDescriptors ? &CFileCGM::pCCreateTextStructOnlyMeta
                                                              : &CFileCGM::pCCreateTextStructAll;
  int metafiles = 0;
  bool complete = false;
  CStrctMetaDefRepl* replacement = nullptr;
  CStructCGM* last = nullptr;
  std::string keyword;
  while (p < pcEnd) {
    keyword.clear();
    bool dollar = false;
    for (; p < pcEnd && oIsKeywordChar(*p); ++p) {
      const char c = *p;
      if (c == '$') dollar = true;
      // The null characters "_" and "$" do not count: "beg_mf" is looked up as BEGMF.
      if (c == '_' || c == '$') continue;
      keyword += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (dollar) AddCgmMessage(globalParams, metafold_msg::kNullCharsFoundCGMKeywordsNot);
    const char* params = p;
    const char* terminator = pcFindTerminator(p, pcEnd);
    if (!terminator) break;  // the record has no terminator: dropped

    const auto found = gvKeywords.find(keyword);
    if (found == gvKeywords.end()) {
      if (keyword == "ENDMFDEFAULTS") {
        if (replacement) replacement->ReWrite();
        replacement = nullptr;
      } else if (!keyword.empty()) {
        AddCgmMessage(*info.pSGlobalParams, metafold_msg::kFollowingCGMStructureInvalid, keyword.c_str());
      }
    } else {
      info.eType = found->second;
      // Set before the factory decides, so the result does not depend on whether the mode builds
      // an element for ENDMF. It stays false when ENDMF or its terminator is missing.
      if (info.eType == eCGMEndMetafile) complete = true;
      const DWORD offset = static_cast<DWORD>(terminator - pcStart);
      if (oDebugMode) dbgLog(" - Reading Byte Pos: " + sGetStrHexA(offset) + " -> Element Type " + keyword);
      const bool extraMetafile = info.eType == eCGMBeginMetafile && ++metafiles > 1;
      if (extraMetafile) AddCgmMessage(globalParams, metafold_msg::kStructureBegmfOccursMultipleTimes, sGetStrHexA(offset).c_str());
      // A replacement left open ends before the next picture or the end.
      if (replacement && (info.eType == eCGMBeginPicture || info.eType == eCGMEndMetafile)) {
        AddCgmMessage(globalParams, metafold_msg::kStructureNotClosed, "BEGMFDEFAULTS");
        replacement->ReWrite();
        replacement = nullptr;
      }
      // A second BEGMF gets no parser and so no element. The unique_ptr frees the parser also when
      // ParseParams throws.
      std::unique_ptr<CStrctTextCGM> parser(extraMetafile ? nullptr : factory(params, terminator, info));
      if (parser) {
        parser->ParseParams(*this);
        if (replacement) {
          // Children get no PreCreation, no links to neighbours and no PostCreation; they hang on
          // the replacement, one level deeper.
          CStructCGM* child = parser->pCCreateStruct();
          replacement->AddElement(child);
          child->SetDepth(replacement->uGetDepth() + 1);
          // As in the binary encoding, the defaults take effect.
          child->PostConstructor();
        } else {
          bool closed = false;
          // closed goes from here to PostCreation. uDepth and pCParent are read after this call,
          // so they include whatever it changes in info.
          const bool valid = PreCreation(info, closed);
          CStructCGM* element = parser->pCCreateStruct();
          element->SetDepth(info.uDepth);
          element->SetValid(valid);
          element->SetParent(info.pCParent);
          element->SetPrevStruct(last);
          if (last) last->SetNextStruct(element);
          PostCreation(info, element, closed, output);
          last = element;
          // Later records go into this element until it is closed, at ENDMFDEFAULTS or, failing
          // that, at the next picture or ENDMF.
          if (element->eGetType() == eCGMMetafileDefaultsReplacement)
            replacement = static_cast<CStrctMetaDefRepl*>(element);
        }
      }
    }
    p = terminator + 1;
    // Blanks and comments are skipped here so that the next pass starts on a keyword.
    while (p < pcEnd) {
      if (oIsWhite(*p)) {
        ++p;
      } else if (*p == '%') {
        ++p;
        while (p < pcEnd && *p != '%') ++p;
        if (p < pcEnd) ++p;
      } else {
        break;
      }
    }
  }
  return complete;
}
