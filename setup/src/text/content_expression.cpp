// The file content expression "path?operation|operation|..." and the MD5
// digest it offers.
#include "files/file_info.h"
#include "fundel/digests.h"
#include "fundel/strings.h"
#include "messages/message_ids.h"
#include "messages/messages.h"
#include "text/file_content.h"
#include "text/text.h"

namespace {

// The piece of the value that `which` names (pieces split at LF, counted
// from 1); false for an argument that names none.
bool oSelectLine(std::string& value, const std::string& which) {
  std::vector<std::string> pieces;
  SplitAtLineFeeds(value, pieces);
  if (which == "first") value = pieces.front();
  else if (which == "last" || which == "n") value = pieces.back();
  else if (which.find_first_not_of("0123456789") != std::string::npos) return false;
  else {
    const std::size_t number = which.size() > 9 ? 0 : std::strtoul(which.c_str(), nullptr, 10);
    value = number >= 1 && number <= pieces.size() ? pieces[number - 1] : std::string();
  }
  return true;
}
}  // namespace

std::string sMd5Hex(const std::string& bytes) {
  std::string digest;
  CalcMD5HashFromString(bytes, digest);
  return digest;
}

std::string sFileContentExpression(const std::string& expression) {
  if (expression.empty()) return {};
  const std::size_t question = expression.find('?');
  const std::string path = expression.substr(0, question);
  std::string value = setup::sReadFile(path);
  std::vector<std::string> operations;
  if (question != std::string::npos) StrSplit(operations, expression.c_str() + question + 1, '|');
  for (const std::string& operation : operations) {
    const std::size_t equals = operation.find('=');
    std::string name = operation.substr(0, equals);
    const std::string argument = equals == std::string::npos ? std::string() : operation.substr(equals + 1);
    ToLower(name);
    if (name.empty()) continue;
    if (name == "trim") {
      StrTrim(value);
    } else if (name == "line") {
      const std::string which = sToLowerCopy(argument);
      if (!oSelectLine(value, which))
        ReportError(msg::uText, "[Assertion]\nFileContentOperation \"" + name + "\" with invalid line number \"" +
                                         which + "\"");
    } else if (name == "md5") {
      value = sMd5Hex(value);
      if (!argument.empty() && !oEqualNoCase(value, argument)) value.clear();
    } else {
      ReportError(msg::uText, "[Assertion]\nUnknown FileContentOperation \"" + name +
                                       "\" in FileContentExpression \"" + expression + "\"");
    }
  }
  return value.empty() ? " -> " + path : value;
}
