// The applicability and condition cross-reference tables of a run as its
// products cross-reference tables read them: each table's code, the codes
// it refers to and the names it gives. Read from the files once for all the
// products tables a phase parses, not once per products table.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "helpers/published_slot.h"

class CPubMainBase;

namespace pressel_mod_products {
// One table of the run, read: its own declarations, not anything outside it.
struct SCrossRefTable {
  std::wstring sDMC;
  std::wstring sProductTableRef;  // the code its productCrossRefTableRef names (empty: none)
  std::wstring sCondTableRef;     // the code its condCrossRefTableRef names (empty: none)
  // The identifier and trimmed name of each product attribute (applicability
  // table) or condition (condition table) that has both, in document order.
  std::vector<std::pair<std::wstring, std::wstring>> vNames;
};

struct SCrossRefTables {
  std::vector<SCrossRefTable> vAttributes;  // the applicability tables
  std::vector<SCrossRefTable> vConditions;  // the condition tables
};

// The run's tables of both kinds in the order of its file list (none without
// a run or file list): for each, the rewritten text or copy the run reads,
// else the input file as found (a module the run does not print has no
// copy). A file that cannot be read or has no such table is left out.
SCrossRefTables ReadCrossRefTables(CPubMainBase* run);

// The tables of one run, read at the first call of rGet and kept; published
// (CPublishedSlot) while a phase parses the run's modules, so that each
// products table's parse takes them from there.
class CCrossRefTablesOnce {
 public:
  explicit CCrossRefTablesOnce(CPubMainBase* run) : mpRun(run) {}
  CCrossRefTablesOnce(const CCrossRefTablesOnce&) = delete;
  CCrossRefTablesOnce& operator=(const CCrossRefTablesOnce&) = delete;
  // On any thread; the first call reads them, the others wait for it.
  const SCrossRefTables& rGet();
  CPubMainBase* pGetRun() const { return mpRun; }

 private:
  CPubMainBase* mpRun;
  std::once_flag mRead;
  SCrossRefTables mTables;
};
using CPublishedCrossRefTables = CPublishedSlot<CCrossRefTablesOnce>;
}  // namespace pressel_mod_products
template <>
std::atomic<pressel_mod_products::CCrossRefTablesOnce*> CPublishedSlot<pressel_mod_products::CCrossRefTablesOnce>::gpObject;
