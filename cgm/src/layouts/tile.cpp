// The head of TILE and BITONAL TILE: compression type and data record.
#include <string>

#include "layouts/layouts.h"
#include "metafold/state.h"

// Reads, copies and writes the common start of a tile element: compression index, row padding, a
// part that depends on the kind, then the data record. Each tile owns its record through mpCSDR,
// so copying a tile duplicates it. Reading and writing must agree on this order, since the record
// is found by adding up field sizes.
CStructBaseTile::CStructBaseTile(const SInfo& info, bool bitonal) : CStructIndexPrec(info), moBitonal(bitonal) {
  const DWORD offset = uGetSdrOffset();
  const char* record = pcGetParam(offset, 1);
  mpCSDR = std::make_unique<CSDR>(record, uGetParamBytes() - offset, rState());
}

CStructBaseTile::CStructBaseTile(bool bitonal, eCGMElem type, int compression, SGlobalParams& state)
    : CStructIndexPrec(true, type, compression, state), mpCSDR(std::make_unique<CSDR>(true, state)),
      moBitonal(bitonal) {}

CStructBaseTile::CStructBaseTile(bool bitonal, eCGMElem type, int compression, SGlobalParams& state,
                                 const CSDR* record)
    : CStructIndexPrec(true, type, compression, state),
      mpCSDR(record ? std::make_unique<CSDR>(*record) : std::make_unique<CSDR>(true, state)),
      moBitonal(bitonal) {}

CStructBaseTile::CStructBaseTile(const CStructBaseTile& other)
    : CStructIndexPrec(other),
      mpCSDR(other.mpCSDR ? std::make_unique<CSDR>(*other.mpCSDR) : nullptr),
      muSequence(other.muSequence),
      moBitonal(other.moBitonal) {}

CStructBaseTile& CStructBaseTile::operator=(const CStructBaseTile& other) {
  if (this == &other) return *this;
  CStructIndexPrec::operator=(other);
  mpCSDR = other.mpCSDR ? std::make_unique<CSDR>(*other.mpCSDR) : nullptr;
  muSequence = other.muSequence;
  moBitonal = other.moBitonal;
  return *this;
}

// The third part is two colours for a bitonal tile and one integer otherwise. With 2-byte indexes
// and integers and 3-byte colours the record starts at 2 + 2 + 6 = 10, or at 2 + 2 + 2 = 6.
DWORD CStructBaseTile::uGetSdrOffset() const {
  const SGlobalParams& state = rState();
  const DWORD i = state.uGetIndexSize();
  const DWORD n = state.uGetIntSize();
  return i + n + (moBitonal ? 2 * state.uGetColorSize() : n);
}

// kindBytes must be as long as the third part counted in uGetSdrOffset, or the record would be
// looked for in the wrong place.
void CStructBaseTile::WriteTile(int rowPadding, const std::string& kindBytes, const char* bitmap, DWORD length) {
  const SGlobalParams& state = rState();
  const DWORD i = state.uGetIndexSize();
  const DWORD n = state.uGetIntSize();
  std::string head(i + n, '\0');
  state.WriteIndex(head.data(), miValue);
  state.WriteInt(head.data() + i, rowPadding);
  head += kindBytes;
  std::string record(mpCSDR->uGetLen(), '\0');
  mpCSDR->Out(record.data());
  head += record;
  SetHeaderAndWrite(head.data(), static_cast<DWORD>(head.size()), length);
  if (length > 0) WriteParamBytes(static_cast<DWORD>(head.size()), bitmap, length);
}
