// The pictures the sources name, made beside their layout.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "folivo/document.h"
#include "fundel/machine.h"
#include "fundel/paths.h"
#include "fundel/strings.h"
#include "images/pictures_ahead.h"
#include "run/source_cost.h"

void CPDFMain::StartPicturesAhead(const std::vector<CPDFSource*>& sources, const std::vector<DWORD>& order) {
  std::vector<std::string> names;
  for (auto at = order.rbegin(); at != order.rend(); ++at) {
    if (*at >= sources.size()) continue;
    const std::vector<std::string> named = vFolivoImageSources(sources[*at]->rsGetText());
    names.insert(names.end(), named.rbegin(), named.rend());
  }
  // Vector pictures are drawn, not decoded: the layout reads those itself.
  std::erase_if(names, [](const std::string& name) {
    std::string ext;
    SplitPath(name, nullptr, nullptr, &ext);
    ext = sToLower(ext);
    return ext == "svg" || ext == "cgm" || ext == "pdf";
  });
  if (names.empty()) return;
  // One thread beside a few workers, two beside more.
  const DWORD workers = std::min<DWORD>(muUsedCores, uGetNumberOfProcessors());
  mpPicturesAhead.reset(new CFolivoPicturesAhead(*this, std::move(names), workers > 4 ? 2 : 1));
}

void CPDFMain::EndPicturesAhead() { mpPicturesAhead.reset(); }

void CPDFMain::SPicturesAheadEnd::operator()(CFolivoPicturesAhead* ahead) const { delete ahead; }
