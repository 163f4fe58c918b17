"""PDUs built from impacket's structures for the raw peers: a binding of
one interface into an association group, a request fragment and the reading
of one whole PDU."""
import struct

from impacket.dcerpc.v5 import rpcrt
from impacket.uuid import uuidtup_to_bin

NDR = uuidtup_to_bin(("8a885d04-1ceb-11c9-9fe8-08002b104860", "2.0"))
FIRST_AND_LAST = rpcrt.PFC_FIRST_FRAG | rpcrt.PFC_LAST_FRAG


def bind(interface, call_id=1, group=0):
    """A bind PDU of the interface (presentation context 0) asking for the group (0: a new one)."""
    pdu = rpcrt.MSRPCBind()
    pdu["assoc_group"] = group
    item = rpcrt.CtxItem()
    item["AbstractSyntax"] = interface
    item["TransferSyntax"] = NDR
    item["ContextID"] = 0
    item["TransItems"] = 1
    pdu.addCtxItem(item)
    packet = rpcrt.MSRPCHeader()
    packet["type"] = rpcrt.MSRPC_BIND
    packet["pduData"] = pdu.getData()
    packet["call_id"] = call_id
    return packet.get_packet()


def request(opnum, stub=b"", call_id=2, flags=FIRST_AND_LAST, alloc_hint=None):
    packet = rpcrt.MSRPCRequestHeader()
    packet["type"] = rpcrt.MSRPC_REQUEST
    packet["flags"] = flags
    packet["call_id"] = call_id
    packet["op_num"] = opnum
    packet["ctx_id"] = 0
    packet["pduData"] = stub
    packet["alloc_hint"] = len(stub) if alloc_hint is None else alloc_hint
    return packet.get_packet()


def read_pdu(sock):
    """One whole PDU, or b'' when the server closed the connection."""
    data = b""
    while len(data) < 16:
        chunk = sock.recv(16 - len(data))
        if not chunk:
            return b""
        data += chunk
    length = struct.unpack_from("<H", data, 8)[0]
    while len(data) < length:
        chunk = sock.recv(length - len(data))
        if not chunk:
            return b""
        data += chunk
    return data
