// Parameter codecs by precision, without a metafile state. Integers of 8, 16,
// 24 and 32 bits, most significant byte first (ISO/IEC 8632-3); read back,
// 8 and 24 bits are unsigned, 16 and 32 bits signed. Any other width throws
// 38903 "CGM - Integer Precision with BitsPerInt(<bits>)"; a real form outside
// 0 to 3 throws 38911.
#pragma once

#include "metafold/element.h"
#include "win/types.h"

// Bytes of an integer of that many bits.
DWORD uGetSizeOfBits(DWORD bits);
// Bytes of a real of that form: 4 for Float32 and Fixed32, 8 otherwise.
DWORD uGetRealSizeOf(CStructCGM::eRealPrec form);
// Bytes of a VDC value.
DWORD uGetVdcSizeOf(const CStructCGM::SVdcPrec& vdc);

int iReadShort(const char* in);
int iReadIntOfPrec(const char* in, int bits);
int iReadIntOfPrecOf(const char* in, DWORD bits);
// Writes the low bits of the value.
void WriteIntOfPrec(char* out, int value, DWORD bits);

double dReadRealOfPrec(const char* in, CStructCGM::eRealPrec form);
void WriteRealOfPrec(char* out, double value, CStructCGM::eRealPrec form);

// An integer VDC is read as an integer and returned as a double; written
// truncated toward zero.
double dReadVdcOfPrec(const char* in, const CStructCGM::SVdcPrec& vdc);
void WriteVdcOfPrec(char* out, double value, const CStructCGM::SVdcPrec& vdc);

// The double truncated toward zero, saturated to the 64-bit range; NaN is 0.
std::int64_t llTruncSaturated(double value);
