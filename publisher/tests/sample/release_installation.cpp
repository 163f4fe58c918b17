/*
 * Builds a throwaway publishing job in a temporary folder, runs pressel-run on it as a child
 * process and reads back what the run leaves. The constructor prepares the folder, its settings
 * and, when asked, the database, so a publish comes after it and the output, log and PDF readers
 * after the publish. Every external tool goes through one spawn helper that sends its output to a
 * file, and callers judge it by exit code and that file. Those files are overwritten by the next
 * run that names them, so read them first.
 */
#include "release_installation.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "fundel/convert.h"
#include "pressel_test_helpers.h"
#include "settings/secrets.h"
#include "tabulo/db_core_aw.h"

extern char** environ;

namespace sample_test {
namespace fs = std::filesystem;
namespace {
// The viewer as far as a release run asks it: ping, database, the model of
// the job, flush, events.
SLoopbackReply ViewerReply(const std::string& request, const std::string& model) {
  std::string body = "OK";
  if (request.find("GetDbConnStr") != std::string::npos)
    body = "<a><result type='pass' action='GetDbConnStr'>jdbc:sqlite:PubDB.sqlite</result></a>";
  else if (request.find("ivChangeModel") != std::string::npos)
    body = "<ivModel><model modelic='" + model + "'/><result type='pass'>ok</result></ivModel>";
  else if (request.find("Progress") != std::string::npos)
    body = "<a><progress>100</progress><result type='pass'>ok</result></a>";
  return SLoopbackReply {CLoopbackServer::sAnswer("200 OK", body), 0, 0};
}

// Arguments are the zip, the password and the target folder. Bit 0 of an entry's flags marks it as
// encrypted, so the password is passed for those entries alone. The printed names are what
// vUnpackZip reads back.
const char* const kUnpackScript = R"(
import os, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
for i in z.infolist():
    data = z.read(i, pwd=sys.argv[2].encode() if i.flag_bits & 1 else None)
    name = i.filename.replace('\\', '/')
    path = os.path.join(sys.argv[3], name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'wb').write(data)
    print(name)
)";
}  // namespace

// Waits for the child and returns its exit code, or -1 when it could not be started or was ended
// by a signal.
int iRunProgram(const std::vector<std::string>& args, const std::string& output,
                const std::vector<std::string>& extraEnv, const std::string& errors) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in the order added: descriptor 1 must already point at the output file when
  // it is duplicated to 2.
  if (errors.empty())
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  else
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The spawn call takes mutable, null-terminated pointer arrays. The pointers refer into these
  // copies, which must not change until the child is started.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The extra entries come before the inherited ones, so a lookup that takes the first match sees
  // the extra value when a name occurs twice.
  std::vector<std::string> envCopy = extraEnv;
  std::vector<char*> envp;
  for (std::string& e : envCopy) envp.push_back(e.data());
  for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
  envp.push_back(nullptr);
  pid_t child = 0;
  int status = -1;
  // If the spawn fails, status keeps -1, which does not count as a normal exit.
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) waitpid(child, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool oHasProgram(const std::string& name, const std::string& scratch) {
  return iRunProgram({"sh", "-c", "command -v " + name}, scratch) == 0;
}

std::vector<SLogEntry> vLogEntries(const std::string& log) {
  std::vector<SLogEntry> entries;
  // Matches entries with exactly these attributes in this order. The text stays escaped as in the
  // log, so callers search for "&apos;" and not for a plain apostrophe.
  static const std::regex kEntry("<entry type='([A-Za-z]+)' id='([0-9]+)'>([^<]*)</entry>");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), kEntry); it != std::sregex_iterator(); ++it)
    entries.push_back({(*it)[1], (*it)[2], (*it)[3]});
  return entries;
}

// On failure the list is empty and scratch holds Python's error output, since stderr shares the
// file.
std::vector<std::string> vUnpackZip(const std::string& zip, const std::string& folder, const std::string& scratch) {
  std::vector<std::string> names;
  if (iRunProgram({"python3", "-c", kUnpackScript, zip, pressel::sGetPackagePassword(), folder}, scratch) != 0)
    return names;
  std::istringstream lines(GetFile(scratch));
  for (std::string line; std::getline(lines, line);) names.push_back(line);
  return names;
}

// The model is captured by value because the viewer goes on answering after the constructor's
// argument is gone.
CReleaseInstallation::CReleaseInstallation(bool database, const std::string& model)
    : mViewer([model](const std::string& request) { return ViewerReply(request, model); }) {
  fs::copy(PRESSEL_CONFIG, mTemp.Path(), fs::copy_options::recursive);
  fs::copy(std::string(PRESSEL_SAMPLE) + "/release", mTemp.Path(), fs::copy_options::recursive);
  const std::string registry = mTemp / "registry";
  mkdir(registry.c_str(), 0700);
  // The run marker goes to a registry beside the job, never the user's.
  mvsEnv = {"ZERAN_REGISTRY_DIR=" + registry,
            "LSAN_OPTIONS=print_suppressions=0:suppressions=" + std::string(ZERAN_TEST_DATA) + "/sample/lsan_openssl.supp"};
  const std::string url = mViewer.sUrl("");
  const std::string port = url.substr(url.rfind(':') + 1, url.find('/', 8) - url.rfind(':') - 1);
  std::string settings = GetFile(mTemp / "publish.xml");
  settings = std::regex_replace(settings, std::regex("<WebServer>[^<]*</WebServer>"), "<WebServer>127.0.0.1</WebServer>");
  settings = std::regex_replace(settings, std::regex("<WebPort>[^<]*</WebPort>"), "<WebPort>" + port + "</WebPort>");
  PutFile(mTemp / "publish.xml", settings);
  if (!database) return;
  // A failed creation is not reported here; the tool's output stays in db.txt and no model is
  // entered.
  if (iRunProgram({PRESSEL_RUN, "--config", mTemp.Path(), "--create-database"}, mTemp / "db.txt", mvsEnv) != 0) return;
  AddModel(7, model);
}

void CReleaseInstallation::AddModel(int id, const std::string& modelic) const {
  CDBCoreW db;
  db.Connect(("DRIVER=libsqlite3odbc.so;Database=" + (mTemp / "PubDB.sqlite") + ";").c_str(), "", "");
  db.Execute(sToWString("INSERT INTO Model (ID_Model, Modelic, MIDesc) VALUES (" + std::to_string(id) + ", '" + modelic +
                        "', 'Model " + modelic + "')"));
  db.Disconnect();
}

int CReleaseInstallation::iPublish(const std::string& job, const std::string& lang) const {
  return iRunProgram({PRESSEL_RUN, "--lang", lang, "--config", mTemp.Path(), mTemp / job}, mTemp / "out.txt", mvsEnv,
                     mTemp / "err.txt");
}

std::string CReleaseInstallation::sOutput() const { return GetFile(mTemp / "out.txt"); }
std::string CReleaseInstallation::sErrors() const { return GetFile(mTemp / "err.txt"); }
// The path is fixed to the en-US sample publication, whatever language iPublish was given.
std::string CReleaseInstallation::sState() const { return mTemp / "PubOut/SAMPLE-00000-00001-00_en-US/Release"; }
std::string CReleaseInstallation::sPackage(int version) const {
  return mTemp / ("PubOut/SAMPLE-00000-00001-00_en-US/Packages/SAMPLE-00000-00001-00_en-US_Full_" +
                  std::to_string(version) + ".zip");
}

std::string sPdfText(const CReleaseInstallation& temp) {
  const std::string text = temp / "pdf.txt";
  if (iRunProgram({"pdftotext", temp.sState() + "/PDF/Pub_en.pdf", text}, temp / "scratch.txt") != 0) return "";
  return GetFile(text);
}

// Cuts out the page around the first occurrence of the marker, without its form feeds. In
// "one\ftwo\fthree" the marker "two" is at 4, between feeds at 3 and 7, so three characters from 4
// are returned. The first page starts at 0 and a last page without a feed runs to the end.
std::string sPageWith(const std::string& text, const std::string& marker) {
  const std::size_t at = text.find(marker);
  if (at == std::string::npos) return "";
  const std::size_t before = text.rfind('\f', at), to = text.find('\f', at);
  const std::size_t from = before == std::string::npos ? 0 : before + 1;
  return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}
}  // namespace sample_test
