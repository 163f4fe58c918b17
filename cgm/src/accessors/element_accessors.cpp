// Accessors of the elements that need more than a member read.
#include <cctype>
#include <string>

#include "elements/attributes.h"
#include "elements/structures.h"
#include "layouts/layouts.h"
#include "metafold/state.h"

// Works out values that elements derive from their members or the shared state; here radians
// become degrees, so pi/2 gives 90.
double CStrctChrOrien::dGetRotation() const { return mSSecond.dGetWinkel() * 0.5 / 3.14159265358979323846 * 360.0; }

DWORD CStructString::uGetStrLen() const {
  const auto length = static_cast<DWORD>(msText.size());
  return rState().oUtf16 ? 2 * length : length;
}

// Contributes no SVG text itself; its whole effect is on the state.
std::string CStructRepresentation::sConvertSVG() {
  StoreInGlobals();
  return {};
}

std::string CStructCGM::sGetBegApsID(const CStructCGM* element, bool lower) {
  if (!element || element->eGetType() != eCGMBeginApplicationStructure) return {};
  const auto* structure = dynamic_cast<const CStrctBegAppStr*>(element);
  if (!structure) return {};
  std::string ident = structure->rsGetIdent();
  // The cast matters because std::tolower is undefined for negative char values, which bytes above
  // 127 can be.
  if (lower)
    for (char& c : ident) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ident;
}
