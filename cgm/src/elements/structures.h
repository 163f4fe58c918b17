// Text elements and application structures, with the hotspot model: a BEGIN
// APPLICATION STRUCTURE collects its attributes and the texts inside it and
// decides whether it is a hotspot.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "layouts/layouts.h"
#include "records/sdr.h"

class CStrctAppStrAttr;
class CStrctTxtAlign;

// A hotspot region: type and coordinates.
class CCgmRegionBase {
 public:
  // Region type from the record's first value, then its reals in pairs;
  // throws 38904 when a value is not a number.
  void Fill(const CSDR& record);
  // The same from the attribute's record; null leaves the region as it is.
  void Fill(const CStrctAppStrAttr* attribute);
  int iGetRegionType() const { return miType; }
  const std::vector<SPoint>& rvGetRegion() const { return mvSPoints; }
  const std::vector<SPoint>& rvGetCoords() const { return mvSPoints; }

 private:
  int miType = 0;
  std::vector<SPoint> mvSPoints;
};

// Measures one line of text; the ratio height / width decides a text box.
class ITextMeasure {
 public:
  virtual ~ITextMeasure() = default;
  // False when the text cannot be measured.
  virtual bool oMeasure(const std::string& text, const std::string& font, double& width, double& height) = 0;
};

class CStrctBegAppStr : public CStructString {
 public:
  static constexpr int HOTSPOT_TYPE_MIN = 1;
  static constexpr int HOTSPOT_TYPE_RECTANGLE = 1;
  static constexpr int HOTSPOT_TYPE_ELLIPSE = 2;
  static constexpr int HOTSPOT_TYPE_POLYGON = 3;
  static constexpr int HOTSPOT_TYPE_POLYBEZIER = 4;
  static constexpr int HOTSPOT_TYPE_MAX = 4;
  using Iterator = TCgmElementList::iterator;

  explicit CStrctBegAppStr(const SInfo& info);
  CStrctBegAppStr(const std::string& ident, const std::string& type, int inheritance, SGlobalParams& state);

  // A copy has its own region; a move hands the region over. Attribute
  // links and the list position are copied as they stand.
  CStrctBegAppStr(const CStrctBegAppStr& other);
  CStrctBegAppStr& operator=(const CStrctBegAppStr& other);
  CStrctBegAppStr(CStrctBegAppStr&& other) noexcept = default;
  CStrctBegAppStr& operator=(CStrctBegAppStr&& other) noexcept = default;
  const std::string& rsGetName() const { return rsGetHSName(); }
  void SetStructName(CStrctAppStrAttr* attribute) { mpCStrctName = attribute; }
  // A grobject with a name attribute at depth 2.
  bool oIsLayer() const { return moGrObject && mpCStrctName && uGetDepth() == 2; }

  const std::string& rsGetIdent() const { return msText; }
  const std::string& rsGetType() const { return msType; }
  int iGetInheritance() const { return miInheritance; }
  const std::string& rsGetHSText() const { return msHSText; }
  bool oIsGrObject() const { return moGrObject; }
  bool oIsVisible() const { return moVisible; }
  CStrctAppStrAttr* pCGetStrctName() const { return mpCStrctName; }
  CStrctAppStrAttr* pCGetStrctInfo() const { return mpCStrctInfo; }
  const std::string& rsGetHSName() const;
  const std::string& rsGetHSTooltip() const;
  // The first string of the "linkuri" attribute; empty without.
  const std::string& rsGetHSLink() const;
  // A hotspot: the group start with its data attributes, the region shape
  // and the title; empty for other structures.
  std::string sConvertSVG() override;
  int iGetRegionType() const { return mpCRegion ? mpCRegion->iGetRegionType() : 0; }
  const std::vector<SPoint>& rvGetRegion() const;
  const CCgmRegionBase* pCGetRegion() const { return mpCRegion.get(); }

  // "Ident=" identifier " Type=" type " Flag=" inheritance.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;

  void SetIterator(Iterator position) { mIterator = position; moHasIterator = true; }
  Iterator rGetIterator() const { return mIterator; }

  void AddHSText(const std::string& text, bool separate);
  void CheckAndIncreaseIsoStructure() const;
  bool oHasIsoKeyword() const;
  bool oIsHotspot() const;
  bool oIsParentHotspot() const;
  bool oIsSingleChar() const;
  // 1: name differs; 2: differs, or equal for a single letter; 3: differs
  // from the corrected name; else true.
  bool oCompareNameText(int compareType) const;
  bool oCorrectHotspot();
  void SetVisibility(std::string value);
  // Elements after this one up to its END APPLICATION STRUCTURE.
  void GetElements(std::vector<CStructCGM*>& elements) const;
  void GetGraphElements(std::vector<CStructCGM*>& elements) const;
  Iterator GetLastIterator() const;

  // Links from the attributes.
  void LinkAttribute(const std::string& name, CStrctAppStrAttr* attribute);
  CCgmRegionBase& rCNewRegion();

 private:
  template <class F>
  void Walk(F visit) const;

  std::string msType;
  int miInheritance = 0;
  std::string msHSText;
  bool moGrObject = false;
  bool moVisible = true;
  CStrctAppStrAttr* mpCStrctName = nullptr;
  CStrctAppStrAttr* mpCStrctRegion = nullptr;
  CStrctAppStrAttr* mpCStrctInfo = nullptr;
  CStrctAppStrAttr* mpCStrctLinkUri = nullptr;
  CStrctAppStrAttr* mpCStrctScreenTip = nullptr;
  Iterator mIterator{};
  bool moHasIterator = false;
  std::unique_ptr<CCgmRegionBase> mpCRegion;
};

class CStrctAppStrAttr : public CStructString {
 public:
  explicit CStrctAppStrAttr(const SInfo& info);
  CStrctAppStrAttr(const std::string& name, const std::string& value, SGlobalParams& state);
  CStrctAppStrAttr(const std::string& name, const CSDR& record, SGlobalParams& state);
  // Takes the info's parent and links to it as a read attribute does.
  CStrctAppStrAttr(const std::string& name, const CSDR& record, SGlobalParams& state, const SInfo& info);
  // A polygon region.
  CStrctAppStrAttr(const std::string& name, const std::vector<SPoint>& points, SGlobalParams& state);
  // Four 32-bit integers.
  CStrctAppStrAttr(const std::string& name, int a, int b, int c, int d, SGlobalParams& state);
  // A rectangle region.
  CStrctAppStrAttr(const std::string& name, double x1, double y1, double x2, double y2, SGlobalParams& state);

  // A copy has its own record; a move moves the texts and copies the record.
  CStrctAppStrAttr(const CStrctAppStrAttr& other);
  CStrctAppStrAttr& operator=(const CStrctAppStrAttr& other);
  CStrctAppStrAttr(CStrctAppStrAttr&& other);
  CStrctAppStrAttr& operator=(CStrctAppStrAttr&& other);
  DWORD uGetSDRSize() const { return mpCSDR ? mpCSDR->uGetValueLen() : 0; }
  int iGetValueSDR(DWORD i) const { return mpCSDR->iGetValueAt(i); }
  double dGetValueSDR(DWORD i) const { return mpCSDR->dGetValueAt(i); }
  const std::string& rsGetValueSDR(DWORD i) const { return mpCSDR->rsGetValueAt(i); }

  const std::string& rsGetName() const { return msText; }
  const std::string& rsGetValue() const { return msValue; }
  const CSDR& rCGetSDR() const { return *mpCSDR; }
  bool oIsScrew() const;
  // The name, " Data=", then the record's values.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  void SetValue(const std::string& text);
  void SetValueSDR(DWORD index, const std::string& text);
  void SetValueSDR(DWORD index, double value);
  // Attributes with oIsScrew move by members 1 and 2 of the record.
  void Shift(double dx, double dy) override;

 protected:
  void HotspotLinkParent();
  void WriteSDR(bool withName);

 private:
  std::unique_ptr<CSDR> mpCSDR;
  std::string msValue;
};

// TEXT: position, final flag, text.
class CStrctText : public CStructPoint {
 public:
  explicit CStrctText(const SInfo& info);
  CStrctText(const std::string& text, const SPoint& point, bool final, SGlobalParams& state);

  // A copy has its own state copy (a final piece has none); a move hands it
  // over.
  CStrctText(const CStrctText& other);
  CStrctText& operator=(const CStrctText& other);
  CStrctText(CStrctText&& other) noexcept = default;
  CStrctText& operator=(CStrctText&& other) noexcept = default;
  // The start of the baseline: the point moved by the vertical alignment
  // along the character up direction (VDC).
  SPoint SGetCornerPoint() const;
  double dGetCornerX() const { return SGetCornerPoint().x; }
  double dGetCornerY() const { return SGetCornerPoint().y; }
  void SetFinal(bool final) { moFinal = final; }
  // Appends to the text; the encoding is not changed.
  CStrctText& AppendText(const std::string& text) {
    msText += text;
    return *this;
  }
  const std::string& rsGetText() const { return msText; }
  bool oIsFinal() const { return moFinal; }
  const SGlobalParams* pSGetStateCopy() const { return mpSStateCopy.get(); }
  // "Text=" text " Point=(x, y) " then FINAL or NOTFINAL.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructPoint::Out;
  void PostConstructor() override;
  double dGetSvgHeight() const;

  // The text in the first enclosing hotspot.
  static void HotspotLinkParent(const SInfo& info, const std::string& text, bool separate);
  // Fits width / height to the measured aspect of one line of the text.
  static void CalcTextHeight(const std::string& text, const std::string& font, double& width, double& height,
                             ITextMeasure& measure);
  // Measured with the system's fonts at 512 pixels.
  static void CalcTextHeight(const std::string& text, const std::string& font, double& width, double& height);
  static bool oIsBlank(const std::string& text);
  static std::string sGetTxtScoreAttr(const SGlobalParams& state);
  // One text element of a final text; empty otherwise (a final APPEND TEXT
  // writes a text continued by one).
  std::string sConvertSVG() override;

 private:
  std::string msText;
  bool moFinal = true;
  std::unique_ptr<SGlobalParams> mpSStateCopy;
};

// RESTRICTED TEXT: box width and height, position, final flag, text.
class CStrctResText : public CStructCGM {
 public:
  explicit CStrctResText(const SInfo& info);
  CStrctResText(const std::string& text, double x, double y, double width, double height, bool final,
                SGlobalParams& state);
  // Also takes the info's parent and adds the text to its hotspot.
  CStrctResText(const std::string& text, double x, double y, double width, double height, bool final,
                SGlobalParams& state, const SInfo& info);

  // A copy has its own state copy; a move hands it over.
  CStrctResText(const CStrctResText& other);
  CStrctResText& operator=(const CStrctResText& other);
  CStrctResText(CStrctResText&& other) noexcept = default;
  CStrctResText& operator=(CStrctResText&& other) noexcept = default;
  double dGetCornerX() const { return mSPoint.x; }
  double dGetCornerY() const { return mSPoint.y; }
  void SetFinal(bool final) { moFinal = final; }
  CStrctResText& AppendText(const std::string& text) {
    msText += text;
    return *this;
  }
  const SGlobalParams* pSGetStateCopy() const { return mpSStateCopy.get(); }
  const std::string& rsGetText() const { return msText; }
  const SPoint& rSGetPoint() const { return mSPoint; }
  double dGetDeltaW() const { return mdDeltaW; }
  double dGetDeltaH() const { return mdDeltaH; }
  bool oIsFinal() const { return moFinal; }
  DWORD uGetHorAlign() const;
  // "Text=" text " Point=(x, y), Delta=(w, h) " then FINAL or NOTFINAL.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;
  void PostConstructor() override;
  // The lower left corner of the text box by the alignment; up is -1 for a
  // text whose up direction points to negative y.
  SPoint SGetEffectivePoint(double up = 1) const;
  // One text element fitted to the delta box; empty unless final.
  std::string sConvertSVG() override;
  void SetAll(const std::string& text, double x, double y, double width, double height, bool freshBuffer, bool final);
  void SetText(const std::string& text);
  void SetHorAlign(DWORD value);
  void Shift(double dx, double dy) override;
  void GetExtent(SPoint* extent) override;
  bool oIsInside(const SPoint* box) const;
  bool oIsInsideRightBottom(const SPoint* box) const;
  bool oIsInsideOfCanvas() override;

  static void HotspotLinkParent(const SInfo& info, const std::string& text, bool separate);
  // Trims, upper-cases and strips an "ICN-" prefix; true for an ICN.
  static bool oContainsICN(std::string& text);

 private:
  std::string msText;
  SPoint mSPoint;
  double mdDeltaW = 0.0;
  double mdDeltaH = 0.0;
  bool moFinal = true;
  const CStrctTxtAlign* mpCTxtAlign = nullptr;
  std::unique_ptr<SGlobalParams> mpSStateCopy;
};

// APPEND TEXT: final flag (the value), text.
class CStrctAppText : public CStructEnum {
 public:
  explicit CStrctAppText(const SInfo& info);
  // Takes the info's parent and adds the text to its hotspot without a blank.
  CStrctAppText(bool final, const std::string& text, SGlobalParams& state, const SInfo& info);

  // A copy has its own state copy; a move hands it over.
  CStrctAppText(const CStrctAppText& other);
  CStrctAppText& operator=(const CStrctAppText& other);
  CStrctAppText(CStrctAppText&& other) noexcept = default;
  CStrctAppText& operator=(CStrctAppText&& other) noexcept = default;
  const std::string& rsGetText() const { return msText; }
  bool oIsFinal() const { return moFinal; }
  const SGlobalParams* pSGetStateCopy() const { return mpSStateCopy.get(); }
  // The final piece writes the whole text, one tspan per piece; throws
  // 38909 when no TEXT or RESTRICTED TEXT comes before it.
  std::string sConvertSVG() override;
  // "Text=" text " " then FINAL or NOTFINAL.
  void Out(eOutput flags, const char* fileStart, std::string& text) const override;
  using CStructCGM::Out;

 private:
  std::string msText;
  bool moFinal = true;
  std::unique_ptr<SGlobalParams> mpSStateCopy;
};

// A text parameter: flag (the first 16 bits), text, and the text colour,
// font, height and alignment of the state when it was read. Only copies are
// made outside the class.
class CStructText : public CStructCGM {
 public:
  CStructText(const CStructText& other) = default;
  CStructText& operator=(const CStructText& other) = default;
  const std::string& rsGetText() const { return msText; }
  int iGetFlag() const { return miFlag; }
  int iGetTextColor() const { return miTextColor; }
  int iGetTextFontIndex() const { return miTextFontIndex; }
  double dGetChrHeight() const { return mdChrHeight; }
  const CStrctTxtAlign* pCGetTxtAlign() const { return mpCTxtAlign; }
  void PostConstructor() override;

 private:
  explicit CStructText(const SInfo& info);
  CStructText(eCGMElem type, const std::string& text, int flag, SGlobalParams& state, DWORD extra);

  std::string msText;
  int miFlag = 0;
  int miTextColor = 0;
  int miTextFontIndex = 0;
  double mdChrHeight = 0.0;
  const CStrctTxtAlign* mpCTxtAlign = nullptr;
};
