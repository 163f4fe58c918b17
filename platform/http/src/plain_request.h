// A GET over plain HTTP without libcurl: the usual request of a program of
// ours to a server beside it, which then costs no load of the library and
// its TLS, Kerberos and directory libraries.
#pragma once
#include <optional>

#include "http/http.h"

// True for a GET without a body to an http URL whose host is an IPv4
// address or "localhost", with no proxy named by the request or the
// environment, and header lines of the form "Name: value" that set none of
// the fields the request itself writes.
bool oPlainRequestApplies(const SHttpRequest& request);

// Sends the request as libcurl does (HTTP/1.0, "Host", "User-Agent",
// "Accept: */*" unless a header line sets it, the header lines) and reads
// an answer with a length or one that ends with the connection. Failures
// and time-outs give the outcomes and error numbers libcurl's would. Empty
// when the answer is one libcurl handles otherwise (a redirect, an interim
// or chunked answer, a header block that breaks off or is not HTTP/1.x):
// then nothing has reached the sink, and the request is libcurl's to make.
std::optional<SHttpResult> oExecutePlainRequest(const SHttpRequest& request, IHttpSink& sink);
