"""impacket against zeran-dev-server with a 32 MiB cap on the memory of
unfinished calls: eight connections each send 60 MiB of a call that never
ends (half of them announce the size, half let it grow), round by round;
the peak of the server's resident memory (VmHWM from /proc) grows by about
the cap, not by the 480 MiB they sent. The address sanitizer's quarantine,
which keeps freed blocks resident, is switched off for the measurement. A
refused call gets its fault after its last fragment, and the connections go
on."""
import os
import struct
import sys
import time

from wire_peer import Fault, Peer
from dev_server import DevServer
from impacket.dcerpc.v5 import rpcrt
from peers import Checks

check = Checks()
MIB = 1 << 20
FRAGMENT = 4096
ROUND = 1 * MIB
CALL = 60 * MIB
CAP_MIB = 32
NO_MEMORY = 0x1c00001b


def resident(pid, field):
    """VmRSS (now) or VmHWM (the peak) of the process, in bytes."""
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1]) * 1024
    return 0


def consumed(port):
    """Waits until the server's sockets of the port hold no unread bytes."""
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        unread = 0
        with open("/proc/net/tcp") as table:
            for line in table.readlines()[1:]:
                fields = line.split()
                if int(fields[1].split(":")[1], 16) == port and fields[3] == "01":
                    unread += int(fields[4].split(":")[1], 16)
        if unread == 0:
            return True
        time.sleep(0.05)
    return False


def fragment(call_id, stub, flags, alloc_hint):
    """A request PDU of opnum 0 (ping), built by hand for speed."""
    length = 24 + len(stub)
    return struct.pack("<BBBBLHHLLHH", 5, 0, rpcrt.MSRPC_REQUEST, flags, 0x10, length, 0, call_id, alloc_hint, 0, 0) + stub


def main(peer_program, program, digest_program):
    sanitizer = os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=0"
    with DevServer(program, options=["--call-memory", str(CAP_MIB)], environment={"ASAN_OPTIONS": sanitizer}) as server:
        peers = [Peer(server.port) for _ in range(8)]
        check("the pings answer", all(peer.call(0) == b"\x01" for peer in peers))
        before = resident(server.process.pid, "VmRSS")
        chunk = bytes(FRAGMENT)
        call_id = 100
        for sent in range(0, CALL, ROUND):
            for index, peer in enumerate(peers):
                hint = CALL if index % 2 == 0 else 0
                first = rpcrt.PFC_FIRST_FRAG if sent == 0 else 0
                pdus = [fragment(call_id, chunk, first if i == 0 else 0, hint) for i in range(ROUND // FRAGMENT)]
                peer.sock.sendall(b"".join(pdus))
        check("the server has read everything that was sent", consumed(server.port))
        peak = resident(server.process.pid, "VmHWM")
        grown = (peak - before) / MIB
        print("resident memory: %.0f MiB before, a peak of %.0f MiB under 8 x 60 MiB unfinished calls (+%.0f MiB, cap %d MiB)"
              % (before / MIB, peak / MIB, grown, CAP_MIB), flush=True)
        check("the peak of the resident memory grows by less than twice the cap", grown < 2 * CAP_MIB)
        check("meanwhile a fresh connection answers", Peer(server.port).call(0) == b"\x01")

        peers[0].sock.sendall(fragment(call_id, b"", rpcrt.PFC_LAST_FRAG, 0))
        try:
            peers[0].answer()
            check("the refused call ends with a fault", False)
        except Fault as fault:
            check("the refused call ends with the no-memory fault", fault.status == NO_MEMORY)
        check("its connection goes on", peers[0].call(0) == b"\x01")
        for peer in peers:
            peer.close()
        check("a fresh connection answers", Peer(server.port).call(0) == b"\x01")
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
