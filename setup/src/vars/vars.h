// Setup variables: the one process-wide store of named text values with
// their read-only and update flags, the SetVar element of the dialog
// description, and the text transformations the variable sources need.
//
// Names compare byte for byte with their case; values are narrow (Latin-1)
// texts. The store has no lock: one thread at a time uses it (the
// user-interface thread, or the install run while the frame waits).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CXmlNode;

class CSetupVarStore {
 public:
  explicit CSetupVarStore(std::string storeName = "SetupParams");

  // Replaces the value of an existing variable (its flags stay) or appends a
  // new one with the value and both flags.
  void SetVar(const std::string& name, const std::string& value, bool readOnly, bool update);
  // A copy of the value; empty when no variable has that name.
  std::string sGetVar(const std::string& name) const;
  // True and the value copied; false and `value` untouched when unknown.
  bool oGetVar(const std::string& name, std::string& value) const;
  bool oHasVar(const std::string& name) const;
  bool oExists(const std::string& name) const { return oHasVar(name); }
  // Position in first-setting order, -1 when unknown.
  int iFindVar(const std::string& name) const;
  bool oIsReadOnly(const std::string& name) const;
  bool oIsUpdateVar(const std::string& name) const;
  std::size_t uGetCount() const { return mvNames.size(); }
  const std::string& rsGetName(std::size_t index) const { return mvNames[index]; }

  // Appends "<SetupParams name='value' ... />" and CR LF, names and values
  // escaped with setup::sReplaceCharForXMLTag, in store order. Password
  // variables (Password, Password1, Password2, DbPassword, DbPassword2) and
  // the variables marked secret are left out: the log is a file on disk. So
  // is a name that is no XML name (an option of the command line), which no
  // reader could take back.
  void AppendAsXml(std::string& out) const;
  // Marks a variable (set by a SetVar with encrypt) as one never written out.
  void MarkSecret(const std::string& name);
  bool oIsSecret(const std::string& name) const;
  // True when every name is a variable whose value is a lower version than
  // its text (none: true).
  bool oAreVarsLess(const std::vector<std::string>& names, const std::vector<std::string>& texts) const;
  // Sets Company, System, SystemDir, WinDir, WinUser, ProgDir, ProgDir32,
  // CommonDir, CDPath, PlatformNT and (when empty) BrowserPriority and
  // BrowserPath with both flags clear. A value that cannot be found stays
  // empty. Always true.
  bool SetBuiltInVars();

 private:
  std::string msStoreName;
  std::vector<std::string> mvNames;
  std::vector<std::size_t> mvHashes;  // of each name, for the scan
  std::vector<std::string> mvValues;
  std::vector<bool> mvReadOnly;
  std::vector<bool> mvUpdate;
  std::vector<std::string> mvSecretNames;
};

// The process-wide store: null until CreateSetupVarStore; FreeSetupVarStore
// destroys it. Reached from every thread through this pointer.
CSetupVarStore* pGetSetupVars();
CSetupVarStore& CreateSetupVarStore();
void FreeSetupVarStore();
// The variable's value in the process-wide store; empty without a store.
std::string sGetSetupVar(const std::string& name);

// Applies a SetVar element (attributes name, ifSilent, ifEmpty, encrypt;
// its text is the value). True when set, false when skipped; a missing name
// reports 40155 with the current page and returns false. Logs one
// "SetVar:" line; the value of an encrypted variable shows as "****".
bool oApplySetVar(const CXmlNode& element);

// Expands one "%NAME%" reference from the first to the last "%" when the
// environment has NAME; otherwise the text stays as written.
void ExpandEnvRef(std::string& text);
// The five XML special characters as entities, "&" first, each once.
void XmlEscape(std::string& text);
// Named references, then numeric references "&#N;" / "&#xH;" (below 256 the
// character, else "?"); an unterminated numeric reference ends the decoding.
void XmlUnescape(std::string& text);

namespace setup {
// The installer's form of the install-log value escape: a copy through
// XmlEscape (the basic library's function of this name makes XML names).
std::string sReplaceCharForXMLTag(const std::string& text);
}  // namespace setup
