"""A raw peer of RpcMain built from impacket's PDU structures: it binds into
a chosen association group (impacket's own binding always asks for a new
one), sends requests whole or in fragments and reads the answers; with the
log-on of a user over the procedures 17 and 18."""
import socket
import struct
import subprocess

from impacket_types import to_ndr
from impacket.dcerpc.v5 import rpcrt
from impacket.dcerpc.v5.dtypes import LPSTR, LPWSTR
from impacket.dcerpc.v5.ndr import NDRBOOLEAN, NDRLONG

import raw_pdus
from impacket_calls import RPCMAIN, Handle, call_class

NOT_LOGGED_ON = "You are not logged on."


class Fault(Exception):
    def __init__(self, status):
        super().__init__("fault 0x%x" % status)
        self.status = status


class Closed(Exception):
    pass


def wide(text):
    """How a text of an answer looks on the wire."""
    return text.encode("utf-16-le")


class Peer:
    def __init__(self, port, group=0, timeout=60, source="127.0.0.1"):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=timeout, source_address=(source, 0))
        self.call_id = 1
        self.group = None
        if group is not None:
            self.bind(group)

    def bind(self, group=0):
        self.sock.sendall(raw_pdus.bind(RPCMAIN, self.next_call_id(), group))
        pdu = self.read_pdu()
        if not pdu:
            raise Closed("the server closed the connection at the binding")
        if pdu[2] != rpcrt.MSRPC_BINDACK:
            raise Fault(pdu[2])
        ack = rpcrt.MSRPCBindAck(pdu)
        self.group = ack["assoc_group"]
        return self.group

    def next_call_id(self):
        self.call_id += 1
        return self.call_id

    def read_pdu(self):
        return raw_pdus.read_pdu(self.sock)

    def fragment(self, opnum, stub, call_id, flags, alloc_hint=None):
        self.sock.sendall(raw_pdus.request(opnum, stub, call_id, flags, alloc_hint))

    def answer(self):
        """The stub of the answer (all its fragments); Fault on a fault."""
        stub = b""
        while True:
            pdu = self.read_pdu()
            if not pdu:
                raise Closed("the server closed the connection")
            if pdu[2] == rpcrt.MSRPC_FAULT:
                raise Fault(struct.unpack_from("<L", pdu, 24)[0])
            stub += pdu[24:struct.unpack_from("<H", pdu, 8)[0]]
            if pdu[3] & rpcrt.PFC_LAST_FRAG:
                return stub

    def call(self, opnum, stub=b""):
        """A call in fragments of at most 4 KiB; the answer's stub."""
        call_id = self.next_call_id()
        pieces = [stub[i:i + 4096] for i in range(0, len(stub), 4096)] or [b""]
        for index, piece in enumerate(pieces):
            flags = (rpcrt.PFC_FIRST_FRAG if index == 0 else 0) | (rpcrt.PFC_LAST_FRAG if index == len(pieces) - 1 else 0)
            self.fragment(opnum, piece, call_id, flags, alloc_hint=len(stub) - 4096 * index)
        return self.answer()

    def close(self):
        self.sock.close()


def session(types, user, project=1, language=2):
    return to_ndr(types, "SSessionContext", [user, project, language, 0])


def log_on(peer, types, user, digest, project=1, language=2):
    """17 and 18 on the peer: (user id, the log-on context handle)."""
    created = call_class(17, ("handle", Handle), ("result", NDRBOOLEAN))(peer.call(17))
    handle = created["handle"].getData()
    request = call_class(18, ("handle", Handle), ("session", types.record("SSessionContext")), ("user", LPWSTR),
                         ("password", LPSTR))()
    request["handle"] = Handle(handle)
    request["session"] = session(types, 0, project, language)
    request["user"] = user + "\x00"
    request["password"] = digest + "\x00"
    answer = call_class(18, ("user_id", NDRLONG), ("error", LPWSTR), ("result", NDRBOOLEAN))(
        peer.call(18, request.getData()))
    return answer["user_id"], handle


def sample_requests(peer_program):
    """A sample request of every procedure from RpcMain's peer, by opnum."""
    lines = subprocess.check_output([peer_program, "requests"], text=True).split()
    return {int(opnum): bytes.fromhex(hex) for opnum, hex in (line.split(":") for line in lines)}


def with_session(stub, user, project=1, language=2, offset=0):
    """The request with its session record (at offset) replaced."""
    return stub[:offset] + struct.pack("<4l", user, project, language, 0) + stub[offset + 16:]


def refused(answer, text):
    """A false result with the text among the answer's texts."""
    return answer[-1:] == b"\x00" and wide(text) in answer


def digest_of(digest_program, password="Sample-Secret-7"):
    return subprocess.check_output([digest_program, password], text=True).strip()


def file_open(types, user, path, mode, project=1):
    """The request of 2 (FileOpen) for the transfer context of the user."""
    request = call_class(2, ("context", types.record("STransferContext")), ("path", LPWSTR), ("mode", NDRLONG))()
    request["context"] = types.record("STransferContext")()
    request["context"]["m0"], request["context"]["m1"], request["context"]["m2"] = user, project, 2
    request["path"] = path + "\x00"
    request["mode"] = mode
    return request.getData()


def delete_file(types, user, path, project=1):
    """The request of 16 (DeleteServerFile) for the user's session."""
    request = call_class(16, ("session", types.record("SSessionContext")), ("path", LPWSTR), ("flag", NDRBOOLEAN))()
    request["session"] = session(types, user, project)
    request["path"] = path + "\x00"
    request["flag"] = 0
    return request.getData()


def list_files(folder):
    """The request of 14 (ListServerFiles) in English."""
    request = call_class(14, ("language", NDRLONG), ("folder", LPWSTR))()
    request["language"] = 2
    request["folder"] = folder + "\x00"
    return request.getData()


def upload(peer, types, path, content, user=1, project=1):
    """2, 4 and 5: the content uploaded to the path; whether all three succeeded."""
    opened = peer.call(2, file_open(types, user, path, 1, project))
    if opened[-1:] != b"\x01":
        return False
    handle = opened[:20]
    write = call_class(4, ("handle", Handle), ("block", types.list_struct("L:byte")))()
    write["handle"] = Handle(handle)
    write["block"] = to_ndr(types, "L:byte", list(content))
    written = peer.call(4, write.getData())[-1:] == b"\x01"
    close = call_class(5, ("handle", Handle))()
    close["handle"] = Handle(handle)
    return written and peer.call(5, close.getData())[-1:] == b"\x01"
