// Every test of the program runs under a German locale (decimal comma), so
// that a number formatted through the process locale shows.
#pragma once

#include <gtest/gtest.h>

#include <clocale>

class CGermanLocale : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 missing"; }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

inline ::testing::Environment* const gpGermanLocale = ::testing::AddGlobalTestEnvironment(new CGermanLocale);
