// FindRepl over the lines of a text file, and ErrorTest.
#include <cctype>
#include <cstdlib>
#include <regex>

#include "fundel/find_replace.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "text/file_content.h"
#include "text/text.h"

namespace {

struct SReplaceOptions {
  bool oIgnoreCase = false;
  bool oWholeWords = false;
  bool oWholeFile = false;
  bool oRegex = false;
};

SReplaceOptions ReadOptions(const std::string& options) {
  SReplaceOptions read;
  read.oIgnoreCase = options.find('i') != std::string::npos;
  read.oWholeWords = options.find('w') != std::string::npos;
  read.oWholeFile = options.find('m') != std::string::npos;
  read.oRegex = options.find('r') != std::string::npos;
  return read;
}

std::string sUpperBytes(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Plain or whole-word replacement; true when something was replaced.
bool oReplacePlain(std::string& text, const std::string& search, const std::string& replacement,
                   const SReplaceOptions& options) {
  const std::string haystack = options.oIgnoreCase ? sUpperBytes(text) : text;
  const std::string needle = options.oIgnoreCase ? sUpperBytes(search) : search;
  std::string result;
  std::size_t copied = 0;
  bool changed = false;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at)) {
    const std::size_t end = at + needle.size();
    const bool bounded = !options.oWholeWords ||
                         ((at == 0 || !oIsIdentChar(haystack[at - 1])) &&
                          (end == haystack.size() || !oIsIdentChar(haystack[end])));
    if (!bounded) {
      ++at;
      continue;
    }
    result.append(text, copied, at - copied).append(replacement);
    copied = at = end;
    changed = true;
  }
  if (changed) text = result.append(text, copied, std::string::npos);
  return changed;
}

// Regular-expression replacement; throws std::regex_error for a pattern
// that does not compile.
bool oReplaceRegex(std::string& text, const std::string& pattern, const std::string& format) {
  const std::string before = text;
  FindReplRegex(text, pattern.c_str(), format.c_str());
  return text != before;
}
}  // namespace

bool oFindRepl(const std::string& path, const std::string& optionText, const std::string& searchText,
               const std::string& replacementText) {
  SLineFile file;
  const bool read = oReadLines(path, file);
  if (searchText.empty()) return ReportError(msg::uSearchTextMissing);
  if (!read) return true;  // a missing file is not created
  const SReplaceOptions options = ReadOptions(optionText);
  std::string search = searchText;
  std::string replacement = replacementText;
  if (options.oWholeFile) {
    FindRepl(search, "\\r\\n", "\r\n");
    FindRepl(replacement, "\\r\\n", "\r\n");
    file.vLines = {sJoin(file.vLines, "\r\n")};
  }
  bool changed = false;
  try {
    for (std::string& line : file.vLines)
      changed = (options.oRegex ? oReplaceRegex(line, search, replacement)
                                : oReplacePlain(line, search, replacement, options)) || changed;
  } catch (const std::regex_error& error) {
    return ReportError(msg::uGeneralError, "invalid regular expression \"" + searchText + "\": " + error.what());
  }
  if (!changed) return true;
  if (options.oWholeFile) {
    // The joined text goes back as lines of the file's own line end.
    std::string joined = file.vLines.front();
    FindRepl(joined, "\r\n", "\n");
    file.vLines.clear();
    SplitAtLineFeeds(joined, file.vLines);
  }
  return oWriteLines(path, file);
}

bool oErrorTest(const std::string& flagText, const std::string& message, const std::string& path,
                const std::string& search) {
  const int flags = std::atoi(flagText.c_str());
  SLineFile file;
  if (!oReadLines(path, file)) return (flags & 1) ? ReportError(msg::uGeneralError, message) : true;
  if (flags & 4) {
    std::string text = message;
    if (flags & 8)
      for (const std::string& line : file.vLines) text += "\n" + line;
    return ReportError(msg::uGeneralError, text);
  }
  bool found = false;
  for (const std::string& line : file.vLines)
    if ((found = line.find(search) != std::string::npos)) break;
  if (found == ((flags & 2) != 0)) return ReportError(msg::uGeneralError, message);
  return true;
}
