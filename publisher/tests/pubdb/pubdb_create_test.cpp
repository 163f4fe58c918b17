// pressel-run --create-database: the schema in publish.xml's database, once.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tabulo/db_core_aw.h"
#include "temp_folder.h"

extern char** environ;

namespace pubdb_create_tests {
int iRunCreateDatabase(const std::string& config, const std::string& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::string program = PRESSEL_RUN, option1 = "--config", folder = config, option2 = "--create-database";
  char* argv[] = {program.data(), option1.data(), folder.data(), option2.data(), nullptr};
  pid_t child = 0;
  int status = -1;
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) == 0) waitpid(child, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PubDbCreate, CreatesTheSchemaOfTheConfiguredDatabaseOnce) {
  CTempFolder temp;
  std::filesystem::copy(PRESSEL_SAMPLE, temp.Path(), std::filesystem::copy_options::recursive);
  std::ifstream in(temp / "publish.xml");
  std::stringstream text;
  text << in.rdbuf();
  std::string xml = text.str();
  const std::string file = temp / "pub.db";
  ASSERT_NE(xml.find("<Database/>"), std::string::npos);
  xml.replace(xml.find("<Database/>"), 11, "<Database><MDBConnection>" + file + "</MDBConnection></Database>");
  std::ofstream(temp / "publish.xml", std::ios::binary) << xml;

  EXPECT_EQ(iRunCreateDatabase(temp.Path(), temp / "out1.txt"), 0);
  CDBCoreW db;
  db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + file + ";").c_str(), "", "");
  EXPECT_EQ(db.uGetSingleRslt(L"SELECT count(*) FROM MaxIDs"), 34u);
  db.Disconnect();
  EXPECT_EQ(iRunCreateDatabase(temp.Path(), temp / "out2.txt"), 1) << "a database with table Pub is refused";
  std::ifstream second(temp / "out2.txt");
  std::stringstream said;
  said << second.rdbuf();
  // In the language of the installation's settings (German here).
  EXPECT_NE(said.str().find("CreatePubDbSchema: Die Datenbank enth\xC3\xA4lt die Tabelle Pub bereits"), std::string::npos)
      << said.str();
}
}  // namespace pubdb_create_tests
