// The set-up description and the installation state: the initialisation of
// the user-interface thread, the identity of the set-up, the installed
// version found in the registry store, the saved parameters of the install
// log, and the one system root below which the installer touches the system.
//
// Paths are POSIX paths: "/" is written, "\" is read as a separator too, and
// a path is absolute when it begins with "/".
#pragma once

#include <string>

#include "registry/registry.h"
#include "xml/document.h"

enum class eInstState : int {
  None = 0,
  Install = 1,
  Installed = 2,
  Update = 3,
  UpdateRefused = 4,
  Patch = 5,
  NewerInstalled = 6,
  LogMissing = 7,
};
eInstState eGetInstState();
void SetInstState(eInstState state);

// The identity of the set-up; one process-wide instance.
struct SSetupInfo {
  std::string sInstLogPath;
  std::string sInstalledVersion;
  std::string sProduct;
  std::string sProductName;
  std::string sProductOld;
  std::string sCompany;
  std::string sInfoUrl;
  std::string sSupportMail;
  std::string sRequiredVersion;
  bool oFoundUnderOldName = false;
};
SSetupInfo& rGetSetupInfo();

// The product texts of the set-up description: Version, MainVersion with its
// "prefix", PatchNo and Snapshot ("- no version date -" when the element has
// no text); empty when absent.
struct SProductData {
  std::string sSetupVersion;
  std::string sMainVersion;
  std::string sMainVersionPrefix;
  std::string sPatchNo;
  std::string sSnapshot;
};
extern SProductData gProductData;

// The maker's word of every product key.
constexpr const char* gpcMakerKeyWord = "Veltrona";
constexpr const char* gpcSetupXml = "res/Setup.xml";

// The documents the initialisation leaves: the root element Setup, the
// active section (Install, Update or Patch, or the root InstLog of the
// install log) and the install log's root; null handles when absent.
CXmlNode GetSetupRoot();
CXmlNode GetActiveSection();
CXmlNode GetInstLogRoot();
// Drops the documents, the state and the identity (a new run of the tests).
void ResetSetupDescription();

// The exit code that a failing run stores in place of its own: 40024 in
// state LogMissing, else 0.
int iGetDeferredExitCode();

// The initialisation: true when the wizard may start.
bool oInitSetup();
// The default parameters of Setup/Default and the mandatory parameters of
// True for a name that the set-up description's Default block sets as it
// stands (Language, Port, DbServer and the others of its list): a variable
// the installer's pages and commands read, which an option may preset.
bool oIsPlainDefaultName(const std::string& name);
// a silent start; false after a reported error or the illegal-parameter box.
bool oReadSetupDefaults();
// Copies the parameters saved in the install log's SetupParams element.
void ReadSetupParams();
bool oFindInstalledVersion(const std::string& maker, const std::string& product, const std::string& previousProduct,
                           std::string& version, std::string& folder, bool& foundUnderOldName);
bool oReadInstalledVersion(const std::string& productKey, std::string& version, std::string& folder);
// Loads an installer file without DTD and entities; false when it does not
// parse (the document stays null).
bool oLoadXmlFile(CXmlDocument& document, const std::string& path);
// Reports the parse error of a failed load: 40142 with the file name, the
// line and the reason ("\n[Source] " and the failing line when known); for an
// install log the forced uninstall. Always false.
bool oLoadXml(const CXmlDocument& document, const std::string& fileName);
// The text of an element or attribute as Latin-1 (null: empty).
std::string sNodeText(const CXmlNode& node);
// The same as UTF-8: the text of a command, whose paths are the file
// system's bytes.
std::string sNodeTextUtf8(const CXmlNode& node);

// The system root: $ZERAN_SETUP_ROOT, "/" when unset or empty, without a
// closing "/" (except the root itself).
std::string sGetSystemRoot();
// An absolute path of the system joined below the system root; a relative
// path stays as it is.
std::string sSystemPath(const std::string& path);
// The same as the basic library's file calls take it: wide (their narrow
// forms read Latin-1, and the installer's paths are UTF-8).
std::wstring wsSystemPath(const std::string& path);
// The Program Files folder (ProgramFilesDir of the store, "/opt" without one)
// and the common application-data folder ("/var/lib").
std::string sGetProgramFilesDir();
std::string sGetCommonAppDataDir();

// The registry view of the access flags: the flags themselves when non-zero,
// else KEY_WOW64_32KEY for the current view 1, KEY_WOW64_64KEY for view 2.
REGSAM uGetViewFlags(REGSAM flags);
// The key as the one store holds it in the view of the flags: with
// KEY_WOW64_32KEY, "SOFTWARE\..." of HKEY_LOCAL_MACHINE becomes
// "SOFTWARE\WOW6432Node\..."; every other key is the native one.
std::string sRegKeyInView(HKEY root, const std::string& key, REGSAM flags);
