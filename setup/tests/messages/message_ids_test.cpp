// Every named message of the installer has a number of its own and both
// texts, and the running process answers its number with exactly these texts.
#include <gtest/gtest.h>

#include "fundel/message_list.h"
#include "messages/message_ids.h"

namespace {
const SListedMessage kListed[] = {
#define ZERAN_MESSAGE(name, id, german, english) {msg::name, #name, german, english},
#include "messages/message_ids.def"
#undef ZERAN_MESSAGE
};
}  // namespace

TEST(MessageIds, EachNameHasItsOwnNumberAndItsTexts) {
  EXPECT_EQ(sMessageListFaults(kListed), "");
}
