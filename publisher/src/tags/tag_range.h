// Allowed values given one by one ("single") or as ranges ("range" with
// "from" and "to") below an element of an issue 1/2 applicability.
#pragma once

#include <string>
#include <vector>

class CFileHead;
class CPubMainBase;
class CXmlNode;

// A lower and an upper bound; a single value gives two equal texts.
struct SRange {
  std::wstring msFrom;
  std::wstring msTo;
  bool operator==(const SRange&) const = default;
};

// Appends the pairs of the node's children in document order: a non-empty
// single value (with 36842 for a PLV mandator of the run in issue 2), a range
// with at least one bound.
void ReadSingleRangeValues(const CPubMainBase* run, const CFileHead* head, const CXmlNode& node,
                           std::vector<SRange>& values);
