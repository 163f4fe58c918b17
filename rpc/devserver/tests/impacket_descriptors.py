"""impacket against zeran-dev-server under `ulimit -n 128`: the connection
cap (by default below the descriptor limit, and lowered to it when asked for
more) refuses the surplus at once, a closed connection frees its place
without any further connection, a peer that took every place and closes its
sockets finds a fresh binding soon after, SIGTERM ends the server within a
second with every place taken, a connection that sends nothing is closed
after the idle time-out, and SIGINT ends the server within a second in the
middle of a call."""
import signal
import socket
import sys
import time

from wire_peer import Closed, Peer
from impacket.dcerpc.v5 import rpcrt
from dev_server import DevServer
from peers import Checks

check = Checks()


def bind_all(port, count):
    """count connections bound one after the other: (held, refused)."""
    held, refused = [], 0
    for _ in range(count):
        try:
            held.append(Peer(port, timeout=30))
        except (Closed, ConnectionError, socket.timeout, OSError):
            refused += 1
    return held, refused


def ping(peer):
    try:
        return peer.call(0) == b"\x01"
    except (Closed, OSError):
        return False


def fresh_bind(port, within):
    """The seconds until a new connection binds and answers the ping, or None."""
    started = time.monotonic()
    while time.monotonic() - started < within:
        try:
            peer = Peer(port, timeout=within)
            answered = ping(peer)
            peer.close()
            if answered:
                return time.monotonic() - started
        except (Closed, OSError):
            pass
        time.sleep(0.02)
    return None


def close_all(peers):
    for peer in peers:
        peer.close()


def main(peer_program, program, digest_program):
    with DevServer(program, descriptors=128) as server:
        held, refused = bind_all(server.port, 40)
        print("under 128 descriptors: %d connections held, %d refused" % (len(held), refused), flush=True)
        check("the default cap lies below the descriptor limit and refuses the surplus at once",
              len(held) == 32 and refused == 8)
        held.pop().close()
        check("a closed connection frees its place without another connection",
              fresh_bind(server.port, 30) is not None)
        close_all(held)

    with DevServer(program, options=["--max-connections", "1000"], descriptors=128) as server:
        held, refused = bind_all(server.port, 185)
        print("185 connections under 128 descriptors, cap 1000 asked: %d held, %d refused" % (len(held), refused),
              flush=True)
        check("a cap above the descriptor limit is lowered to what it leaves; the held connections answer",
              len(held) == 64 and refused == 121 and ping(held[0]) and ping(held[-1]))
        close_all(held)
        seconds = fresh_bind(server.port, 5)
        print("a fresh binding after the peer closed its sockets: %s" %
              ("none within 5 s" if seconds is None else "%.3f s" % seconds), flush=True)
        check("a fresh binding within 5 s after the peer closed its sockets", seconds is not None)

        held, refused = bind_all(server.port, 185)
        check("every place taken again", len(held) == 64)
        started = time.monotonic()
        server.process.send_signal(signal.SIGTERM)
        code = server.process.wait(timeout=60)
        ended = time.monotonic() - started
        print("SIGTERM with every place taken: ended after %.3f s with %d" % (ended, code), flush=True)
        check("SIGTERM with every place taken ends the server within a second",
              code == 0 and ended < 1.0)
        close_all(held)

    with DevServer(program, options=["--idle-timeout", "1"]) as server:
        idle = Peer(server.port)
        started = time.monotonic()
        idle.sock.settimeout(60)
        closed = idle.sock.recv(1) == b""
        print("an idle connection closed after %.2f s" % (time.monotonic() - started), flush=True)
        check("a connection that sends nothing is closed after the idle time-out",
              closed and time.monotonic() - started >= 0.9)
        busy = Peer(server.port)
        check("a fresh connection answers", ping(busy))
        busy.fragment(0, bytes(4096), busy.next_call_id(), rpcrt.PFC_FIRST_FRAG, alloc_hint=1 << 20)
        started = time.monotonic()
        server.process.send_signal(signal.SIGINT)
        code = server.process.wait(timeout=60)
        ended = time.monotonic() - started
        print("SIGINT in the middle of a call: ended after %.3f s with %d" % (ended, code), flush=True)
        check("SIGINT in the middle of a call ends the server within a second", code == 0 and ended < 1.0)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
