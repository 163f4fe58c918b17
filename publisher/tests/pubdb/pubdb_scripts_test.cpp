// The statement scripts of a package: files, selection, bytes and failures.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fundel/convert.h"
#include "fundel/exception.h"
#include "pressel_test_helpers.h"
#include "pubdb/pubdb_fill_fixture.h"
#include "pubdb/pubdb_scripts.h"
#include "publication/publication_fixture.h"
#include "temp_folder.h"

namespace pubdb_scripts_tests {
// Reads in binary mode so that the mark and the zero bytes arrive unchanged. A file that cannot be
// opened gives an empty text, which still differs from a script without statements, because that
// one holds the two bytes of the mark.
std::string sScriptBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// UTF-16 little endian with a byte-order mark, one line feed per statement.
std::string sExpected(std::initializer_list<const wchar_t*> lines) {
  std::string bytes = "\xFF\xFE";
  for (const wchar_t* line : lines) {
    for (const wchar_t* c = line; *c; ++c) {
      // Low byte first: the euro sign, 0x20AC, becomes AC 20. Only 16 bits are kept, so the
      // expected texts must stay within that range.
      bytes += static_cast<char>(*c & 0xFF);
      bytes += static_cast<char>((*c >> 8) & 0xFF);
    }
    // The length is passed because the literal contains a zero byte. Without it the string would
    // end after the line feed and lose its high byte.
    bytes += std::string("\n\0", 2);
  }
  return bytes;
}

TEST(PubDbScripts, StatementsLandInTheSelectedFile) {
  CHubReset reset;
  CTempFolder temp;
  const std::string folder = temp / "work/ISAM";
  {
    CDbPubISAM writer(sToWString(folder), false);
    EXPECT_EQ(writer.eGetDBType(), eDBTypeTextTables);
    writer.Execute(L"DELETE FROM Nowhere");  // StmtDirect is not open in a normal run
    {
      // The scope switches the target for its lifetime and then puts back the previous one, which
      // the check for StmtDirect after the block confirms.
      CScriptFileScope scope(&writer, StmtPost);
      writer.Execute(L"UPDATE PubVersion SET PVMainActID = 7 WHERE ID_PubVersion = 3");
      writer.Execute(L"DELETE FROM TmpTbl");
    }
    EXPECT_EQ(writer.eGetSelected(), StmtDirect);
    {
      CScriptFileScope scope(&writer, StmtPostSQL);
      writer.Execute(L"UPDATE Notes SET Txt = N'\u00e4\u20ac'");
    }
    // A scope without a writer must do nothing, so callers need not check for a script first.
    CScriptFileScope none(nullptr, StmtPre);
    writer.Close();
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "/StmtDirect.sql"));
  // The files exist even when no statement was sent to them. They then hold just the byte-order
  // mark.
  const struct {
    const char* pcFile;
    std::string sBytes;
  } files[] = {
      {"PubID.sql", sExpected({})},
      {"StmtPre.sql", sExpected({})},
      {"StmtPost.sql", sExpected({L"UPDATE PubVersion SET PVMainActID = 7 WHERE ID_PubVersion = 3", L"DELETE FROM TmpTbl"})},
      {"StmtPostMDB.sql", sExpected({})},
      {"StmtPostDB2.sql", sExpected({})},
      {"StmtPostSQL.sql", sExpected({L"UPDATE Notes SET Txt = N'\u00e4\u20ac'"})},
  };
  for (const auto& f : files) EXPECT_EQ(sScriptBytes(folder + "/" + f.pcFile), f.sBytes) << f.pcFile;

  CDBStatements statements;
  statements.Execute(L"INSERT INTO Pub (ID_Pub) VALUES (2)");
  // With two arguments the first is the table and only the second, the statement, is collected.
  statements.Execute(L"Pub", L"ignored table");
  EXPECT_EQ(statements.mvsStatements, (std::vector<std::wstring>{L"INSERT INTO Pub (ID_Pub) VALUES (2)", L"ignored table"}));
}

TEST(PubDbScripts, DirectScriptWhileBit400IsClear) {
  // The script writer of a package run's database writer, by the run's flags.
  for (const DWORD flags : {0xFFFFFFFFu, 0xFFFFFFFFu & ~0x400u}) {
    CHubReset reset;
    pubdb_fill_fixture::CPubDbFillRun run(CREA_NEW, flags);
    // Set before rWriter is first called, so that the writer is asked for its script in a run that
    // already makes packages.
    run.moPackages = true;
    CDbPubISAM* script = run.rWriter().pCGetScript();
    ASSERT_NE(script, nullptr);
    script->Execute(L"SELECT 1");
    // The file is read back below, so the script has to be closed first.
    script->Close();
    const std::string direct = sToString(run.msWork) + "/ISAM/StmtDirect.sql";
    if ((flags & 0x400u) != 0)
      EXPECT_FALSE(std::filesystem::exists(direct));
    else
      EXPECT_EQ(sScriptBytes(direct), sExpected({L"SELECT 1"}));
  }
}

TEST(PubDbScripts, FolderAndWriteFailuresAreCritical) {
  CHubReset reset;
  CTempFolder temp;
  // An ordinary file stands where the path needs a folder, so creating the ISAM folder below it
  // must fail.
  std::ofstream(temp / "file") << "x";
  try {
    CDbPubISAM writer(sToWString(temp / "file/ISAM"), false);
    ADD_FAILURE() << "a folder below a file";
  } catch (const CVXAbort& e) {
    EXPECT_EQ(e.uGetErrID(), 39038u);
  }

  // A disk that is full after a few bytes: the close reports the script.
  const std::string folder = temp / "full";
  // The size limit and the ignored signal apply to the whole process, so they are set in a child
  // and leave the other tests alone.
  pid_t child = fork();
  if (child == 0) {
    // By default this signal ends the process when a write passes the limit. Once ignored, the
    // write fails with an error the script can report.
    signal(SIGXFSZ, SIG_IGN);
    int code = 3;
    try {
      CDbPubISAM writer(sToWString(folder), false);
      // Set after the files were opened. The 200 characters take 400 bytes in UTF-16, well over
      // the 64 allowed.
      rlimit limit{64, 64};
      setrlimit(RLIMIT_FSIZE, &limit);
      CScriptFileScope scope(&writer, StmtPre);
      writer.Execute(std::wstring(200, L'x'));
      writer.Close();
      code = 1;
    } catch (const CVXAbort& e) {
      code = e.uGetErrID() == 39018 ? 0 : 2;
    }
    // Leaves without running destructors or exit handlers, so the child does not remove the
    // temporary folder it shares with the parent.
    _exit(code);
  }
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no failure reported, 2: another id";
}
}  // namespace pubdb_scripts_tests
