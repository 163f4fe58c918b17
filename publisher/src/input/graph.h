// A graphic file of the publication: its path, presence, use, size and the
// names it is written under, with the passes of a run over it (presence
// check, use and size analysis, conversion to PNG). The hotspot readers
// derive from it and add the hotspots, layers and ICNs of CGM and SVG
// drawings. A multimedia file has the file part only.
//
// The data set creates one object per file name and owns it; the passes run
// one graphic per worker at a time. Graphics copy as plain values.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pressel/messages.h"
#include "win/types.h"

class CPubSettings;

// What a graphic reads of the run it belongs to; a graphic of no run keeps
// the neutral values. The settings outlive the graphic.
struct SGraphRun {
  const CPubSettings* pSettings = nullptr;
  bool oCheck = false;        // conversions stay in memory
  bool oPreviewHTML = false;  // the PNG or GIF preview stands in for a graphic
  // Drawings without the generator's text: IETD previews, self-test mode.
  bool oPreviewIETD = false;
  bool oUnitTest = false;
  // The modules of the run that use the graphic file, comma-separated.
  std::function<std::wstring(const std::wstring& file)> fnModulesUsing;
};

// A mark that the checks of several modules may set at the same time; a copy
// takes the value of the moment.
template <class T>
class TGraphMark {
 public:
  TGraphMark(T value = T()) : mValue(value) {}  // NOLINT: converts like the plain value
  TGraphMark(const TGraphMark& other) : mValue(other.mValue.load()) {}
  TGraphMark& operator=(const TGraphMark& other) {
    mValue.store(other.mValue.load());
    return *this;
  }
  TGraphMark& operator=(T value) {
    mValue.store(value);
    return *this;
  }
  operator T() const { return mValue.load(); }  // NOLINT
  void SetBits(T bits) { mValue.fetch_or(bits); }

 private:
  std::atomic<T> mValue;
};
// The conversion asked of a graphic.
enum eConvType : int { eConvCGM2SVG = 0, eConvIMG2PNG = 1 };

class CGraph {
 public:
  CGraph() = default;
  // The graphic of the path (folder + "\" + file name) for the run: found in
  // the folder, or in its whole tree for a TOC-list publication, names
  // compared without case; in HTML preview runs its PNG or GIF preview
  // stands in for it.
  CGraph(const std::wstring& path, const SGraphRun& run);
  CGraph(const CGraph&) = default;
  CGraph& operator=(const CGraph&) = default;
  virtual ~CGraph() = default;

  // Pool entries, one per pass; the parse and conversions collect their
  // messages in a block of their own.
  static bool oParse(CGraph* graphic);
  static bool oAnalyse(CGraph* graphic);
  static bool oCGM2SVG(CGraph* graphic);
  static bool oIMG2PNG(CGraph* graphic);

  // Presence check: 36154 when missing or empty. Always true.
  virtual bool oParse(CMessage::CBlock& block);
  // Use warning (36651) and the pixel size of a raster file.
  virtual bool oAnalyse();
  // The CGM hotspot reader converts; a plain graphic does not.
  virtual bool oCGM2SVG(CMessage::CBlock&) { return false; }
  virtual bool oMustBeConverted(eConvType type) const;
  // Used as a figure graphic and as a symbol.
  virtual bool oIsGrfTypeBoth() const { return muGrfType == (kGrfFigure | kGrfSymbol); }
  virtual bool oIsParsable() const { return false; }
  virtual bool oContainsICN(const std::wstring&) const { return false; }

  // TIFF or JPEG 2000 to "PNG/<name>.png" below gmsDstPathPNG (in memory in
  // check runs). Two graphics with one output: the later one is defect (36590).
  bool oIMG2PNG(CMessage::CBlock& block);
  // The destination becomes folder + "\" + file (HTML preview runs).
  void UsePreviewGIF(const std::wstring& folder);
  // Sets the PNG folder and forgets the outputs claimed so far.
  static void SetDstPathPNG(const std::wstring& folder);
  static const std::wstring& rsGetDstPathPNG();
  // Claims the outputs of the graphics to convert, in their order, so that
  // of two graphics with one output the later one fails whatever the threads do.
  static void ClaimPNGOutputs(const std::vector<CGraph*>& graphics);
  static void CleanUp();

  const std::wstring& rsGetFileComplete() const { return msFileComplete; }
  const std::wstring& rsGetFile() const { return msFile; }
  const std::wstring& rsGetFileExt() const { return msFileExt; }
  bool oExists() const { return moExists; }
  bool oIsDefect() const { return moDefect; }
  void SetDefect() { moDefect = true; }
  void SetGrfTypeFigure() { muGrfType.SetBits(kGrfFigure); }
  void SetGrfTypeSymbol() { muGrfType.SetBits(kGrfSymbol); }
  DWORD uGetDBFileID() const { return muDBFileID; }
  void SetDBFileID(DWORD id) { muDBFileID = id; }
  double dGetSizeX() const { return mdSizeX; }
  double dGetSizeY() const { return mdSizeY; }
  const std::wstring& rsGetDstFile() const { return msDstFile; }
  const std::wstring& rsGetSVGFile() const { return msSVGFile; }
  const std::wstring& rsGetPNGFile() const { return msPNGFile; }

  // The folder PNG conversions write to; set before the PNG pass.
  static std::wstring gmsDstPathPNG;
  // Major 36855: the file (relative to the job folder), the modules that use
  // it and why it cannot be drawn ("-" without a reason).
  void WriteUnreadable(const std::wstring& reason) const;

 protected:
  // Header-only size of the raster file; a full decode when the header gives
  // none. Content of no image type makes the file defect (36855); content of
  // another type than the extension's is 36745.
  bool oAnalyseSize(const std::wstring& path, DWORD typeId);
  void WriteMissing() const;

  std::wstring msFileComplete;
  std::wstring msFile;
  std::wstring msFileExt;
  bool moExists = false;
  TGraphMark<bool> moDefect = false;
  // Bits of muGrfType: how the graphic is used.
  static constexpr DWORD kGrfFigure = 1, kGrfSymbol = 2;
  TGraphMark<DWORD> muGrfType = 0u;
  DWORD muDBFileID = 0;
  double mdSizeX = 0.0;
  double mdSizeY = 0.0;
  std::wstring msDstFile;
  std::wstring msSVGFile;
  std::wstring msPNGFile;
  SGraphRun mRun;
};

// A graphic with hotspots: their names, the map of application-structure
// ids to names, the layer count and the ICNs written in the drawing
// (upper case, trimmed, without "ICN-").
class CGraphHotspots : public CGraph {
 public:
  bool oParse(CMessage::CBlock& block) override;
  bool oAnalyse() override;
  bool oIsParsable() const override { return true; }
  bool oContainsICN(const std::wstring& icn) const override;

  bool oHotspotExists(const std::wstring& name) const { return msetHotspots.count(name) != 0; }
  const std::set<std::wstring>& rvGetHotspots() const { return msetHotspots; }
  const std::map<std::wstring, std::wstring>& rvGetApsid2Apsname() const { return mmapApsid2Apsname; }
  DWORD uGetLayerCnt() const { return muLayerCnt; }
  bool oIsParsed() const { return moParsed; }
  bool oIsGTypeSVG() const { return muGType == 1; }
  bool oIsGTypeCGM() const { return muGType == 2; }

  // The normalised size of a drawing of x by y: the longer side scaled to 16
  // when it is 10 or less, to 800 when above 800; 0 x 0 for a width of 0.
  static void NormaliseSize(double x, double y, double& sizeX, double& sizeY);
  // Upper case, blanks and tabs trimmed, "ICN-" dropped.
  static std::wstring sNormaliseICN(const std::wstring& icn);

 protected:
  CGraphHotspots(const std::wstring& path, const SGraphRun& run) : CGraph(path, run) {}

  DWORD muGType = 0;  // 1 SVG, 2 CGM
  bool moParsed = false;
  std::set<std::wstring> msetHotspots;
  std::map<std::wstring, std::wstring> mmapApsid2Apsname;
  std::set<std::wstring> msetICNs;
  DWORD muLayerCnt = 0;
};

class CGraphHotspotsCGM : public CGraphHotspots {
 public:
  CGraphHotspotsCGM(const std::wstring& path, const SGraphRun& run);
  // Reads hotspots, id map, size and layers through the CGM library.
  bool oParse(CMessage::CBlock& block) override;
  // Writes "SVG/<name>.svg" below gmsDstPathSVG (in memory in check runs).
  bool oCGM2SVG(CMessage::CBlock& block) override;
  bool oMustBeConverted(eConvType type) const override;

  static void CleanUp();

  // The folder SVG conversions write to; set before the SVG pass.
  static std::wstring gmsDstPathSVG;
};

class CGraphHotspotsSVG : public CGraphHotspots {
 public:
  CGraphHotspotsSVG(const std::wstring& path, const SGraphRun& run);
  // Reads size, hotspots, layers and ICNs of the drawing and checks its links
  // (38960). The drawing loads with the XML layer's safe defaults.
  bool oParse(CMessage::CBlock& block) override;
};

// A multimedia file of the publication; copies as a plain value.
class CMedia {
 public:
  CMedia() = default;
  // Found as a graphic is found with the settings (null: outside a run); no
  // preview substitution.
  CMedia(const std::wstring& path, const CPubSettings* settings);
  CMedia(const CMedia&) = default;
  CMedia& operator=(const CMedia&) = default;
  virtual ~CMedia() = default;

  static bool oParse(CMedia* medium);
  static bool oAnalyse(CMedia* medium);
  // 36576 when missing or empty. Always true.
  virtual bool oParse(CMessage::CBlock& block);
  virtual bool oAnalyse();
  static void CleanUp();

  const std::wstring& rsGetFileComplete() const { return msFileComplete; }
  const std::wstring& rsGetFile() const { return msFile; }
  const std::wstring& rsGetFileExt() const { return msFileExt; }
  bool oExists() const { return moExists; }
  bool oIsDefect() const { return moDefect; }
  void SetDefect() { moDefect = true; }
  DWORD uGetDBFileID() const { return muDBFileID; }
  void SetDBFileID(DWORD id) { muDBFileID = id; }
  DWORD uGetSizeX() const { return muSizeX; }
  DWORD uGetSizeY() const { return muSizeY; }
  const std::wstring& rsGetDstFile() const { return msDstFile; }
  const std::wstring& rsGetMP4File() const { return msMP4File; }

  static std::wstring gmsDstPathMP4;

 protected:
  std::wstring msFileComplete;
  std::wstring msFile;
  std::wstring msFileExt;
  bool moExists = false;
  bool moDefect = false;
  DWORD muDBFileID = 0;
  DWORD muSizeX = 0;
  DWORD muSizeY = 0;
  std::wstring msDstFile;
  std::wstring msMP4File;
};
