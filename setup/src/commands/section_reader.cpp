// Reading a section into the command list, and the pre-read of the chosen
// section's commands for their sizes.
#include <unistd.h>

#include "messages/message_ids.h"
#include "commands/command_ids.h"
#include "commands/operations.h"
#include "fundel/convert.h"
#include "fundel/files.h"
#include "fundel/find_replace.h"
#include "fundel/strings.h"
#include "conditions/conditions.h"
#include "description/description.h"
#include "log/inst_log.h"
#include "messages/messages.h"
#include "commands/sections.h"
#include "vars/vars.h"
#include "entry/verbose_log.h"

namespace {
// An accepted line goes to selectSingleNode as a path, so characters such as / [ ] @ are refused
// first; otherwise a line could select something other than a plain child.
constexpr const char* gpcForbiddenInSection = "\"'\\|/<>[]()&@=";

// Section names are looked up below topNode however deep the reading has gone: inside
// Install/Files, the line "Reg" means Install/Reg, not Install/Files/Reg. The list owns its
// commands.
struct SReaderState {
  CXmlNode topNode;
  std::vector<std::unique_ptr<CInstCmdBase>> commands;
};

SReaderState& rReader() {
  static SReaderState state;
  return state;
}

// The lines of a text child: each one names a section below the top node.
bool oReadSectionNames(const CXmlNode& textNode, bool strict) {
  std::string text = sToString(textNode.sNodeValue());
  // Blank text between elements shrinks to a line feed here and so yields only empty lines, which
  // are skipped below. A blank at the end of a line survives, hence the later trim.
  NormalizeBlanks(text);
  std::vector<std::string> lines;
  SplitString(lines, text, '\n');
  bool result = true;
  for (std::string& line : lines) {
    if (oIsVerboseLogOpen()) WriteVerboseLog("Section Found: \"" + line + "\"\r\n");
    if (line.empty()) continue;
    if (line.find_first_of(gpcForbiddenInSection) != std::string::npos)
      return ReportError(msg::uGeneralError, "\nThe section: " + line + " is invalid.");
    const std::wstring path = sToWString(sTrimBlanks(line));  // blanks around a name do not count
    CXmlNode top = rReader().topNode;
    CXmlNode section = top && oIsXmlName(path, false) ? top.selectSingleNode(path) : CXmlNode();
    if (!section) return ReportError(msg::uGeneralError, "\nThe section: " + line + " was not found.");
    // The call stands before && so that the sections after a failed one are still read; a bad
    // name, by contrast, ends the loop at once.
    result = oReadSectionNodes(section, strict) && result;
  }
  return result;
}

// An Include element: the install log it names, when that file exists.
bool oReadInclude(const CXmlNode& element, bool strict) {
  const std::string path = sSystemPath(sNodeTextUtf8(element));
  // A missing log is no error: the element just adds no commands.
  if (access(path.c_str(), F_OK) != 0) return true;
  if (!oCheckLogFileSafe(path)) return false;  // its entries would run with the installer's rights
  // This has to come before loading, because the log of a killed run lacks its proper end.
  RepairInstLogEnd(path);
  CXmlDocument document;
  if (!oLoadXmlFile(document, path)) return oLoadXml(document, path);
  return oReadSectionNodes(document.asNode().selectSingleNode(L"InstLog"), strict);
}
}  // namespace

// This is the live list, not a copy; the next oReadSection destroys the commands in it, so keep no
// pointers to them across that call.
std::vector<std::unique_ptr<CInstCmdBase>>& rGetCommandList() { return rReader().commands; }

void NormalizeBlanks(std::string& text) {
  for (char& c : text)
    if (c == '\t') c = ' ';
  // The order matters: removing blanks after a line feed can bring two line feeds together, which
  // the last step then merges. "a \n \n b" becomes "a \n\nb", then "a \nb".
  static const std::pair<const char*, const char*> steps[] = {{"  ", " "}, {"\n ", "\n"}, {"\n\n", "\n"}};
  for (const auto& [pattern, replacement] : steps)
    while (text.find(pattern) != std::string::npos) FindRepl(text, pattern, replacement);
}

bool oReadSection(const CXmlNode& node, bool strict) {
  // Must be set before the nodes are read, since text children resolve their names against it.
  // After a failure the list keeps the commands read so far.
  rReader().topNode = node;
  rReader().commands.clear();
  return oReadSectionNodes(node, strict);
}

bool oReadSectionNodes(const CXmlNode& node, bool strict) {
  if (!node) return false;
  bool result = true;
  for (CXmlNode child = node.firstChild(); child; child = child.nextSibling()) {
    if (child.eType() == eXmlText) {
      // A bad section name stops the reading, while a failed element only turns the result false
      // and its later siblings are still read.
      if (!oReadSectionNames(child, strict)) return false;
      continue;
    }
    if (child.eType() != eXmlElement) continue;
    // An element whose condition does not hold is skipped without failing. Other element names are
    // passed over silently: a named sub-section is read only when a text line calls for it.
    const std::wstring name = child.sBaseName();
    if (name == L"Cmd") {
      if (oCheckNodeTests(child)) result = oAddCmdElement(child, strict) && result;
    } else if (name == L"if") {
      if (oCheckNodeTests(child)) result = oReadSectionNodes(child, strict) && result;
    } else if (name == L"ifless") {
      if (oCheckIfLess(child)) result = oReadSectionNodes(child, strict) && result;
    } else if (name == L"Test") {
      if (oCheckTestElement(child)) result = oReadSectionNodes(child, strict) && result;
    } else if (name == L"Include") {
      if (oCheckNodeTests(child)) result = oReadInclude(child, strict) && result;
    }
  }
  return result;
}

std::unique_ptr<CInstCmdBase> pCreateInstCmd(const std::string& text, const CXmlNode* element) {
  // Just one separator is dropped, so further blanks stay in the arguments: "Name  x" gives the
  // arguments " x".
  const std::size_t separator = text.find_first_of(" \t\n");
  const std::string_view name = std::string_view(text).substr(0, separator);
  // A name of 64 or more characters is not looked up and is reported as a missing command.
  const int index = name.size() < 64 ? iFindInstCmd(name) : -1;
  if (index < 0) {
    ReportError(msg::uCommandMissing, text);
    return nullptr;
  }
  std::string arguments = separator == std::string::npos ? std::string() : text.substr(separator + 1);
  std::unique_ptr<CInstCmdBase> command;
  const int id = InstCmdTable[index].iId;
  if (id == cmd::iAddReg) {
    NormalizeBlanks(arguments);
    command = std::make_unique<CInstCmdReg>(std::move(arguments));
  } else {
    command = std::make_unique<CInstCmd>(id, std::move(arguments));
  }
  if (element && *element) {
    // The view is set before the caller parses the command. Without the attribute it stays
    // untouched; a value other than exactly 32 or 64 discards the command.
    CXmlNode bit = element->attributes().getNamedItem(L"bit");
    if (bit) {
      const std::string value = sToString(bit.sNodeValue());
      if (value == "32") command->iRegView = 1;
      else if (value == "64") command->iRegView = 2;
      else {
        ReportError(msg::uParamInvalid, "bit='" + value + "'");
        return nullptr;
      }
    }
  }
  return command;
}

bool oAddCmdElement(const CXmlNode& element, bool strict) {
  std::unique_ptr<CInstCmdBase> command = pCreateInstCmd(sNodeTextUtf8(element) + "\n", &element);
  // Only parsed commands reach the list; one that fails is destroyed here.
  if (!command || !command->oParse(pGetSetupVars(), strict)) return false;
  rReader().commands.push_back(std::move(command));
  return true;
}

unsigned uPreReadThreadProc() {
  const bool update = eGetInstState() == eInstState::Update;
  // The double slash finds Cmd elements at any depth, and no conditions are checked, so commands
  // that the run will skip are weighed too.
  const std::wstring path = std::wstring(update ? L"/Setup/Update" : L"/Setup/Install") + L"//Cmd";
  CXmlNode root = GetSetupRoot();
  CXmlNodeList elements = root ? root.selectNodes(path) : CXmlNodeList();
  const LONG count = elements.length();
  ISetupFrame* frame = pGetSetupFrame();
  for (LONG index = 0; index < count; ++index) {
    CXmlNode element = elements.item(index);
    // The command lives for one pass of the loop only; the shared command list is not touched.
    if (auto command = pCreateInstCmd(sNodeTextUtf8(element) + "\n", &element)) {
      command->oParse(pGetSetupVars(), false);
      command->CalcWeight(update);
    }
    // The division is reached only with count above 0. Three commands send 0, 33 and 66; the 100
    // follows after the loop, even when there were none.
    if (frame) frame->SendFrameMessage(guWmProgress, static_cast<DWORD>(index * 100 / count), "");
  }
  if (frame) frame->SendFrameMessage(guWmProgress, 100, "");
  return 1;
}
