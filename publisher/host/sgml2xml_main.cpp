// pressel-sgml2xml: converts one SGML file into XML for the publishing
// library's workers. It links only the SGML library, so that it starts fast.
//
//   pressel-sgml2xml INPUT OUTPUT CATALOG
//
// Exit code 0 when converted; 1 with the failure on standard output as
// "<id> <level> " and four parameters, each "<bytes>:<UTF-8 text>"; 2 on bad
// usage.
#include <cstdio>
#include <string>

#include "fundel/exception.h"
#include "parsimo/sgml2xml.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: pressel-sgml2xml INPUT OUTPUT CATALOG\n");
    return 2;
  }
  std::string failure;
  try {
    CParserSGML2XML converter(true);
    converter.EvalEntities();
    converter.AddCatalog(sUtf8ToUtf16(argv[3]).c_str());
    converter.Parse(sUtf8ToUtf16(argv[1]).c_str(), nullptr);
    converter.SaveAsXML(sUtf8ToUtf16(argv[2]));
    return 0;
  } catch (const CVXExceptionW& e) {
    failure = sEncodeConverterFailure(e);
  } catch (const CVXExceptionA& e) {
    failure = sEncodeConverterFailure(CVXExceptionW(e));
  } catch (const std::exception& e) {
    failure = sEncodeConverterFailure(CVXExceptionW(39035, sUtf8ToUtf16(e.what()), eLogError));
  }
  std::fwrite(failure.data(), 1, failure.size(), stdout);
  std::fflush(stdout);
  return 1;
}
