#pragma once

#include <curl/curl.h>

// The functions of the system's libcurl that the requests and the URL parts
// use. The library is loaded when it is first needed: with its own
// libraries it is a large part of a program's start, and most programs
// never make a request.
#define ZERAN_CURL_FUNCTIONS(X)                                                                                   \
  X(global_init) X(easy_init) X(easy_setopt) X(easy_getinfo) X(easy_cleanup) X(free) X(multi_init)                \
  X(multi_add_handle) X(multi_perform) X(multi_info_read) X(multi_poll) X(multi_remove_handle) X(multi_cleanup)   \
  X(slist_append) X(slist_free_all) X(url) X(url_cleanup) X(url_get) X(url_set)

struct SCurlApi {
#define ZERAN_CURL_MEMBER(name) decltype(&::curl_##name) name;
  ZERAN_CURL_FUNCTIONS(ZERAN_CURL_MEMBER)
#undef ZERAN_CURL_MEMBER
};

// libcurl's functions, its global set-up done; the first call loads it and
// the calls beside it wait. Null when the library or one of its functions is
// missing.
const SCurlApi* pCurlApi();
