// Language detection from a module's text by stop-word counts.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "win/types.h"

class CXmlNodeList;

// Stop words per language, in lower case; each set is built at its first
// use (safe from any thread) and never changed.
const std::set<std::wstring>& gsetStopWordsDE();
const std::set<std::wstring>& gsetStopWordsEN();
const std::set<std::wstring>& gsetStopWordsES();
const std::set<std::wstring>& gsetStopWordsFR();
const std::set<std::wstring>& gsetStopWordsIT();
const std::set<std::wstring>& gsetStopWordsNL();
const std::set<std::wstring>& gsetStopWordsSV();

// Language numbers: 0 none, 1 German, 2 English, 3 French, 4 Italian,
// 5 Spanish, 6 Dutch, 7 Swedish. Words are split at "-,.?!: \t\r\n"; the
// language with the most stop words wins, ties in the order English,
// German, Spanish, French, Italian, Dutch, Swedish.
DWORD uDetectLanguage(const std::vector<std::wstring>& words);
DWORD uDetectLanguageOfText(const std::wstring& text);
// The words of every node's text.
DWORD uDetectLanguageOfNodes(const CXmlNodeList& nodes);
// "de" or, full, "de-DE" ...; empty for 0 and unknown numbers.
std::wstring sGetCultureName(DWORD language, bool full);
std::wstring sDetectCulture(const CXmlNodeList& nodes, bool full);
