#include <gtest/gtest.h>

#include "fundel/exception.h"
#include "fundel/messages.h"

TEST(Smoke, FundelRegistersItsRange) {
  EXPECT_NE(hGetErrorModul(39000), nullptr);
  EXPECT_EQ(CVXAbort().sGetMsg(eLangEnglish), L"Critical Error");
}
