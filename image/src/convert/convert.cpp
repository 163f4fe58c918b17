// The command-line conversion entry: one input file into the format of the output's extension.
#include "convert/convert.h"

#include <cstdio>
#include <string>
#include <vector>

#include "pictavo/image_api.h"
#include "win/utf8.h"

namespace {

// Names are separated by spaces, and a name that begins with a quote runs to the next quote, so "a
// b.png" c.bmp gives a b.png and c.bmp. An unclosed quote takes the rest of the text, and an empty
// pair gives an empty name.
std::vector<std::string> vSplitCommandLine(const std::string& text) {
  std::vector<std::string> names;
  std::size_t i = 0, n = text.size();
  while (i < n) {
    if (text[i] == '"') {
      std::size_t end = text.find('"', i + 1);
      if (end == std::string::npos) end = n;
      names.push_back(text.substr(i + 1, end - i - 1));
      i = end < n ? end + 1 : n;
    } else if (text[i] == ' ') {
      ++i;
    } else {
      std::size_t end = text.find(' ', i);
      if (end == std::string::npos) end = n;
      names.push_back(text.substr(i, end - i));
      i = end < n ? end + 1 : n;
    }
  }
  return names;
}

// A name without a dot is returned whole, so it is itself looked up as a format name.
std::string sExtensionOf(const std::string& name) {
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

// The one message of an outcome: "OK" on standard output, the rest on standard error.
void ShowMessage(const std::string& text) {
  // Tests the start of the text only, so an "OK" followed by details still goes to standard
  // output.
  std::FILE* stream = text.rfind("OK", 0) == 0 ? stdout : stderr;
  std::string line = sLatin1ToUtf8(text) + "\n";
  std::fputs(line.c_str(), stream);
  std::fflush(stream);
}

void ShowUsage() {
  ShowMessage(std::string("Usage: rundll32 ") + gpcDllNamePictavo + ",convert [InputFile] [OutputFile]");
}

}  // namespace

eConvertOutcome eRunConvert(const char* commandLine) {
  if (!commandLine || !*commandLine) {
    ShowUsage();
    return eConvertOutcome::Stopped;
  }
  std::vector<std::string> names = vSplitCommandLine(commandLine);
  // A missing name becomes empty and leads to the usage text; names after the second are ignored.
  std::string input = names.size() > 0 ? names[0] : std::string();
  std::string output = names.size() > 1 ? names[1] : std::string();
  if (output.empty()) {
    ShowUsage();
    return eConvertOutcome::Stopped;
  }
  // Checked before any file is opened, because saving empties the output file first. The
  // comparison is exact, including case.
  if (input == output) {
    ShowMessage("Wrong Parameters! Source File must not equal Destination file");
    return eConvertOutcome::Stopped;
  }
  // The input's extension only has to be a known one. Load gets type 0 and detects the format from
  // the content, so a PNG named photo.jpg is decoded as PNG.
  DWORD inType = CxImageAPI::GetTypeIdFromName(sExtensionOf(input));
  DWORD outType = CxImageAPI::GetTypeIdFromName(sExtensionOf(output));
  if (inType == 0) {
    ShowMessage("Unknown File Format (Source File):\n" + input);
    return eConvertOutcome::Stopped;
  }
  if (outType == 0) {
    ShowMessage("Unknown File Format (Destination File):\n" + output);
    return eConvertOutcome::Stopped;
  }
  eConvertOutcome outcome = eConvertOutcome::Failed;
  std::string message;
  // Declared outside the try block so that its error text can still be read after an exception.
  CxImageAPI image(0);
  try {
    if (!image.Load(input.c_str(), 0)) {
      message = "Error: Could not load image file: " + input;
    } else if (!image.IsValid()) {
      message = "Error: Not a valid image file: " + input;
    } else if (!image.Save(output.c_str(), outType)) {
      message = "Error: Could not convert image: " + input;
    } else {
      message = "OK";
      outcome = eConvertOutcome::Converted;
    }
  } catch (...) {
    // Any other failure is reported as such; the entry itself never throws.
    message = "Error: Could not process image file (unknown reason): " + input;
    outcome = eConvertOutcome::Failed;
  }
  std::string details = image.GetLastErrorMsg();
  // Added whatever the outcome, so even a successful conversion can carry details.
  if (!details.empty()) message += "\n\nDetails: " + details;
  ShowMessage(message);
  return outcome;
}

extern "C" bool convert(HWND, HINSTANCE, char* commandLine, int) {
  // A failed conversion also returns true; callers who need the difference use eRunConvert.
  return eRunConvert(commandLine) != eConvertOutcome::Stopped;
}
