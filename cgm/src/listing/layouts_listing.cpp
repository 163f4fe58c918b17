// Listing text of the parameter-layout classes.
#include <string>

#include "encoding/codecs.h"
#include "layouts/layouts.h"
#include "listing_text.h"

using namespace metafold_listing;

// Lists the elements that are described by their parameter layout alone. Most print the value
// decoded earlier, but the colour element goes back to its parameter bytes and decodes them with
// the precisions of the state, so that state must still fit those bytes.
void CStructIndexPrec::Out(eOutput, const char*, std::string& text) const { text += "Value=" + txI(miValue); }

void CStructColorIndexPrec::Out(eOutput, const char*, std::string& text) const {
  text += "Value=" + txI(static_cast<int>(muValue));
}

void CStructIndexPrecN::Out(eOutput, const char*, std::string& text) const {
  text += "Values=[";
  for (std::size_t i = 0; i < mviValues.size(); ++i) {
    if (i) text += ", ";
    text += txI(mviValues[i]);
  }
  text += ']';
}

void CStructEnum::Out(eOutput, const char*, std::string& text) const {
  text += "Value=" + txI(miValue);
  // Of the elements sharing this layout only text precision gets a word; the others show the bare
  // number.
  if (eGetType() == eCGMTextPrecision)
    text += std::string(", Enum=") + pcWordOf(miValue, {{0, "STRING"}, {1, "CHAR"}, {2, "STROKE"}});
}

void CStructName::Out(eOutput, const char*, std::string& text) const { text += "Name=" + txI(miValue); }

void CStructRealPrec::Out(eOutput, const char*, std::string& text) const { text += txG(mdValue); }

void CStructString::Out(eOutput, const char*, std::string& text) const { text += '"' + msText + '"'; }

void CStructWidth::Out(eOutput, const char*, std::string& text) const { text += "Value=" + txG(mdValue); }

void CStructColor::Out(eOutput, const char*, std::string& text) const {
  const SGlobalParams& state = rState();
  if (!moDirect) {
    text += "Index=" + txU(iGetIntPrecP(0, state.uColorIndexPrec));
    return;
  }
  text += "Model=" + sGetColorModel() + ", Color=[";
  // Each component as an unsigned number of the colour precision, as many
  // as the parameters hold.
  const DWORD size = state.uColorPrec >= 8 ? state.uColorPrec / 8 : 1;
  const DWORD bytes = uGetParamBytes();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes ? pcGetParam(0, bytes) : nullptr);
  // An incomplete component at the end is left out, and empty parameters never touch the null
  // pointer. With 16-bit precision, six bytes give three components.
  for (DWORD at = 0; at + size <= bytes; at += size) {
    std::uint64_t value = 0;
    // The high byte comes first: the bytes 1 and 0 give 256.
    for (DWORD i = 0; i < size; ++i) value = (value << 8) | data[at + i];
    if (at) text += ' ';
    text += sGetStr64A(value);
  }
  text += ']';
}

void CStructRepresentation::Out(eOutput, const char*, std::string& text) const {
  text += "BundleIdx=" + txU(miIndex) + ", Type=" + txI(miType) + ", Width=" + txF(mdWidth) +
          ", Color=" + sStoredColor(rState(), miColor);
}
