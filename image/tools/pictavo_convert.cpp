// pictavo-convert INPUT OUTPUT: converts one image file through the library's
// conversion entry. Exits 0 only after a successful conversion.
#include <string>

#include "convert/convert.h"
#include "win/utf8.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += '"' + sUtf8ToLatin1(argv[i]) + '"';
  }
  return eRunConvert(commandLine.c_str()) == eConvertOutcome::Converted ? 0 : 1;
}
