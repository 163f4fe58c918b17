"""impacket against zeran-dev-server under `ulimit -n 128`: the connection
cap (by default below the descriptor limit, and lowered to it when asked for
more) refuses the surplus at once, telling it that the server is busy; one
peer address holding idle sockets up to the cap leaves room for a new
client from another address; a closed connection frees its place
without any further connection, a peer that took every place and closes its
sockets finds a fresh binding soon after, SIGTERM ends the server within a
second with every place taken, a connection that sends nothing is closed
after the idle time-out, and so is one that trickles a byte at a time
without completing a PDU; SIGINT ends the server within a second in the
middle of a call. The peers come from four loopback addresses, as one peer
address may hold only three quarters of the places."""
import signal
import socket
import sys
import time

import raw_pdus
from impacket_calls import RPCMAIN
from wire_peer import Closed, Fault, Peer
from impacket.dcerpc.v5 import rpcrt
from dev_server import DevServer
from peers import Checks

check = Checks()


SOURCES = ["127.0.0.%d" % i for i in range(1, 5)]
TEMPORARY_CONGESTION = 1


def bind_all(port, count, sources=SOURCES):
    """count connections bound one after the other, from the sources in turn: (held, refused)."""
    held, refused = [], 0
    for index in range(count):
        try:
            held.append(Peer(port, timeout=30, source=sources[index % len(sources)]))
        except (Closed, Fault, ConnectionError, socket.timeout, OSError):
            refused += 1
    return held, refused


def refusal(port, source="127.0.0.1"):
    """The answer to a bind: the bind_nak's reason, or None for anything else."""
    with socket.create_connection(("127.0.0.1", port), timeout=30, source_address=(source, 0)) as sock:
        sock.sendall(raw_pdus.bind(RPCMAIN, 2, 0))
        pdu = raw_pdus.read_pdu(sock)
        if not pdu or pdu[2] != rpcrt.MSRPC_BINDNAK:
            return None
        return int.from_bytes(pdu[16:18], "little")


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
        except (Closed, Fault, OSError):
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
        check("a refused bind is told that the server is busy", refusal(server.port) == TEMPORARY_CONGESTION)
        held.pop().close()
        check("a closed connection frees its place without another connection",
              fresh_bind(server.port, 30) is not None)
        close_all(held)

        hog, refused = bind_all(server.port, 32, ["127.0.0.2"])
        print("one peer address asking for all 32 places: %d held, %d refused" % (len(hog), refused), flush=True)
        check("one peer address gets three quarters of the places", len(hog) == 24 and refused == 8)
        check("meanwhile a new client from another address binds", fresh_bind(server.port, 30) is not None)
        close_all(hog)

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
        trickle = Peer(server.port)
        trickle.sock.settimeout(0.2)
        # A PDU of 4 KiB that a byte every 0.2 s would complete only after minutes.
        request = raw_pdus.request(0, bytes(4000), trickle.next_call_id(), rpcrt.PFC_FIRST_FRAG | rpcrt.PFC_LAST_FRAG)
        started, sent, closed = time.monotonic(), 0, False
        while not closed and time.monotonic() - started < 30:
            try:
                trickle.sock.send(request[sent:sent + 1])
                sent += 1
                closed = trickle.sock.recv(1) == b""
            except socket.timeout:
                pass
            except OSError:
                closed = True
        print("a connection trickling a byte every 0.2 s: closed after %.2f s and %d bytes" %
              (time.monotonic() - started, sent), flush=True)
        check("a connection that trickles bytes without a whole PDU is closed at the idle time-out",
              closed and sent >= 3)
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
