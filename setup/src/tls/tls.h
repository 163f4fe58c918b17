// Certificates and the web server: the self-signed certificate and its
// PKCS #12 key store made in-process with OpenSSL, the system trust store
// (<root>/usr/local/share/ca-certificates), the port file, HTTP requests and
// the wait for a web address, free ports and the web server's registry key.
#pragma once

#include <string>
#include <vector>

// The certificate (PEM) and its private key (PEM, mode 0600, beside it as
// "<certificate>.key"); with a key-store file also a PKCS #12 store. An empty
// password makes a random one, kept in "<key store>.password" (mode 0600).
// RSA 2048, SHA-256, 1825 days, CA:FALSE, keyUsage digitalSignature and
// keyEncipherment, serverAuth, a random 128-bit serial; subject CN and
// subjectAltName from the computer's names. 40001, 40149, 40150 on failure.
bool oCreateSelfSignedCert(const std::string& certificate, const std::string& keyStore, const std::string& password);
// The names the certificate lists: DNS:localhost, DNS:loopback, the computer
// name, the DNS name when it differs, IP:127.0.0.1.
std::string sCertificateAltNames(const std::string& computer, const std::string& host);
// The first certificate of the file into the trust store, named by its SHA-1
// thumbprint, and the WinCertStoreRemove record of its subject. 40151.
bool oWinCertStoreImport(const std::string& certificate);
// Removes the certificates this installer imported whose subject is exactly
// the text and whose content still has the thumbprint of its file name.
bool oWinCertStoreRemove(const std::string& subject);
// The subject of a certificate as the records hold it ("CN=host").
std::string sCertificateSubject(const std::string& pemOrDerFile);
std::string sTrustStoreFolder();

// "Port: <Port>" without a line end.
bool oWritePortFile(const std::string& path);
// One GET (certificates verified) checked against the expected answer:
// "Pass", empty, "OK: <text>" or "Err: <text>".
bool oSendRequestOnce(const std::string& address, const std::string& expected, const std::string& timeout);
bool oSendRequest(const std::string& address, const std::string& expected, const std::string& timeout);
// Waits until the address answers with status 200.
bool oPing(const std::string& address, const std::string& timeout);
// FreePort1... from the installed web server's connectors or free ports.
bool oFindFreePorts(const std::string& count);
bool oGetTomcatVXPath(const std::string& maker, std::string& folder);
bool oIsTomcatVXSameProduct(const std::string& maker);
bool oIsTomcatVXUsed(const std::string& maker);
