// The wiring data module hands its content to the run's wiring collector.
#include "pressel/data_set.h"
#include "pressel/electric.h"
#include "pressel/mod_types.h"
#include "pressel/run.h"

void CModWrngdata::ParseExtended(const CXmlNode& typeElement) {
  const CPubMainBase* run = gpCPubMain;
  if (run == nullptr || run->oIsCreaPrvwHTML() || run->oIsCreaFM() || run->oIsCreaPrvwIETD()) return;
  if (!run->oIsCreateElectric() || gpCPubMain->pCGetDataSet() == nullptr) return;
  gpCPubMain->pCGetDataSet()->rCGetElectric().Parse(this, typeElement);
}
