#include "rules/rules_parser.h"

#include <string>

#include "fdk/host_api.h"
#include "fundel/text_tests.h"

namespace {

constexpr const char* kBlockStart = "#SGMLPLUS-READ-WRITE-START";
constexpr const char* kBlockEnd = "#SGMLPLUS-READ-WRITE-END";

// Blank, tab and the host's tab character.
bool oIsRuleWhite(char c) { return c == ' ' || c == '\t' || c == '\x08'; }

std::size_t uSkipWhite(const std::string& line, std::size_t pos) {
  while (pos < line.size() && oIsRuleWhite(line[pos])) ++pos;
  return pos;
}

std::vector<std::string> vLines(const std::vector<SFdkTextItem>& items) {
  std::vector<std::string> lines;
  std::string line;
  bool pending = false;
  for (const SFdkTextItem& item : items) {
    if (item.iKind == kFdkTextLineEnd) {
      lines.push_back(std::move(line));
      line.clear();
      pending = false;
    } else {
      line += item.sText;
      pending = true;
    }
  }
  if (pending) lines.push_back(std::move(line));
  return lines;
}

void ReadRuleLine(const std::string& line, CNodeList& rules, CNodeList& includes) {
  std::size_t keyEnd = 0;
  while (keyEnd < line.size() && !oIsRuleWhite(line[keyEnd])) ++keyEnd;
  std::string key = line.substr(0, keyEnd);
  if (keyEnd == line.size()) {
    rules.Append(std::make_unique<CRuleEntry>(key, std::nullopt));
    return;
  }
  std::string value = line.substr(uSkipWhite(line, keyEnd));
  if (oCompEqualNoCase(key, "Include")) {
    while (!value.empty() && oIsRuleWhite(value.back())) value.pop_back();
    if (value.empty())
      FdkConsole("Configuration file error. 'include' statement without a filename\n");
    else
      includes.Append(std::make_unique<CIncludeEntry>(value));
    return;
  }
  rules.Append(std::make_unique<CRuleEntry>(key, value));
}

}  // namespace

void ParseRulesText(const std::vector<SFdkTextItem>& items, CNodeList& rules, CNodeList& includes) {
  bool inBlock = false;
  for (const std::string& raw : vLines(items)) {
    std::string line = raw.substr(uSkipWhite(raw, 0));
    if (line.empty()) continue;
    if (!inBlock) {
      inBlock = line.rfind(kBlockStart, 0) == 0;
      continue;
    }
    if (line.rfind(kBlockEnd, 0) == 0) {
      inBlock = false;
      continue;
    }
    if (line.rfind("//", 0) == 0) continue;
    ReadRuleLine(line, rules, includes);
  }
}
