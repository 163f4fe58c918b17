/*
 * Translates libcurl result codes into WinINet error numbers, and those numbers into German or
 * English text. A failed transfer passes its CURLcode together with OpenSSL's verify result, and
 * the second value matters only when libcurl reports a failed peer verification. The text lookup
 * is separate and works on the number alone, so it also serves numbers that did not come from a
 * transfer. Nothing here changes after start-up, so calls need no lock or order.
 */
#include "errors.h"

#include <openssl/x509_vfy.h>

namespace {

// One row of the table: the number and its text in both languages. The pointers refer to string
// literals, which live as long as the program, so no row owns or frees anything.
struct SErrorText {
  DWORD uError;
  const char* pcGerman;
  const char* pcEnglish;
};

// Texts of our own for the error numbers this layer produces and the common
// ones callers may pass on.
const SErrorText gpErrorTexts[] = {
    {12001, "Es können keine weiteren Internet-Handles erzeugt werden.", "No more internet handles can be created."},
    {12002, "Zeitüberschreitung bei der Anforderung.", "The request has timed out."},
    {12004, "Interner Fehler bei der Internetverbindung.", "An internal error occurred in the internet connection."},
    {12005, "Die URL ist ungültig.", "The URL is invalid."},
    {12006, "Das URL-Schema wird nicht unterstützt.", "The URL scheme is not supported."},
    {12007, "Der Servername konnte nicht aufgelöst werden.", "The server name could not be resolved."},
    {12029, "Es konnte keine Verbindung mit dem Server hergestellt werden.", "A connection with the server could not be established."},
    {12030, "Die Verbindung mit dem Server wurde abgebrochen.", "The connection with the server was terminated abnormally."},
    {12031, "Die Verbindung mit dem Server wurde zurückgesetzt.", "The connection with the server was reset."},
    {12037, "Das Zertifikat des Servers ist abgelaufen oder noch nicht gültig.", "The server's certificate has expired or is not yet valid."},
    {12038, "Der Name im Zertifikat des Servers passt nicht zum Servernamen.", "The name in the server's certificate does not match the server name."},
    {12039, "Die Weiterleitung wechselt von HTTP zu HTTPS.", "The redirection changes from HTTP to HTTPS."},
    {12045, "Das Zertifikat des Servers stammt von einer nicht vertrauenswürdigen Stelle.", "The server's certificate was issued by an authority that is not trusted."},
    {12055, "Das Zertifikat des Servers ist fehlerhaft.", "The server's certificate has errors."},
    {12057, "Der Sperrstatus des Zertifikats konnte nicht geprüft werden.", "The revocation status of the certificate could not be checked."},
    {12152, "Die Antwort des Servers ist ungültig.", "The server returned an invalid response."},
    {12157, "Fehler im sicheren Kanal.", "An error occurred in the secure channel."},
    {12169, "Das Zertifikat des Servers ist ungültig.", "The server's certificate is invalid."},
    {12170, "Das Zertifikat des Servers wurde gesperrt.", "The server's certificate has been revoked."},
};

// Picks the certificate error by the reason OpenSSL gave. For example X509_V_ERR_CERT_REVOKED
// becomes 12170, while a broken signature has no case of its own and becomes the general 12055.
DWORD uCertificateError(long verifyResult) {
  switch (verifyResult) {
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return ERROR_INTERNET_SEC_CERT_CN_INVALID;
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
      return ERROR_INTERNET_SEC_CERT_DATE_INVALID;
    case X509_V_ERR_CERT_REVOKED:
      return ERROR_INTERNET_SEC_CERT_REVOKED;
    // A self-signed certificate and a chain whose issuer cannot be found come to the same thing
    // for the caller: the chain does not end at a trusted authority.
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
      return ERROR_INTERNET_INVALID_CA;
    // Also taken for X509_V_OK, when libcurl reports a failed verification without an OpenSSL
    // reason, so such a failure never turns into success.
    default:
      return ERROR_INTERNET_SEC_CERT_ERRORS;
  }
}

}  // namespace

// Several libcurl codes share one number, so the result cannot be mapped back to a CURLcode. Zero
// stands for success alone; each other code gives a nonzero number.
DWORD uHttpErrorOfCurl(CURLcode code, long verifyResult) {
  switch (code) {
    case CURLE_OK: return 0;
    case CURLE_UNSUPPORTED_PROTOCOL: return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_URL_MALFORMAT: return ERROR_INTERNET_INVALID_URL;
    // An unknown proxy name and an unknown server name give the same 12007, so the number does not
    // tell which of the two failed.
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_PEER_FAILED_VERIFICATION: return uCertificateError(verifyResult);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER: return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING: return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_SEND_ERROR: return ERROR_INTERNET_CONNECTION_ABORTED;
    // A partial file means the connection ended before the announced length was reached. The plain
    // request reports the same number for that case, and the two must stay alike.
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE: return ERROR_INTERNET_CONNECTION_RESET;
    // Takes each code without a case above, such as the CURLE_OUT_OF_MEMORY that a transfer
    // returns when it gets no multi handle. A new CURLcode therefore ends up as 12004 until it
    // gets a case.
    default: return ERROR_INTERNET_INTERNAL_ERROR;
  }
}

// Searches the table from the top, so the first row with the number wins. LANG_ID_GERMAN gives the
// German text and every other language the English one.
bool oHttpErrorText(DWORD error, LANGID language, std::string& text) {
  for (const SErrorText& row : gpErrorTexts) {
    if (row.uError == error) {
      text = language == LANG_ID_GERMAN ? row.pcGerman : row.pcEnglish;
      return true;
    }
  }
  // `text` keeps its old content for an unknown number, so the caller has to look at the result
  // before using it.
  return false;
}
