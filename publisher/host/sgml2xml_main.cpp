// pressel-sgml2xml: converts SGML files into XML for the publishing
// library's workers. It links only the SGML library, so that it starts fast.
//
//   pressel-sgml2xml INPUT OUTPUT CATALOG
//   pressel-sgml2xml --serve
//
// The first form converts one file: exit code 0 when converted; 1 with the
// failure on standard output as "<id> <level> " and four parameters, each
// "<bytes>:<UTF-8 text>"; 2 on bad usage. With --serve it converts one file
// per request until standard input ends: a request is the three paths, each
// "<bytes>:<UTF-8 text>"; the reply on standard output is "<bytes>:" and the
// failure in the form above, nothing after the colon when converted.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "fundel/exception.h"
#include "fundel/message_ids.h"
#include "parsimo/library_functions.h"
#include "win/utf8.h"

namespace {

std::string sEncodeConverterFailure(const CVXExceptionW& e) {
  std::string out = std::to_string(e.uGetErrID()) + " " + std::to_string(static_cast<int>(e.eGetLogLevel())) + " ";
  for (const std::wstring* p : {&e.rsGetParam1(), &e.rsGetParam2(), &e.rsGetParam3(), &e.rsGetParam4()}) {
    const std::string utf8 = sUtf16ToUtf8(*p);
    out += std::to_string(utf8.size()) + ":" + utf8;
  }
  return out;
}

// Converts one file; the encoded failure, empty when converted.
std::string sConvertOne(const std::string& input, const std::string& output, const std::string& catalog) {
  try {
    const std::wstring in = sUtf8ToUtf16(input), out = sUtf8ToUtf16(output), cat = sUtf8ToUtf16(catalog);
    ParsimoConvertFileToXml(&in, &out, &cat);
    return std::string();
  } catch (const CVXExceptionW& e) {
    return sEncodeConverterFailure(e);
  } catch (const CVXExceptionA& e) {
    return sEncodeConverterFailure(CVXExceptionW(e));
  } catch (const std::exception& e) {
    return sEncodeConverterFailure(CVXExceptionW(fundel_msg::kExceptionText, sUtf8ToUtf16(e.what()), eLogError));
  }
}

// One field "<bytes>:<text>" of standard input; false at its end or on a
// malformed field.
bool oReadRequestField(std::string& field) {
  std::size_t length = 0;
  int digits = 0;
  for (;;) {
    const int c = std::getchar();
    if (c == ':') break;
    if (c < '0' || c > '9' || ++digits > 9) return false;
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  if (digits == 0) return false;
  field.resize(length);
  return std::fread(field.data(), 1, length, stdin) == length;
}

int iServe() {
  // Replies go to a descriptor of their own; whatever else writes to
  // standard output lands on standard error and cannot break a reply.
  std::fflush(stdout);
  const int replyFd = dup(STDOUT_FILENO);
  std::FILE* replies = replyFd < 0 ? nullptr : fdopen(replyFd, "wb");
  if (replies == nullptr || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
  std::string input, output, catalog;
  while (oReadRequestField(input) && oReadRequestField(output) && oReadRequestField(catalog)) {
    const std::string failure = sConvertOne(input, output, catalog);
    const std::string reply = std::to_string(failure.size()) + ":" + failure;
    if (std::fwrite(reply.data(), 1, reply.size(), replies) != reply.size() || std::fflush(replies) != 0) return 1;
  }
  std::fclose(replies);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--serve") return iServe();
  if (argc != 4) {
    std::fprintf(stderr, "usage: pressel-sgml2xml INPUT OUTPUT CATALOG | --serve\n");
    return 2;
  }
  const std::string failure = sConvertOne(argv[1], argv[2], argv[3]);
  if (failure.empty()) return 0;
  std::fwrite(failure.data(), 1, failure.size(), stdout);
  std::fflush(stdout);
  return 1;
}
