#pragma once

#include <curl/curl.h>

#include "http/http.h"

// The error number for a failed transfer; `verifyResult` is the certificate
// check's result (OpenSSL's X509_V_ERR_*) for verification failures.
DWORD uHttpErrorOfCurl(CURLcode code, long verifyResult);
