// The port of a user's link server. Every user of a computer has one: the
// setting ZeranLinkPort, 8283 while it is not set. Where a program of
// another user listens on it already, the user gets a free port of his own,
// which his settings remember from then on; a port taken by the user's own
// program (a second client) stays, and the link reports it as in use.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The user id of the program that listens on the TCP port, from the
// kernel's socket tables ("/proc/net/tcp" and "/proc/net/tcp6" lines); none
// when nobody listens on it.
std::optional<unsigned> oListenerOwnerIn(const std::string& socketTable, std::uint16_t port);
std::optional<unsigned> oListenerOwner(std::uint16_t port);
// Binds the socket to 127.0.0.1 at the port, as the link's listener binds:
// with SO_REUSEADDR, so that a port in its wait after a close is taken at
// once while a second listener is still refused. False with errno set.
bool oBindLoopback(int socket, std::uint16_t port);
// True when a listener on 127.0.0.1 could take the port now.
bool oLoopbackPortFree(std::uint16_t port);

// Who listens on a port (none: nobody); the kernel's tables, or a test's.
using FnPortOwner = std::function<std::optional<unsigned>(std::uint16_t port)>;

struct SLinkPortChoice {
  std::uint16_t muPort = 0;   // the port the link listens on
  std::uint16_t muTaken = 0;  // the port another user holds, which the user leaves (0: none)
};
// The port for the user: the configured one unless another user holds it,
// else the first free port from a place of the user's own in 8284..9283.
// No free port there: the configured one (and its in-use report).
SLinkPortChoice ChooseLinkPort(std::uint16_t configured, unsigned user, const FnPortOwner& owner);

// The session's choice for the configured port, on the user-interface
// thread: a moved port is written to the user's settings
// (Settings/ZeranLinkPort) and taken as the option at once.
SLinkPortChoice TakeUserLinkPort(std::uint16_t configured);
// Replaces the lookup of who holds a port (tests); returns the previous one.
FnPortOwner SetLinkPortOwnerLookup(FnPortOwner owner);
