// The block of an AddReg command: an option line, key lines in brackets and
// value lines below them, read into the command's items.
#include <cstdio>
#include <cstdlib>

#include "messages/message_ids.h"
#include "messages/messages.h"
#include "registry/installer_registry.h"
#include "text/text.h"

namespace {

constexpr const char* gapcRoots[] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", "HKEY_CLASSES_ROOT"};

class CBlockReader {
 public:
  CBlockReader(CInstCmdReg& command, const CSetupVarStore* store, bool strict)
      : mCommand(command), msText(command.msCommandText), mpStore(store), moStrict(strict) {}

  bool oRead() {
    if (!msText.empty() && msText[0] == '-') {
      const std::size_t end = msText.find('\n');
      if (end == std::string::npos) return ReportError(msg::uKeyNameInvalid, msText);
      if (msText.size() > 1 && msText[1] == 'q') mCommand.oSuspendLog = true;
      if (msText.size() > 1 && msText[1] == 'o') mCommand.oOverwriteKeys = true;
      muPos = end + 1;
    }
    while (true) {
      muPos = msText.find_first_not_of(" \n", muPos);
      if (muPos == std::string::npos) return true;
      const std::size_t end = msText.find('\n', muPos);
      if (end == std::string::npos) return true;
      const std::string_view line(msText.data() + muPos, end - muPos);
      muPos = end + 1;
      bool ok;
      if (line[0] == '[') ok = oKeyLine(line.substr(1));
      else if (line[0] == '"' || line[0] == '@') ok = oValueLine(line);
      else ok = ReportError(msg::uKeyNameInvalid, std::string(line));
      if (!ok) return false;
    }
  }

 private:
  bool oExpand(std::string& text, const std::string& shown) {
    return oExpandArgRefs(text, mpStore) || !moStrict || ReportError(msg::uParamReplace, shown);
  }

  bool oKeyLine(std::string_view rest) {
    for (const char* name : gapcRoots) {
      const std::string_view root(name);
      if (rest.substr(0, root.size()) != root) continue;
      if (rest.size() > root.size() && rest[root.size()] == ']') return oSetKey(name, "");
      if (rest.size() <= root.size() || rest[root.size()] != '\\') break;
      const std::size_t close = rest.find(']', root.size());
      if (close == std::string_view::npos) return ReportError(msg::uKeyNameInvalid, std::string(rest));
      return oSetKey(name, std::string(rest.substr(root.size() + 1, close - root.size() - 1)));
    }
    return ReportError(msg::uKeyUnknown, std::string(rest));
  }

  bool oSetKey(const char* rootName, std::string path) {
    if (!oExpand(path, path)) return false;
    mhRoot = hGetRegRoot(rootName);
    msKey = path;
    mCommand.mvItems.push_back(std::make_unique<CRegCreateKey>(mhRoot, std::move(path)));
    return true;
  }

  bool oValueLine(std::string_view line) {
    const std::string shown(line);
    // A value before the first key has no key to go to.
    if (!mhRoot) return ReportError(msg::uKeyNameInvalid, shown);
    std::string name;
    std::size_t pos = 1;
    if (line[0] == '"') {
      for (;; ++pos) {
        if (pos >= line.size()) return ReportError(msg::uKeyNameInvalid, shown);
        if (line[pos] == '"') break;
        if (line[pos] == '\\') {
          if (pos + 1 >= line.size() || (line[pos + 1] != '\\' && line[pos + 1] != '"'))
            return ReportError(msg::uKeyValueInvalid, shown);
          ++pos;
        }
        name += line[pos];
      }
      ++pos;
      if (!oExpand(name, name)) return false;
    }
    if (pos >= line.size() || line[pos] != '=') return ReportError(msg::uKeyNameInvalid, shown);
    return oValue(std::move(name), line.substr(pos + 1), shown);
  }

  bool oValue(std::string name, std::string_view value, const std::string& shown) {
    if (value.substr(0, 1) == "\"" || value.substr(0, 2) == "L\"")
      return oStringValue(std::move(name), value.substr(value[0] == 'L' ? 2 : 1), value[0] == 'L', shown);
    if (value.substr(0, 6) == "dword:") {
      unsigned number = 0;
      const std::string digits(value.substr(6));
      if (std::sscanf(digits.c_str(), "%x", &number) != 1) return ReportError(msg::uKeyValueInvalid, shown);
      mCommand.mvItems.push_back(std::make_unique<CRegSetDWord>(mhRoot, msKey, std::move(name), number));
      return true;
    }
    if (value.substr(0, 3) == "hex") return oHexValue(std::move(name), value, shown);
    return ReportError(msg::uKeyValueInvalid, shown);
  }

  bool oStringValue(std::string name, std::string_view rest, bool wide, const std::string& shown) {
    int quotes = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] == '\\') ++i;
      else if (rest[i] == '"') ++quotes;
    }
    if (quotes != 1) return ReportError(msg::uKeyValueInvalid, shown);
    const std::string_view content = rest.substr(0, rest.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < content.size(); ++i) {
      if (content[i] != '\\') {
        text += content[i];
        continue;
      }
      const char next = i + 1 < content.size() ? content[++i] : '\0';
      switch (next) {
        case '"': text += '"'; break;
        case '0': text += '\0'; break;
        case '\\': text += '\\'; break;
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        default: return ReportError(msg::uKeyValueInvalid, shown);
      }
    }
    if (!wide) {
      if (!oExpand(text, text)) return false;
      mCommand.mvItems.push_back(std::make_unique<CRegSetChar>(mhRoot, msKey, std::move(name), std::move(text)));
      return true;
    }
    std::vector<std::string> parts;
    StrSplitNul(parts, text);
    std::u16string units;
    for (std::string& part : parts) {
      if (!oExpand(part, text)) return false;
      for (unsigned char c : part) units += static_cast<char16_t>(c);
      units += u'\0';
    }
    mCommand.mvItems.push_back(std::make_unique<CRegSetCharUnicode>(mhRoot, msKey, std::move(name), std::move(units)));
    return true;
  }

  static int iHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool oHexValue(std::string name, std::string_view value, const std::string& shown) {
    std::int32_t type = REG_BINARY;
    const std::size_t colon = value.find(':');
    if (colon == std::string_view::npos) return ReportError(msg::uKeyValueInvalid, shown);
    if (value.size() > 3 && value[3] == '(') type = std::atoi(std::string(value.substr(4, colon - 4)).c_str());
    std::vector<BYTE> bytes;
    std::string_view list = value.substr(colon + 1);
    while (!list.empty()) {
      if (list.size() < 2 || iHexDigit(list[0]) < 0 || iHexDigit(list[1]) < 0)
        return ReportError(msg::uKeyValueInvalid, shown);
      bytes.push_back(static_cast<BYTE>(iHexDigit(list[0]) * 16 + iHexDigit(list[1])));
      list.remove_prefix(2);
      if (list.empty()) break;
      if (list[0] != ',' || list.size() == 1) return ReportError(msg::uKeyValueInvalid, shown);
      list.remove_prefix(1);
      if (list[0] != '\\') continue;
      // The list goes on at the start of the next line.
      const std::size_t end = msText.find('\n', muPos);
      if (end == std::string::npos) return ReportError(msg::uKeyValueInvalid, std::string(list));
      list = std::string_view(msText.data() + muPos, end - muPos);
      muPos = end + 1;
    }
    mCommand.mvItems.push_back(std::make_unique<CRegSetBin>(mhRoot, msKey, std::move(name), std::move(bytes), type));
    return true;
  }

  CInstCmdReg& mCommand;
  const std::string& msText;
  const CSetupVarStore* mpStore;
  bool moStrict;
  std::size_t muPos = 0;
  HKEY mhRoot = nullptr;
  std::string msKey;
};
}  // namespace

bool CInstCmdReg::oParse(const CSetupVarStore* store, bool strict) {
  mvItems.clear();
  return CBlockReader(*this, store, strict).oRead();
}
