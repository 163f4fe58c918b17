// Fuzz target over the insertion of repository warnings and cautions: the
// input is a specification text (UTF-8; its first byte picks warning or
// caution), inserted into a module's warnings-and-cautions element. Every
// outcome must be an inserted element, a skipped text with its warning, or
// the layer's error, never a crash, a leak or another exception.
#include <cstdint>
#include <string>

#include "input/file_head.h"
#include "output/output_annotations.h"
#include "pressel/messages.h"
#include "win/utf8.h"
#include "xml/document.h"
#include "xml/error.h"
#include "xml/node.h"

namespace pressel_fuzz_wacas {
class CQuietListener : public CMessageListener {
 public:
  void Listen(const SMsgEvent*) override {}
};
}  // namespace pressel_fuzz_wacas

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const CFileHead head = CFileHead::create(DESCRIPT, 4.1);
  static pressel_fuzz_wacas::CQuietListener listener;
  static const bool registered = [] {
    rCGetMsgInst().AddListener(&listener);
    return true;
  }();
  (void)registered;
  const bool warning = (data[0] & 1u) != 0;
  const std::wstring spec = sUtf8ToUtf16(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  CXmlDocument doc = CXmlDocument::create();
  if (!doc.loadXML(L"<content><warningsAndCautions><caution id='k'/></warningsAndCautions></content>")) return 0;
  const CXmlNode container = doc.documentElement().firstChild();
  try {
    InsertWaCaSpec(container, container, container.firstChild(), spec, CTag::eName(warning ? 388 : 386),
                   CTag::eName(warning ? 378 : 377), CTag::eName(warning ? 389 : 387), warning, &head, L"F");
    (void)doc.sXml();
  } catch (const CXmlError&) {
  }
  return 0;
}
