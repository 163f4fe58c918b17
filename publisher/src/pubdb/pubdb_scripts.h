// The statement scripts of a package's text-table folder: a text-table
// connection whose statements are appended to the script file selected at
// the moment instead of being run, the scope that selects a file, and a
// connection that only collects statements.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tabulo/text_tables.h"

enum eScriptFile : DWORD {
  StmtDirect = 0,
  PubIDScript = 1,
  StmtPre = 2,
  StmtPost = 3,
  StmtPostMDB = 4,
  StmtPostDB2 = 5,
  StmtPostSQL = 6,
};

class CDbPubISAM : public CDBFileISAMW {
 public:
  static constexpr DWORD kScriptFiles = 7;
  // The file names, by eScriptFile.
  static const wchar_t* pcScriptName(DWORD file);

  // Creates the folder (Critical 39038) and the script files as UTF-16 with
  // byte-order mark (Critical 39018 with the path); StmtDirect.sql only
  // with directScript (a run's unit-test bit 0x400 clear).
  CDbPubISAM(const std::wstring& folder, bool directScript);
  CDbPubISAM(const CDbPubISAM&) = delete;
  CDbPubISAM& operator=(const CDbPubISAM&) = delete;
  // Closes without reporting (call Close to see failures).
  ~CDbPubISAM() override;

  using CDBFileISAMW::Execute;
  // Appends the statement and a line feed to the selected file; a failed
  // write is Critical 39018 with the path.
  void Execute(const std::wstring& sql) override;
  // Closes the script files (a failed close is Critical 39018 with the
  // path, after all are closed), then the text tables.
  void Close() override;

  void SelectScript(eScriptFile file) { meSelected = file; }
  eScriptFile eGetSelected() const { return meSelected; }

 private:
  void CloseScripts(bool report);

  std::wstring msFolder;
  eScriptFile meSelected = StmtDirect;
  std::FILE* mpFiles[kScriptFiles] = {};
  std::string msLine;  // the bytes of the statement being written
};

// Selects the script file for its lifetime; back to StmtDirect at the end.
class CScriptFileScope {
 public:
  CScriptFileScope(CDbPubISAM* writer, eScriptFile file) : mpWriter(writer) {
    if (mpWriter) mpWriter->SelectScript(file);
  }
  ~CScriptFileScope() {
    if (mpWriter) mpWriter->SelectScript(StmtDirect);
  }
  CScriptFileScope(const CScriptFileScope&) = delete;
  CScriptFileScope& operator=(const CScriptFileScope&) = delete;

 private:
  CDbPubISAM* mpWriter;
};

// Collects the statements it is given, in order.
class CDBStatements : public CDBCoreBaseBase {
 public:
  using CDBCoreBaseBase::Execute;
  void Execute(const std::wstring& table, const std::wstring& text) override;
  void Execute(const std::wstring& sql) override;
  std::vector<std::wstring> mvsStatements;
};
