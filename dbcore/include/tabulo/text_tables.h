// Text-table databases: a folder with one comma-separated file per table
// (UTF-16 with byte-order mark for the wide class, bytes as given for the
// narrow one) and "Table-Defs.txt" listing every table opened with its
// column definitions (Latin-1, CR LF lines).
#pragma once

#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tabulo/db_core.h"
#include "tabulo/named_find.h"

template <class Char>
class CDBFileISAMT : public CDBCoreBaseBase {
 public:
  using Text = std::basic_string<Char>;

  // Nothing is created on disk before the first OpenTable.
  explicit CDBFileISAMT(const Text& folder) : msFolder(folder) {}
  CDBFileISAMT(const CDBFileISAMT&) = delete;
  CDBFileISAMT& operator=(const CDBFileISAMT&) = delete;
  // Closes; errors of that close are lost (call Close to see them).
  ~CDBFileISAMT() override;

  using CDBCoreBaseBase::Execute;
  using CDBCoreBaseBase::OpenTable;
  eDBType eGetDBType() const override { return eDBTypeTextTables; }
  // Creates the folder (39038), the table file (39018 with its path) and,
  // with the first table, "Table-Defs.txt"; an open table stays as it is.
  void OpenTable(const Text& table, const Text& definitions) override;
  // Appends the text to the table's file: 39018 with the file's path when
  // the table is not open or the write fails.
  void Execute(const Text& table, const Text& text) override;
  // Closes every file and deletes the table files that got fewer than two
  // texts; a failed write-out or close raises 39018 after all are closed.
  void Close() override;

 private:
  Text sTablePath(const Text& table) const;
  [[noreturn]] void ThrowFile(const Text& path) const;

  // An open table's file and the texts written to it.
  struct STableFile {
    std::FILE* pFile = nullptr;
    DWORD uLines = 0;
    std::unique_ptr<char[]> pBuffer;  // the file's stream buffer, freed after its close
  };
  static constexpr std::size_t kTableBufferBytes = 8192;

  Text msFolder;
  std::map<Text, STableFile> mmFiles;
  CNamedFind<std::map<Text, STableFile>> mFileFind;
  bool moFolderMade = false;
  std::FILE* mpDefinitions = nullptr;
  std::vector<unsigned char> mvBuffer;
};

extern template class CDBFileISAMT<wchar_t>;
extern template class CDBFileISAMT<char>;

class CDBFileISAMW : public CDBFileISAMT<wchar_t> {
 public:
  using CDBFileISAMT::CDBFileISAMT;
};

class CDBFileISAMA : public CDBFileISAMT<char> {
 public:
  using CDBFileISAMT::CDBFileISAMT;
};
