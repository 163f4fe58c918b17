// The system trust store: certificates as PEM files named by their SHA-1
// thumbprint in <root>/usr/local/share/ca-certificates, the store's update
// run only on the real system (root "/").
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "description/description.h"
#include "log/inst_log.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "processes/processes.h"
#include "tls/tls.h"

namespace {

constexpr const char* gpcPrefix = "zeran-";

struct SStoreCertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
using StoreCert = std::unique_ptr<X509, SStoreCertFree>;

StoreCert ReadCertificate(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  X509* cert = PEM_read_X509(file, nullptr, nullptr, nullptr);
  if (!cert) {
    std::rewind(file);
    cert = d2i_X509_fp(file, nullptr);
  }
  std::fclose(file);
  return StoreCert(cert);
}

std::string sSubjectOf(X509* cert) {
  BIO* bio = BIO_new(BIO_s_mem());
  X509_NAME_print_ex(bio, X509_get_subject_name(cert), 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  std::string subject(data, static_cast<std::size_t>(size > 0 ? size : 0));
  BIO_free(bio);
  return subject;
}

std::string sThumbprint(X509* cert) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (X509_digest(cert, EVP_sha1(), digest, &length) != 1) return "";
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (unsigned int index = 0; index < length; ++index) text += {digits[digest[index] >> 4], digits[digest[index] & 15]};
  return text;
}

void UpdateSystemStore() {
  if (sGetSystemRoot() == "/") oRunProgram({"/usr/sbin/update-ca-certificates"}, "", "update-ca-certificates", 0, true);
}

}  // namespace

std::string sTrustStoreFolder() { return sSystemPath("/usr/local/share/ca-certificates"); }

std::string sCertificateSubject(const std::string& file) {
  StoreCert cert = ReadCertificate(file);
  return cert ? sSubjectOf(cert.get()) : "";
}

bool oWinCertStoreImport(const std::string& certificate) {
  StoreCert cert = ReadCertificate(sSystemPath(certificate));
  if (!cert) return ReportError(msg::uTrustStoreError, "Could not open certificate store:\n" + certificate);
  const std::string subject = sSubjectOf(cert.get()), thumbprint = sThumbprint(cert.get());
  const std::string folder = sTrustStoreFolder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::string target = folder + "/" + gpcPrefix + thumbprint + ".crt";
  std::FILE* file = std::fopen(target.c_str(), "wb");
  const bool written = file && PEM_write_X509(file, cert.get()) == 1;
  if ((file && std::fclose(file) != 0) || !written || thumbprint.empty()) {
    std::filesystem::remove(target, error);
    return ReportError(msg::uTrustStoreError, "Could not open root certificate store");
  }
  UpdateSystemStore();
  LogWinCertStoreRemove(subject);
  return true;
}

bool oWinCertStoreRemove(const std::string& subject) {
  std::error_code error;
  bool removed = false, result = true;
  for (const auto& entry : std::filesystem::directory_iterator(sTrustStoreFolder(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(gpcPrefix, 0) != 0 || entry.path().extension() != ".crt") continue;
    StoreCert cert = ReadCertificate(entry.path().string());
    if (!cert || sSubjectOf(cert.get()) != subject) continue;
    if (name != gpcPrefix + sThumbprint(cert.get()) + ".crt") continue;
    if (std::filesystem::remove(entry.path(), error)) removed = true;
    else result = ReportError(msg::uTrustStoreError, "[Warning] Could not delete certificate:\n" + subject);
  }
  if (removed) UpdateSystemStore();
  return result;
}
