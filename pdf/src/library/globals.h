// The process-wide tables, constants and locks of the library, built in
// this order when the library is loaded and destroyed backwards at unload.
// After loading they are only read (tables) or used for locking.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "folivo/objects.h"
#include "fundel/locks.h"
#include "library/messages.h"

class CPDFStyle;

// The CSS token pattern and the structure patterns over the normalised
// style text, kept as texts: the style parser matches them without
// std::regex.
extern const char* const gpcCssTokenPattern;
extern const char* const gpcCssDeclPattern;
extern const char* const gpcCssComment;

struct SFolivoGlobals {
  SFolivoGlobals();
  ~SFolivoGlobals();
  SFolivoGlobals(const SFolivoGlobals&) = delete;
  SFolivoGlobals& operator=(const SFolivoGlobals&) = delete;

  // 2, 3: comment replacement, punctuation and digit sets.
  const std::string sEmptyText;
  const std::string sCssPunct = ".{};:";
  const std::string sCssDigits = "0123456789";
  // 4 to 6: the patterns of the style parser.
  const std::string sTokenPattern;
  const std::string sDeclPattern;
  const std::string sDeclListPattern;
  const std::string sRulePattern;
  const std::string sCommentPattern;
  // 7: keyword tables, filled by the style builder.
  std::map<std::string, CPDFStyle*> mStyleProps;
  std::map<std::string, CPDFObjFont::eFontID> mFontFamilies;
  std::map<std::string, DWORD> mColorNames;
  std::map<std::string, DWORD> mFontWeights;
  std::map<std::string, DWORD> mFontStyles;
  std::map<std::string, DWORD> mTextDecorations;
  std::map<std::string, DWORD> mListStyles;
  std::map<std::string, DWORD> mHorAligns;
  std::map<std::string, DWORD> mVertAligns;
  std::map<std::string, DWORD> mBorderStyles;
  std::map<std::string, DWORD> mBorderCollapse;
  std::map<std::string, DWORD> mLineJoins;
  std::map<std::string, DWORD> mLineCaps;
  std::map<std::string, DWORD> mTransforms;
  // 9: header and footer cell alignments.
  std::map<std::string, DWORD> mHeaderAligns;
  // 11: the page-writing, object-number and document locks.
  CCritSectObj mCSPageWriting;
  CCritSectObj mCSObjectNumber;
  CCritSectObj mCSDocument;
  // 12: the relay of the layout threads.
  CPDFMessage mCMessage;
  // The width of every code per font id (table or default width).
  DWORD aauMeasure[21][256];
  // 13: Unicode code unit -> how it is written.
  std::map<wchar_t, SSpecChar> mSpecChars;
  // 14: tag name -> tag kind, filled by the layout.
  std::map<std::string, DWORD> mHtmlTags;
  // 15: a run of blanks becomes this one.
  const std::wstring sSingleSpace = L" ";
  const std::wstring sBlankRunPattern = L" ( )+";
  // 16: SVG element name -> shape kind.
  std::map<std::string, DWORD> mSvgShapes;
  // Warnings of load steps that are not built yet (no writer exists at load).
  std::vector<std::string> vLoadWarnings;
};

// The globals; valid while the library is loaded.
SFolivoGlobals& rSGetFolivoGlobals();

// The load steps of the layout and style code.
// Fills the property, keyword and colour tables.
void CreateCssStyle(SFolivoGlobals& globals);
void FreeCssStyle(SFolivoGlobals& globals);
void InitCssColourNames(std::map<std::string, DWORD>& table);
void InitHtmlTagTable(SFolivoGlobals& globals);
void InitSvgShapeTable(SFolivoGlobals& globals);
void InitSpecialCharMap(std::map<wchar_t, SSpecChar>& map);
void FolivoBuildMeasureTables(DWORD (&tables)[21][256]);

// Replaces every run of two or more blanks by one blank (in the text's own
// room).
std::wstring sCollapseBlanks(std::wstring text);
