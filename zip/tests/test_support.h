// Temporary folders, small files and external tools for the zip tests.
#pragma once

#include <string>
#include <vector>

namespace packrat_test {

// A fresh folder under the temp folder, removed with its contents.
class CTempDir {
 public:
  CTempDir();
  ~CTempDir();
  CTempDir(const CTempDir&) = delete;
  CTempDir& operator=(const CTempDir&) = delete;
  const std::string& path() const { return msPath; }
  std::string operator/(const std::string& name) const { return msPath + "/" + name; }

 private:
  std::string msPath;
};

// Writes bytes to a file (UTF-8 path), creating missing folders.
void WriteFile(const std::string& path, const std::string& data);
std::string sReadFile(const std::string& path);
bool oExists(const std::string& path);
// Runs a program with arguments (no shell); returns its exit code, stdout in output.
int iRun(const std::vector<std::string>& argv, std::string* output = nullptr);
// Runs python3 -c script with the arguments.
int iPython(const std::string& script, const std::vector<std::string>& args = {}, std::string* output = nullptr);
// Data of a given size that compresses moderately.
std::string sSampleData(std::size_t size, unsigned seed = 1);

}  // namespace packrat_test

namespace packrat_test {
// Entry names (szName) of an archive in archive order, read with CUnzipper.
std::vector<std::string> vEntryNames(const std::string& zip);
// The names in a folder, sorted.
std::vector<std::string> vFolderNames(const std::string& folder);
}  // namespace packrat_test
