// The argument grammar of an install command and the expansion of its
// references to setup variables.
#include <cstdio>

#include "commands/command_ids.h"
#include "messages/message_ids.h"
#include "fundel/files.h"
#include "fundel/find_replace.h"
#include "commands/commands.h"
#include "description/description.h"
#include "messages/error_codes.h"
#include "messages/messages.h"
#include "text/text.h"
#include "vars/vars.h"

namespace {

// Turns the text of a command into its final arguments. oParse reads one raw argument at a time,
// expands its "|name|" references and only then stores it, so blanks or quotes inside a variable's
// value cannot split an argument. Whether a secret was inserted is carried from the reference up
// to mvSecret, which sShownArg consults before anything is displayed. The argument count is
// checked last, against the command table.
bool oIsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Lower-case digits are refused, and an empty text passes.
bool oIsUpperHex(const std::string& text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// rfind with position 0 tests only the start of the name: "PasswordSql" matches, "MyPassword" does
// not.
bool oIsPasswordName(const std::string& name) {
  return name.rfind("Password", 0) == 0 || name.rfind("DbPassword", 0) == 0;
}

// The replacement of one reference (the text between the bars).
bool oResolveReference(const std::string& reference, const CSetupVarStore& store, std::string& value, bool& secret) {
  std::string name = reference;
  const std::size_t decoded = name.find("$Decoded");
  // The suffix needs a name before it; a reference that begins with "$Decoded" is looked up as an
  // ordinary variable name.
  const bool decode = decoded != std::string::npos && decoded > 0;
  const bool entities = decode && reference.find("$DecodedEnti") != std::string::npos;
  if (decode) name.erase(decoded);
  // A variable comes first, so a name that also reads as hex digits is taken as literal data only
  // when no such variable exists.
  if (store.oGetVar(name, value)) {
    if (decode) value = setup::sDecodeText(value);
    if (entities) value = sToHexEntities(value);
    secret = secret || decode || oIsPasswordName(name);
    return true;
  }
  // Without the suffix an unknown name is an error. With it, upper-case hex digits are themselves
  // the encoded text, and the result is always marked secret.
  if (!decode || !oIsUpperHex(name)) return false;
  value = setup::sDecodeText(name);
  secret = true;
  return true;
}
}  // namespace

std::string sToHexEntities(const std::string& text) {
  std::string out;
  out.reserve(text.size() * 6);
  // An entity such as "&#x41;" takes six characters and the terminator a seventh.
  char entity[8];
  // Unsigned, since a negative char would be widened and print more than two digits.
  for (unsigned char c : text) {
    std::snprintf(entity, sizeof entity, "&#x%02X;", c);
    out += entity;
  }
  return out;
}

bool oExpandArgRefs(std::string& argument, const CSetupVarStore* store, bool* secret) {
  if (!store) return true;
  bool inserted = false;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t open = argument.find('|', pos);
    if (open == std::string::npos) break;
    const std::size_t close = argument.find('|', open + 1);
    if (close == std::string::npos) return false;
    // An empty pair "||" stays in the text as it is, and the search goes on behind it.
    if (close == open + 1) {
      pos = close + 1;
      continue;
    }
    std::string value;
    if (!oResolveReference(argument.substr(open + 1, close - open - 1), *store, value, inserted)) {
      // An earlier reference may already have put a secret into the argument, and a caller that is
      // not strict keeps the half-expanded text, so the mark is passed on even on failure.
      if (secret) *secret = *secret || inserted;
      return false;
    }
    argument.replace(open, close - open + 1, value);
    // Continues behind the inserted value, so bars inside it are not expanded again: "a|X|b" with
    // X = "1|2" becomes "a1|2b" and the search resumes at the "b".
    pos = open + value.size();
  }
  if (secret) *secret = *secret || inserted;
  return true;
}

bool oReadArgument(const std::string& text, std::size_t& pos, std::string& argument, bool& unclosed) {
  unclosed = false;
  while (pos < text.size() && oIsSeparator(text[pos])) ++pos;
  if (pos >= text.size()) return false;
  if (text[pos] == '"') {
    std::size_t close = pos + 1;
    // Each round finds the next quote; if another follows directly, the pair belongs to the
    // argument and both are skipped. The text "" alone gives an empty argument.
    for (;; close += 2) {
      close = text.find('"', close);
      if (close == std::string::npos) {
        unclosed = true;
        return false;
      }
      if (close + 1 >= text.size() || text[close + 1] != '"') break;
    }
    argument = text.substr(pos + 1, close - pos - 1);
    pos = close + 1;
  } else {
    std::size_t end = pos;
    while (end < text.size() && !oIsSeparator(text[end])) ++end;
    argument = text.substr(pos, end - pos);
    pos = end;
  }
  // This also applies to unquoted arguments: x""y becomes x"y.
  if (argument.find("\"\"") != std::string::npos) FindRepl(argument, "\"\"", "\"");
  return true;
}

bool oSplitArguments(const std::string& text, std::vector<std::string>& arguments) {
  std::size_t pos = 0;
  std::string argument;
  bool unclosed = false;
  while (oReadArgument(text, pos, argument, unclosed)) arguments.push_back(argument);
  // The loop ends alike at the end of the text and at an open quote; only this flag tells them
  // apart. Arguments read before the open quote stay in the vector.
  return !unclosed;
}

bool CInstCmd::oParse(const CSetupVarStore* store, bool strict) {
  mvArgs.clear();
  mvSecret.clear();
  mvCommand.clear();
  mvArgs.reserve(4);
  const std::string& text = msCommandText;
  // npos never equals an argument count, so for other commands the inner split is skipped.
  const std::size_t commandIndex = miId == cmd::iExecute ? 0 : miId == cmd::iExecuteAs ? 2 : std::string::npos;
  std::size_t pos = 0;
  std::string argument;
  bool unclosed = false;
  while (oReadArgument(text, pos, argument, unclosed)) {
    bool secret = false;
    if (mvArgs.size() == commandIndex) {
      // Split first, expand each piece: a value never adds arguments.
      if (!oSplitArguments(argument, mvCommand)) return ReportError(msg::uParamInvalid, text);
      for (std::string& piece : mvCommand)
        if (!oExpandArgRefs(piece, store, &secret) && strict) return ReportError(msg::uParamReplace, piece);
    }
    if (!oExpandArgRefs(argument, store, &secret) && strict) return ReportError(msg::uParamReplace, argument);
    mvArgs.push_back(std::move(argument));
    if (secret) {
      // mvSecret grows only as far as the last secret argument: with the second of three secret it
      // holds {false, true}. Readers must check its size first.
      mvSecret.resize(mvArgs.size(), false);
      mvSecret.back() = true;
    }
  }
  if (unclosed) return ReportError(msg::uParamInvalid, text);
  const SInstCmdDef* row = pFindInstCmdById(miId);
  const int count = static_cast<int>(mvArgs.size());
  if (!row || count < row->iMinArgs || (row->iMaxArgs != -1 && count > row->iMaxArgs))
    return ReportError(msg::uParamCount, row ? row->pcName : sGetInstCmdName(miId));
  if (row->iMaxArgs != -1) {
    // Pads omitted optional arguments with empty strings, after the count check so that they do
    // not count as given. Commands without a maximum keep their real count.
    mvArgs.resize(static_cast<std::size_t>(row->iMaxArgs));
  }
  if ((miId == cmd::iSystemDlls || miId == cmd::iCommonDlls) && !oDirExist(wsSystemPath(mvArgs[0])))
    return ReportError(msg::uPathMissing, mvArgs[0]);
  return true;
}

bool CInstCmd::oIsSecretArg(std::size_t index) const {
  if (index >= mvArgs.size()) return false;
  // These positions are passwords even when typed literally, without any reference that would have
  // marked them.
  if ((miId == cmd::iExecuteAs && index == 1) || (miId == cmd::iCreateSelfSignedCert && index == 2)) return true;
  return index < mvSecret.size() && mvSecret[index];
}

// The index must be below the number of arguments; both loops in oExecute see to that.
std::string CInstCmd::sShownArg(std::size_t index) const {
  return oIsSecretArg(index) ? std::string("****") : mvArgs[index];
}
