// Fuzz target over the viewer's reply readers: classification, the progress
// reply and the connection text of GetDbConnStr, and the masking of a
// connection string made from the reply.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fundel/convert.h"
#include "viewer/viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  std::wstring text, type;
  pressel::eClassifyViewerReply(body, text);
  long progress = 0;
  pressel::oReadViewerProgress(body, progress, type, text);
  std::string conn;
  if (pressel::oGetViewerConnText(body, conn)) pressel::sMaskConnString(sMultiByteToWString(conn));
  return 0;
}
