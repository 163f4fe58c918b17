// The local link server: a small HTTP server on 127.0.0.1 through which web
// pages make the running client show a document, and which serves the files
// of the web root. One thread, one connection at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <regex>
#include <string>

#include "fundel/threads.h"

// The request paths the server answers, compiled at load: a module link
// (DMC and referencing module), a link by id, and a list of documents.
extern const std::regex gReLinkModQuery, gReLinkPath, gReLinkQuery;

// The request handling and the server loop of one server instance.
class CThreadZeranLink final : public IRunnable {
 public:
  // The folder whose files are served (no trailing separator) and the port.
  CThreadZeranLink(std::string webRoot, std::uint16_t port);

  // The server loop: 0 after a stop, 1 after a start-up failure. Frees the
  // object when it returns.
  DWORD uRun() override;

  // One request's bytes to the reply's bytes.
  std::string sHandleRequest(const std::string& request) const;
  // The static file service: the status, with body, content type and extra
  // header lines filled in.
  int iServeFile(const std::string& target, std::string& body, std::string& contentType,
                 std::string& extraHeaders) const;

  const std::string& rGetWebRoot() const { return msWebRoot; }
  // How long a connection may take to send its request (5000 ms).
  void SetReadWait(int milliseconds) { miReadWaitMs = milliseconds; }
  // The port another user holds, which this server left for its own: once
  // it listens, an information box names both (0: none, no box).
  void SetLeftPort(std::uint16_t port) { muLeftPort = port; }

  // The socket and stop flag of one running instance (link_server.cpp).
  struct SInstance;

 private:
  // The first check of a request that refuses it (status, with the body
  // filled in), or 0.
  int iRefuseRequest(const std::string& request, const std::string& target, std::string& body) const;
  int iDispatch(const std::string& target, std::string& body, std::string& contentType,
                std::string& extraHeaders) const;
  void Serve(int connection) const;
  bool oSendReply(int connection, const std::string& reply) const;

  std::string msWebRoot;
  std::uint16_t muPort;
  std::uint16_t muLeftPort = 0;
  int miReadWaitMs = 5000;
  std::shared_ptr<SInstance> mpInstance;
  friend void StartZeranLink(std::unique_ptr<CThreadZeranLink> server);
  friend void StopZeranLink();
};

// Starts a server on the web root (the program's folder + "/web/public", in
// developer mode $ZERAN_DEV_TREE + "/web/public") at the user's link port
// (TakeUserLinkPort, quillon/tools/link_port.h).
void StartZeranLink();
// Starts the given server on its own thread; the caller does not wait.
void StartZeranLink(std::unique_ptr<CThreadZeranLink> server);
// Stops the running server: its accept and the connection it serves wake,
// and it waits up to ten seconds for the thread to end (on the user-interface
// thread running the calls the link thread queues for it meanwhile); a thread
// that does not end in time is named in a warning on the standard error.
void StopZeranLink();
// The port of the option ZeranLinkPort (8283 when it is not set).
std::uint16_t uZeranLinkPort();

// Shows an error of the server ("--- ZERAN-Link Error ---" and the text) in
// a box of the style (16 error, 64 information) and waits for it to close.
// The narrow text is ASCII (a system call's failure).
void ReportLinkError(const std::string& text, int style);
void ReportLinkError(const std::wstring& text, int style);
