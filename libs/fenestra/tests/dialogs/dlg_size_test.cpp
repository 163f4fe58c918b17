#include <gtest/gtest.h>

#include "fenestra/dialogs.h"

TEST(FenestraDlgSize, LimitsAndForms) {
  const struct {
    const wchar_t* value;
    bool applied;
    DWORD w, h;
  } cases[] = {
      {L"640,480", true, 640, 480},  {L"20,480", false, 0, 0},     {L"21,480", true, 21, 480},
      {L"640,20", false, 0, 0},      {L"1900,480", true, 1900, 480}, {L"1905,480", false, 0, 0},
      {L"640,1060", true, 640, 1060}, {L"640,1061", false, 0, 0},  {L"640,480,1", false, 0, 0},
      {L"640", false, 0, 0},         {L"-640,480", false, 0, 0},   {L"+640,480", false, 0, 0},
      {L"640, 480", false, 0, 0},    {L"", false, 0, 0},           {L"99999999999999,480", false, 0, 0},
  };
  for (const auto& c : cases) {
    DWORD w = 0, h = 0;
    EXPECT_EQ(oParseDlgSize(c.value, 1920, 1080, w, h), c.applied) << c.value;
    EXPECT_EQ(w, c.w) << c.value;
    EXPECT_EQ(h, c.h) << c.value;
  }
  EXPECT_EQ(sFormatDlgSize(640, 480), L"640,480");
}
