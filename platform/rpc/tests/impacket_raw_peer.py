"""A raw peer built from impacket's PDU structures sends truncated, oversized
and unknown PDUs to our server: only that connection ends (after a fault when
a call is open); other connections go on."""
import socket
import struct
import sys

from impacket.dcerpc.v5 import rpcrt
from impacket.uuid import uuidtup_to_bin

from peers import Checks, OurServer
from raw_pdus import bind, read_pdu, request

PING = uuidtup_to_bin(("3fa489aa-f3d6-411e-94f7-46045dbe00c8", "1.0"))

check = Checks()


def bound_socket(port):
    sock = socket.create_connection(("127.0.0.1", port), timeout=10)
    sock.sendall(bind(PING))
    ack = rpcrt.MSRPCBindAck(read_pdu(sock))
    assert ack["type"] == rpcrt.MSRPC_BINDACK
    return sock


def ping_works(sock, call_id=10):
    sock.sendall(request(0, call_id=call_id))
    answer = read_pdu(sock)
    return answer != b"" and answer[2] == rpcrt.MSRPC_RESPONSE and answer[24:25] == b"\x01"


def with_header(pdu, **fields):
    data = bytearray(pdu)
    offsets = {"ver_major": (0, "B"), "type": (2, "B"), "frag_len": (8, "<H")}
    for name, value in fields.items():
        offset, fmt = offsets[name]
        struct.pack_into(fmt, data, offset, value)
    return bytes(data)


def fault_status(pdu):
    return struct.unpack_from("<L", pdu, 24)[0] if pdu and pdu[2] == rpcrt.MSRPC_FAULT else None


def main(peer):
    ping = request(0)
    first_only = rpcrt.PFC_FIRST_FRAG
    # name, bytes sent, whether a call is open (a fault comes first)
    dropping = [
        ("fragment shorter than its header", with_header(ping, frag_len=12), False),
        ("fragment length below the request header", with_header(ping, frag_len=20), False),
        ("fragment above the negotiated size", with_header(ping, frag_len=6000) + b"\0" * 5976, False),
        ("unknown PDU type", with_header(ping, type=0x2A), False),
        ("unknown version", with_header(ping, ver_major=4), False),
        ("request above 64 MiB", request(0, b"\0" * 8, flags=first_only, alloc_hint=65 << 20), True),
        ("unknown PDU in an open call", request(0, b"\0" * 8, flags=first_only) + with_header(ping, type=0x2A), True),
    ]
    with OurServer(peer) as server:
        healthy = bound_socket(server.port)
        for name, data, call_open in dropping:
            sock = bound_socket(server.port)
            sock.sendall(data)
            answer = read_pdu(sock)
            if call_open:
                check(name + ": a fault first", fault_status(answer) is not None)
                answer = read_pdu(sock)
            check(name + ": that connection ends", answer == b"")
            check(name + ": another connection goes on", ping_works(healthy))
            sock.close()

        # Faults that leave the connection open.
        sock = bound_socket(server.port)
        sock.sendall(request(77))
        check("unknown opnum: range fault", fault_status(read_pdu(sock)) == 0x1C010002)
        unknown_context = bytearray(ping)
        struct.pack_into("<H", unknown_context, 20, 9)
        sock.sendall(bytes(unknown_context))
        check("unknown presentation context: interface fault", fault_status(read_pdu(sock)) == 0x1C010003)
        sock.sendall(request(0, call_id=5, flags=rpcrt.PFC_LAST_FRAG))
        check("middle fragment of no call: protocol fault", fault_status(read_pdu(sock)) == 0x1C01000B)
        check("the same connection goes on", ping_works(sock))
        sock.close()
        healthy.close()
        check("server stops cleanly", server.close() == 0)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
