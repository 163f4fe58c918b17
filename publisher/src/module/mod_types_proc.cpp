// The procedure module's checks, element numbers in the output and rows of
// required persons, support items and their parts-data links.
#include <vector>

#include "module/mod_internal.h"
#include "module/mod_types.h"
#include "tags/tag_proc.h"
#include "xml/node.h"

void CModProc::CheckInternExtended() {
  std::vector<CTagReqPers*> persons = pressel_mod::vPlain(mvpReqPers);
  CheckReqPers(persons);
}

void CModProc::CheckExternExtended() {
  std::vector<CTagIPCLink*> items = pressel_mod::vPlain(mvpSuSuSpa);
  CheckIPCLinks(items);
}

void CModProc::WriteExtended(CXmlDocument document, CXmlNode node) {
  WriteCascs(document, node, mvpCascade);
  WriteCascs(document, node, mvpClose);
  WriteSuSuSpa(document, node, pressel_mod::vPlain(mvpSuSuSpa));
}

void CModProc::PersistExtended(CDBTabs& tables, DWORD id) {
  PersistReqPers(tables, uGetDBFileID(), pressel_mod::vPlain(mvpReqPers));
  SIPCKeys keys;
  PersistSuSuSpa(tables, uGetDBFileID(), uGetDBActID(id), pressel_mod::vPlain(mvpSuSuSpa), true, keys);
}
