// The resolved style of what is laid out or drawn: the base of the inline
// and SVG formats with its operations, the inline format of a text run, the
// format of an SVG element and the format of a block element.
//
// Lengths are points; colours have red in the low byte, 0x7FFFFFFF is none
// and a negative value a tiling pattern.
#pragma once

#include <vector>

#include "folivo/objects.h"
#include "win/types.h"

class CPDFCmdBase;
class CPDFInlFormat;

constexpr DWORD guColorNone = 0x7FFFFFFFu;

// Every operation of the style code applies to any base format; an
// operation a format has no field for does nothing.
class CPDFBaseFormat {
 public:
  CPDFBaseFormat() = default;
  CPDFBaseFormat(const CPDFBaseFormat&) = default;
  CPDFBaseFormat& operator=(const CPDFBaseFormat&) = default;
  virtual ~CPDFBaseFormat() = default;

  // Inline text: its colour, underline, a smaller size, a rise by the factor
  // of the size; AddChangeCmds appends the commands that switch to the next
  // format (none here).
  virtual void SetTextColor(DWORD colour) { (void)colour; }
  virtual void SetUnderline(bool on) { (void)on; }
  virtual void Shrink() {}
  virtual void AddRise(double factor) { (void)factor; }
  virtual void AddChangeCmds(const CPDFInlFormat* next, std::vector<CPDFCmdBase*>& commands) const {
    (void)next;
    (void)commands;
  }
  // The painting of drawn shapes: what is stroked and filled and how; the
  // neutral answers here (no stroke, no fill, opaque).
  virtual bool oHasStroke() const { return false; }
  virtual bool oHasFill() const { return false; }
  virtual bool oIsPainted() const { return false; }
  virtual DWORD uGetFillColor() const { return 0; }
  virtual DWORD uGetStrokeColor() const { return 0; }
  virtual double dGetMiterLimit() const { return 0; }
  virtual double dGetOpacity() const { return 1; }
  virtual double dGetStrokeWidth() const { return 0; }
  virtual std::vector<double> vGetDashArray() const { return {}; }
  virtual DWORD uGetLineJoin() const { return 0; }
  virtual DWORD uGetLineCap() const { return 0; }
  virtual void SetFillColor(DWORD colour) { (void)colour; }
  virtual void SetStrokeColor(DWORD colour) { (void)colour; }
  virtual void SetOpacity(double value) { (void)value; }
  virtual void SetStrokeWidth(double value) { (void)value; }
  virtual void SetMiterLimit(double value) { (void)value; }
  virtual void SetDashArray(const std::vector<double>& dashes) { (void)dashes; }
  virtual void SetLineJoin(DWORD value) { (void)value; }
  virtual void SetLineCap(DWORD value) { (void)value; }

  double mdFontSize = 10;
  double mdLineHeight = 12;
  double mdLetterSpacing = 0;
  CPDFObjFont::eFontID meFont = CPDFObjFont::eHelvetica;
  DWORD muTextAlign = 0;
  DWORD muVerticalAlign = 0;
  bool moDisplay = true;
  bool moRotated = false;
};

// The format of a text run.
class CPDFInlFormat : public CPDFBaseFormat {
 public:
  CPDFInlFormat() = default;
  CPDFInlFormat(const CPDFInlFormat&) = default;
  CPDFInlFormat& operator=(const CPDFInlFormat&) = default;
  ~CPDFInlFormat() override = default;

  void SetTextColor(DWORD colour) override { muTextColor = colour; }
  void SetUnderline(bool on) override { moUnderline = on; }
  void Shrink() override { mdFontSize *= 0.8; }
  void AddRise(double factor) override { mdTextRise += factor * mdFontSize; }
  // Appends a font, line-height, colour, underline and rise command, in
  // that order, for each field that differs in next (exact comparison).
  void AddChangeCmds(const CPDFInlFormat* next, std::vector<CPDFCmdBase*>& commands) const override;
  void AddChangeCmds(const CPDFInlFormat& next, std::vector<CPDFCmdBase*>& commands) const {
    AddChangeCmds(&next, commands);
  }

  double mdTextRise = 0;
  DWORD muTextColor = 0;
  bool moUnderline = false;
};

// The format of an SVG element.
class CPDFSvgFormat : public CPDFBaseFormat {
 public:
  // The starting values of a graphic: 10-point Helvetica, no line height,
  // bottom alignment, black fill, no stroke, 1-point lines, miter limit 4.
  CPDFSvgFormat() {
    mdFontSize = 10;
    mdLineHeight = 0;
    muVerticalAlign = 2;
  }
  CPDFSvgFormat(const CPDFSvgFormat&) = default;
  CPDFSvgFormat& operator=(const CPDFSvgFormat&) = default;
  ~CPDFSvgFormat() override = default;

  bool oHasStroke() const override { return muStrokeColor != guColorNone && mdStrokeWidth > 0; }
  bool oHasFill() const override { return muFillColor != guColorNone; }
  bool oIsPainted() const override { return oHasFill() || oHasStroke(); }
  DWORD uGetFillColor() const override { return muFillColor; }
  DWORD uGetStrokeColor() const override { return muStrokeColor; }
  double dGetMiterLimit() const override { return mdMiterLimit; }
  double dGetOpacity() const override { return mdOpacity; }
  double dGetStrokeWidth() const override { return mdStrokeWidth; }
  std::vector<double> vGetDashArray() const override { return mvDashArray; }
  DWORD uGetLineJoin() const override { return muLineJoin; }
  DWORD uGetLineCap() const override { return muLineCap; }
  void SetFillColor(DWORD colour) override { muFillColor = colour; }
  void SetStrokeColor(DWORD colour) override { muStrokeColor = colour; }
  void SetOpacity(double value) override { mdOpacity = value; }
  void SetStrokeWidth(double value) override { mdStrokeWidth = value; }
  void SetMiterLimit(double value) override { mdMiterLimit = value; }
  void SetDashArray(const std::vector<double>& dashes) override { mvDashArray = dashes; }
  void SetLineJoin(DWORD value) override { muLineJoin = value; }
  void SetLineCap(DWORD value) override { muLineCap = value; }

  DWORD muFillColor = 0;
  DWORD muStrokeColor = guColorNone;
  double mdOpacity = 1;
  double mdStrokeWidth = 1;
  double mdMiterLimit = 4;
  std::vector<double> mvDashArray;
  DWORD muLineJoin = 0;
  DWORD muLineCap = 0;
};

// The format of a block element; sides 0 top, 1 right, 2 bottom, 3 left.
struct CPDFBlkFormat {
  double mdMargin[4] = {0, 0, 0, 0};
  double mdBorderWidth[4] = {0, 0, 0, 0};
  double mdPadding[4] = {0, 0, 0, 0};
  DWORD muBorderColor[4] = {0, 0, 0, 0};
  double mdHeight = 0;
  bool moDisplay = true;
  DWORD muTextAlign = 0;
  // Whether a style gave the alignment (text-align, here or inherited);
  // without one the lines start at the side the paragraph's direction
  // starts at.
  bool moTextAlignGiven = false;
  std::int32_t muVerticalAlign = 0;
  DWORD muBackgroundColor = 0xFFFFFFu;
  DWORD muListType = 0;
  std::int32_t miListCounter = 0;
  // Never a page break before the block (page-break-before: avoid): it
  // starts on the page of the last line before it.
  bool moKeepWithPrevious = false;
  // Never a page break after the block (page-break-after: avoid): its last
  // line starts the page of the next block's first line.
  bool moKeepWithNext = false;
  // No page break inside the block (page-break-inside: avoid) when the
  // whole of it fits on a page.
  bool moKeepTogether = false;

  // Margins, borders, paddings, height and vertical alignment to 0, the
  // background to white; display, alignment and the list stay.
  void Reset();
};
