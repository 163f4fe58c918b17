// File heads with chosen identification values for the key and record tests.
#pragma once

#include <memory>
#include <string>

#include "input/file_head.h"
#include "messages/helpers.h"

namespace key_test_heads {
// Stands in for a real DMC with text chosen by the test: the constructor stores it in msDMC, and
// the empty CalcDMC means no calculation here replaces it. The other getters return fixed or empty
// values, so a test should not expect them to match the DMC text.
class CFixedDmc : public CDmc {
 public:
  explicit CFixedDmc(const std::wstring& dmc) { msDMC = dmc; }
  eDmcType eGetType() const override { return eDmcType11; }
  DWORD uGetPartCnt() const override { return 11; }
  std::wstring sGetSECTION() const override { return std::wstring(); }
  std::wstring sGetSUBJECT() const override { return std::wstring(); }
  std::wstring sGetSNS() const override { return std::wstring(); }
  const std::wstring& rsGetPartInfocode() const override { return gsPubEmpty; }

 protected:
  void CalcDMC() override {}
};

class CKeyHead : public CFileHead {
 public:
  // An empty dmc creates no CFixedDmc, so this constructor leaves mpCDmc as the base class set it.
  CKeyHead(const std::wstring& dmc, const std::wstring& prod, const std::wstring& code, const std::wstring& issNo,
           const std::wstring& lang, unsigned long major = 4) {
    if (!dmc.empty()) mpCDmc = std::make_unique<CFixedDmc>(dmc);
    msDmeProd = prod;
    msDmeCode = code;
    msIssNo = issNo;
    msLangLang = lang;
    muSchemaMajor = major;
    meType = FT_DM;
  }
};
}  // namespace key_test_heads
