// What the business rules and the modules' status records ask of the run's
// BREX modules, which the data set registers. Not exported.
#pragma once

#include <string>

class CBrex;

class IBrexRegistry {
 public:
  // The BREX module of the DM key, trying the key's fallbacks; null when none is registered.
  virtual CBrex* pCFindBrexByDMCNotConst(const std::wstring& key) = 0;
  // The run's default BREX module; null before the modules are linked and when none was chosen.
  virtual const CBrex* pCGetBrex() const = 0;

 protected:
  ~IBrexRegistry() = default;
};
