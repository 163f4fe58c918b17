// The SVG optimiser: merges runs of sibling paths of the root element that
// share style and transform into the first path of each run, writes the
// document back and reports the ratios of size and node count. Works on a
// file or on SVG text (beginning with "<?xml", or any text when the source
// says so); both are read and written as UTF-8. Parsing refuses DTDs and
// external entities.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "metafold/svg_written_path.h"
#include "xml/document.h"

class CSvgOptimizer {
 public:
  enum class eSource { eGuessed, eText };
  explicit CSvgOptimizer(std::string svg, eSource source = eSource::eGuessed)
      : oText(source == eSource::eText), sSvg(std::move(svg)) {}

  using SWrittenPath = SSvgWrittenPath;
  // The conversion's own text with the paths it wrote, in order of the
  // text: the merge takes those paths as written instead of reading them.
  CSvgOptimizer(std::string svg, std::vector<SWrittenPath> written)
      : oText(true), vWritten(std::move(written)), sSvg(std::move(svg)) {}

  // Loads the document and merges, once a merge has happened no more.
  void Optimize();
  // Memory mode: the document's text into target; file mode: the document
  // saved to the file target names. Throws CXmlError without a document.
  void Save(std::string& target);
  // Replaces the text (memory mode) or rewrites the file.
  void Save() { Save(sSvg); }
  const std::string& rsGetSvg() const { return sSvg; }

  // After / before, 1 when either is 0.
  double dCompressionElemCnt() const;
  double dCompressionFileSize() const;
  bool oIsLossless() const { return oLossless; }
  bool oIsOptimized() const { return oOptimized; }
  std::uint64_t uGetNodesBefore() const { return uNodesBefore; }
  std::uint64_t uGetNodesAfter() const { return uNodesAfter; }

 private:
  bool oLoadSvgDomRoot();
  bool oCombineSameStyledPaths();

  std::uint64_t uSizeBefore = 0;
  std::uint64_t uSizeAfter = 0;
  std::uint64_t uNodesBefore = 0;
  std::uint64_t uNodesAfter = 0;
  // Cleared when paths that fill were merged: overlapping parts may cancel.
  bool oLossless = true;
  bool oOptimized = false;
  bool oInMemory = false;
  bool oText = false;
  std::vector<SWrittenPath> vWritten;  // given up by Optimize
  // SVG text of the plain form the conversion writes is merged as text
  // (svg/optimizer_text.h): sWritten is then what the document would write.
  bool oWrittenAsText = false;
  bool oWrittenInSvg = false;  // saved over the text read: sSvg and sWritten swapped
  std::string sWritten;
  std::string sSvg;
  CXmlDocument pDocument;
  CXmlNode pRoot;
};
