// What the wizard's input pages check on Next, without their widgets: the
// typed texts in, the refusal out; on success the setup variables are
// written as the page stores them. The pages and a silent run use the same
// checks, so a preset value passes exactly when a typed one would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fundel/message_id.h"

// Why Next stays on the page: a message of the catalogue, or a text of the
// language file.
struct SRefusal {
  MsgId uMsgId{0};      // a catalogue message (40105, ...); 0: a language text or none
  std::string sTextKey;  // the language-file key of the text
  std::string sParam;    // "%1" of the message or the text
  bool oAsk = false;     // 40140: the question offering this computer's name
  bool oRefused() const { return uMsgId != 0 || !sTextKey.empty(); }
};

// The lengths the fields take: server, port and database name; user names
// and passwords of the database page; the passwords of the file and account
// pages.
constexpr std::size_t guShortFieldChars = 31;
constexpr std::size_t guAccountChars = 63;
constexpr std::size_t guShortPasswordChars = 16;
// The language key of a password longer than its field (%1 the limit).
constexpr const char* gpcPasswordTooLongKey = "DlgPasswordTooLong";

// --- addresses and accounts ------------------------------------------------------------
// A server typed as address or name: 40105 an address out of range, 40106
// an empty or invalid name, 40140 the variable ForbiddenServerName (case
// ignored).
SRefusal CheckServerName(const std::string& server);
// 40108 an empty field, 40109 the repetition differs, 40110 a "|", the
// too-long text beyond the limit.
SRefusal CheckPasswordPair(const std::string& password, const std::string& repeat, std::size_t limit);
// The plain password of a variable that holds it enciphered ("" for "").
std::string sReadPasswordVar(const std::string& name);
void StorePasswordVar(const std::string& name, const std::string& password);
// True when the host is "localhost" or this computer's name (case ignored).
bool oIsThisComputer(const std::string& host);

struct SDatabaseInput {
  std::string sServer, sPort, sName, sUser, sPassword, sRepeat;
  bool oPortEnabled = true, oNameEnabled = true;
};
// The database page: DbServer, DbPort, DbName, DbUser stored as they pass,
// both password variables enciphered at the end.
SRefusal CheckDatabaseConf(const SDatabaseInput& input);
// A local Db2 server without DbUser: the first member of the group DB2ADMNS.
void ProposeDb2User();

// The web server page: 40106/40140 host, 40051 HTTP port, 40053 HTTPS port;
// the three variables stored; with the check, for this computer, 40056 a
// port in use.
SRefusal CheckHttpConfig(const std::string& host, const std::string& httpPort, const std::string& httpsPort,
                         bool checkPorts);
// The server port page: "DlgSelectPortSvrInvalid" for no port 1-65535,
// "DlgSelectPortSvrUsed" for one in use; Port stored.
SRefusal CheckServerPort(const std::string& port);
// The ports offered: Port and the one of the first visit while they are
// free, and further free ones (ten in all), as decimal texts in the list's
// text order; empty when the table of ports in use cannot be read.
std::vector<std::string> vServerPortChoices(int firstVisitPort);
// The client's server address and port (variables IpAddress and Port with
// the suffix): 40105, 40106, 40140, then 40107 after the address is stored.
SRefusal CheckClientAddress(const std::string& host, const std::string& port, const std::string& suffix);
// The typed server address of "DlgIpClient": empty passes when allowed.
SRefusal CheckIpClient(const std::string& address, bool mayBeEmpty);
// The choices of "DlgIpHost": IpAddress, "localhost", the host's names and
// its interfaces' IPv4 addresses, sorted as text, no duplicates.
std::vector<std::string> vIpHostChoices();
// The account page: 40108, 40109, 40110; UserName and Password stored.
SRefusal CheckAccount(const std::string& user, const std::string& password, const std::string& repeat);
// The file and password page (a file name given): 40108, 40109, 40110.
SRefusal CheckFilePassword(const std::string& file, const std::string& password, const std::string& repeat,
                           const std::string& fileVar, const std::string& passwordVar);

// --- folders ------------------------------------------------------------------------------------
struct SMountSpace {
  std::string sMount;
  long long iFreeMB = -1;
  long long iNeededMB = 0;
};
// The local mounts (no network, removable, CD or RAM file system, no bind
// mount) plus those the installation needs space on, with free and needed
// MiB; sorted by mount point.
std::vector<SMountSpace> vGetMountSpace();
// One line of the list in UTF-8: the mount, then the free and (when known)
// the needed MiB, right-aligned in columns after `mountWidth` characters.
std::string sFormatSpaceLine(const SMountSpace& mount, std::size_t mountWidth);
// The list's column headings (language texts or values, Latin-1 or UTF-8).
struct SSpaceHeadings {
  std::string sMount, sFree, sNeeded;
};
// The heading line in UTF-8: the free and needed headings end in the last
// column of their figures' unit.
std::string sFormatSpaceHeading(const SSpaceHeadings& headings, std::size_t mountWidth);
struct SSpaceList {
  std::string sHeading;
  std::vector<std::string> vLines;
};
// The heading and the lines with one mount column for all, as wide as the
// longest mount point or mount heading and a blank (at least 3), counted in
// characters.
SSpaceList FormatSpaceList(const std::vector<SMountSpace>& mounts, const SSpaceHeadings& headings);
// The first mount with less free than needed space; null when none.
const SMountSpace* pFindShortMount(const std::vector<SMountSpace>& mounts);

// True when the file system holding the path is a local one (or, with the
// flag, a network one too).
bool oIsLocalFileSystem(const std::string& path, bool withNetwork);
// The folder rules of a typed path, on the text cut of its trailing "/":
// "ErrorChar" for a control character, "ErrorMaxPath" beyond the variable
// MaxPath (259 when empty), "ErrorDrive" for a relative path or one on no
// local file system, with the flag "ErrorRights" for a folder that cannot be
// created; keys after the prefix "DlgSelectTargetDir".
SRefusal CheckFolderText(std::string& path, bool checkRights);
// The folder shown for a stored path: its parent (the product's own folder
// is added back from "<var>Ext" on OK); a path without "/" unchanged.
std::string sShownTargetFolder(const std::string& value);
// The folder page's OK: the rules above, then the variable gets the folder
// followed by "/" and "<var>Ext" when that is not empty.
SRefusal CheckSelectTargetDir(const std::string& text, const std::string& varName);
// The client path page: a control character refused, else the folder must
// hold the file of FileHost; PathHost stored.
SRefusal CheckPathClient(const std::string& text);
