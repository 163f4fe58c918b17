// The uninstall entry and the product key in the registry store, written
// through the logged writers so that the removal deletes them again.
#include <cstdlib>

#include "fundel/registry.h"
#include "messages/message_ids.h"
#include "registry/installer_registry.h"
#include "messages/messages.h"
#include "run/run.h"
#include "text/text.h"

namespace {
// The base ends with a backslash, so the name follows directly.
std::string sUninstallKey(const std::string& keyName) { return gpcUninstallKeyBase + keyName; }

// The first two parts of a version, "0" for a part that is missing.
void SplitVersion(const std::string& version, std::string& major, std::string& minor) {
  // "3.7.12" gives "3" and "7", "4" gives "4" and "0", and an empty version gives "0" twice.
  std::vector<std::string> parts;
  StrSplit(parts, version.c_str(), '.');
  major = !parts.empty() && !parts[0].empty() ? parts[0] : "0";
  minor = parts.size() > 1 && !parts[1].empty() ? parts[1] : "0";
}

bool oString(const std::string& key, const char* name, const std::string& text) {
  return oSetRegString(HKEY_LOCAL_MACHINE, key, name, text, -1, 0);
}
bool oNumber(const std::string& key, const char* name, DWORD number) {
  return oSetRegDWord(HKEY_LOCAL_MACHINE, key, name, number, 0);
}
// Leading digits count and the rest is dropped: "7b" becomes 7, "beta" becomes 0.
DWORD uNumberOf(const std::string& text) { return static_cast<DWORD>(std::atoi(text.c_str())); }

// The four version values of the entry; true when all were written.
bool oWriteVersionValues(const std::string& key, const std::string& major, const std::string& minor) {
  // The same two parts are stored as numbers and as text, which can differ: "07" is 7 in
  // VersionMinor but stays "07" in MinorVersion.
  return oNumber(key, "VersionMajor", uNumberOf(major)) && oNumber(key, "VersionMinor", uNumberOf(minor)) &&
         oString(key, "MajorVersion", major) && oString(key, "MinorVersion", minor);
}
}  // namespace

bool oWriteUninstallInfo(const std::string& keyName, const std::string& displayName, const std::string& command,
                         const std::string& publisher, const std::string& version, const std::string& infoUrl,
                         const std::string& contact) {
  const std::string key = sUninstallKey(keyName);
  // With the log missing, the entry of the earlier installation may still be there and is taken
  // over. In other states an existing entry is an error, and nothing is written to it.
  const bool takeOver = eGetInstState() == eInstState::LogMissing;
  if (!takeOver && oRegKeyExists(HKEY_LOCAL_MACHINE, key.c_str())) return ReportError(msg::uUninstallExists, keyName);
  if (!oCreateRegKeyLogged(HKEY_LOCAL_MACHINE, key, takeOver, 0))
    return ReportError(msg::uUninstallNotCreated, keyName);
  std::string major, minor;
  SplitVersion(version, major, minor);
  // "/opt/app/zeran-setup" gives "/opt/app"; without a separator the location is empty. The last
  // separator of the whole command counts, so it has to belong to the program's path.
  const std::size_t slash = command.find_last_of("/\\");
  const std::string location = slash == std::string::npos ? std::string() : command.substr(0, slash);
  // The first write that fails ends the chain. Values written before it stay, and one message
  // covers them all.
  const bool written = oString(key, "DisplayName", displayName) && oString(key, "InstallLocation", location) &&
                       oString(key, "UninstallString", command) && oString(key, "Publisher", publisher) &&
                       oString(key, "DisplayVersion", version) && oWriteVersionValues(key, major, minor) &&
                       oString(key, "URLInfoAbout", infoUrl) && oString(key, "Contact", contact);
  return written || ReportError(msg::uUninstallNotCreated, keyName);
}

bool oWriteUninstallEntry(const std::string& keyName, const std::string* displayName, const std::string& iconPath,
                          const std::string* version) {
  const std::string key = sUninstallKey(keyName);
  // These two values are required. The ones below are extras: a null pointer leaves them as they
  // are, and a failed write does not change the result.
  if (!oString(key, "DisplayIcon", iconPath) || !oNumber(key, "NoModify", 1))
    return ReportError(msg::uUninstallNotCreated, keyName);
  if (version) {
    oString(key, "DisplayVersion", *version);
    std::string major, minor;
    // The suffix goes only into the split, DisplayVersion keeps the text as given: "5" is split as
    // "5.0" into 5 and 0.
    SplitVersion(*version + ".0", major, minor);
    oWriteVersionValues(key, major, minor);
  }
  if (displayName) oString(key, "DisplayName", *displayName);
  return true;
}

bool oWriteEstimatedSize(const std::string& keyName, unsigned sizeKb) {
  return oNumber(sUninstallKey(keyName), "EstimatedSize", sizeKb);
}

bool oWriteProductKey(const std::string& company, const std::string& product, const std::string& version,
                      const std::string* snapshot, const std::string& instPath, const std::string& dataPath,
                      bool takeOver) {
  // Either the caller or a missing log is enough to take over keys that exist.
  takeOver = takeOver || eGetInstState() == eInstState::LogMissing;
  const std::string companyKey = "SOFTWARE\\" + company;
  const std::string productKey = companyKey + "\\" + product;
  const std::string versionKey = productKey + "\\" + version;
  const auto fail = [](const std::string& what) { return ReportError(msg::uSoftwareEntry, what); };
  // The keys are created one level at a time, parent first, each as its own logged step. A replay
  // of the log runs from the last entry to the first and so meets the version key before the
  // product key and the company key.
  if (!oCreateRegKeyLogged(HKEY_LOCAL_MACHINE, companyKey, takeOver, 0)) return fail(company);
  if (!oCreateRegKeyLogged(HKEY_LOCAL_MACHINE, productKey, takeOver, 0)) return fail(product);
  // Null writes no SnapshotVersion at all. oIsSetupBlocked looks for a value of this name when a
  // later set-up is no snapshot itself.
  if (snapshot && !oString(productKey, "SnapshotVersion", *snapshot)) return fail("SnapshotVersion");
  if (!oCreateRegKeyLogged(HKEY_LOCAL_MACHINE, versionKey, takeOver, 0)) return fail(version);
  // Written after the version key exists, so that CurrentVersion does not name a key that could
  // not be created.
  if (!oString(productKey, "CurrentVersion", version)) return fail(version);
  if (!oString(versionKey, "InstPath", instPath)) return fail(instPath);
  if (!oString(versionKey, "DataPath", dataPath)) return fail(dataPath);
  return true;
}
