#include "output/fxml_cut.h"

namespace pressel_output {
namespace fxml_cut_detail {
bool oNameStart(unsigned char c) {
  return c == '_' || c == ':' || static_cast<unsigned>((c | 0x20) - 'a') < 26u || c >= 0x80;
}

// The offset after the end of the construct starting at i with the opener,
// ended by the closer; npos when it does not end.
std::size_t uSkipTo(const std::string& text, std::size_t i, const char* closer, std::size_t closerLen) {
  const std::size_t end = text.find(closer, i, closerLen);
  return end == std::string::npos ? end : end + closerLen;
}

// The offset after a document type declaration starting at i ("<!DOCTYPE"):
// quoted literals and the internal subset (with its own comments,
// instructions and literals) are passed over; npos when it does not end.
std::size_t uSkipDocType(const std::string& text, std::size_t i) {
  bool subset = false;
  i += 9;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const std::size_t close = text.find(c, i + 1);
      if (close == std::string::npos) return close;
      i = close + 1;
    } else if (subset && text.compare(i, 4, "<!--") == 0) {
      i = uSkipTo(text, i + 4, "-->", 3);
      if (i == std::string::npos) return i;
    } else if (subset && text.compare(i, 2, "<?") == 0) {
      i = uSkipTo(text, i + 2, "?>", 2);
      if (i == std::string::npos) return i;
    } else if (c == '[' && !subset) {
      subset = true;
      ++i;
    } else if (c == ']' && subset) {
      subset = false;
      ++i;
    } else if (c == '>' && !subset) {
      return i + 1;
    } else {
      ++i;
    }
  }
  return std::string::npos;
}
}  // namespace fxml_cut_detail

std::size_t uFindRootStart(const std::string& text) {
  using namespace fxml_cut_detail;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t lt = text.find('<', i);
    if (lt == std::string::npos) return lt;  // only character data is left
    if (text.compare(lt, 4, "<!--") == 0) {
      i = uSkipTo(text, lt + 4, "-->", 3);
    } else if (text.compare(lt, 2, "<?") == 0) {
      i = uSkipTo(text, lt + 2, "?>", 2);
    } else if (text.compare(lt, 9, "<!DOCTYPE") == 0) {
      i = uSkipDocType(text, lt);
    } else if (lt + 1 < text.size() && oNameStart(static_cast<unsigned char>(text[lt + 1]))) {
      return lt;
    } else {
      i = lt + 1;  // a stray "<" or other markup declaration
    }
    if (i == std::string::npos) return i;
  }
  return std::string::npos;
}
}  // namespace pressel_output
