// The load sequence of the process-wide tables.
#include "library/globals.h"

#include "folivo/document.h"
#include "pictavo/image_api.h"

const char* const gpcCssTokenPattern =
    "((?:rgb|RGB)\\(\\d+,\\s*\\d+,\\s*\\d+\\))|((?:url|URL)\\(#[^)]+\\))|([a-zA-Z][a-zA-Z0-9]*)|([0-9]+(,[0-9]+)+)|"
    "(-?[0-9.]+(?:pt|px|em|%|ex)?)|(#[a-fA-F0-9]{6})|(#[a-fA-F0-9]{3})|[-.{};:]";
const char* const gpcCssDeclPattern = "(w(?:-w)*):(w-w|[wuca]+|r)";
const char* const gpcCssComment = "/\\*(.|[\\r\\n])*?\\*/";

namespace {
std::string sFolivoDeclList() {
  const std::string decl = gpcCssDeclPattern;
  return decl + "((?:;" + decl + ")*);?";
}

}  // namespace

// Each member is complete before the next; the style builder, the header
// alignments, the image kit's silence and the tables run in the body in
// their places of the sequence.
SFolivoGlobals::SFolivoGlobals()
    : sTokenPattern(gpcCssTokenPattern),
      sDeclPattern(gpcCssDeclPattern),
      sDeclListPattern(sFolivoDeclList()),
      sRulePattern("(w|\\.w|w\\.w)\\{" + sFolivoDeclList() + "\\}"),
      sCommentPattern(gpcCssComment) {
  CreateCssStyle(*this);
  mHeaderAligns = {{"left", 0}, {"center", 2}, {"right", 1}};
  CxImageAPI::NoErrorMessages();
  FolivoBuildMeasureTables(aauMeasure);
  InitSpecialCharMap(mSpecChars);
  InitHtmlTagTable(*this);
  InitSvgShapeTable(*this);
}

SFolivoGlobals::~SFolivoGlobals() { FreeCssStyle(*this); }


std::wstring sCollapseBlanks(std::wstring text) {
  // Each kept character moves to its place at or before the one read.
  std::size_t kept = 0;
  for (const wchar_t c : text) {
    if (c == L' ' && kept > 0 && text[kept - 1] == L' ') continue;
    text[kept++] = c;
  }
  text.resize(kept);
  return text;
}
