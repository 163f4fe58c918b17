// Data module codes: the parts of a code read from the three XML forms
// (dmCode attributes of issue 4 on, avee and age child elements before) and
// the dashed upper-case code text built from them.
//
// A code is complete when its constructor returns and read-only afterwards;
// objects are built and read on any thread. Failures of the XML layer pass
// through as CXmlError.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "win/types.h"

class CXmlNode;

// Flag i: a hyphen follows part i of the 11-part and of the 10-part code.
extern const std::array<bool, 11> gaoDmcSep11;
extern const std::array<bool, 10> gaoDmcSep10;

class CDmc {
 public:
  // 0: the 11-part code (dmCode, avee); 1: the 10-part code (age).
  enum eDmcType : std::int32_t { eDmcType11 = 0, eDmcType10 = 1 };

  CDmc() = default;
  virtual ~CDmc() = default;

  virtual eDmcType eGetType() const = 0;
  // The full number of parts of the form.
  virtual DWORD uGetPartCnt() const = 0;
  virtual std::wstring sGetSECTION() const = 0;
  virtual std::wstring sGetSUBJECT() const = 0;
  virtual std::wstring sGetSNS() const = 0;
  virtual const std::wstring& rsGetPartInfocode() const = 0;

  // A code for an element named avee, age or dmCode (local name, exact
  // case); null for a null node or any other name.
  static std::unique_ptr<CDmc> pCCreate(const CXmlNode& node);
  // The same for the document element of the text; null when the text is
  // not well-formed XML (an empty text included). Nothing is reported.
  static std::unique_ptr<CDmc> pCCreate(const std::wstring& xml);

  const std::wstring& rsGetDMC() const { return msDMC; }
  // The part at the index; the empty text for a part the code lacks (the
  // avee and age forms may hold fewer parts than uGetPartCnt).
  const std::wstring& rsGetPart(DWORD index) const;
  // The number of parts read.
  std::size_t uGetPartsRead() const { return mvsParts.size(); }

 protected:
  CDmc(const CDmc&) = default;
  CDmc(CDmc&&) = default;
  CDmc& operator=(const CDmc&) = default;
  CDmc& operator=(CDmc&&) = default;

  virtual void CalcDMC() = 0;
  // Joins the parts, a hyphen after part i where flag i is set, upper case.
  void CalcDMCIntern(const bool* flags, DWORD count);
  // Each element child's text, trimmed, as the next part.
  void ReadChildTexts(const CXmlNode& node);
  // Parts first..last joined without separator.
  std::wstring sJoin(DWORD first, DWORD last) const;

  std::wstring msDMC;
  std::vector<std::wstring> mvsParts;
};

// The 11-part code, of the dmCode and avee forms alike.
class CDmc11 : public CDmc {
 public:
  eDmcType eGetType() const override { return eDmcType11; }
  DWORD uGetPartCnt() const override { return 11; }
  std::wstring sGetSECTION() const override { return sJoin(3, 4); }
  std::wstring sGetSUBJECT() const override { return rsGetPart(5); }
  // System, subsystem, sub-subsystem and assembly: the SNS as an ICN writes it.
  std::wstring sGetSNS() const override { return sJoin(2, 5); }
  const std::wstring& rsGetPartInfocode() const override { return rsGetPart(8); }

 protected:
  CDmc11() = default;
};

// Read from the attributes of a dmCode element; always 11 parts. The learn
// code and learn event code of issue 4 are no parts: the DMC ends in "-",
// learn code and event code when the code has a learn code.
class CDmCode : public CDmc11 {
 public:
  explicit CDmCode(const CXmlNode& node);
  CDmCode(const CDmCode&) = default;
  CDmCode(CDmCode&&) = default;
  CDmCode& operator=(const CDmCode&) = default;
  CDmCode& operator=(CDmCode&&) = default;
  ~CDmCode() override = default;

 protected:
  void CalcDMC() override;
  // The attribute names in the order of the parts.
  static const std::vector<std::string> gvsAttrNames;
  std::wstring msLearnCode;
  std::wstring msLearnEventCode;
};

// Read from the element children of an avee element.
class CDmcAVEE : public CDmc11 {
 public:
  // Throws CXmlError for a null node.
  explicit CDmcAVEE(const CXmlNode& node);
  CDmcAVEE(const CDmcAVEE&) = default;
  CDmcAVEE(CDmcAVEE&&) = default;
  CDmcAVEE& operator=(const CDmcAVEE&) = default;
  CDmcAVEE& operator=(CDmcAVEE&&) = default;
  ~CDmcAVEE() override = default;

 protected:
  void CalcDMC() override;
};

// Read from the element children of an age element; the 10-part code.
class CDmcAGE : public CDmc {
 public:
  // Throws CXmlError for a null node.
  explicit CDmcAGE(const CXmlNode& node);
  CDmcAGE(const CDmcAGE&) = default;
  CDmcAGE(CDmcAGE&&) = default;
  CDmcAGE& operator=(const CDmcAGE&) = default;
  CDmcAGE& operator=(CDmcAGE&&) = default;
  ~CDmcAGE() override = default;

  eDmcType eGetType() const override { return eDmcType10; }
  DWORD uGetPartCnt() const override { return 10; }
  std::wstring sGetSECTION() const override { return rsGetPart(3); }
  std::wstring sGetSUBJECT() const override { return rsGetPart(4); }
  std::wstring sGetSNS() const override { return sJoin(2, 4); }
  const std::wstring& rsGetPartInfocode() const override { return rsGetPart(7); }

 protected:
  void CalcDMC() override;
};
