// The tests of the writer's current publication version.
#include "pressel/run_query.h"
#include "pubdb/db_publish.h"

bool CDBPublish::oIsVersReleased() const {
  return mpCPrevVersion && (mpCPrevVersion->muLifeCycID == 20 || mpCPrevVersion->muLifeCycID == 40);
}

bool CDBPublish::oIsVersSuspended() const { return mpCPrevVersion && mpCPrevVersion->muLifeCycID == 30; }

bool CDBPublish::oIsVersDraft() const {
  if (!mpCPrevVersion) return false;
  const SPubVersionRec& latest = mpCPrevVersion->mpCOther ? *mpCPrevVersion->mpCOther : *mpCPrevVersion;
  return latest.muLifeCycID == 10;
}

bool CDBPublish::oHasNoPrevVers() const { return mpCPrevVersion && mpCPrevVersion->mpCOther == nullptr; }

DWORD CDBPublish::uGetPrevVersionID() const {
  if (oIsDraftRun() || !mpCPrevVersion || mpCPrevVersion->muLifeCycID == 10) return 0;
  return muMaxRelVersion;
}

void CDBPublish::SetCurrentVersion(std::unique_ptr<SPubVersionRec> current, std::unique_ptr<SPubVersionRec> linked) {
  mpCPrevVersion = std::move(current);
  mpCOtherVersion = mpCPrevVersion ? std::move(linked) : nullptr;
  if (mpCPrevVersion) mpCPrevVersion->mpCOther = mpCOtherVersion.get();
}
