// Attribute tests, Test elements and version tests of the set-up
// description.
#include "messages/message_ids.h"
#include "fundel/convert.h"
#include "conditions/conditions.h"
#include "messages/messages.h"
#include "vars/vars.h"
#include "entry/verbose_log.h"
#include "xml/node.h"

namespace {

// Changes the name only when the prefix matches; a name shorter than the prefix simply does not
// match.
bool oStripPrefix(std::string& name, const char* prefix) {
  const std::string text = prefix;
  if (name.compare(0, text.size(), text) != 0) return false;
  name.erase(0, text.size());
  return true;
}

// Runs the probe of the name; an unknown name is reported and passes.
bool oRunProbe(const std::string& name, const std::string& text, bool& known) {
  auto& table = SystemProbeTable();
  auto probe = table.find(name);
  // An unknown probe and a fulfilled one both return true, so a caller that inverts the outcome
  // must look at this flag.
  known = probe != table.end();
  if (!known) {
    ReportError(msg::uUnknownTest, name);
    return true;
  }
  return probe->second(text);
}
}  // namespace

std::map<std::string, ProbeFunc>& SystemProbeTable() {
  // Built on first use, so it can be filled at any time; until then each probe counts as unknown.
  static std::map<std::string, ProbeFunc> table;
  return table;
}

void GetAttributeTests(const CXmlNode& element, std::vector<std::string>& names, std::vector<std::string>& texts,
                       bool withBit) {
  names.clear();
  texts.clear();
  // A null element leaves both lists empty, and empty lists pass the tests. Otherwise names and
  // texts stay parallel, index by index.
  if (!element) return;
  CXmlNamedNodeMap attributes = element.attributes();
  for (LONG index = 0; index < attributes.length(); ++index) {
    CXmlNode attribute = attributes.item(index);
    std::string name = sToString(attribute.sBaseName());
    if (!withBit && name == "bit") continue;
    names.push_back(std::move(name));
    texts.push_back(sToString(attribute.sNodeValue()));
  }
}

bool oCheckTestList(const std::vector<std::string>& names, const std::vector<std::string>& texts) {
  const CSetupVarStore* store = pGetSetupVars();
  for (std::size_t index = 0; index < names.size(); ++index) {
    std::string name = names[index];
    // "Test" is stripped before "Not", so "TestNotX" inverts probe X, whereas "NotTestX" inverts a
    // comparison with the variable TestX.
    const bool probeTest = oStripPrefix(name, "Test");
    const bool inverted = oStripPrefix(name, "Not");
    bool outcome;
    if (probeTest) {
      bool known = false;
      outcome = oRunProbe(name, texts[index], known);
      if (!known) continue;  // an unknown probe passes, inverted or not
    } else {
      std::string value;
      // A variable that does not exist fails the test even when it is inverted.
      if (!store || !store->oGetVar(name, value)) return false;
      outcome = value == texts[index];
    }
    // With X set to "1", the attribute X="1" gives true against not inverted and passes; NotX="1"
    // gives true against inverted and fails.
    if (outcome == inverted) return false;
  }
  return true;
}

bool oCheckNodeTests(const CXmlNode& element) {
  std::vector<std::string> names, texts;
  // "bit" is left out because it selects the registry view of a Cmd and is no condition.
  GetAttributeTests(element, names, texts, false);
  return oCheckTestList(names, texts);
}

bool oCheckTestElement(const CXmlNode& element) {
  if (oIsVerboseLogOpen()) WriteVerboseLog("Test: \"" + sToString(element.sXml()) + "\" ");
  std::vector<std::string> names, texts;
  GetAttributeTests(element, names, texts, true);
  std::string failed;
  // Names are probe names as they stand, with no "Test" or "Not" prefix handling. The first
  // failure fills failed, which ends the loop and names the culprit in the log.
  for (std::size_t index = 0; index < names.size() && failed.empty(); ++index) {
    bool known = false;
    if (!oRunProbe(names[index], texts[index], known)) failed = names[index];
  }
  if (oIsVerboseLogOpen())
    WriteVerboseLog(failed.empty() ? std::string(" -> PASSED\r\n") : " -> FAILED criteria " + failed + "\r\n");
  return failed.empty();
}

bool oCheckIfLess(const CXmlNode& element) {
  std::vector<std::string> names, texts;
  GetAttributeTests(element, names, texts, true);
  const CSetupVarStore* store = pGetSetupVars();
  return store && store->oAreVarsLess(names, texts);
}

bool CSetupVarStore::oAreVarsLess(const std::vector<std::string>& names, const std::vector<std::string>& texts) const {
  for (std::size_t index = 0; index < names.size(); ++index) {
    std::string value;
    // A missing variable or an equal version fails: "4.9" is lower than "4.10", but "4.8" is not
    // lower than "4.8.0".
    if (!oGetVar(names[index], value) || iCompareVersions(value, texts[index]) >= 0) return false;
  }
  return true;
}
