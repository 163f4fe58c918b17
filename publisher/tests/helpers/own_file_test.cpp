// The file that holds the publishing library's code and the program's.
#include <gtest/gtest.h>

#include <filesystem>

#include "helpers/own_file.h"

namespace own_file_test {

int iInTheProgram() { return 1; }

TEST(OwnFile, ProgramByItsFileLibraryByItsSharedObject) {
  const std::string program = pressel::sFileHolding(reinterpret_cast<const void*>(&iInTheProgram));
  EXPECT_EQ(program, std::filesystem::read_symlink("/proc/self/exe").string());  // not the name it was started by
  // The tests link the shared object.
  EXPECT_EQ(std::filesystem::path(pressel::sOwnLibraryFile()).filename(), "libPressel.so");
  EXPECT_FALSE(pressel::oLibraryInProgram());
  static const int kData = 0;
  EXPECT_EQ(pressel::sFileHolding(&kData), program);
  EXPECT_EQ(pressel::sFileHolding(nullptr), "");
}

}  // namespace own_file_test
