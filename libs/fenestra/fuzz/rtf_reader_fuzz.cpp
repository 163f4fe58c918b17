// Fuzz target: the RTF reader of the log view.
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fenestra/richlog.h"

// Runs once before the first input, as the document's fonts need a QGuiApplication. The
// application keeps referring to the runner's argc and argv.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A fresh document per input keeps results independent of earlier inputs.
  QTextDocument document;
  oRtfToDocument(std::string(reinterpret_cast<const char*>(data), size), document);
  return 0;
}
