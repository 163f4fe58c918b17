"""The connection checker run as its user runs it, against impacket's
DCERPCServer, against loopback peers that are no RPC servers and against
nothing: a table of command lines with the lines and the exit code each must
give."""
import http.server
import os
import pty
import socket
import struct
import subprocess
import sys
import threading
import time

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


class SilentHttpServer(http.server.ThreadingHTTPServer):
    """A plain HTTP server: it waits for a request line that the bind never
    ends, and never answers."""

    daemon_threads = True

    def __init__(self):
        super().__init__(("127.0.0.1", 0), http.server.BaseHTTPRequestHandler)
        threading.Thread(target=self.serve_forever, daemon=True).start()


class RawPeer:
    """A loopback listener that answers each connection with the given bytes
    and closes it."""

    def __init__(self, answer):
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(8)
        self.answer = answer
        threading.Thread(target=self.serve, daemon=True).start()

    def port(self):
        return self.sock.getsockname()[1]

    def serve(self):
        while True:
            conn, _ = self.sock.accept()
            conn.recv(4096)
            conn.sendall(self.answer)
            conn.close()


class TricklingPeer(RawPeer):
    """A loopback listener that sends one byte of a bind answer every 1.5 s:
    no single wait is long, the whole answer never comes."""

    def serve(self):
        while True:
            conn, _ = self.sock.accept()
            threading.Thread(target=self.trickle, args=(conn,), daemon=True).start()

    def trickle(self, conn):
        try:
            conn.recv(4096)
            for byte in b"\x05\x00\x0c\x03" + b"\x10" * 100:
                conn.sendall(bytes([byte]))
                time.sleep(1.5)
        except OSError:
            pass
        conn.close()


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def run(checker, args, env=None):
    result = subprocess.run([checker, *args], capture_output=True, timeout=60,
                            env=dict(os.environ, **(env or {})))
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
    http_server = SilentHttpServer()
    closing = RawPeer(b"")
    http_answer = RawPeer(b"HTTP/1.0 400 Bad Request\r\nContent-Length: 0\r\n\r\n")
    idle = str(free_port())
    error_block = lambda code, text: ["", "--- RPC Error ---", "Error Code: %d (%s)" % (code, text)]
    unavailable = "The RPC server is unavailable."
    # name, arguments, lines expected in order, exit code[, environment]
    cases = [
        ("no arguments", [], BANNER + ["", "Usage: zeran-check-rpc [host] [port]", "", "Default Port = 8282"], 1),
        ("negative port refused", ["127.0.0.1", "-5"],
         ["zeran-check-rpc: the port -5 is not one from 1 to 65535"], 1),
        ("port far above 65535 refused", ["127.0.0.1", "99999999999999999999"],
         ["zeran-check-rpc: the port 99999999999999999999 is not one from 1 to 65535"], 1),
        ("host only uses 8282", [NO_HOST], ["Target Server: " + NO_HOST, "Target Port  : 8282"], 1722 & 0xFF),
        ("port 0 uses 8282", [NO_HOST, "0"], ["Target Port  : 8282"], 1722 & 0xFF),
        ("port x uses 8282", [NO_HOST, "x"], ["Target Port  : 8282"], 1722 & 0xFF),
        ("port above 65535 fails in the binding", ["127.0.0.1", "70000"],
         BINDING_OK[:1] + ["Function Call : RpcBindingFromStringBinding() . . . [ERR]"] + error_block(1706, "The endpoint format is invalid."),
         1706 & 0xFF),
        ("unknown host", [NO_HOST, "1234"], BINDING_OK + [PING_ERR] + error_block(1722, unavailable), 1722 & 0xFF),
        ("nothing listening", ["127.0.0.1", idle],
         ["Target Server: 127.0.0.1", "Target Port  : " + idle, "", "Checking RPC Connection..."] + BINDING_OK +
         [PING_ERR] + error_block(1722, unavailable), 1722 & 0xFF),
        ("server answers true", ["127.0.0.1", str(true_server.getListenPort())],
         BINDING_OK + [PING_OK, "", "Connection succeeded :-)"], 0),
        ("server answers false", ["127.0.0.1", str(false_server.getListenPort())],
         BINDING_OK + [PING_OK, "", "Connection succeeded :-)"], 0),
        ("range fault converted", ["127.0.0.1", str(range_fault.getListenPort())],
         [PING_ERR] + error_block(1745, "The procedure number is out of range."), 1745 & 0xFF),
        ("status with low 8 bits 0 exits 255", ["127.0.0.1", str(zero_low_bits.getListenPort())],
         [PING_ERR] + error_block(0x700, "RPC error 1792."), 255),
        ("peer closes in the bind", ["127.0.0.1", str(closing.port())],
         [PING_ERR] + error_block(1727, "The remote procedure call failed and did not execute."), 1727 & 0xFF),
        ("peer answers HTTP", ["127.0.0.1", str(http_answer.port())],
         [PING_ERR] + error_block(1728, "An RPC protocol error occurred."), 1728 & 0xFF),
        ("silent HTTP server ends at the time-out", ["127.0.0.1", str(http_server.server_address[1])],
         BINDING_OK + [PING_ERR] + error_block(1818, "The server did not answer within 2 s."), 1818 & 0xFF,
         {"ZERAN_CHECK_RPC_TIMEOUT": "2"}),
    ]
    failures = 0
    for name, args, expected, code, *env in cases:
        got_code, output = run(checker, args, *env)
        lines = output.split("\n")
        # the expected lines must appear consecutively
        found = any(lines[i:i + len(expected)] == expected for i in range(len(lines)))
        ok = found and got_code == code and "\x1b" not in output
        print(("ok   " if ok else "FAIL ") + name, flush=True)
        if not ok:
            failures += 1
            print("  exit %d (want %d)\n%s" % (got_code, code, output))

    # The time-out holds for the whole check, not for each read.
    trickling = TricklingPeer(b"")
    started = time.monotonic()
    got_code, output = run(checker, ["127.0.0.1", str(trickling.port())], {"ZERAN_CHECK_RPC_TIMEOUT": "2"})
    took = time.monotonic() - started
    ok = got_code == 1818 & 0xFF and "did not answer within 2 s." in output and took < 4.5
    print(("ok   " if ok else "FAIL ") + "a trickling peer ends at the time-out (%.1f s)" % took, flush=True)
    if not ok:
        failures += 1
        print("  exit %d\n%s" % (got_code, output))

    got_code, output = run_on_terminal(checker, ["127.0.0.1", str(true_server.getListenPort())])
    colours = ["\x1b[94m", "\x1b[97m", "\x1b[90m", "\x1b[92m"]
    ok = got_code == 0 and all(c in output for c in colours)
    print(("ok   " if ok else "FAIL ") + "colours on a terminal", flush=True)
    failures += 0 if ok else 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
