// The statistics files of debug runs.
#include "dataset/statistics.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "dataset/data_set.h"
#include "fundel/convert.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"
#include "fundel/numbers.h"
#include "fundel/strings.h"
#include "input/file_head.h"
#include "library/message_ids.h"
#include "module/mod.h"
#include "module/mod_types.h"
#include "pressel/messages.h"
#include "tags/tag_applic.h"
#include "tags/tag_figure.h"
#include "win/utf8.h"

namespace pressel_dataset {
// WriteStatistics writes these values by position under its header, so a change of order or number
// here needs the same change in the header text.
std::array<DWORD, 13> vModStatCounts(const CMod& module) {
  const auto count = [](std::size_t n) { return static_cast<DWORD>(n); };
  DWORD csns = 0;
  // The cast finds only modules of the type CModIPC; for the others the last count stays 0.
  if (const auto* catalogue = dynamic_cast<const CModIPC*>(&module)) csns = count(catalogue->rvGetCSNs().size());
  const CTagApplic* applic = module.pGetApplic();
  return {applic != nullptr ? count(applic->rvGetModels().size()) : 0,
          count(module.rvpGetInlineApplics().size()),
          count(module.rvGetTables().size()),
          count(module.rvGetFigures().size()),
          count(module.uCntGraphics()),
          count(module.uCntHotspots()),
          count(module.rvGetSymbols().size()),
          count(module.rvGetMultimedias().size()),
          count(module.rvGetXREFs().size()),
          count(module.rvGetRexDMs().size()),
          count(module.rvGetCSNRefs().size()),
          count(module.rvGetTRRefs().size()),
          csns};
}
// Both results are zeroed first, so a graphic that is not parsable or has no hotspot type leaves
// defined values behind.
void GetGraphHotspotCounts(const CGraph& graphic, DWORD& hotspots, DWORD& layers) {
  hotspots = layers = 0;
  const auto* withHotspots = graphic.oIsParsable() ? dynamic_cast<const CGraphHotspots*>(&graphic) : nullptr;
  if (withHotspots == nullptr) return;
  hotspots = static_cast<DWORD>(withHotspots->rvGetHotspots().size());
  layers = withHotspots->uGetLayerCnt();
}
}  // namespace pressel_dataset

namespace {
void WriteTextFile(const std::string& path, const std::string& text) {
  // The native path is UTF-8 for fopen, while the messages below name the path as it was passed
  // in. The mode "wb" keeps the "\r\n" line ends as they are in text.
  const std::string nativePath = sUtf16ToUtf8(sToWString(path));
  std::FILE* file = std::fopen(nativePath.c_str(), "wb");
  bool ok = file != nullptr;
  if (ok) {
    ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands left of the && so that the file is closed after a short write too. Its result
    // counts because buffered data may reach the disk only now.
    ok = std::fclose(file) == 0 && ok;
  }
  if (ok) {
    rCGetMsgInst().Write(MSG_DEBUG, pressel_msg::kStatisticsFileSuccessfullyCreated, path);
  } else {
    rCGetMsgInst().Write(MSG_ERROR, fundel_msg::kFileCannotSaved, path);
  }
}

// Appends ";" and the value to a statistics line.
void AddField(std::string& line, const std::string& value) {
  // The separator goes before the value, so a line starts with its bare number and ends without a
  // semicolon, as in "1;a.xml;2048".
  line += ';';
  line += value;
}
}  // namespace

void WriteStatistics(const std::string& jobFolder, const CPubDataSet* dataSet) {
  // The header has 19 columns: five written one by one, the 13 counts of vModStatCounts, and the
  // corrections.
  std::string modules = "No;File;Size;ModType;Entities;ApplicModels;InlineApplics;Tables;Figures;Graphics;Hotspots;"
                        "Symbols;Multimedias;XREFs;RefDMs;CSNRefs;TechRepRefs;CSNs;Corrections\r\n";
  // Modules without a file head are left out here, which lets the sort and the loop dereference
  // the head untested. Sorting these pointers leaves the order in the data set alone.
  std::vector<const CMod*> mods;
  if (dataSet != nullptr)
    for (const CMod* module : dataSet->rvGetMods())
      if (module != nullptr && module->pGetFileHead() != nullptr) mods.push_back(module);
  // The names are compared by character code, so "B.xml" comes before "a.xml".
  std::sort(mods.begin(), mods.end(), [](const CMod* a, const CMod* b) {
    return a->pGetFileHead()->rsGetFile() < b->pGetFileHead()->rsGetFile();
  });
  DWORD number = 0;
  for (const CMod* module : mods) {
    const CFileHead& head = *module->pGetFileHead();
    modules += std::to_string(++number);
    AddField(modules, sToString(head.rsGetFile()));
    AddField(modules, std::to_string(iGetFileSize(head.rsGetFileComplete())));
    AddField(modules, sToString(sToLower(head.rsGetModType())));
    AddField(modules, std::to_string(module->rvsGetEntities().size()));
    for (DWORD count : pressel_dataset::vModStatCounts(*module)) AddField(modules, std::to_string(count));
    AddField(modules, std::to_string(module->rvGetCorrections().size()));
    modules += "\r\n";
  }
  // A failed write is only reported, so the graphics file is still attempted afterwards.
  WriteTextFile(jobFolder + "/Log.Stats.Mod.csv", modules);
  std::string graphics = "No;File;Size;Ext;Width;Height;Hotspots;Layers;Defect\r\n";
  std::vector<const CGraph*> graphs;
  if (dataSet != nullptr)
    for (const CGraph* graphic : dataSet->rvGetGraphs())
      if (graphic != nullptr) graphs.push_back(graphic);
  std::sort(graphs.begin(), graphs.end(),
            [](const CGraph* a, const CGraph* b) { return a->rsGetFile() < b->rsGetFile(); });
  // The numbering starts again at 1, because the graphics go into a file of their own.
  number = 0;
  for (const CGraph* graphic : graphs) {
    DWORD hotspots = 0, layers = 0;
    // For a graphic that is not parsable the zeros set above are written.
    if (graphic->oIsParsable()) pressel_dataset::GetGraphHotspotCounts(*graphic, hotspots, layers);
    graphics += std::to_string(++number);
    AddField(graphics, sToString(graphic->rsGetFile()));
    // The file size is asked for only when the graphic exists; a missing one gets 0 and still has
    // its line.
    AddField(graphics, std::to_string(graphic->oExists() ? iGetFileSize(graphic->rsGetFileComplete()) : 0));
    AddField(graphics, sToString(sToLower(graphic->rsGetFileExt())));
    AddField(graphics, sGetStrDblA(graphic->dGetSizeX(), "%.2lf"));
    AddField(graphics, sGetStrDblA(graphic->dGetSizeY(), "%.2lf"));
    AddField(graphics, std::to_string(hotspots));
    AddField(graphics, std::to_string(layers));
    AddField(graphics, graphic->oIsDefect() ? "yes" : "-");
    graphics += "\r\n";
  }
  WriteTextFile(jobFolder + "/Log.Stats.Grf.csv", graphics);
}
