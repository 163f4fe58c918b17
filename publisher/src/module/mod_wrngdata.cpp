// The wiring data module hands its content to the run's wiring collector.
#include "dataset/data_set.h"
#include "module/mod_types.h"
#include "pressel/run.h"
#include "pubdb/electric.h"

void CModWrngdata::ParseExtended(const CXmlNode& typeElement) {
  const CPubMainBase* run = gpCPubMain;
  if (run == nullptr || run->oIsCreaPrvwHTML() || run->oIsCreaFM() || run->oIsCreaPrvwIETD()) return;
  if (!run->oIsCreateElectric() || gpCPubMain->pCGetDataSet() == nullptr) return;
  gpCPubMain->pCGetDataSet()->rCGetElectric().Parse(this, typeElement);
}
