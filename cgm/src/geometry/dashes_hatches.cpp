// SVG dash arrays of line and edge type definitions, hatch gap sums.
#include <string>

#include "elements/descriptors.h"
#include "fundel/numbers.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

// Scales the dash list of a line or edge type into an SVG dash array, and sums a hatch style's
// gaps, leaving out negative ones.
std::string CStrctLineEdgeDef::sGetSvgDashArray(bool forLine) const {
  const SGlobalParams& state = rState();
  if (mviDashes.size() < 2) {
    AddCgmMessage(state, metafold_msg::kDefinitionLinePatternDasharrayContains);
    return {};
  }
  double unit = state.dScale;
  if ((forLine ? state.dLineWidth : state.dEdgeWidth) == 0.0)
    unit = forLine ? state.dGetSvgLineWidth() : state.dGetSvgEdgeWidth();
  double sum = 0.0;
  for (int dash : mviDashes) sum += dash;
  std::string text;
  for (int dash : mviDashes) {
    if (!text.empty()) text += ',';
    // One cycle comes out mdRepeat * unit long: dashes 3 and 1 with repeat 8 and unit 1 give 6 and
    // 2.
    text += sGetStrDblA(mdRepeat / sum * unit * dash);
  }
  return text;
}

DWORD CStrctHatchStyleDef::uGetSumOfGaps() const {
  DWORD sum = 0;
  for (int gap : mviGaps)
    if (gap >= 0) sum += static_cast<DWORD>(gap);
  return sum;
}
