// Parse of a whole file under the three parse choices; the first byte of the
// input picks the choice, the rest is the file. Whatever was parsed then
// answers every query, decodes its cell arrays and hands out its tile data.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "elements/primitives.h"
#include "elements/structures.h"
#include "fundel/exception.h"
#include "fuzz_input_file.h"
#include "metafold/file.h"

namespace {

void RunQueries(CFileCGM& file) {
  std::map<std::string, std::string> ids;
  std::map<std::wstring, std::wstring> wideIds;
  std::set<std::string> names;
  std::set<std::wstring> wideNames;
  std::vector<std::string> list, unknown;
  std::vector<std::vector<SPoint>> regions;
  std::vector<int> types;
  std::string text;
  CCgmInfo info;
  DWORD layers = 0;
  DWORD counters[guCGMElemCount] = {};
  file.GetHotspotIdNames(ids);
  file.GetHotspotIdNames(wideIds);
  file.GetHotspotNames(names);
  file.GetHotspotNames(wideNames);
  file.GetHotspotNames(list, true);
  file.GetLayerCnt(layers);
  file.GetCgmInfo(info);
  file.GetRegionList(regions);
  file.GetRegionTypeList(types);
  file.CountStructures(counters, unknown);
  file.ListHotspots(CStructCGM::eListHSWithId, CStructCGM::eCompareCorrected, text);
  file.SortHotspots();
  // The listing of an element whose parameters cannot be read (a file cut
  // short or with a precision out of range) is an error it reports.
  try {
    file.GetStructure(CStructCGM::eOutListParams, text);
  } catch (const CVXExceptionA&) {
  }
  for (const std::string& code : file.vGetIcnList()) file.oHasEmbeddedICN(code);
  for (CStructCGM* element : file.rGetElements()) {
    CStructCGM::sGetBegApsID(element, true);
    if (auto* cells = dynamic_cast<CStrctCellArr*>(element)) {
      try {
        cells->InitCellVector();
      } catch (const CVXExceptionA&) {
      }
    } else if (auto* tile = dynamic_cast<CStructBaseTile*>(element)) {
      std::unique_ptr<unsigned char[]> data(tile->pbGetFaxData());
      if (data && tile->uGetFaxLength() > 0) (void)data[tile->uGetFaxLength() - 1];
      (void)(tile->pbGetFaxEnd() - tile->pbGetFaxBeg());
      tile->iGetRow();
      tile->iGetCol();
      tile->dGetPosX();
      tile->dGetPosY();
      tile->uGetRowPad();
      tile->uGetBackground();
      tile->uGetForeground();
      tile->uGetWidth();
      tile->uGetImgHeight();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string path = sWriteFuzzInput("parse", data + 1, size - 1);
  if (path.empty()) return 0;
  const CStructCGM::eOutput choices[3] = {CStructCGM::eOutParseHotspots, CStructCGM::eOutSaveSvg,
                                           CStructCGM::eOutParseDescriptors};
  std::set<std::string> messages;
  CFileCGM file(path);
  try {
    file.Parse(choices[data[0] % 3], &messages);
  } catch (const CVXExceptionA&) {
  }
  RunQueries(file);
  return 0;
}
