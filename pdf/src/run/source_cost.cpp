/*
 * Estimates a source's cost from its raw text, without building a document: a scan for img tags
 * collects the picture names, and the sizes of those files are added to the weighted text size.
 */
#include "run/source_cost.h"

#include <unordered_set>

#include "folivo/document.h"
#include "fundel/attribute_finder.h"
#include "fundel/files.h"

namespace {

constexpr std::uint64_t kFolivoSourceByteWeight = 12;

}  // namespace

std::vector<std::string> vFolivoImageSources(const std::string& text) {
  std::vector<std::string> sources;
  std::unordered_set<std::string> seen;
  for (std::size_t tag = text.find("<img"); tag != std::string::npos; tag = text.find("<img", tag + 4)) {
    const std::size_t end = text.find('>', tag);
    if (end == std::string::npos) break;
    const CFindAttribA src(text.substr(tag + 4, end - tag - 4), "src", nullptr);
    if (src.oHasFound() && !src.rsGetValue().empty() && seen.insert(src.rsGetValue()).second)
      sources.push_back(src.rsGetValue());
  }
  return sources;
}

std::uint64_t uFolivoSourceCost(const CPDFMain& doc, const std::string& file) {
  std::string text;
  ReadFile(file.c_str(), text);
  return uFolivoSourceTextCost(doc, text);
}

std::uint64_t uFolivoSourceTextCost(const CPDFMain& doc, const std::string& text) {
  // A text of 100 bytes that names one picture of 5000 bytes twice costs 100 * 12 + 5000 = 6200,
  // because vFolivoImageSources gives each name once.
  std::uint64_t cost = text.size() * kFolivoSourceByteWeight;
  for (const std::string& source : vFolivoImageSources(text)) {
    const std::int64_t size = iGetFileSize(doc.sGetFullImageName(source, ""));
    if (size > 0) cost += static_cast<std::uint64_t>(size);
  }
  return cost;
}
