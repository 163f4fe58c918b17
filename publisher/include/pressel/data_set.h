// The set of all items of a run. Built by the data-set issue; until then an
// empty class that the run object owns.
#pragma once

class CPubDataSet {
 public:
  CPubDataSet() = default;
  CPubDataSet(const CPubDataSet&) = delete;
  CPubDataSet& operator=(const CPubDataSet&) = delete;
};
