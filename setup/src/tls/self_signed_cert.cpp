// The self-signed certificate, its key and the PKCS #12 key store, made with
// the OpenSSL library in the installer's own process.
#include <fcntl.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "fundel/files.h"
#include "description/description.h"
#include "log/inst_log.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "text/system.h"
#include "text/text.h"
#include "tls/tls.h"

namespace {

constexpr int giValidDays = 1825;
constexpr int giKeyBits = 2048;

template <class T, void (*Free)(T*)>
struct SFree {
  void operator()(T* p) const { Free(p); }
};
using PKey = std::unique_ptr<EVP_PKEY, SFree<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, SFree<X509, X509_free>>;
using Pkcs12 = std::unique_ptr<PKCS12, SFree<PKCS12, PKCS12_free>>;

std::string sOpenSslError() {
  const unsigned long code = ERR_get_error();
  char text[256] = "";
  if (code) ERR_error_string_n(code, text, sizeof text);
  ERR_clear_error();
  return text;
}

// A file created anew with the mode, never through a link; fopen'ed.
std::FILE* pCreateFile(const std::string& path, mode_t mode) {
  unlink(path.c_str());
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return nullptr;
  fchmod(fd, mode);
  std::FILE* file = fdopen(fd, "wb");
  if (!file) close(fd);
  return file;
}

bool oAddExtension(X509* cert, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  if (!extension) return false;
  const bool added = X509_add_ext(cert, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

bool oRandomSerial(X509* cert) {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return false;
  bytes[0] &= 0x7F;  // positive
  bytes[0] |= 0x40;  // and of full length
  BIGNUM* number = BN_bin2bn(bytes, sizeof bytes, nullptr);
  const bool set = number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert));
  BN_free(number);
  return set;
}

Cert MakeCertificate(EVP_PKEY* key, const std::string& host, const std::string& altNames) {
  Cert cert(X509_new());
  if (!cert || X509_set_version(cert.get(), 2) != 1 || !oRandomSerial(cert.get())) return nullptr;
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
  X509_time_adj_ex(X509_getm_notAfter(cert.get()), giValidDays, 0, nullptr);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(host.c_str()), -1, -1, 0);
  if (X509_set_issuer_name(cert.get(), name) != 1 || X509_set_pubkey(cert.get(), key) != 1) return nullptr;
  if (!oAddExtension(cert.get(), NID_basic_constraints, "critical,CA:FALSE") ||
      !oAddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment") ||
      !oAddExtension(cert.get(), NID_ext_key_usage, "serverAuth") ||
      !oAddExtension(cert.get(), NID_subject_alt_name, altNames) ||
      !oAddExtension(cert.get(), NID_subject_key_identifier, "hash"))
    return nullptr;
  if (X509_sign(cert.get(), key, EVP_sha256()) <= 0) return nullptr;
  return cert;
}

// 32 random bytes as 64 hexadecimal digits.
bool oRandomPassword(std::string& password) {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) return false;
  static const char digits[] = "0123456789abcdef";
  password.clear();
  for (unsigned char b : bytes) password += {digits[b >> 4], digits[b & 15]};
  OPENSSL_cleanse(bytes, sizeof bytes);
  return true;
}

bool oWriteKeyStore(const std::string& path, const std::string& password, EVP_PKEY* key, X509* cert,
                    const std::string& friendlyName) {
  Pkcs12 store(PKCS12_create(password.c_str(), friendlyName.c_str(), key, cert, nullptr, 0, 0, 0, 0, 0));
  if (!store) return false;
  std::FILE* file = pCreateFile(path, 0600);
  if (!file) return false;
  const bool written = i2d_PKCS12_fp(file, store.get()) == 1;
  return std::fclose(file) == 0 && written;
}

bool oFail(MsgId id, const std::string& detail, const std::vector<std::string>& made) {
  for (const std::string& path : made) unlink(path.c_str());
  return ReportError(id, detail);
}

}  // namespace

std::string sCertificateAltNames(const std::string& computer, const std::string& host) {
  std::string names = "DNS:localhost,DNS:loopback,DNS:" + computer;
  if (host != computer) names += ",DNS:" + host;
  return names + ",IP:127.0.0.1";
}

bool oCreateSelfSignedCert(const std::string& certificate, const std::string& keyStore, const std::string& password) {
  if (certificate.empty()) return ReportError(msg::uParamMissing, "[0] CertFilePath");
  const std::string certPath = sSystemPath(certificate), keyPath = certPath + ".key";
  const std::string storePath = keyStore.empty() ? "" : sSystemPath(keyStore);
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(certPath).parent_path(), ignored);
  if (!storePath.empty()) std::filesystem::create_directories(std::filesystem::path(storePath).parent_path(), ignored);
  const std::string computer = sToLowerCopy(sGetComputerName()), host = sToLowerCopy(sGetComputerNameDns());

  PKey key(EVP_RSA_gen(giKeyBits));
  Cert cert = key ? MakeCertificate(key.get(), host, sCertificateAltNames(computer, host)) : nullptr;
  if (!cert) return oFail(msg::uCertFailed, "#Create " + sOpenSslError(), {});
  std::FILE* certFile = pCreateFile(certPath, 0644);
  const bool certWritten = certFile && PEM_write_X509(certFile, cert.get()) == 1;
  if (certFile && std::fclose(certFile) != 0) return oFail(msg::uCertFailed, "#Write -> " + certificate, {certPath});
  if (!certWritten) return oFail(msg::uCertFailed, "#Write -> " + certificate, {certPath});
  std::FILE* keyFile = pCreateFile(keyPath, 0600);
  const bool keyWritten = keyFile && PEM_write_PrivateKey(keyFile, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
  if ((keyFile && std::fclose(keyFile) != 0) || !keyWritten)
    return oFail(msg::uCertFailed, "#Write -> " + certificate + ".key", {certPath, keyPath});
  LogFileEntry(certificate);
  LogFileEntry(certificate + ".key");
  if (storePath.empty()) return true;

  std::string secret = password;
  const std::string passwordPath = storePath + ".password";
  if (secret.empty()) {
    std::FILE* file = oRandomPassword(secret) ? pCreateFile(passwordPath, 0600) : nullptr;
    const bool written = file && std::fputs(secret.c_str(), file) >= 0;
    if ((file && std::fclose(file) != 0) || !written)
      return oFail(msg::uKeyStoreFailed, "#Write -> " + keyStore + ".password", {passwordPath});
    LogFileEntry(keyStore + ".password");
  }
  const bool stored = oWriteKeyStore(storePath, secret, key.get(), cert.get(), host);
  OPENSSL_cleanse(secret.data(), secret.size());
  if (!stored) return oFail(msg::uKeyStoreFailed, "#Write -> " + keyStore, {storePath});
  LogFileEntry(keyStore);
  return true;
}
