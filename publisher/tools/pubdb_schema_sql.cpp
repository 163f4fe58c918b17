// Writes the publication database's schema script of every engine into the
// given folder (sqlite.sql, postgresql.sql, sqlserver.sql), from the table
// set's one declaration; the build runs it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "pubdb/pubdb_schema.h"
#include "win/utf8.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pressel-schema-sql FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const SPubDbSchemaScript& script : gaPubDbSchemaScripts) {
    const std::filesystem::path path = folder / script.pcFile;
    std::ofstream out(path, std::ios::binary);
    out << sUtf16ToUtf8(sGetPubDbSchemaSql(script.eEngine));
    out.close();
    if (!out) {
      std::fprintf(stderr, "pressel-schema-sql: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
