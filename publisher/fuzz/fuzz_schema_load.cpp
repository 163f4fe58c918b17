// Fuzz target over validating loads: the input is loaded as a 2.3 module
// (when it names the 2.3 schema folder) or a 4.1 module against the compiled
// fixture schemas, with every error kept; a load ends with a result and
// errors that carry their lines, never with a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fundel/convert.h"
#include "input/file_head.h"
#include "pressel/settings.h"
#include "win/utf8.h"
#include "xml/schema.h"

namespace {

// A head of the run of the settings with only its schema.
class CFuzzSchemaHead : public CFileHead {
 public:
  CFuzzSchemaHead(const wchar_t* schema, const CPubSettings& settings) {
    msSchema = schema;
    mpSettings = &settings;
  }
};

struct SFuzzSchemas {
  SFuzzSchemas() {
    settings.rGetIniMain().SetDTDCatalog(sToWString(PRESSEL_SCHEMA_FIXTURES));
    issue23 = CFuzzSchemaHead(L"S1000D_2-3\\descript.xsd", settings).pGetXmlDomSchema(false);
    issue41 = CFuzzSchemaHead(L"S1000D_4-1\\descript.xsd", settings).pGetXmlDomSchema(false);
    if (!issue23 || !issue41) std::abort();
  }
  CPubSettings settings;
  CXmlSchemaCollection issue23;
  CXmlSchemaCollection issue41;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static SFuzzSchemas schemas;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CXmlDocument doc = CXmlDocument::create();
  doc.SetSchemas(bytes.find("S1000D_2-3") != std::string::npos ? schemas.issue23 : schemas.issue41);
  doc.SetMultipleErrorMessages(true);
  if (!doc.loadXML(sUtf8ToUtf16(bytes)))
    for (const SXmlParseError& error : doc.vGetAllErrors())
      if (error.hrErrorCode == XML_E_INVALID && error.iLine < 0) std::abort();
  return 0;
}
