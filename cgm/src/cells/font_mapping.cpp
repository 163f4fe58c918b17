// The mapping of CGM font names to system fonts for FONT LIST.
#include <map>
#include <set>
#include <string>

#include "elements/descriptors.h"
#include "fundel/locks.h"
#include "metafold/catalogue.h"
#include "metafold/message_ids.h"
#include "metafold/messages.h"
#include "metafold/state.h"

// Replaces the names of a font list by system font names, using a table of lower-case aliases
// shared by all lists. PostConstructor has InitFontMapping fill the table if it is empty, strips
// suffixes and styles from each name, looks up the rest and puts the styles back. The results go
// into the element's own list and into the state's font list. CleanUp empties the shared
// containers, after which the next PostConstructor fills them again.
std::map<std::string, std::string> CStrctFontList::gwFontMapping;
// Lookup names whose replacement is not reported by a message.
std::set<std::string> CStrctFontList::gvFontAliasesWellKnown;

namespace metafold_fonts {

// Folds ASCII letters only; other bytes, such as Latin-1 umlauts, stay as they are whatever the
// locale.
std::string sLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool oEndsWithNoCase(const std::string& text, const char* suffix) {
  const std::string tail(suffix);
  // The size test comes first because the subtraction would wrap for a text shorter than the
  // suffix.
  return text.size() >= tail.size() && sLower(text.substr(text.size() - tail.size())) == sLower(tail);
}

}  // namespace metafold_fonts

void CStrctFontList::InitFontMapping() {
  CCritSect lock(&gCritSectCGM);
  // The filled map itself marks the work as done, so the test has to happen under the lock.
  if (!gwFontMapping.empty()) return;
  gvFontAliasesWellKnown.insert("helvetica");
  static const struct {
    const char* pcFont;
    std::initializer_list<const char*> names;
  } kGroups[] = {
      {"Arial",
       {"helvetica", "simplex", "simplex roman", "swis721", "swiss", "swiss arial", "block", "iges 1001", "iges 1002",
        "leroy", "leroy orig"}},
      {"Arial bold", {"duplex", "duplex roman", "arial fett"}},
      {"Arial Black", {"swis721 blk"}},
      {"Arial Narrow", {"helvetica narrow"}},
      {"Symbol", {"simplex greek", "complex greek", "leroy greek"}},
      {"Sylfaen", {"complex", "complex roman"}},
      {"Sylfaen italic", {"complex italic"}},
      {"Sylfaen bold", {"triplex"}},
      {"Sylfaen bold italic", {"triplex italic"}},
      {"Sylfaen cyrillic", {"complex cyrillic"}},
      {"French Script MT", {"simplex script"}},
      {"Bella Donna bold", {"complex script"}},
      {"Old English Text MT", {"english gothic", "german gothic", "italian gothic", "old english"}},
      {"Cambria Math", {"complex maths", "leroy math"}},
      {"Century Gothic", {"avantgarde"}},
      {"Century Schoolbook", {"avantgarde book", "newcenturyschlbk", "newcenturyschlbk roman"}},
      {"Century", {"avantgarde demi"}},
      {"Bookman Old Style", {"bookman"}},
      {"Copperplate Gothic Light", {"copprplgoth bd"}},
      {"Tw Cen MT", {"futura md", "futura md bt"}},
      {"Consolas", {"leroy computer"}},
      {"Garamond", {"minion", "minion condensed"}},
      {"Franklin Gothic Medium", {"news gothic"}},
      {"Palatino Linotype", {"palatino", "palatino roman"}},
      {"Times New Roman", {"times", "times roman", "timesnewromanpsmt"}},
  };
  // Aliases must be written in lower case, since PostConstructor folds a name before the lookup.
  // For a repeated alias, emplace keeps the first font.
  for (const auto& group : kGroups)
    for (const char* name : group.names) gwFontMapping.emplace(name, group.pcFont);
}

void CStrctFontList::CleanUp() {
  gwFontMapping.clear();
  gvFontAliasesWellKnown.clear();
}

// Example: "Helvetica-BoldOblique" becomes "Helvetica BoldOblique", loses both styles, is found as
// "helvetica" and ends as "Arial Bold Italic".
void CStrctFontList::PostConstructor() {
  using metafold_fonts::oEndsWithNoCase;
  using metafold_fonts::sLower;
  InitFontMapping();
  SGlobalParams& state = rState();
  for (std::string& font : mvsNames) {
    const std::string given = font;
    std::string name = font;
    for (char& c : name)
      if (c == '_' || c == ':' || c == '-') c = ' ';
    // Kept for the comparison below, so that a change of separators or letter case alone raises no
    // message.
    const std::string kept = name;
    if (oEndsWithNoCase(name, " BT") || oEndsWithNoCase(name, " MT") || oEndsWithNoCase(name, " NF"))
      name.resize(name.size() - 3);
    // Styles are cut from the end inwards, the slant before the weight, because each test looks
    // only at the current end of the name.
    const bool oblique = oEndsWithNoCase(name, "Oblique");
    if (oblique) name.resize(name.size() - 7);
    const bool italic = oEndsWithNoCase(name, "Italic");
    if (italic) name.resize(name.size() - 6);
    const bool bold = oEndsWithNoCase(name, "Bold");
    if (bold) name.resize(name.size() - 4);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    // "Hershey Simplex" is looked up as "simplex". Otherwise an attached MT is cut unless an ASCII
    // capital precedes it: "ArialMT" becomes "Arial", while "TimesNewRomanPSMT" stays whole and
    // matches its own alias.
    if (sLower(name).rfind("hershey ", 0) == 0) {
      name.erase(0, 8);
    } else if (name.size() >= 2 && name.compare(name.size() - 2, 2, "MT") == 0 &&
               !(name.size() >= 3 && name[name.size() - 3] >= 'A' && name[name.size() - 3] <= 'Z')) {
      name.resize(name.size() - 2);
    }
    const std::string lookup = sLower(name);
    const auto found = gwFontMapping.find(lookup);
    if (found != gwFontMapping.end()) name = found->second;
    if (bold) name += " Bold";
    if (italic || oblique) name += " Italic";
    // A name absent from the table is reported too if a suffix was cut from it. The message quotes
    // the name as given, before any change.
    if (sLower(name) != sLower(kept) && !gvFontAliasesWellKnown.count(lookup))
      AddCgmMessage(state, metafold_msg::kGraphicUsesFontBetterCompatibility, given.c_str(), name.c_str());
    font = name;
  }
  state.vsFontList = mvsNames;
}
