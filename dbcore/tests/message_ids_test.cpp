// Every named message of the library has a number of its own and both texts,
// and the running process answers its number with exactly these texts.
#include <gtest/gtest.h>

#include "message_ids.h"
#include "fundel/message_list.h"

namespace {
const SListedMessage kListed[] = {
#define ZERAN_MESSAGE(name, id, german, english) {tabulo_msg::name, #name, german, english},
#include "tabulo/message_ids.def"
#undef ZERAN_MESSAGE
};
}  // namespace

TEST(MessageIds, EachNameHasItsOwnNumberAndItsTexts) {
  EXPECT_EQ(sMessageListFaults(kListed), "");
}
