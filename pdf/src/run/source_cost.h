// The expected cost of laying a source out, for the order in which the
// workers take the sources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CPDFMain;

// The source file's bytes, each weighed as a dozen bytes of a picture (the
// layout of text and tables costs about that much more per byte than the
// drawing of an SVG), plus the bytes of the pictures its img elements name,
// resolved as the layout resolves them, each once. 0 for a file that cannot
// be read; a picture that is not found adds nothing.
std::uint64_t uFolivoSourceCost(const CPDFMain& doc, const std::string& file);
// The same for the bytes of the source's file.
std::uint64_t uFolivoSourceTextCost(const CPDFMain& doc, const std::string& text);
// The values of the src attributes of the text's img tags, each once, in
// the order of the text.
std::vector<std::string> vFolivoImageSources(const std::string& text);
