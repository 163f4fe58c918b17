// The client's data module code of a module it is about to create or that a
// DMRL row names, in its three forms: the SGML avee and age elements and the
// XML dmCode element. A code knows its segments and five status texts, tests
// its segments, compares itself with another code and writes its text form
// and its markup. Values are built once and then only read; nothing throws
// for bad content.
#pragma once

#include <cstdint>
#include <string>

namespace quillon {

class CDmc {
 public:
  // The kind number of the form (not the DMRL kind of a worksheet).
  enum eKind : std::int32_t { eKindAvee = 0, eKindAge = 1, eKindSchema4 = 2 };

  virtual ~CDmc() = default;

  virtual CDmc* pCClone() const = 0;
  // Same kind and the same segments, compared case-sensitively; the status
  // texts take no part.
  virtual bool oIsEqual(const CDmc& other) const;
  // Eight "-"-separated parts, without "DMC-".
  virtual std::wstring sGetDMC() const = 0;
  // The element (avee, age) or attribute (dmCode) markup; segments unescaped.
  virtual std::wstring sGetCodeMarkup() const = 0;
  // Issue and language elements from the status texts; "" without them.
  virtual std::wstring sGetIssueMarkup() const = 0;
  // Every segment meets its length rule and holds only 0-9, A-Z, a-z.
  virtual bool oCheck() const = 0;

  std::int32_t iGetKind() const { return miKind; }

  // Common segments.
  std::wstring msModelIdentCode, msDisassyCode, msDisassyCodeVariant, msInfoCode, msInfoCodeVariant,
      msItemLocationCode;
  // Status texts, set directly by their writers; empty after construction.
  std::wstring msIssueNumber, msInWork, msIssueType, msLanguage, msCountry;

 protected:
  CDmc(std::int32_t kind, std::wstring modelIdentCode, std::wstring disassyCode, std::wstring disassyCodeVariant,
       std::wstring infoCode, std::wstring infoCodeVariant, std::wstring itemLocationCode);
  CDmc(const CDmc&) = default;
  CDmc& operator=(const CDmc&) = default;
  bool oCommonEqual(const CDmc& other) const;

 private:
  std::int32_t miKind;
};

// The avee form of the early SGML issues.
class CDmcAvee : public CDmc {
 public:
  CDmcAvee(std::wstring modelIdentCode, std::wstring disassyCode, std::wstring disassyCodeVariant,
           std::wstring infoCode, std::wstring infoCodeVariant, std::wstring itemLocationCode,
           std::wstring systemDiffCode, std::wstring chapter, std::wstring section, std::wstring subsection,
           std::wstring subject);
  CDmc* pCClone() const override;
  bool oIsEqual(const CDmc& other) const override;
  std::wstring sGetDMC() const override;
  std::wstring sGetCodeMarkup() const override;
  std::wstring sGetIssueMarkup() const override;
  bool oCheck() const override;

  std::wstring msSystemDiffCode, msChapter, msSection, msSubsection, msSubject;
};

// The age form of the early SGML issues.
class CDmcAge : public CDmc {
 public:
  CDmcAge(std::wstring modelIdentCode, std::wstring disassyCode, std::wstring disassyCodeVariant,
          std::wstring infoCode, std::wstring infoCodeVariant, std::wstring itemLocationCode,
          std::wstring supportEquipVariantCode, std::wstring ecscs, std::wstring eidc, std::wstring cidc);
  CDmc* pCClone() const override;
  bool oIsEqual(const CDmc& other) const override;
  std::wstring sGetDMC() const override;
  std::wstring sGetCodeMarkup() const override;
  std::wstring sGetIssueMarkup() const override;
  bool oCheck() const override;

  std::wstring msSupportEquipVariantCode, msEcscs, msEidc, msCidc;
};

// The dmCode form of issue 4 and later.
class CDmcSchema4 : public CDmc {
 public:
  CDmcSchema4(std::wstring modelIdentCode, std::wstring disassyCode, std::wstring disassyCodeVariant,
              std::wstring infoCode, std::wstring infoCodeVariant, std::wstring itemLocationCode,
              std::wstring systemDiffCode, std::wstring systemCode, std::wstring subSystemCode,
              std::wstring subSubSystemCode, std::wstring assyCode);
  CDmc* pCClone() const override;
  bool oIsEqual(const CDmc& other) const override;
  std::wstring sGetDMC() const override;
  std::wstring sGetCodeMarkup() const override;
  std::wstring sGetIssueMarkup() const override;
  bool oCheck() const override;

  std::wstring msSystemDiffCode, msSystemCode, msSubSystemCode, msSubSubSystemCode, msAssyCode;
};

// The segment rules on separate texts, for a reader that tests a row before
// it builds a code.
bool oCheckDmcCommon(const std::wstring& modelIdentCode, const std::wstring& disassyCode,
                     const std::wstring& disassyCodeVariant, const std::wstring& infoCode,
                     const std::wstring& infoCodeVariant, const std::wstring& itemLocationCode);
bool oCheckDmcAge(const std::wstring& modelIdentCode, const std::wstring& supportEquipVariantCode,
                  const std::wstring& ecscs, const std::wstring& eidc, const std::wstring& cidc,
                  const std::wstring& disassyCode, const std::wstring& disassyCodeVariant,
                  const std::wstring& infoCode, const std::wstring& infoCodeVariant,
                  const std::wstring& itemLocationCode);
bool oCheckDmcAvee(const std::wstring& modelIdentCode, const std::wstring& systemDiffCode,
                   const std::wstring& chapter, const std::wstring& section, const std::wstring& subsection,
                   const std::wstring& subject, const std::wstring& disassyCode,
                   const std::wstring& disassyCodeVariant, const std::wstring& infoCode,
                   const std::wstring& infoCodeVariant, const std::wstring& itemLocationCode);
bool oCheckDmcSchema4(const std::wstring& modelIdentCode, const std::wstring& systemDiffCode,
                      const std::wstring& systemCode, const std::wstring& subSystemCode,
                      const std::wstring& subSubSystemCode, const std::wstring& assyCode,
                      const std::wstring& disassyCode, const std::wstring& disassyCodeVariant,
                      const std::wstring& infoCode, const std::wstring& infoCodeVariant,
                      const std::wstring& itemLocationCode);

}  // namespace quillon
