// The libraries pressel-run opens only at their first use are not loaded by
// its start: "--version" returns at the top of main.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The dynamic linker's list of the libraries it loads for the program's start.
std::string sLibrariesAtStart() {
  // PRESSEL_RUN is the build's own path, without quotes.
  const std::string command = std::string("LD_DEBUG=libs ") + PRESSEL_RUN + " --version 2>&1 >/dev/null";
  std::string out;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

TEST(RunStartLibraries, OpenedOnFirstUseAreNotLoaded) {
  const std::string libraries = sLibrariesAtStart();
  ASSERT_NE(libraries.find("libFundel"), std::string::npos) << "no list of the loaded libraries:\n" << libraries;
  for (const char* later : {"libcrypto", "libssl", "libcurl", "libsystemd", "libosp"})
    EXPECT_EQ(libraries.find(later), std::string::npos) << later << " loaded at the start";
}

}  // namespace
