// The ApplGroup row of an applicability statement, written once per run.
#include "database/pubdb_rows_items.h"
#include "tags/tag_applic.h"

DWORD CTagApplic::uGetDBApplGroupID(CDBOrmTableW* groups, DWORD pubVersionId) {
  // A nonzero identifier marks the row as written, so later calls return it and ignore their
  // pubVersionId. A call without a table writes nothing and leaves a later call free to do so.
  if (muDBApplGroupID != 0 || groups == nullptr) return muDBApplGroupID;
  CDBApplGroup row;
  row.muPubVersionID = pubVersionId;
  row.msDisplayText = msDisplayText;
  row.moInline = moInline;
  row.moDefect = meLinkState == 2;
  // A statement without an id of its own is stored under its engine identifier.
  row.msIdent = msId.empty() ? msVXId : msId;
  groups->Persist(row);
  muDBApplGroupID = row.uGetID();
  return muDBApplGroupID;
}

DWORD CTagModel::uGetDBApplGroupID(CDBOrmTableW* groups, DWORD pubVersionId) const {
  CTagApplic* applic = pCGetParent();
  return applic != nullptr ? applic->uGetDBApplGroupID(groups, pubVersionId) : 0;
}
