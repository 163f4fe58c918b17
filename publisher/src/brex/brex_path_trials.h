// The object paths of a business-rules module tried on its content before its
// rules are read: every path is evaluated once, on the run's cores, and the
// rules then take the outcome in their own order.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "input/file_head.h"
#include "xml/document.h"
#include "xml/document_paths.h"
#include "xml/error.h"

class CPubMainBase;

namespace pressel_brex {
// The threads for items of work on one BREX module: the run's cores, but
// no more than one per kBrexItemsPerThread items (a thread's start and
// hand-over cost about as much as a few of them), and 1 below that.
constexpr std::size_t kBrexItemsPerThread = 32;
DWORD uBrexThreads(const CPubMainBase* run, std::size_t items);
// The run's cores the BREX work may use (1 without a run).
DWORD uBrexCores(const CPubMainBase* run);

class CPathTrials {
 public:
  // Evaluates the stored paths of the object rules (below content), each
  // path once, on up to the run's cores.
  CPathTrials(const CXmlNode& content, const std::vector<CXmlNode>& rules, const CFileHead* head,
              const CPubMainBase* run);
  // As content.selectNodes(path) for its failure: throws the CXmlError the
  // evaluation threw, and evaluates a path it did not try.
  void Check(const std::wstring& path) const;
  // The path's first step, read once for the trial and the rule.
  std::shared_ptr<const CXmlFirstStep> pStep(const std::wstring& path) const;

 private:
  CXmlNode mContent;
  // path: the failure of its evaluation (none: it succeeded)
  std::unordered_map<std::wstring, std::optional<CXmlError>> mmOutcomes;
  std::unordered_map<std::wstring, std::shared_ptr<const CXmlFirstStep>> mmSteps;
};
}  // namespace pressel_brex
