// Functions for host programs: the product name and the publication list.
#include <memory>

#include "fundel/message_ids.h"
#include "host/host_report.h"
#include "fundel/files.h"
#include "fundel/xml_dom.h"
#include "database/database.h"
#include "host/host.h"
#include "library/message_ids.h"
#include "pressel/engine.h"
#include "pressel/messages.h"

namespace pressel::host {
void ReportHostError(const wchar_t* function, const CVXExceptionW& error) {
  CMessage& hub = rCGetMsgInst();
  // Without a listener the error leaves no trace here; the caller has just its failure value to go
  // by.
  if (!hub.oHasListener()) return;
  hub.Write(MSG_ERROR, pressel_msg::kFunctionFailure,
            std::wstring(L"DLLPubInterface::") + function, error.sGetMsg(eGetPubDllLanguage()));
}

CXmlDocument LoadHostDocument(const std::wstring& path) {
  CheckMSXML6W();
  CXmlDocument doc = pCXMLCreateInstanceW();
  doc.SetAsync(false);
  doc.SetProhibitDTD(false);
  doc.SetValidateOnParse(false);
  // A failed load comes back as a null document, not as an exception, so callers test the result
  // before they use it.
  if (!doc.load(path)) return CXmlDocument();
  return doc;
}
}  // namespace pressel::host

std::wstring sGetPublisherName(const SPublish& job) {
  if (job.eEnviron == PUBENV_KORLA) return job.oIsKORLAPubChecker() ? L"KORLAPubChecker" : L"KORLA Quirevo";
  return L"Veltrona\u00AE Quirevo";
}

bool oFillPubWithDB(autovector<SPubCode*>& list, const std::wstring& mdbFile, const std::wstring& db2Conn,
                    const std::wstring& sqlConn) {
  // Declared outside the try block so that the handlers can disconnect it. It is still null there
  // when the factory itself threw.
  std::unique_ptr<CDBCoreW> db;
  try {
    db.reset(pCCreateDBCore(mdbFile, db2Conn, sqlConn, 0, nullptr, nullptr));
    if (!db) return false;  // the factory has reported why
    std::vector<std::wstring> values;
    // The 3 passed at the end is the number of selected columns and must change with them, as must
    // the loop below. The values arrive as one flat list, row after row.
    db->FillStringVector(L"SELECT ID_Pub, PubInstPath, PubTitle FROM Pub INNER JOIN PubVersion ON Pub.ID_Pub = "
                         L"PubVersion.PubID WHERE ID_Pub > 1 AND LifeCycID <> " + std::to_wstring(50) +
                             L" AND LifeCycID <> " + std::to_wstring(10) + L" AND LifeCycID <> " +
                             std::to_wstring(1010) + L" AND Latest = 1 ORDER BY PubInstPath",
                         values, 3);
    // Two rows give six values and the starts 0 and 3. The bound admits complete triples only, so
    // an incomplete last row would be left out.
    for (std::size_t i = 0; i + 2 < values.size(); i += 3)
      list.push_back(new SPubCode(values[i], values[i + 1], values[i + 2]));
    db->Disconnect();
    return true;
  } catch (const CVXExceptionW& e) {
    pressel::host::ReportHostError(L"oFillPubWithDB", e);
    if (db) db->Disconnect();
    return false;
  } catch (const _com_error& e) {
    // A failed query: reported like the database library's own failures.
    pressel::host::ReportHostError(L"oFillPubWithDB", CVXExceptionW(fundel_msg::kErrorUsingCOMInterface, e.Description(), eLogError));
    // The query may have failed with the connection open, so it is closed before the failure value
    // is returned.
    if (db) db->Disconnect();
    return false;
  }
}
