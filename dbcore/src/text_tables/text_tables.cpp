// Text-table databases: table files and "Table-Defs.txt" in one folder.
#include "tabulo/text_tables.h"

#include <stdio_ext.h>

#include <cstdio>

#include "db_ops.h"
#include "fundel/files.h"
#include "fundel/message_ids.h"

namespace {

// Bytes of the text as the table file holds them: UTF-16 little-endian
// units for wide texts, the bytes themselves for narrow ones.
void TableBytes(const std::wstring& text, std::vector<unsigned char>& out) {
  out.resize(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto unit = static_cast<std::uint32_t>(text[i]);
    out[2 * i] = static_cast<unsigned char>(unit & 0xFF);
    out[2 * i + 1] = static_cast<unsigned char>((unit >> 8) & 0xFF);
  }
}

std::string sDefinitionLine(const std::wstring& table, const std::wstring& definitions) {
  return sToString(table) + "\t" + sToString(definitions) + "\r\n";
}
std::string sDefinitionLine(const std::string& table, const std::string& definitions) {
  return table + "\t" + definitions + "\r\n";
}

bool oWriteAll(std::FILE* file, const void* data, std::size_t size) {
  return size == 0 || std::fwrite(data, 1, size, file) == size;
}

}  // namespace

template <class Char>
CDBFileISAMT<Char>::~CDBFileISAMT() {
  try {
    Close();
  } catch (...) {
    // A destructor must not throw; Close reports its failures to callers that ask.
  }
}

template <class Char>
typename CDBFileISAMT<Char>::Text CDBFileISAMT<Char>::sTablePath(const Text& table) const {
  return msFolder + tabulo_ops::sLit<Text>("/") + table + tabulo_ops::sLit<Text>(".txt");
}

template <class Char>
void CDBFileISAMT<Char>::ThrowFile(const Text& path) const {
  tabulo_ops::ThrowOfWidth(fundel_msg::kFileCannotSaved, path);
}

template <class Char>
void CDBFileISAMT<Char>::OpenTable(const Text& table, const Text& definitions) {
  if (mmFiles.count(table)) return;
  // The folder is made with the first table, and again when a file cannot
  // be opened without it (it went meanwhile).
  if (!moFolderMade) CreatePath(msFolder);
  moFolderMade = true;
  const Text path = sTablePath(table);
  const std::string sysPath = tabulo_ops::sSysPath(path);
  std::FILE* file = std::fopen(sysPath.c_str(), "wb");
  if (!file) {
    CreatePath(msFolder);
    file = std::fopen(sysPath.c_str(), "wb");
  }
  if (!file) ThrowFile(path);
  // A buffer of its own: none to size from the file's status, and fewer
  // writes for the large tables.
  auto buffer = std::make_unique<char[]>(kTableBufferBytes);
  std::setvbuf(file, buffer.get(), _IOFBF, kTableBufferBytes);
  if constexpr (std::is_same_v<Char, wchar_t>) {
    static const unsigned char kBom[2] = {0xFF, 0xFE};
    if (!oWriteAll(file, kBom, 2)) {
      std::fclose(file);
      ThrowFile(path);
    }
  }
  mmFiles[table] = STableFile{file, 0, std::move(buffer)};
  const Text definitionsPath = msFolder + tabulo_ops::sLit<Text>("/Table-Defs.txt");
  if (!mpDefinitions) mpDefinitions = std::fopen(tabulo_ops::sSysPath(definitionsPath).c_str(), "wb");
  if (mpDefinitions) {
    std::string line = sDefinitionLine(table, definitions);
    if (!oWriteAll(mpDefinitions, line.data(), line.size())) ThrowFile(definitionsPath);
  }
}

template <class Char>
void CDBFileISAMT<Char>::Execute(const Text& table, const Text& text) {
  auto found = mFileFind.Find(mmFiles, table);
  if (found == mmFiles.end()) ThrowFile(sTablePath(table));
  STableFile& open = found->second;
  bool written;
  if constexpr (std::is_same_v<Char, wchar_t>) {
    TableBytes(text, mvBuffer);
    written = oWriteAll(open.pFile, mvBuffer.data(), mvBuffer.size());
  } else {
    written = oWriteAll(open.pFile, text.data(), text.size());
  }
  if (!written) ThrowFile(sTablePath(table));
  ++open.uLines;
}

template <class Char>
void CDBFileISAMT<Char>::Close() {
  Text failed;
  bool anyFailed = false;
  for (auto& [table, open] : mmFiles) {
    const Text path = sTablePath(table);
    // A table without rows goes: once its file is gone, what is buffered
    // for it is dropped instead of written out (a file that stays gets it).
    if (open.uLines < 2) {
      if (std::remove(tabulo_ops::sSysPath(path).c_str()) == 0) __fpurge(open.pFile);
      std::fclose(open.pFile);
      continue;
    }
    if (std::fclose(open.pFile) != 0 && !anyFailed) {
      failed = path;
      anyFailed = true;
    }
  }
  mFileFind.Forget();
  mmFiles.clear();
  if (mpDefinitions) {
    bool closed = std::fclose(mpDefinitions) == 0;
    mpDefinitions = nullptr;
    if (!closed && !anyFailed) {
      failed = msFolder + tabulo_ops::sLit<Text>("/Table-Defs.txt");
      anyFailed = true;
    }
  }
  if (anyFailed) ThrowFile(failed);
}

template class CDBFileISAMT<wchar_t>;
template class CDBFileISAMT<char>;
