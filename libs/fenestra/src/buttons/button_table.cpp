// The button kinds and the theme names of the library's icons.
#include <algorithm>
#include <iterator>

#include "fenestra/buttons.h"
#include "fundel/convert.h"
#include "fundel/messages.h"

namespace {

// Holds the fixed data behind the library's buttons and answers lookups in it. One table leads
// from a button code to an icon id and a text id, the other from an icon id to a theme name. A
// caller goes from oGetButCodeRes with the icon id to sGetIconThemeName and with the text id to
// sGetToolTipText. Code 5, for example, gives icon 1003 and text 38002, and icon 1003 gives
// "edit-delete".
struct SButtonKind {
  int iCode;
  unsigned uIcon;
  unsigned uText;
};

// The codes have gaps (51 to 53 and 55), so a row's position is not its code: code 54 stands at
// index 51. Rows may share an icon or a text; codes 5 and 6 both use text 38002 with different
// icons. Each icon id used here also has a row in kIconNames.
constexpr SButtonKind kButtonKinds[] = {
    {0, 1012, 38007},  {1, 1067, 38003},  {2, 1022, 38004},  {3, 1022, 38005},  {4, 1016, 38001},
    {5, 1003, 38002},  {6, 1095, 38002},  {7, 1062, 38006},  {8, 1080, 38006},  {9, 1063, 38010},
    {10, 1081, 38010}, {11, 1008, 38008}, {12, 1009, 38008}, {13, 1019, 38009}, {14, 1020, 38009},
    {15, 1011, 38011}, {16, 1010, 38012}, {17, 1018, 38016}, {18, 1004, 38018}, {19, 1005, 38018},
    {20, 1001, 38020}, {21, 1014, 38023}, {22, 1024, 38025}, {23, 1104, 38025}, {24, 1017, 38026},
    {25, 1125, 38026}, {26, 1006, 38001}, {27, 1126, 38001}, {28, 1023, 38029}, {29, 1026, 38031},
    {30, 1027, 38032}, {31, 1029, 38034}, {32, 1030, 38035}, {33, 1032, 38037}, {34, 1036, 38041},
    {35, 1131, 38060}, {36, 1038, 38043}, {37, 1039, 38044}, {38, 1040, 38045}, {39, 1041, 38046},
    {40, 1042, 38047}, {41, 1083, 38047}, {42, 1043, 38048}, {43, 1044, 38049}, {44, 1045, 38050},
    {45, 1053, 38051}, {46, 1109, 38051}, {47, 1054, 38052}, {48, 1055, 38053}, {49, 1058, 38054},
    {50, 1068, 38057}, {54, 1065, 38058}, {56, 1069, 38059}, {57, 1098, 38059}, {58, 1067, 38061},
    {59, 1092, 38061}, {60, 1074, 38068}, {61, 1087, 38068}, {62, 1114, 38071}, {63, 1035, 38067},
    {64, 1061, 38066}, {65, 1033, 38065}, {66, 1034, 38065}, {67, 1077, 38062}, {68, 1021, 38019},
};

struct SIconName {
  DWORD uIcon;
  const char* pcName;  // empty: only the library's own image
};

// Sorted by icon id.
constexpr SIconName kIconNames[] = {
    {101, ""},  // help cursor
    {303, ""},  // question
    {335, ""},  // information
    {1001, "edit-copy"}, {1003, "edit-delete"}, {1004, "text-x-generic"}, {1005, "image-x-generic"},
    {1006, "document-edit"}, {1008, "list-add"}, {1009, "insert-object"}, {1010, "edit-clear"},
    {1011, "edit-select-all"}, {1012, "document-new"}, {1014, "document-open"}, {1016, "document-properties"},
    {1017, "document-open-recent"}, {1018, "view-refresh"}, {1019, "list-remove"}, {1020, "edit-cut"},
    {1021, "dialog-information"}, {1022, "document-save"}, {1023, "help-contents"}, {1024, "edit-clear-all"},
    {1026, "go-up"}, {1027, "go-down"}, {1029, "edit-undo"}, {1030, "edit-redo"}, {1032, "drive-harddisk"},
    {1033, "starred"}, {1034, "non-starred"}, {1035, "preferences-color"}, {1036, "document-open-recent"},
    {1038, "applications-utilities"}, {1039, "avatar-default"}, {1040, "system-users"},
    {1041, "document-import"}, {1042, "document-export"}, {1043, "changes-prevent"},
    {1044, "changes-allow"}, {1045, "edit-find"}, {1051, "folder"}, {1052, "folder-open"},
    {1053, "folder-new"}, {1054, "edit-find-replace"},
    {1055, "emblem-synchronizing"}, {1058, "edit-rename"}, {1061, "tag"}, {1062, "media-playback-start"},
    {1063, "media-playback-stop"}, {1065, "mail-attachment"}, {1067, "folder-open"},
    {1068, "preferences-system"}, {1069, "document-open"}, {1074, "text-x-log"}, {1077, "folder"},
    {1080, "system-run"}, {1081, "process-stop"}, {1083, "document-send"}, {1087, "x-office-document"},
    {1092, "folder-saved-search"}, {1095, "user-trash"}, {1098, "document-open"}, {1104, "edit-clear"},
    {1109, "folder-new"}, {1114, "x-office-spreadsheet"}, {1125, "document-print-preview"},
    {1126, "accessories-text-editor"}, {1131, "view-list"},
};

// The binary search relies on the ascending order of kIconNames; a row out of order could be
// missed. It stops at the first id not below the one sought, so the equality test is needed: 1002
// lands on 1003 and yields null. An id above 1131 reaches the end, which is tested before the
// dereference.
const SIconName* pFindIcon(DWORD iconId) {
  auto it = std::lower_bound(std::begin(kIconNames), std::end(kIconNames), iconId,
                             [](const SIconName& e, DWORD id) { return e.uIcon < id; });
  return it != std::end(kIconNames) && it->uIcon == iconId ? &*it : nullptr;
}

}  // namespace

// For a code without a row both outputs keep their old values, so the result has to be checked
// before they are used.
bool oGetButCodeRes(eButCode code, unsigned& iconId, unsigned& textId) {
  for (const SButtonKind& kind : kButtonKinds) {
    if (kind.iCode != static_cast<int>(code)) continue;
    iconId = kind.uIcon;
    textId = kind.uText;
    return true;
  }
  return false;
}

// An empty result has two meanings: the id is unknown, or, as for 303, the icon has a row without
// a theme name. oIsLibraryIcon tells them apart.
std::string sGetIconThemeName(DWORD iconId) {
  const SIconName* icon = pFindIcon(iconId);
  return icon ? icon->pcName : "";
}

bool oIsLibraryIcon(DWORD iconId) { return pFindIcon(iconId) != nullptr; }

// Tooltips are taken from the message texts, with the text id serving as the message id.
std::wstring sGetToolTipText(DWORD textId, eLanguage language) {
  return sGetErrorTextW(language, MsgId{textId});
}
