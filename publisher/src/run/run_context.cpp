/*
 * Copies the folders, kind, core count and flags, but refers to the run, settings, data set and
 * message hub, which must outlive the context.
 */
#include "run/run_context.h"

#include "dataset/pdf_edition.h"
#include "pressel/messages.h"
#include "pressel/run.h"

namespace pressel {
SRunContext MakeRunContext(CPubMain& run) {
  // Settings and data set are dereferenced here, so both must exist.
  return SRunContext{run,
                     *run.pCGetPubSets(),
                     run.rsGetPathWork(),
                     run.rsGetJobFolder(),
                     run.eGetCreation(),
                     *run.pCGetDataSet(),
                     rCGetMsgInst(),
                     run.uGetUsedCores(),
                     run.uGetUnitTestFlags(),
                     std::make_shared<SPdfEditionState>()};
}
}  // namespace pressel
