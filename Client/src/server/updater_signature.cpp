#include "quillon/server/updater_signature.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

#include "win/utf8.h"

namespace {

template <auto Free>
struct SOpenSslFree {
  template <class T>
  void operator()(T* p) const {
    Free(p);
  }
};
using CBio = std::unique_ptr<BIO, SOpenSslFree<BIO_free_all>>;
using CCms = std::unique_ptr<CMS_ContentInfo, SOpenSslFree<CMS_ContentInfo_free>>;
using CCertificate = std::unique_ptr<X509, SOpenSslFree<X509_free>>;

struct SCertificateStack {
  void operator()(STACK_OF(X509) * stack) const { sk_X509_free(stack); }
};

CBio OpenForReading(const std::wstring& path) { return CBio(BIO_new_file(sUtf16ToUtf8(path).c_str(), "rb")); }

}  // namespace

bool oIsSignedBy(const std::wstring& program, const std::wstring& signature, const std::wstring& certificate) {
  CBio certificateFile = OpenForReading(certificate), signatureFile = OpenForReading(signature),
       content = OpenForReading(program);
  bool ok = false;
  if (certificateFile && signatureFile && content) {
    CCertificate signer(PEM_read_bio_X509(certificateFile.get(), nullptr, nullptr, nullptr));
    CCms cms(d2i_CMS_bio(signatureFile.get(), nullptr));
    std::unique_ptr<STACK_OF(X509), SCertificateStack> signers(sk_X509_new_null());
    if (signer && cms && signers && CMS_is_detached(cms.get()) == 1 && sk_X509_push(signers.get(), signer.get()) > 0) {
      // The signer is looked up among our certificate only; no chain is
      // built, as the certificate itself is the trust.
      const unsigned flags = CMS_BINARY | CMS_NOINTERN | CMS_NO_SIGNER_CERT_VERIFY;
      ok = CMS_verify(cms.get(), signers.get(), nullptr, content.get(), nullptr, flags) == 1;
    }
  }
  ERR_clear_error();
  return ok;
}
