// The clear-text element parsers: one class per shape of parameter list.
// Each reads the parameters of one record with the token readers and builds
// the element through the element class's value constructor.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fundel/geometry.h"
#include "metafold/element.h"
#include "records/sdr.h"
#include "text/text_parser.h"

namespace metafold_text {

// One word of an enumeration and its value.
struct SWord {
  // Compared as it stands with what sNextWord returns, so it must be upper case and without "_" or
  // "$"; a table word in lower case would not match.
  const char* pcWord;
  // Several words may share a value, as ABS and ABSOLUTE share 0 in iNextWidthMode.
  int iValue;
};

// The value of word in words; otherwise the fallback, with 38936 naming
// element, parameter and allowed values when element is not null.
int iWordValue(const SGlobalParams& state, const std::string& word, std::initializer_list<SWord> words,
               int fallback, const char* element = nullptr, const char* param = nullptr,
               const char* allowed = nullptr);

// True when an opening quote stands before end (comments skipped).
bool oQuoteAhead(const char* p, const char* end);

// True when the four characters length characters before params read "INCR".
bool oIsIncremental(const char* params, std::size_t length, const char* dataStart);

}  // namespace metafold_text

// Declares a parser class with its own members.
#define METAFOLD_TEXT_PARSER(NAME, BASE, MEMBERS)            \
  class NAME : public BASE {                                 \
   public:                                                   \
    using BASE::BASE;                                        \
    void ParseParams(CFileCGM& file) override;               \
    CStructCGM* pCCreateStruct() override;                   \
    MEMBERS                                                  \
  };

// The macro classes inherit the constructor of their base, which cannot fill their members; the
// initialisers in the list give the state before ParseParams. The members are public, which lets
// the factory set flags such as moVdc and moClose after construction. The member list is one macro
// argument: a comma outside parentheses would split it, so members are declared one by one with
// semicolons. This class passes an empty list, as it has nothing to carry from ParseParams to
// pCCreateStruct.
METAFOLD_TEXT_PARSER(CTextCGMZero, CStrctTextCGM, )
METAFOLD_TEXT_PARSER(CTextCGMString, CStrctTextCGM, std::string msText;)
METAFOLD_TEXT_PARSER(CTextCGMStringN, CStrctTextCGM, int iCount = -1; std::vector<std::string> mvsTexts;)
METAFOLD_TEXT_PARSER(CTextCGMInt, CStrctTextCGM, int miValue = 0;)
METAFOLD_TEXT_PARSER(CTextCGMVdcType, CStrctTextCGM, int miValue = 0;)
METAFOLD_TEXT_PARSER(CTextCGMPrec, CStrctTextCGM, DWORD muBits = 8;)
METAFOLD_TEXT_PARSER(CTextCGMRealPrec, CStrctTextCGM, bool moVdc = false; DWORD muForm = 0; DWORD muWidth1 = 0;
                     DWORD muWidth2 = 0; int miCode = 0;)
METAFOLD_TEXT_PARSER(CTextCGMMaxColrIndex, CStrctTextCGM, int miValue = 0;)
METAFOLD_TEXT_PARSER(CTextCGMColrValueExt, CTextCGMColour, bool moRgb = false; int miMin = 0; int miMax = 0;
                     double madValues[3] = {};)
METAFOLD_TEXT_PARSER(CTextCGMCharSetList, CStrctTextCGM, int miType = 0; std::string msTail;)
METAFOLD_TEXT_PARSER(CTextCGMCharCoding, CStrctTextCGM, int miValue = 0;)
METAFOLD_TEXT_PARSER(CTextCGMIndex, CStrctTextCGM, int miValue = 0;)
METAFOLD_TEXT_PARSER(CTextCGMScalingMode, CStrctTextCGM, int miMode = 0; double mdFactor = 0.0;)
METAFOLD_TEXT_PARSER(CTextCGMColrMode, CStrctTextCGM, bool moDirect = false;)
METAFOLD_TEXT_PARSER(CTextCGMLineWidthMode, CStrctTextCGM, int miMode = 1;)
METAFOLD_TEXT_PARSER(CTextCGMMarkerSizeMode, CStrctTextCGM, int miMode = 1;)
METAFOLD_TEXT_PARSER(CTextCGMEdgeWidthMode, CStrctTextCGM, int miMode = 1;)
METAFOLD_TEXT_PARSER(CTextCGMVdcExtent, CStrctTextCGM, SPoint mSFirst; SPoint mSSecond;)
METAFOLD_TEXT_PARSER(CTextCGMDirectColor, CStrctTextCGM, int miRed = 0; int miGreen = 0; int miBlue = 0;)
METAFOLD_TEXT_PARSER(CTextCGMRepresentation, CTextCGMColour, int miIndex = 0; int miType = 0; int miPrec = 0;
                     double mdWidth = 0.0; double mdSecond = 0.0; int miHatch = 0; int miPattern = 0;)
METAFOLD_TEXT_PARSER(CTextCGMLineEdgeDef, CStrctTextCGM, int miType = 0; double mdLength = 0.0;
                     std::vector<int> mviDashes;)
METAFOLD_TEXT_PARSER(CTextCGMHatchStyleDef, CStrctTextCGM, int miIndex = 0; int miStyle = 0; SPoint mSFirst;
                     SPoint mSSecond; double mdDuty = 0.0; std::vector<int> mviGaps; std::vector<int> mviTypes;)
METAFOLD_TEXT_PARSER(CTextCGMOnOff, CStrctTextCGM, int miValue = 0;)
METAFOLD_TEXT_PARSER(CTextCGMClippingMode, CStrctTextCGM, int miValue = 0;)
METAFOLD_TEXT_PARSER(CTextCGMIndexN, CStrctTextCGM, int iCount = 2; int miFirst = 0; int miSecond = 0;)
METAFOLD_TEXT_PARSER(CTextCGMRealN, CStrctTextCGM, int iCount = 1; double mdValue = 0.0;)
METAFOLD_TEXT_PARSER(CTextCGMTranspCellColr, CTextCGMColour, bool moOn = false;)
METAFOLD_TEXT_PARSER(CTextCGMWidth, CStrctTextCGM, double mdValue = 0.0;)
METAFOLD_TEXT_PARSER(CTextCGMVdc, CStrctTextCGM, double mdValue = 0.0;)
METAFOLD_TEXT_PARSER(CTextCGMTextPrec, CStrctTextCGM, int miValue = 0;)
METAFOLD_TEXT_PARSER(CTextCGMVdcN, CStrctTextCGM, int iCount = 4; double madValues[4] = {};)
METAFOLD_TEXT_PARSER(CTextCGMTextPath, CStrctTextCGM, int miValue = 0;)
METAFOLD_TEXT_PARSER(CTextCGMTextAlign, CStrctTextCGM, int miHor = 0; int miVer = 0; double mdContHor = 0.0;
                     double mdContVer = 0.0;)
METAFOLD_TEXT_PARSER(CTextCGMInteriorStyle, CStrctTextCGM, int miValue = 0;)
METAFOLD_TEXT_PARSER(CTextCGMPatternTable, CStrctTextCGM, int miIndex = 0; int miNx = 0; int miNy = 0;
                     int miBits = 0; std::vector<int> mviCells;)
METAFOLD_TEXT_PARSER(CTextCGMColrTable, CStrctTextCGM, int miStart = 0; std::vector<int> mviComponents;)
METAFOLD_TEXT_PARSER(CTextCGMTextScoreType, CStrctTextCGM, bool maoFlags[4] = {};)
METAFOLD_TEXT_PARSER(CTextCGMCopySegment, CStrctTextCGM, int miSegment = 0; double madValues[6] = {};
                     bool moApply = true;)
METAFOLD_TEXT_PARSER(CTextCGMText, CStrctTextCGM, SPoint mSPoint; bool moFinal = false; std::string msText;)
METAFOLD_TEXT_PARSER(CTextCGMPolygonSet, CStrctTextCGM, std::vector<SPoint> mvSPoints; std::vector<int> mviFlags;)
METAFOLD_TEXT_PARSER(CTextCGMCellArray, CStrctTextCGM, SPoint maSPoints[3]; int miNx = 0; int miNy = 0;
                     int miPrec = 0; std::vector<int> mviCells;)
METAFOLD_TEXT_PARSER(CTextCGMCircle, CStrctTextCGM, SPoint mSCentre; double mdRadius = 0.0;)
METAFOLD_TEXT_PARSER(CTextCGMCircArc, CStrctTextCGM, SPoint maSPoints[3]; double madValues[5] = {};
                     int miClose = 0;)
METAFOLD_TEXT_PARSER(CTextCGMEllipArc, CStrctTextCGM, bool moClose = false; std::vector<double> mvdValues;
                     int miClose = 0;)
METAFOLD_TEXT_PARSER(CTextCGMPolybezier, CStrctTextCGM, int miIndicator = 0; std::vector<SPoint> mvSPoints;)
METAFOLD_TEXT_PARSER(CTextCGMBegTileArr, CStrctTextCGM, SPoint mSPosition; int maiValues[12] = {};
                     double madSizes[2] = {};)
METAFOLD_TEXT_PARSER(CTextCGMBegAppStr, CStrctTextCGM, std::string msIdent; std::string msType;
                     int miInheritance = 0;)

#undef METAFOLD_TEXT_PARSER

// Point lists; the vector's room is recycled from one record to the next.
class CTextCGMPointN : public CStrctTextCGM {
 public:
  // Declared here in place of the inherited constructor the macro classes use, because the room of
  // vSPoints outlives the single parser.
  CTextCGMPointN(eCGMElem type, SGlobalParams* state, const char* pos, const char* end);
  // Reached through the virtual destructor of the base, as ParseTextCGM holds the parser by a
  // CStrctTextCGM pointer.
  ~CTextCGMPointN() override;
  void ParseParams(CFileCGM& file) override;
  // Called after ParseParams. For elements outside a defaults replacement PreCreation runs between
  // the two calls, so work that needs its effect belongs here and not in ParseParams.
  CStructCGM* pCCreateStruct() override;
  // Set by the factory between construction and ParseParams: 2 for extents and rectangles, 3 for
  // ellipse and parabolic arc, -1 for lists of any length.
  int iCount = -1;
  bool oIncremental = false;
  // As its room is reused, it must be emptied between records, or points of one record would show
  // up in the next.
  std::vector<SPoint> vSPoints;
};

// Parsers whose elements take the element info keep a copy of it.
class CTextCGMWithInfo : public CStrctTextCGM {
 public:
  // The copy is made when the factory runs, which is before PreCreation gets the caller's info for
  // this record, so a later change to the caller's object does not show in mSInfo. The base gets
  // state as a separate argument; the factory passes info.pSGlobalParams for it, so both agree.
  CTextCGMWithInfo(eCGMElem type, SGlobalParams* state, const char* pos, const char* end, const SInfo& info)
      : CStrctTextCGM(type, state, pos, end), mSInfo(info) {}

 protected:
  SInfo mSInfo;
};

class CTextCGMRestrTxt : public CTextCGMWithInfo {
 public:
  using CTextCGMWithInfo::CTextCGMWithInfo;
  void ParseParams(CFileCGM& file) override;
  CStructCGM* pCCreateStruct() override;
  // Room for the four numbers ahead of flag and text: in the standard the width and height of the
  // extent and the x and y of the position.
  double madValues[4] = {};
  // Starts true here, but false in CTextCGMText and CTextCGMAppendText; the initial value counts
  // wherever ParseParams leaves the flag alone.
  bool moFinal = true;
  std::string msText;
};

// Has no position, since appended text continues where the text before it ended.
class CTextCGMAppendText : public CTextCGMWithInfo {
 public:
  using CTextCGMWithInfo::CTextCGMWithInfo;
  void ParseParams(CFileCGM& file) override;
  CStructCGM* pCCreateStruct() override;
  bool moFinal = false;
  std::string msText;
};

class CTextCGMAppStrAttr : public CTextCGMWithInfo {
 public:
  using CTextCGMWithInfo::CTextCGMWithInfo;
  void ParseParams(CFileCGM& file) override;
  CStructCGM* pCCreateStruct() override;
  std::string msName;
  // Held by a unique_ptr, so it is freed with the parser unless it is handed on.
  std::unique_ptr<CSDR> mpCSDR;
};

// TILE and BITONAL TILE.
class CTextCGMBaseTile : public CStrctTextCGM {
 public:
  using CStrctTextCGM::CStrctTextCGM;
  // Written out because mpucBytes is a plain pointer. CSDR also makes an object of this class just
  // to use its token readers and does not call ParseParams, so the destructor must cope with
  // members that still have their initial values.
  ~CTextCGMBaseTile() override;
  void ParseParams(CFileCGM& file) override;
  CStructCGM* pCCreateStruct() override;
  // The hexadecimal bit stream from the read position to the terminator.
  unsigned char* pucNextHexBytes(DWORD& count);

  bool moBitonal = false;
  int miCompression = 0;
  int miRowPadding = 0;
  // Belongs to TILE; in the standard a bitonal tile has the two colours below in its place.
  int miCellPrec = 0;
  int miBackground = 0;
  int miForeground = 0;
  std::unique_ptr<CSDR> mpCSDR;
  // Null until a bit stream is read. pucNextHexBytes returns an array made with new[], so it has
  // to be freed with delete[], and by one owner: if an element takes it over, this pointer must be
  // cleared.
  unsigned char* mpucBytes = nullptr;
  // Counts bytes, not hexadecimal digits: "A1F0" gives 2.
  DWORD muBytes = 0;
};
