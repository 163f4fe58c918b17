"""impacket against zeran-dev-server with a cap of 32 connections (24 for
one peer address): idle sockets that never log on cannot shut out a local
client. Every local client comes from 127.0.0.1; 24 idle sockets from there,
or idle sockets from three loopback addresses holding every place, make room
for a new client, which logs on and is served, while the logged-on peers
keep their connections; with every place held by logged-on peers a new one is
told that the server is busy."""
import json
import subprocess
import sys
import time

from wire_peer import Closed, Fault, Peer, digest_of, log_on
from dev_server import DevServer
from impacket_descriptors import bind_all, close_all, ping, refusal, TEMPORARY_CONGESTION
from impacket_types import ImpacketTypes
from peers import Checks

check = Checks()
YIELD_AFTER = 5.5  # a connection without a log-on gives its place after five idle seconds


def logged_on_client(port, types, digest, source="127.0.0.1"):
    """A new client that logs on as the author and pings; None when refused."""
    try:
        peer = Peer(port, timeout=30, source=source)
        if log_on(peer, types, "author", digest)[0] != 2 or not ping(peer):
            return None
        return peer
    except (Closed, Fault, ConnectionError, OSError):
        return None


def main(peer_program, program, digest_program):
    types = ImpacketTypes(json.loads(subprocess.check_output([peer_program, "describe"])))
    digest = digest_of(digest_program)
    with DevServer(program, options=["--max-connections", "32"]) as server:
        working = logged_on_client(server.port, types, digest)
        check("a client logs on first", working is not None)
        idle, refused = bind_all(server.port, 30, ["127.0.0.1"])
        check("127.0.0.1 holds its 24 places (the client and 23 idle sockets), the rest is refused",
              len(idle) == 23 and refused == 7)
        check("a new local client at once is told that the server is busy", refusal(server.port) == TEMPORARY_CONGESTION)
        time.sleep(YIELD_AFTER)
        newcomer = logged_on_client(server.port, types, digest)
        check("after five idle seconds a new local client takes an idle socket's place and logs on",
              newcomer is not None)
        check("the logged-on client kept its connection", ping(working))
        gone = sum(1 for peer in idle if not ping(peer))
        check("exactly one idle socket gave its place (%d)" % gone, gone == 1)
        close_all(idle)
        for peer in (working, newcomer):
            if peer:
                peer.close()

        # Three loopback addresses take every place with idle sockets.
        hogs = []
        for source in ("127.0.0.1", "127.0.0.2", "127.0.0.3"):
            held, _ = bind_all(server.port, 11, [source])
            hogs += held
        check("idle sockets of three addresses hold every place", len(hogs) == 32 and refusal(server.port) == TEMPORARY_CONGESTION)
        time.sleep(YIELD_AFTER)
        clients = [logged_on_client(server.port, types, digest) for _ in range(3)]
        check("three new local clients log on and are served", all(clients))

        # Logged-on peers in every place: nobody gives way.
        close_all(hogs)
        time.sleep(0.5)
        more = [logged_on_client(server.port, types, digest, "127.0.0.%d" % (1 if index < 21 else 2))
                for index in range(29)]
        check("29 more log on beside the three (%d did)" % sum(1 for peer in more if peer), all(more))
        more = [peer for peer in more if peer]
        time.sleep(YIELD_AFTER)
        check("with every place logged on a new client is told that the server is busy",
              refusal(server.port) == TEMPORARY_CONGESTION)
        check("and every logged-on client is still served", all(ping(peer) for peer in clients + more))
        close_all(clients + more)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
