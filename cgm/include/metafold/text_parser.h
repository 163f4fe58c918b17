// The base of the clear-text element parsers (ISO/IEC 8632-4): one object per
// element record, created by a factory, used once and deleted.
#pragma once

#include "metafold/catalogue.h"

class CFileCGM;
class CStructCGM;
struct SGlobalParams;

class CStrctTextCGM {
 public:
  CStrctTextCGM(eCGMElem type, SGlobalParams* state, const char* pos, const char* end)
      : eType(type), pSGlobalParams(state), pcPos(pos), pcEnd(end) {}
  CStrctTextCGM(const CStrctTextCGM&) = delete;
  CStrctTextCGM& operator=(const CStrctTextCGM&) = delete;
  // Frees what the parser owns.
  virtual ~CStrctTextCGM() = default;
  // Reads the parameters; the file names the file in exceptions.
  virtual void ParseParams(CFileCGM& file) = 0;
  // The new element, owned by the caller.
  virtual CStructCGM* pCCreateStruct() = 0;

 protected:
  eCGMElem eType;
  SGlobalParams* pSGlobalParams;
  const char* pcPos;  // read position, behind the keyword
  const char* pcEnd;  // the record's terminator
};
