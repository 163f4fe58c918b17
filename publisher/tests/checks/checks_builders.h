// Figures and tables built from DOM fragments the way the module's builders
// build them (groups with their specifications, sheets, graphics with
// hotspots, legend pairs), for the check tests, fuzz target and benchmarks.
#pragma once

#include <memory>

#include "module/mod.h"
#include "tags/tag_figure.h"
#include "tags/tag_table.h"
#include "xml/node.h"

namespace checks_build {
inline std::unique_ptr<CTagTable> pTable(CMod& module, const CXmlNode& node, DWORD number) {
  auto table = std::make_unique<CTagTable>(&module, node, number);
  for (const CXmlNode& child : node.selectNodes(L"tgroup")) table->pAddTGroup(&module, child, table->rsGetId());
  return table;
}

// With entities, every graphic's ICN becomes an entity of the module.
inline std::unique_ptr<CTagFigure> pFigure(CMod& module, const CXmlNode& node, bool entities) {
  auto figure = std::make_unique<CTagFigure>(&module, node);
  for (const CXmlNode& sheet : node.selectNodes(L"sheet")) figure->AddSheet(std::make_unique<CTagSheet>(&module, sheet));
  for (const CXmlNode& graphic : node.selectNodes(L"graphic")) {
    CTagFigGraph* object = figure->pAddGraphic(&module, graphic);
    if (entities) module.AddEntity(object->rsGetICN(), object->rsGetICN() + L".cgm", L"cgm");
    for (const CXmlNode& hotspot : graphic.selectNodes(L".//hotspot")) object->pAddHotspot(&module, hotspot);
  }
  for (const CXmlNode& legend : node.selectNodes(L"legend")) {
    const CXmlNode term = legend.selectSingleNode(L"term");
    const CXmlNode definition = legend.selectSingleNode(L"def");
    if (term && definition) figure->AddLegendItem(&module, term, definition);
  }
  return figure;
}
}  // namespace checks_build
