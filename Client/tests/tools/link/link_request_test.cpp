// The link server's request handling, request bytes to reply bytes.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "fundel/cipher.h"
#include "fenestra/messages.h"
#include "link_test_support.h"
#include "quillon/base/message_ids.h"
#include "quillon/tools/link_replies.h"
#include "quillon/tools/link_resolution.h"
#include "quillon/tools/link_server.h"

using link_test::ParseReply;
using link_test::sErrorDocument;
using link_test::XmlHeaders;

namespace {

// Hands literal request bytes straight to the link server's sHandleRequest and checks status,
// headers and body of the reply, without a network connection. sGet builds the request, the
// fixture's sReply passes it on and ParseReply takes the answer apart. Each fixture test has a web
// root of its own that it fills before asking. The default Host header names port 8283 because the
// server compares Host with its own port; a differing one would turn every expected status into
// 403.
std::string sGet(const std::string& target, const std::string& headers = "Host: 127.0.0.1:8283\r\n") {
  return "GET " + target + " HTTP/1.1\r\n" + headers + "\r\n";
}

class LinkRequest : public ::testing::Test {
 protected:
  // The reply texts depend on the user language and module links on the remembered preview row.
  // Both are set through free functions and outlive a test, so each test starts by putting them
  // into a known state.
  LinkRequest() : mServer(mRoot.sRoot(), link_test::kPort) {
    SetUserLanguage(eLangEnglish, false);
    ResetHtmlPrvwID();
  }
  std::string sReply(const std::string& request) const { return mServer.sHandleRequest(request); }

  // Declared before mServer, whose constructor takes the root's path; members are initialised in
  // the order of declaration.
  link_test::CWebRoot mRoot;
  CThreadZeranLink mServer;
};

TEST(LinkReplies, PrologScriptAndEscapedErrorDocumentByteForByte) {
  SetUserLanguage(eLangEnglish, false);
  const std::string prolog = gpcLinkXmlProlog;
  EXPECT_EQ(prolog.size(), 85u);
  // The 92 bytes include the closing line break: 90 for the element as spelled out in the body
  // below and 2 for \r\n.
  EXPECT_EQ(sScriptElement().size(), 92u);
  std::string body;
  // The status passed in is also the return value, so a caller can fill the body and return in one
  // step. The byte C4 is not ASCII and comes back as the character reference &#xC4;, next to the
  // five escaped markup characters.
  EXPECT_EQ(iReplyError(body, "a<b & \"c\" 'd' >\xC4", 418), 418);
  EXPECT_EQ(body,
            "<ZeranLink>\r\n<script src=\"/assets/js/xslt-polyfill.bootstrap.js\" "
            "xmlns=\"http://www.w3.org/1999/xhtml\"/>\r\n"
            "<Error>a&lt;b &amp; &quot;c&quot; &apos;d&apos; &gt;&#xC4;</Error>\r\n</ZeranLink>");
  EXPECT_EQ(sOkElement(quillon_msg::kZeranLinkProcessed), "<ok>ZERAN-Link processed</ok>");
}

TEST_F(LinkRequest, ProtocolErrorsAnswerWithTheirStatusAndText) {
  // Two spaces after GET leave an empty target. The error text quotes the whole request, line
  // breaks included, followed by " ...".
  const std::string emptyTarget = "GET  HTTP/1.1\r\nHost: 127.0.0.1:8283\r\n\r\n";
  // A link id has three parts, as in 1|en|1001. This one has two and a case below has four; both
  // must be refused as identifiers.
  const std::string twoParts = sEncodeText("1|en");
  const struct {
    std::string sRequest;
    int iStatus;
    // Plain text, before XML escaping. The ten-digit DocList 1234567890 would still fit a signed
    // 32-bit number and is refused all the same. The well-formed module link DMC=a-b&RefDM=c fails
    // only because the fixture has reset the preview row.
    std::string sText;
  } cases[] = {
      {"GET /", 400, "Not enough data received"},
      {sGet("/").replace(0, 3, "get"), 405, "Unsupported HTTP-Method 'get'"},
      {"POST / HTTP/1.1\r\n\r\n", 405, "Unsupported HTTP-Method 'POST'"},
      {emptyTarget, 400, "Invalid request: " + emptyTarget + " ..."},
      {sGet("/ZeranLink?TypeDoc=2&Lang=en&DocList=1"), 400, "Invalid ZERAN-Link Parameters"},
      {sGet("/ZERAN-Link/abc"), 400, "Invalid ZERAN-Link Parameter"},
      {sGet("/ZeranLinkMod?DMC=A"), 400, "Invalid URL Parameters"},
      {sGet("/ZeranLinkMod?DMC=a-b&RefDM=c"), 400,
       "The current data module view is obsolete\n(e.g. due to a change of project)."},
      {sGet("/ZERAN-Link/" + twoParts), 400, "Invalid File Identifier: " + twoParts},
      {sGet("/ZERAN-Link/" + sEncodeText("1|en|2|3")), 400, "Invalid File Identifier: " + sEncodeText("1|en|2|3")},
      {sGet("/ZERAN-Link/" + sEncodeText("1|zz|5")), 400, "Unknown document language"},
      {sGet("/ZERAN-Link/" + sEncodeText("1|xx|5")), 400, "Only graphics can be language-neutral"},
      {sGet("/ZERAN-Link/" + sEncodeText("0|en|1234567890")), 400, "Invalid DocList parameter"},
      {sGet("/ZERAN-Link/" + sEncodeText("0|en|-5")), 400, "Invalid DocList parameter"},
      {sGet("/ZERAN-Link/" + sEncodeText("0|en|")), 400, "Invalid DocList parameter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sRequest);
    const auto reply = ParseReply(sReply(c.sRequest));
    EXPECT_EQ(reply.iStatus, c.iStatus);
    // The expected text takes the same escaping as the reply's, so the quotes around 'POST' are
    // compared as &apos;.
    const std::string body = sErrorDocument(sLinkXmlText(c.sText));
    EXPECT_EQ(reply.sBody, body);
    EXPECT_EQ(reply.vHeaders, XmlHeaders(body.size(), false));
  }
}

// TypeDoc, Lang and DocList are joined to 1|en|1001 and encoded into the new path; the further
// parameter x=1 does not reach the Location.
TEST_F(LinkRequest, QueryLinkIsRedirectedToItsIdEvenWithAFurtherParameter) {
  const auto reply = ParseReply(sReply(sGet("/ZeranLink?TypeDoc=1&Lang=en&DocList=1001&x=1")));
  EXPECT_EQ(reply.iStatus, 301);
  EXPECT_EQ(reply.vHeaders, (std::vector<std::string>{"Content-Type: ", "Content-Length: 0",
                                                      "Access-Control-Allow-Origin: *",
                                                      "Location: /ZERAN-Link/" + sEncodeText("1|en|1001")}));
  EXPECT_EQ(reply.sBody, "");
  EXPECT_EQ(sDecodeText(sMakeLinkId("1", "en", "1001")), "1|en|1001");
}

TEST_F(LinkRequest, StaticFilesWithIndexPagesTypesAndCacheLine) {
  mRoot.Write("xsl/ZeranLink.xsl", "<xsl/>");
  mRoot.Write("JS/APP.JS", "js();");
  mRoot.Write("README", "plain");
  mRoot.Write("icons/z.ico", "ico");
  mRoot.Write("pages/index.html", "<html/>");
  // Both index pages exist here with different contents, so the expected "htm" shows that
  // index.htm comes before index.html.
  mRoot.Write("both/index.htm", "htm");
  mRoot.Write("both/index.html", "html");
  const struct {
    std::string sTarget;
    std::string sType;
    std::string sBody;
  } cases[] = {
      {"/xsl/ZeranLink.xsl", "text/xsl", "<xsl/>"}, {"/JS/APP.JS", "text/javascript", "js();"},
      {"/README", "text/plain", "plain"},           {"/icons/z.ico", "image/x-icon", "ico"},
      {"/pages", "text/html", "<html/>"},           {"/pages/", "text/html", "<html/>"},
      {"/both/", "text/html", "htm"},               {"/xsl/./ZeranLink.xsl", "text/xsl", "<xsl/>"},
      {"/JS/../README", "text/plain", "plain"},
  };
  // File types follow the extension in either case (APP.JS is text/javascript), and a name without
  // one is text/plain. A folder without the final slash is answered directly with its index page,
  // not redirected.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sTarget);
    const auto reply = ParseReply(sReply(sGet(c.sTarget)));
    EXPECT_EQ(reply.iStatus, 200);
    // The whole header list is compared, order included. The cache time of 2592000 seconds is 30
    // days.
    EXPECT_EQ(reply.vHeaders, (std::vector<std::string>{"Content-Type: " + c.sType,
                                                        "Content-Length: " + std::to_string(c.sBody.size()),
                                                        "Access-Control-Allow-Origin: *",
                                                        "Cache-Control: max-age=2592000"}));
    EXPECT_EQ(reply.sBody, c.sBody);
  }
  const auto head = sReply("HEAD /xsl/ZeranLink.xsl HTTP/1.1\r\n\r\n");
  const auto get = sReply(sGet("/xsl/ZeranLink.xsl"));
  // The body <xsl/> has 6 bytes. HEAD must equal the GET reply without them, so its Content-Length
  // still says 6.
  EXPECT_EQ(head, get.substr(0, get.size() - 6));
}

TEST_F(LinkRequest, RootServesIndexHtmThenIndexHtmlThenNotFound) {
  const auto notFound = ParseReply(sReply(sGet("/")));
  EXPECT_EQ(notFound.iStatus, 404);
  EXPECT_EQ(notFound.sBody, sErrorDocument("Resource not found"));
  EXPECT_EQ(notFound.vHeaders, XmlHeaders(notFound.sBody.size(), true));
  // Written while the server object already exists: the index page is looked up anew for each
  // request.
  mRoot.Write("index.html", "html");
  EXPECT_EQ(ParseReply(sReply(sGet("/"))).sBody, "html");
  mRoot.Write("index.htm", "htm");
  EXPECT_EQ(ParseReply(sReply(sGet("/"))).sBody, "htm");
}

TEST_F(LinkRequest, PathsOutsideTheWebRootAreRefused) {
  mRoot.Write("a.txt", "a");
  // The names of these two links lie inside the root and their targets beside it, so comparing the
  // path's text is not enough; links have to be followed before the check.
  std::filesystem::create_symlink(mRoot.rRoot().parent_path() / "outside.txt", mRoot.rRoot() / "link.txt");
  std::filesystem::create_directory_symlink(mRoot.rRoot().parent_path() / "public2", mRoot.rRoot() / "linked");
  // The length 9 keeps the zero byte and the /x after it in the string. Without it the target
  // would end as /a.txt, which exists and would be served.
  for (const std::string& target : std::vector<std::string>{"/../outside.txt", "/../public2/secret.txt", "/x/../../outside.txt",
                                   "/link.txt", "/linked/secret.txt", "/..", "/a.txt\\..\\..\\outside.txt",
                                   std::string("/a.txt\0/x", 9)}) {
    SCOPED_TRACE(target);
    const auto reply = ParseReply(sReply(sGet(target)));
    EXPECT_EQ(reply.iStatus, 400);
    EXPECT_EQ(reply.sBody, sErrorDocument("Invalid resource URI"));
    EXPECT_EQ(reply.vHeaders, XmlHeaders(reply.sBody.size(), true));
  }
  // A query part is part of the name.
  EXPECT_EQ(ParseReply(sReply(sGet("/a.txt?v=1"))).iStatus, 404);
}

TEST_F(LinkRequest, AFileThatCannotBeReadIsNotFound) {
  // Permission bits do not keep root from reading, so the file would be served with 200.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  mRoot.Write("locked.txt", "locked");
  chmod((mRoot.rRoot() / "locked.txt").c_str(), 0);
  EXPECT_EQ(ParseReply(sReply(sGet("/locked.txt"))).iStatus, 404);
}

TEST_F(LinkRequest, OtherSitesAreRefused) {
  mRoot.Write("a.txt", "a");
  const std::string query = "/ZeranLink?TypeDoc=1&Lang=en&DocList=1";
  // A Host header must name the local machine together with port 8283; leaving the port out is
  // refused, leaving out the header is not. Cross-site requests for a link pass only as a
  // navigation, such as a click in another page, while a static file may also be embedded with
  // no-cors.
  const struct {
    std::string sTarget;
    std::string sHeaders;
    int iStatus;
  } cases[] = {
      {"/a.txt", "Host: localhost:8283\r\n", 200},
      {"/a.txt", "host: [::1]:8283\r\n", 200},
      {"/a.txt", "", 200},
      {"/a.txt", "Host: attacker.example:8283\r\n", 403},
      {"/a.txt", "Host: 127.0.0.1:8284\r\n", 403},
      {"/a.txt", "Host: 127.0.0.1\r\n", 403},
      {"/a.txt", "Host: localhost:8283\r\nOrigin: http://localhost:8283\r\n", 200},
      {"/a.txt", "Host: localhost:8283\r\nOrigin: https://attacker.example\r\n", 403},
      {"/a.txt", "Host: localhost:8283\r\nOrigin: null\r\n", 403},
      {query, "Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: navigate\r\n", 301},
      {query, "Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: cors\r\n", 403},
      {query, "Sec-Fetch-Site: cross-site\r\n", 403},
      {query, "Sec-Fetch-Site: same-origin\r\nSec-Fetch-Mode: cors\r\n", 301},
      {"/a.txt", "Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: no-cors\r\n", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sHeaders);
    const auto reply = ParseReply(sReply(sGet(c.sTarget, c.sHeaders)));
    EXPECT_EQ(reply.iStatus, c.iStatus);
    // Only the presence of an error document is checked, so the wording of the refusal may change.
    if (c.iStatus == 403) {
      EXPECT_NE(reply.sBody.find("<Error>"), std::string::npos);
    }
  }
}

}  // namespace
