// What the inline applicability of a wiring element asks of the wiring-data
// collector: the applicability, range and configuration rows it collects,
// each made at its first request and found at every later one.
#pragma once

#include <cstdint>
#include <string>

class CDBElecApplic;
class CDBElecAppConfig;
class CDBElecAppRange;
class CDBElecAppRangeConfig;

class IElecApplicRows {
 public:
  // The configuration row of the authorisation number.
  virtual const CDBElecAppConfig* pCAddConfig(const std::wstring& authNo) = 0;
  // The applicability row of the type, model and version.
  virtual CDBElecApplic* pAddApplic(const std::wstring& type, const std::wstring& model,
                                    const std::wstring& version) = 0;
  // The range row from..to of the applicability row.
  virtual const CDBElecAppRange* pCAddRange(CDBElecApplic& applic, std::int32_t from, std::int32_t to) = 0;
  // The link of the applicability row's range row with the configuration row (null: none).
  virtual const CDBElecAppRangeConfig* pCAddRangeConfig(CDBElecApplic& applic, const CDBElecAppRange* range,
                                                        const CDBElecAppConfig* config) = 0;

 protected:
  ~IElecApplicRows() = default;
};
