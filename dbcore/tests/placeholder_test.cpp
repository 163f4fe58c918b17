/*
 * One empty test that passes whenever the program builds and runs.
 */
#include <gtest/gtest.h>
TEST(P, P) {}
