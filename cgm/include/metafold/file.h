// The CGM file object. This header declares its static half: the clear-text
// keyword maps and the class/id map of the binary reader.
#pragma once

#include <map>
#include <string>

#include "metafold/catalogue.h"
#include "win/types.h"

class CFileCGM {
 public:
  // Clear-text keyword to element type; built at load from 179 pairs
  // ("TRANSPARENCY" twice), 178 keys; exact, case-sensitive lookups.
  static const std::map<std::string, eCGMElem> gvKeywords;
  // Element type to keyword; empty until sGetKeyword first needs it, then
  // holds the keyword that sorts last for elements with two keywords.
  static std::map<eCGMElem, std::string> gvKeywordsInv;
  // (class << 8) | id to the element type; null until InitClassAndID.
  static std::map<DWORD, DWORD>* mpvuuClassIDElem;

  // Builds mpvuuClassIDElem once, under gCritSectCGM.
  static void InitClassAndID();
  // The element type of a binary class and id; eCGMUnknown when the table
  // has no such element.
  static eCGMElem FindClassAndID(int iClass, DWORD id);
  // The clear-text keyword of an element type; empty for an unknown type.
  static std::string sGetKeyword(eCGMElem type);
  // Frees the class/id map and empties the inverse keyword map; the next use
  // builds them again. Not to be run while other threads use the maps.
  static void CleanUp();
};
