// The wiring data module hands its content to the run's wiring collector.
#include "dataset/data_set.h"
#include "module/mod_types.h"
#include "pressel/run_query.h"
#include "pubdb/electric.h"

void CModWrngdata::ParseExtended(const CXmlNode& typeElement) {
  const CPubMainBase* run = mpRun;
  if (run == nullptr || run->oIsCreaPrvwHTML() || run->oIsCreaFM() || run->oIsCreaPrvwIETD()) return;
  if (!run->oIsCreateElectric() || mpRun->pCGetDataSet() == nullptr) return;
  mpRun->pCGetDataSet()->rCGetElectric().Parse(this, typeElement);
}
