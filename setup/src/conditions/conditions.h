// The test conditions of the set-up description: attribute tests, Test
// elements, version tests, and the dotted version comparison they share.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class CXmlNode;

// Negative, 0 or positive as version a is lower than, equal to or higher
// than version b.
int iCompareVersions(const std::string& a, const std::string& b);

// A system probe: takes the attribute's text, true when the condition holds.
using ProbeFunc = std::function<bool(const std::string&)>;
// The probes by exact name; the probe issue fills it, tests fill their own.
std::map<std::string, ProbeFunc>& SystemProbeTable();

// Every attribute but "bit" as a test list.
bool oCheckNodeTests(const CXmlNode& element);
// Names beginning "Test" run a probe, "Not" inverts; any other name compares
// a setup variable with the text. Stops at the first failing test.
bool oCheckTestList(const std::vector<std::string>& names, const std::vector<std::string>& texts);
// Every attribute names a probe; logs one "Test:" line.
bool oCheckTestElement(const CXmlNode& element);
// Every attribute names a variable whose value must be a lower version.
bool oCheckIfLess(const CXmlNode& element);
// The local names and texts of an element's attributes in document order.
void GetAttributeTests(const CXmlNode& element, std::vector<std::string>& names, std::vector<std::string>& texts,
                       bool withBit);
