// The SVG optimiser's merge over the text itself, for SVG text of the plain
// form the conversion writes: the document the XML layer would load and
// write back, with the same runs merged, without building that document.
// A text holding anything that form does not cover (references other than
// the five predefined ones, comments, processing instructions past the
// declaration, CDATA, a document type, prefixed element names, white space
// kept by xml:space, bytes beyond ASCII, control characters, a carriage
// return in a text that is not blank, malformed markup) is left to the
// document layer: oMergeInText is false then.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "svg/svg_optimizer.h"

namespace metafold_svg_text_merge {

struct STextMerge {
  std::string sText;  // the document as the XML layer writes it, merged
  std::uint64_t uNodesBefore = 0;
  std::uint64_t uNodesAfter = 0;
  bool oMerged = false;
  bool oLossless = true;
};

// The merge of the runs of sibling paths of the root (svg/path_runs.h);
// false, with out unchanged, when the text is not of that plain form. The
// paths written (in order of the text) are taken as they stand where the
// merge meets them between elements, without reading them again; the text
// merged is the same with or without them.
bool oMergeInText(const std::string& svg, STextMerge& out,
                  std::span<const CSvgOptimizer::SWrittenPath> written = {});

// Appends to written the paths of the conversion's plain form that open
// the piece of text from begin to its end, one after another with blanks
// between them; the first that is not of that form ends the list.
void RecordWrittenPaths(const std::string& text, std::size_t begin,
                        std::vector<CSvgOptimizer::SWrittenPath>& written);

}  // namespace metafold_svg_text_merge
