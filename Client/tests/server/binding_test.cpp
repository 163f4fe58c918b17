#include "quillon/server/binding.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "junctor/rpc_advice.h"
#include "server_test_support.h"

namespace server_test {

std::string sClosedPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(socket);
  return std::to_string(ntohs(address.sin_port));
}

namespace {

const std::wstring kRule(25, L'\u2013');

class BindingTest : public devtest::CDevServerTest {
 protected:
  ~BindingTest() override { RpcDisconnect(); }
};

TEST_F(BindingTest, TheLoopbackNameGetsTheDefaultAuthenticationAnyOtherHostNone) {
  struct SCase {
    const char* pcHost;
    DWORD uLevel;
    DWORD uService;
  };
  const SCase cases[] = {
      {"localhost", RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_AUTHN_DEFAULT},
      {"LOCALHOST", RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_AUTHN_DEFAULT},
      {"LocalHost", RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_AUTHN_DEFAULT},
      {"127.0.0.1", RPC_C_AUTHN_LEVEL_NONE, RPC_C_AUTHN_NONE},
  };
  CShownBoxes shown;
  const std::string port = std::to_string(mServer.uPort());
  for (const SCase& c : cases) {
    RpcBindingFree(&ghBinding);
    RpcDisconnect();
    ASSERT_TRUE(oRpcConnect(c.pcHost, port.c_str())) << c.pcHost;
    SRpcAuthInfo info;
    ASSERT_TRUE(oRpcBindingGetAuthInfo(ghBinding, info));
    EXPECT_EQ(info.sServerPrincipal, c.pcHost);
    EXPECT_EQ(info.uAuthnLevel, c.uLevel) << c.pcHost;
    EXPECT_EQ(info.uAuthnSvc, c.uService) << c.pcHost;
    EXPECT_EQ(info.uAuthzSvc, c.uService) << c.pcHost;
  }
  EXPECT_NE(gpcStringBinding, nullptr);
  EXPECT_TRUE(shown.rvShown().empty());
}

TEST(BindingBanner, NothingListeningShowsTheBannerWithHintsAndTheCrossMark) {
  struct SCase {
    eLanguage eLang;
    std::wstring sTitle;
    std::wstring sSystemText;
    std::wstring sLastLine;
  };
  const SCase cases[] = {
      {eLangEnglish, L"Veltrona\u00ae ZERAN Server Error", L"The RPC server is unavailable.", L"[Error Code 1722]"},
      {eLangGerman, L"Veltrona\u00ae ZERAN Server Fehler", L"Der RPC-Server ist nicht verf\u00fcgbar.",
       L"[Fehlercode 1722]"},
  };
  const std::string port = sClosedPort();
  for (const SCase& c : cases) {
    CShownBoxes shown(c.eLang);
    EXPECT_FALSE(oRpcConnect("127.0.0.1", port.c_str()));
    std::wstring detail = c.sSystemText;
    RpcProblemAddSolution(RPC_S_SERVER_UNAVAILABLE, detail);
    ASSERT_NE(detail, c.sSystemText) << "the hints for 1722 are part of the banner";
    const std::wstring expected =
        kRule + L"\n" + c.sTitle + L" \u274C\n" + kRule + L"\n\n" + detail + L"\n\n" + c.sLastLine;
    ASSERT_EQ(shown.rvShown().size(), 1u);
    EXPECT_EQ(shown.rvShown()[0].sText, expected);
    RpcBindingFree(&ghBinding);
    RpcDisconnect();
  }
}

TEST(BindingBanner, AFailingBindingStepShowsTheBannerAndConnectsNothing) {
  CShownBoxes shown;
  EXPECT_FALSE(oRpcConnect("127.0.0.1", "not-a-port"));
  ASSERT_EQ(shown.rvShown().size(), 1u);
  EXPECT_NE(shown.rvShown()[0].sText.find(L"[Error Code 1706]"), std::wstring::npos);
  RpcBindingFree(&ghBinding);
  RpcDisconnect();
}

}  // namespace
}  // namespace server_test

namespace server_test {
namespace {

TEST(BindingBanner, TheCrossMarkEndsTheTitleLineOnlyWhenThereAreTwoLineBreaks) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"rule\ntitle\nrest", L"rule\ntitle \u274C\nrest"},
      {L"rule\n\n", L"rule\n \u274C\n"},
      {L"rule\ntitle", L"rule\ntitle"},
      {L"no break", L"no break"},
      {L"", L""},
  };
  for (const auto& [text, expected] : cases) {
    std::wstring marked = text;
    MarkTitleLine(marked);
    EXPECT_EQ(marked, expected);
  }
}

}  // namespace
}  // namespace server_test
