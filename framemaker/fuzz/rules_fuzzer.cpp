// Rules texts of any form: the parser must read every line without
// reading past its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fdk/host_control.h"
#include "rules/rules_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<SFdkTextItem> items;
  std::string piece;
  // "\n" is a line end, "\x01" splits a line into two string items.
  for (std::size_t i = 0; i < size; ++i) {
    char c = static_cast<char>(data[i]);
    if (c == '\n' || c == '\x01') {
      items.push_back({kFdkTextString, piece});
      piece.clear();
      if (c == '\n') items.push_back({kFdkTextLineEnd, {}});
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) items.push_back({kFdkTextString, piece});
  CNodeList rules, includes;
  ParseRulesText(items, rules, includes);
  FdkResetHost();
  return 0;
}
