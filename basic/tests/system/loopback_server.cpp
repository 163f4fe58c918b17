#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// A fresh EC key and a self-signed certificate for IP 127.0.0.1.
void MakeCertificate(EVP_PKEY*& key, X509*& cert) {
  key = EVP_EC_gen("P-256");
  cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  X509_sign(cert, key, EVP_sha256());
}

bool oSendAll(int fd, SSL* tls, const char* data, std::size_t size) {
  while (size > 0) {
    long sent = tls ? SSL_write(tls, data, static_cast<int>(size)) : send(fd, data, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

}  // namespace

CLoopbackServer::CLoopbackServer(Handler handler, bool tls) : mHandler(std::move(handler)) {
  miListen = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(miListen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
  socklen_t len = sizeof(addr);
  getsockname(miListen, reinterpret_cast<sockaddr*>(&addr), &len);
  miPort = ntohs(addr.sin_port);
  listen(miListen, 8);
  if (tls) {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    MakeCertificate(key, cert);
    mpTls = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(mpTls, cert);
    SSL_CTX_use_PrivateKey(mpTls, key);
    char tmpl[] = "/tmp/zeran-tls-XXXXXX";
    msDir = mkdtemp(tmpl) ? tmpl : "";
    msCertFile = msDir + "/server.pem";
    if (FILE* f = std::fopen(msCertFile.c_str(), "w")) {
      PEM_write_X509(f, cert);
      std::fclose(f);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  mThread = std::thread([this] { Run(); });
}

CLoopbackServer::~CLoopbackServer() {
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mbStop = true;
  }
  mStopped.notify_all();
  mThread.join();
  close(miListen);
  if (mpTls) SSL_CTX_free(mpTls);
  if (!msDir.empty()) std::filesystem::remove_all(msDir);
}

std::string CLoopbackServer::sUrl(const std::string& path) const {
  return std::string(mpTls ? "https" : "http") + "://127.0.0.1:" + std::to_string(miPort) + path;
}

std::vector<std::string> CLoopbackServer::vRequests() {
  std::lock_guard<std::mutex> lock(mMutex);
  return mvRequests;
}

std::string CLoopbackServer::sAnswer(const std::string& statusLine, const std::string& body,
                                     const std::string& extraHeaders) {
  return "HTTP/1.0 " + statusLine + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders +
         "\r\n" + body;
}

bool CLoopbackServer::oWait(int ms) {
  std::unique_lock<std::mutex> lock(mMutex);
  return !mStopped.wait_for(lock, std::chrono::milliseconds(ms), [this] { return mbStop.load(); });
}

void CLoopbackServer::Run() {
  while (!mbStop) {
    pollfd p{miListen, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    int fd = accept(miListen, nullptr, nullptr);
    if (fd < 0) continue;
    Serve(fd);
    close(fd);
  }
}

void CLoopbackServer::Serve(int fd) {
  SSL* tls = nullptr;
  if (mpTls) {
    tls = SSL_new(mpTls);
    SSL_set_fd(tls, fd);
    if (SSL_accept(tls) <= 0) {  // the client refused our certificate
      SSL_free(tls);
      return;
    }
  }
  std::string request;
  std::size_t need = std::string::npos;
  char buffer[4096];
  while (request.size() < need) {
    pollfd p{fd, POLLIN, 0};
    if (!(tls && SSL_pending(tls) > 0) && poll(&p, 1, 2000) <= 0) break;
    long got = tls ? SSL_read(tls, buffer, sizeof(buffer)) : recv(fd, buffer, sizeof(buffer), 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
    std::size_t end = request.find("\r\n\r\n");
    if (end != std::string::npos && need == std::string::npos) {
      std::size_t length = 0;
      std::size_t at = request.find("Content-Length: ");
      if (at != std::string::npos && at < end) length = std::strtoul(request.c_str() + at + 16, nullptr, 10);
      need = end + 4 + length;
    }
  }
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mvRequests.push_back(request);
  }
  SLoopbackReply reply = mHandler(request);
  if (reply.iDelayMs && !oWait(reply.iDelayMs)) reply.sRaw.clear();
  std::size_t half = reply.iStallMs ? reply.sRaw.size() / 2 : reply.sRaw.size();
  if (oSendAll(fd, tls, reply.sRaw.data(), half) && reply.iStallMs && oWait(reply.iStallMs))
    oSendAll(fd, tls, reply.sRaw.data() + half, reply.sRaw.size() - half);
  if (tls) {
    SSL_shutdown(tls);
    SSL_free(tls);
  }
}
