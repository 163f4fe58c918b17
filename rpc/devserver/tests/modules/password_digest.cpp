// The digest a client sends for a password (the first argument), for the
// checks that log on over the wire.
#include "fundel/cipher.h"

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: DevServer_digest PASSWORD" << std::endl;
    return 2;
  }
  std::cout << sEncodePassword(std::string(argv[1])) << std::endl;
  return 0;
}
