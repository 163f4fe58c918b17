// One offscreen QApplication for the dialog tests of this program, made by
// the first test that needs it and destroyed after the last test.
#pragma once

namespace admin_test {

void EnsureApplication();

}  // namespace admin_test
