// The crypto library opened on first use: what a failed open says, and the
// functions of the library found.
#include "crypto/crypto_library.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "fundel/digests.h"

namespace crypto_library_test {

struct SDigest {
  const char* text;
  const char* md5;
};

// The first uses race for the library's opening (the suite's first test, in
// a process of its own): each thread gets the right digest.
TEST(CryptoLibrary, FirstUsesFromManyThreads) {
  const SDigest cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
  };
  std::atomic<int> right{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&right, &cases, i] {
      const SDigest& c = cases[i % 4];
      if (sCalcMD5HashFromString(c.text) == c.md5) ++right;
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(right, 8);
}

struct SMissing {
  const char* soname;
  const char* says;
};

// A library that is not there, and one that is but is no crypto library.
TEST(CryptoLibrary, FailedOpenNamesTheLibraryAndWhy) {
  const SMissing cases[] = {
      {"libzeran-no-such-crypto.so.3", "libzeran-no-such-crypto.so.3 cannot be opened: "},
      {"libz.so.1", "libz.so.1 cannot be opened: it has no function ERR_clear_error"},
  };
  for (const SMissing& c : cases) {
    SCryptoApi api;
    std::string failure;
    EXPECT_FALSE(fundel_crypto::oOpen(c.soname, api, failure)) << c.soname;
    EXPECT_NE(failure.find(c.says), std::string::npos) << failure;
    EXPECT_EQ(api.EVP_md5, nullptr) << c.soname;
  }
}

TEST(CryptoLibrary, SystemLibraryGivesEveryFunction) {
  const SCryptoApi& api = fundel_crypto::rApi();
#define ZERAN_CRYPTO_FOUND(name) EXPECT_NE(api.name, nullptr) << #name;
  ZERAN_CRYPTO_FUNCTIONS(ZERAN_CRYPTO_FOUND)
#undef ZERAN_CRYPTO_FOUND
  EXPECT_EQ(sCalcMD5HashFromString("abc"), "900150983cd24fb0d6963f7d28e17f72");
  fundel_crypto::StopThreadState();
}

}  // namespace crypto_library_test
