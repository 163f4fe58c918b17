// Which projects the project lists show: the class of a project's DTD (its
// icon), the column filters of the open dialog as wildcard patterns, and the
// listing rules of the open and the administration dialogs.
#pragma once

#include <array>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "rpcmain/records_session.h"

// Class bits of the project lists' class buttons.
inline constexpr unsigned kClassNoDtd = 1, kClassSimpleDtd = 2, kClassS1000D = 4, kClassAll = 7;
// The DTD kind word: 1 SGML DTD, 2 XML DTD, 4 XML schema, 0x10000 S1000D features.
inline constexpr unsigned kDtdKindS1000D = 0x10000;
// Access levels above this one mean no access.
inline constexpr int kLastAccessLevel = 5;

// The image index 0 to 13 of a project with this DTD kind word; classBit
// becomes 1, 2 or 4. Projects without user groups get the images 7 to 13.
int iGetProjectImage(unsigned dtdKind, unsigned& classBit, bool noGroups);

// A column filter as the user typed it, made effective: the text the header
// shows afterwards ("*" for an empty filter, plain text wrapped in "*") and
// the pattern of the regular expression (none for "*"). "|" separates
// alternatives, each a wildcard pattern; every other character that means
// something to the regular expression is taken literally.
struct SColumnFilter {
  std::wstring msShown;
  std::optional<std::wstring> moPattern;
};
SColumnFilter sMakeColumnFilter(const std::wstring& typed);
// The pattern of a wildcard text ("*" any text, "?" one character, "|" between
// alternatives), anchored so that searching it anywhere in a text accepts
// exactly the texts that the wildcards match as a whole.
std::wstring sWildcardToPattern(const std::wstring& wildcards);

// The three column filters (name, description, note) compiled, ignoring case.
class CProjectFilter {
 public:
  // typed holds the filter texts as the user typed them; they are replaced by
  // the texts the header shows.
  explicit CProjectFilter(std::array<std::wstring, 3>& typed);
  bool oActive() const { return moActive; }
  // True when every column with a pattern has its text and the whole text matches it.
  bool oMatches(const SProject& project) const;

 private:
  std::array<std::optional<std::wregex>, 3> mPatterns;
  bool moActive = false;
};

// True when the user may see the project: access level 5 or less, or administrable.
bool oProjectVisible(const SProject& project);
// The open dialog's rows: indexes of the visible projects with user groups
// that pass the filter and whose class is in the mask, in list order.
std::vector<int> vOpenDialogRows(const SProject* projects, int count, unsigned classMask, const CProjectFilter& filter);
// The administration dialog's rows: visible projects whose class is in the
// mask; projects without user groups only with the no-group switch on.
std::vector<int> vAdminDialogRows(const SProject* projects, int count, unsigned classMask, bool withoutGroups);
