// Steps of the SVG conversion whose work is not built yet: each adds the
// warning "<name>: not built yet" and gives the empty text.
#include "metafold/descriptors.h"
#include "metafold/state.h"

std::string CStrctBegMetaFile::sConvertSVG() {
  rState().AddMessage("SVG document frame: not built yet");
  return {};
}
