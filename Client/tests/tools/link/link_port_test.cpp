// The link port of each user of a computer: who listens on a port, the
// choice of a user's own port where another user holds the setting's, and
// the link started with it: the box names both ports in the session's
// language, the user's settings remember the new one and the link answers
// there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>

#include "../../server/server_test_support.h"
#include "../../shell/client_key_fixture.h"
#include "link_test_support.h"
#include "quillon/base/globals.h"
#include "quillon/shell/frame_settings.h"
#include "quillon/tools/link_port.h"
#include "quillon/tools/link_server.h"

namespace {

using namespace link_test;

TEST(LinkPort, TheListenersOwnerComesFromTheKernelsTables) {
  const std::string table =
      "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
      "   0: 0100007F:205B 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1001        0 1 1\n"
      "   1: 0100007F:205C 0100007F:9C40 01 00000000:00000000 00:00000000 00000000  1002        0 2 1\n"
      "   2: 00000000:205D 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 3 1\n"
      "   3: 00000000000000000000000001000000:205E 00000000000000000000000000000000:0000 0A 00000000:00000000 "
      "00:00000000 00000000  1003        0 4 1\n"
      "   4: broken\n";
  const struct {
    std::uint16_t uPort;
    std::optional<unsigned> oOwner;
  } cases[] = {{8283, 1001u}, {8284, std::nullopt} /* a connection, no listener */, {8285, 0u},
               {8286, 1003u} /* IPv6 */, {8287, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(oListenerOwnerIn(table, c.uPort), c.oOwner) << c.uPort;
  EXPECT_EQ(oListenerOwnerIn("", 8283), std::nullopt);

  const CHeldPort held;
  EXPECT_EQ(oListenerOwner(held.uPort()), static_cast<unsigned>(getuid()));
  EXPECT_FALSE(oLoopbackPortFree(held.uPort()));
}

TEST(LinkPort, AnotherUsersPortIsLeftForAFreeOneOfTheUsersOwn) {
  const CHeldPort held;
  const std::uint16_t port = held.uPort();
  const auto heldBy = [port](unsigned user) {
    return [port, user](std::uint16_t asked) { return asked == port ? std::optional<unsigned>(user) : std::nullopt; };
  };
  // Nobody, or the user's own program (a second client: reported as in use) keeps the port.
  EXPECT_EQ(ChooseLinkPort(8283, 1000, heldBy(1000)).muPort, 8283);
  EXPECT_EQ(ChooseLinkPort(port, 1000, heldBy(1000)).muPort, port);
  EXPECT_EQ(ChooseLinkPort(port, 1000, heldBy(1000)).muTaken, 0);
  // Another user's: a free port in the users' range, from a place of each user's own.
  const SLinkPortChoice first = ChooseLinkPort(port, 1001, heldBy(1000));
  const SLinkPortChoice second = ChooseLinkPort(port, 1002, heldBy(1000));
  EXPECT_EQ(first.muTaken, port);
  EXPECT_GE(first.muPort, 8284);
  EXPECT_LE(first.muPort, 9283);
  EXPECT_TRUE(oLoopbackPortFree(first.muPort));
  EXPECT_NE(first.muPort, second.muPort);
  // A port another program listens on is passed over.
  const auto everyOtherHeld = [port](std::uint16_t asked) {
    return asked == port || asked % 2 == 0 ? std::optional<unsigned>(7) : std::nullopt;
  };
  EXPECT_EQ(ChooseLinkPort(port, 1001, everyOtherHeld).muPort % 2, 1);
}

class LinkPortStart : public shelltest::CClientKeyTest {
 protected:
  void SetUp() override {
    CClientKeyTest::SetUp();
    gOptions = {};
  }
  void TearDown() override {
    StopZeranLink();
    SetLinkPortOwnerLookup(mPrevious);
    gOptions = {};
    CClientKeyTest::TearDown();
  }
  FnPortOwner mPrevious = SetLinkPortOwnerLookup([this](std::uint16_t port) {
    return port == muOthers ? std::optional<unsigned>(getuid() + 1) : std::nullopt;
  });
  std::uint16_t muOthers = 0;  // the port another user's program listens on
};

TEST_F(LinkPortStart, TheSecondUserGetsAPortOfHisOwnNamedInTheBoxAndRemembered) {
  const struct {
    eLanguage eSession;
    std::wstring sBefore, sBetween, sAfter;
  } cases[] = {
      {eLangEnglish, L"Port ", L" is already used by a program of another user of this computer. Your ZERAN link "
                               L"therefore uses port ",
       L"; your client's settings remember it as the value \"ZeranLinkPort\" in the section \"Settings\"."},
      {eLangGerman, L"Port ", L" verwendet bereits das Programm eines anderen Benutzers dieses Rechners. Ihr "
                              L"ZERAN-Link verwendet daher Port ",
       L"; Ihre Client-Einstellungen merken ihn sich als Wert \u201eZeranLinkPort\u201c im Abschnitt "
       L"\u201eSettings\u201c."},
  };
  for (const auto& c : cases) {
    const CHeldPort others;
    muOthers = others.uPort();
    SetNumber(L"Settings", L"ZeranLinkPort", muOthers);
    ReadFrameSettings();
    ASSERT_EQ(uZeranLinkPort(), muOthers);
    server_test::CShownBoxes shown(c.eSession);
    StartZeranLink();
    // The link's thread shows the box itself (there is no application object).
    const std::vector<server_test::SShownBox> boxes = shown.vWaitShown(1, std::chrono::seconds(10));
    const std::uint16_t own = uZeranLinkPort();
    EXPECT_NE(own, muOthers);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].sText, c.sBefore + std::to_wstring(muOthers) + c.sBetween + std::to_wstring(own) + c.sAfter);
    EXPECT_EQ(boxes[0].uStyle & 0xF0u, 64u);
    // The link answers at the new port, and the next start takes it from the settings.
    EXPECT_EQ(ParseReply(sExchange(own, "GET /missing.txt HTTP/1.1\r\n\r\n")).iStatus, 404);
    StopZeranLink();
    EXPECT_EQ(Number(L"Settings", L"ZeranLinkPort"), own);
    gOptions = {};
    ReadFrameSettings();
    EXPECT_EQ(uZeranLinkPort(), own);
  }
}

TEST_F(LinkPortStart, TheFirstUserKeepsTheDefaultPortAndNothingIsWritten) {
  ReadFrameSettings();
  const SLinkPortChoice choice = TakeUserLinkPort(uZeranLinkPort());
  EXPECT_EQ(choice.muPort, 8283);
  EXPECT_EQ(choice.muTaken, 0);
  EXPECT_EQ(uZeranLinkPort(), 8283);
  EXPECT_FALSE(oHasValue(L"Settings", L"ZeranLinkPort"));
}

}  // namespace
