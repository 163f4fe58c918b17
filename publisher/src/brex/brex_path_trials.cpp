// The object paths of a business-rules module evaluated on its content once
// each, on the run's cores, for the rules to take their outcome in order.
#include "brex/brex_path_trials.h"

#include <algorithm>
#include <memory>

#include "brex/brex_names.h"
#include "fundel/machine.h"
#include "fundel/thread_pool.h"
#include "pressel/run_query.h"
#include "xml/document_paths.h"

namespace pressel_brex {
namespace {
struct STrial {
  const CXmlDocumentPaths* pPaths;
  std::shared_ptr<const CXmlFirstStep> pStep;
  bool oTried = false;
  std::optional<CXmlError> oFailure;
};

// Only the layer's own failure is kept; anything else leaves the path
// untried, for the rule to meet it where it is read.
bool oTry(STrial* trial) {
  try {
    trial->pPaths->select(trial->pStep->rsPath(), *trial->pStep);
    trial->oTried = true;
  } catch (const CXmlError& failure) {
    trial->oFailure = failure;
    trial->oTried = true;
  } catch (...) {
    // Left untried: the rule meets the path again where it is read and reports it there.
  }
  return true;
}

}  // namespace

DWORD uBrexCores(const CPubMainBase* run) {
  const DWORD processors = std::max<DWORD>(uGetNumberOfProcessors(), 1);
  return run != nullptr ? std::max<DWORD>(std::min(run->uGetUsedCores(), processors), 1) : 1;
}

DWORD uBrexThreads(const CPubMainBase* run, std::size_t items) {
  const DWORD cores = uBrexCores(run);
  const std::size_t byItems = std::max<std::size_t>(items / kBrexItemsPerThread, 1);
  return static_cast<DWORD>(std::min<std::size_t>(cores, byItems));
}

CPathTrials::CPathTrials(const CXmlNode& content, const std::vector<CXmlNode>& rules, const CFileHead* head,
                         const CPubMainBase* run)
    : mContent(content) {
  std::vector<std::unique_ptr<STrial>> owned;
  std::vector<STrial*> trials;
  for (const CXmlNode& rule : rules) {
    std::wstring authored;
    bool changed = false;
    std::wstring path = sStoredRulePath(pBrexChild(rule, rsName(kNmObjPath, head)), head, authored, changed);
    if (path.empty() || !mmOutcomes.emplace(path, std::nullopt).second) continue;
    auto trial = std::make_unique<STrial>();
    trial->pStep = std::make_shared<const CXmlFirstStep>(path);
    mmSteps.emplace(path, trial->pStep);
    owned.push_back(std::move(trial));
    trials.push_back(owned.back().get());
  }
  std::vector<const CXmlFirstStep*> steps;
  steps.reserve(trials.size());
  for (const STrial* trial : trials) steps.push_back(trial->pStep.get());
  // Their first steps found in one walk of the module.
  const CXmlDocumentPaths walked(mContent, steps);
  for (STrial* trial : trials) trial->pPaths = &walked;
  // One thread: tried here, without a worker thread to wait for.
  if (const DWORD threads = uBrexThreads(run, trials.size()); threads <= 1) {
    for (STrial* trial : trials) oTry(trial);
  } else {
    CThreadPool<STrial> pool(trials);
    pool.SetMaxThreads(threads);
    pool.Run(&oTry);
  }
  for (const STrial* trial : trials) {
    if (trial->oTried)
      mmOutcomes[trial->pStep->rsPath()] = trial->oFailure;
    else
      mmOutcomes.erase(trial->pStep->rsPath());
  }
}

void CPathTrials::Check(const std::wstring& path) const {
  const auto found = mmOutcomes.find(path);
  if (found == mmOutcomes.end()) {
    mContent.selectNodes(path);
    return;
  }
  if (found->second) throw *found->second;
}

std::shared_ptr<const CXmlFirstStep> CPathTrials::pStep(const std::wstring& path) const {
  const auto found = mmSteps.find(path);
  return found != mmSteps.end() ? found->second : std::make_shared<const CXmlFirstStep>(path);
}
}  // namespace pressel_brex
