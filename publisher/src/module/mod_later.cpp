// Content parsers of the element families and checks that later work builds.
#include "module/mod_steps.h"
#include "pressel/mod.h"

// CMod::ParseDocument calls this and the next four in this order, before ParseExtended; each
// passes its own name to NotBuilt and reads nothing of the element.
void CMod::ParseFigures(const CXmlNode&) { pressel_mod::NotBuilt(L"CMod::ParseFigures"); }
void CMod::ParseMultimedias(const CXmlNode&) { pressel_mod::NotBuilt(L"CMod::ParseMultimedias"); }
void CMod::ParseTables(const CXmlNode&) { pressel_mod::NotBuilt(L"CMod::ParseTables"); }
void CMod::ParseSymbols(const CXmlNode&) { pressel_mod::NotBuilt(L"CMod::ParseSymbols"); }
void CMod::ParseLists(const CXmlNode&) { pressel_mod::NotBuilt(L"CMod::ParseLists"); }
void CMod::ParseContentApplic(CXmlDocument&, const CXmlNode&, const CXmlNode&) {
  pressel_mod::NotBuilt(L"CMod::ParseContentApplic");
}
void CMod::ParseRefs(const CXmlNode&, const CXmlNode&, unsigned long) { pressel_mod::NotBuilt(L"CMod::ParseRefs"); }
// ParseDocument calls this for majors below 4 when the module has a status element; ParseRefapplic
// follows for those majors with or without one.
void CMod::ParseStatusApplic(const CXmlNode&) { pressel_mod::NotBuilt(L"CMod::ParseStatusApplic"); }
void CMod::ParseRefapplic(const CXmlNode&) { pressel_mod::NotBuilt(L"CMod::ParseRefapplic"); }

