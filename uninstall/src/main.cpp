// purgo: the uninstall helper's program.
#include <cstdio>

#include "purgo.h"

int main(int argc, char** argv) {
  std::string errors;
  const int code = purgo::iRunPurgo(purgo::sJoinArguments(argc, argv), errors);
  std::fputs(errors.c_str(), stderr);
  return code;
}
