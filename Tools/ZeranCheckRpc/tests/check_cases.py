"""The connection checker run as its user runs it, against impacket's
DCERPCServer and against nothing: a table of command lines with the lines and
the exit code each must give."""
import os
import pty
import socket
import struct
import subprocess
import sys

from impacket.dcerpc.v5 import rpcrt

PING_IF = ("3fa489aa-f3d6-411e-94f7-46045dbe00c8", "1.0")
BANNER = ["--------------", "  Veltrona\u00ae ZERAN  ", "--------------"]
BINDING_OK = [
    "Function Call : RpcStringBindingCompose() . . . . . [OK]",
    "Function Call : RpcBindingFromStringBinding() . . . [OK]",
    "Function Call : RpcBindingSetAuthInfo() . . . . . . [OK]",
]
PING_OK = "Function Call : ZERAN_Ping(). . . . . . . . . . . . [OK]"
PING_ERR = "Function Call : ZERAN_Ping(). . . . . . . . . . . . [ERR]"
NO_HOST = "zeran-check.invalid"  # cannot resolve, with or without a network


class PingServer(rpcrt.DCERPCServer):
    """impacket's server with the ping; a fault status instead of the answer
    when one is given."""

    def __init__(self, answer=b"\x01", fault=None):
        super().__init__()
        self.fault = fault
        self.addCallbacks(PING_IF, "", {0: lambda data: answer})
        self.daemon = True
        self.start()

    def processRequest(self, data):
        packet = super().processRequest(data)
        if packet is not None and self.fault is not None and packet["type"] == rpcrt.MSRPC_RESPONSE:
            packet["type"] = rpcrt.MSRPC_FAULT
            packet["pduData"] = struct.pack("<L", self.fault)
            packet["frag_len"] = len(packet)
        return packet


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def run(checker, args):
    result = subprocess.run([checker, *args], capture_output=True, timeout=60)
    return result.returncode, result.stdout.decode("utf-8")


def run_on_terminal(checker, args):
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(checker, [checker, *args])
    output = b""
    while True:
        try:
            chunk = os.read(fd, 4096)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
    return os.waitpid(pid, 0)[1] >> 8, output.decode("utf-8")


def main(checker):
    true_server = PingServer(b"\x01")
    false_server = PingServer(b"\x00")
    range_fault = PingServer(fault=0x1C010002)
    zero_low_bits = PingServer(fault=0x700)
    idle = str(free_port())
    error_block = lambda code: ["", "--- RPC Error ---", "Error Code: %d" % code]
    # name, arguments, lines expected in order, exit code
    cases = [
        ("no arguments", [], BANNER + ["", "Usage: ZeranCheckRpc [host] [port]", "", "Default Port = 8282"], 1),
        ("host only uses 8282", [NO_HOST], ["Target Server: " + NO_HOST, "Target Port  : 8282"], 1722 & 0xFF),
        ("port 0 uses 8282", [NO_HOST, "0"], ["Target Port  : 8282"], 1722 & 0xFF),
        ("port x uses 8282", [NO_HOST, "x"], ["Target Port  : 8282"], 1722 & 0xFF),
        ("port above 65535 fails in the binding", ["127.0.0.1", "70000"],
         BINDING_OK[:1] + ["Function Call : RpcBindingFromStringBinding() . . . [ERR]"] + error_block(1706),
         1706 & 0xFF),
        ("unknown host", [NO_HOST, "1234"], BINDING_OK + [PING_ERR] + error_block(1722), 1722 & 0xFF),
        ("nothing listening", ["127.0.0.1", idle],
         ["Target Server: 127.0.0.1", "Target Port  : " + idle, "", "Checking RPC Connection..."] + BINDING_OK +
         [PING_ERR] + error_block(1722), 1722 & 0xFF),
        ("server answers true", ["127.0.0.1", str(true_server.getListenPort())],
         BINDING_OK + [PING_OK, "", "Connection succeeded :-)"], 0),
        ("server answers false", ["127.0.0.1", str(false_server.getListenPort())],
         BINDING_OK + [PING_OK, "", "Connection succeeded :-)"], 0),
        ("range fault converted", ["127.0.0.1", str(range_fault.getListenPort())],
         [PING_ERR] + error_block(1745), 1745 & 0xFF),
        ("status with low 8 bits 0 exits 255", ["127.0.0.1", str(zero_low_bits.getListenPort())],
         [PING_ERR] + error_block(0x700), 255),
    ]
    failures = 0
    for name, args, expected, code in cases:
        got_code, output = run(checker, args)
        lines = output.split("\n")
        # the expected lines must appear consecutively
        found = any(lines[i:i + len(expected)] == expected for i in range(len(lines)))
        ok = found and got_code == code and "\x1b" not in output
        print(("ok   " if ok else "FAIL ") + name, flush=True)
        if not ok:
            failures += 1
            print("  exit %d (want %d)\n%s" % (got_code, code, output))

    got_code, output = run_on_terminal(checker, ["127.0.0.1", str(true_server.getListenPort())])
    colours = ["\x1b[94m", "\x1b[97m", "\x1b[90m", "\x1b[92m"]
    ok = got_code == 0 and all(c in output for c in colours)
    print(("ok   " if ok else "FAIL ") + "colours on a terminal", flush=True)
    failures += 0 if ok else 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
