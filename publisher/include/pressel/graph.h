// A graphic file of the publication: its path, presence, use, size and the
// names it is written under. The hotspot readers derive from it; the
// constructor from a path, the analysis, parsing and conversion come with the
// module model. Graphics copy as plain values.
#pragma once

#include <atomic>
#include <string>

#include "pressel/messages.h"
#include "win/types.h"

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

class CGraph {
 public:
  CGraph() = default;
  CGraph(const CGraph&) = default;
  CGraph& operator=(const CGraph&) = default;
  virtual ~CGraph() = default;

  const std::wstring& rsGetFileComplete() const { return msFileComplete; }
  const std::wstring& rsGetFile() const { return msFile; }
  const std::wstring& rsGetFileExt() const { return msFileExt; }
  bool oExists() const { return moExists; }
  bool oIsDefect() const { return moDefect; }
  void SetDefect() { moDefect = true; }
  void SetGrfTypeFigure() { muGrfType.SetBits(1u); }
  void SetGrfTypeSymbol() { muGrfType.SetBits(2u); }
  // Used as a figure graphic and as a symbol.
  virtual bool oIsGrfTypeBoth() const { return muGrfType == 3u; }
  DWORD uGetDBFileID() const { return muDBFileID; }
  void SetDBFileID(DWORD id) { muDBFileID = id; }
  double dGetSizeX() const { return mdSizeX; }
  double dGetSizeY() const { return mdSizeY; }
  const std::wstring& rsGetDstFile() const { return msDstFile; }
  const std::wstring& rsGetSVGFile() const { return msSVGFile; }
  const std::wstring& rsGetPNGFile() const { return msPNGFile; }
  // The CGM hotspot reader converts; a plain graphic does not.
  virtual bool oCGM2SVG(CMessage::CBlock&) { return false; }
  virtual bool oIsParsable() const { return false; }
  virtual bool oContainsICN(const std::wstring&) const { return false; }

 protected:
  std::wstring msFileComplete;
  std::wstring msFile;
  std::wstring msFileExt;
  bool moExists = false;
  TGraphMark<bool> moDefect = false;
  TGraphMark<DWORD> muGrfType = 0u;  // 1 figure, 2 symbol
  DWORD muDBFileID = 0;
  double mdSizeX = 0.0;
  double mdSizeY = 0.0;
  std::wstring msDstFile;
  std::wstring msSVGFile;
  std::wstring msPNGFile;
};

// A multimedia file of the publication; copies as a plain value.
class CMedia {
 public:
  CMedia() = default;
  CMedia(const CMedia&) = default;
  CMedia& operator=(const CMedia&) = default;
  virtual ~CMedia() = default;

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
