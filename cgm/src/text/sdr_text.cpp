// Structured data records from their clear-text form.
#include <memory>
#include <string>

#include "metafold/messages.h"
#include "metafold/state.h"
#include "records/sdr.h"
#include "text_parsers.h"

// Turns the clear text of a structured data record into CValue members. The text is a run of
// groups: a type number, a count and that many values, so an integer type followed by "3 10 20 30"
// adds three integers. A CTextCGMBaseTile serves purely as token reader over the string, and its
// read position carries the loop from group to group until no type number is left.
CSDR::CSDR(const std::string& text, SGlobalParams& state, bool) : pSGlobalParams(&state) {
  const char* begin = text.c_str();
  CTextCGMBaseTile reader(eCGMUnknown, &state, begin, begin + text.size());
  const std::string& file = state.psFileName ? *state.psFileName : text;
  for (;;) {
    const int type = reader.iNextInt(file, false);
    if (type == CStrctTextCGM::giNoInt) break;
    const int count = reader.iNextInt(file, true);
    switch (type) {
      case eSdrInteger:
      case eSdrIF16:
      case eSdrIF32:
      case eSdrIndex:
        for (int i = 0; i < count; ++i) {
          auto value = std::make_unique<CValue>(static_cast<eTypeSDR>(type));
          value->iValue = reader.iNextInt(file, true);
          // The value stays in its unique_ptr until the read has succeeded, so an exception for a
          // missing number does not leak it.
          Add(value.release());
        }
        break;
      case eSdrReal:
      case eSdrVdc:
        for (int i = 0; i < count; ++i) {
          auto value = std::make_unique<CValue>(static_cast<eTypeSDR>(type));
          value->dValue = reader.dNextReal(file, true);
          Add(value.release());
        }
        break;
      case eSdrStringFixed:
        for (int i = 0; i < count && metafold_text::oQuoteAhead(reader.pcGetPos(), begin + text.size()); ++i) {
          auto value = std::make_unique<CValue>(eSdrStringFixed);
          value->psValue = new std::string(reader.sNextString(true));
          Add(value.release());
        }
        break;
      case eSdrBitStream: {
        // The bit stream takes the rest of the text.
        auto value = std::make_unique<CValue>(eSdrBitStream);
        // Moves the read position to the end, so the next type read returns giNoInt and ends the
        // loop.
        value->SBits.pucData = reader.pucNextHexBytes(value->SBits.uLen);
        Add(value.release());
        break;
      }
      default: ThrowCgm(guCgmErrNotImplemented, "SDR data type " + std::to_string(type));
    }
  }
}
