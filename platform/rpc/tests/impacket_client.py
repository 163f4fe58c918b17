"""impacket's DCE/RPC v5 client against our server (rpc_peer serve): the ping,
a 300 KB array echoed in small fragments both ways, a context handle created,
used and closed, an unknown opnum and an unknown interface."""
import struct
import sys

from impacket.dcerpc.v5 import rpcrt, transport
from impacket.dcerpc.v5.ndr import NDRCALL, NDRSTRUCT, NDRUniConformantArray
from impacket.dcerpc.v5.dtypes import LPWSTR, LPSTR, LONG, SHORT, DOUBLE, BOOLEAN, LONGLONG, NULL
from impacket.uuid import uuidtup_to_bin

from peers import Checks, OurServer

PING = uuidtup_to_bin(("3fa489aa-f3d6-411e-94f7-46045dbe00c8", "1.0"))
TEST = uuidtup_to_bin(("6c3d2a10-4b7e-4f2a-9d31-0a1b2c3d4e5f", "1.0"))
UNKNOWN = uuidtup_to_bin(("11111111-2222-3333-4444-555555555555", "1.0"))
SMALL_FRAGMENT = 1432

check = Checks()


class ByteArray(NDRUniConformantArray):
    item = "c"


class Echo(NDRCALL):
    opnum = 0
    structure = (("Data", ByteArray),)


class Sample(NDRCALL):
    opnum = 6
    structure = (("Wide", LPWSTR), ("Narrow", LPSTR), ("Number", LONG), ("Real", DOUBLE),
                 ("Flag", BOOLEAN), ("Hyper", LONGLONG))


class LongArray(NDRUniConformantArray):
    item = "<l"


class Record(NDRSTRUCT):
    structure = (("Tag", SHORT), ("Name", LPWSTR), ("Count", LONG), ("Values", LongArray))


class RecordCall(NDRCALL):
    opnum = 7
    structure = (("Record", Record),)


def connect(port, small_receive=False):
    rpctransport = transport.DCERPCTransportFactory("ncacn_ip_tcp:127.0.0.1[%d]" % port)
    dce = rpctransport.get_dce_rpc()
    dce.connect()
    if small_receive:
        # Ask our server to send no fragment above SMALL_FRAGMENT bytes.
        original = rpcrt.MSRPCBind.__init__

        def small_bind(self, data=None, alignment=0):
            original(self, data, alignment)
            if data is None:
                self["max_rfrag"] = SMALL_FRAGMENT
        rpcrt.MSRPCBind.__init__ = small_bind
        try:
            dce.bind(TEST)
        finally:
            rpcrt.MSRPCBind.__init__ = original
        dce.set_max_fragment_size(1000)
    return dce


def raw_call(dce, opnum, stub):
    dce.call(opnum, stub)
    return dce.recv()


def main(peer):
    with OurServer(peer) as server:
        dce = connect(server.port)
        dce.bind(PING)
        check("ping answers true", raw_call(dce, 0, b"") == b"\x01")
        dce.disconnect()

        dce = connect(server.port, small_receive=True)
        payload = bytes((i * 7) % 251 for i in range(300 * 1024))
        request = Echo()
        request["Data"] = [payload[i:i + 1] for i in range(len(payload))]
        fragment_lengths = []
        transport_recv = dce._transport.recv

        def recording_recv(forceRecv=0, count=0):
            data = transport_recv(forceRecv, count=count)
            if count == rpcrt.MSRPCRespHeader._SIZE:  # a fragment begins
                fragment_lengths.append(struct.unpack_from("<H", data, 8)[0])
            return data
        sent_lengths = []
        transport_send = dce._transport.send

        def recording_send(data, forceWriteAndx=0, forceRecv=0):
            sent_lengths.append(len(data))
            return transport_send(data, forceWriteAndx, forceRecv)
        dce._transport.recv = recording_recv
        dce._transport.send = recording_send
        answer = raw_call(dce, 0, request.getData())
        dce._transport.recv = transport_recv
        dce._transport.send = transport_send
        check("300 KB echoed", answer == struct.pack("<L", len(payload)) + payload)
        check("the request went in fragments of at most 1024 bytes",
              len(sent_lengths) > len(payload) // 1024 and max(sent_lengths) <= 1024)
        check("the answer came in fragments of at most %d bytes" % SMALL_FRAGMENT,
              len(fragment_lengths) > len(payload) // SMALL_FRAGMENT and max(fragment_lengths) <= SMALL_FRAGMENT)

        sample = Sample()
        sample["Wide"] = "Pr\u00fcfung \U0001F600\x00"
        sample["Narrow"] = "caf\xe9\x00"
        sample["Number"] = -12345
        sample["Real"] = 2.5
        sample["Flag"] = 1
        sample["Hyper"] = -(1 << 40)
        # Padding bytes may differ (impacket fills them); every value must not.
        fields = ("Wide", "Narrow", "Number", "Real", "Flag", "Hyper")
        echoed = Sample(raw_call(dce, 6, sample.getData()))
        check("impacket's NDR of strings, pointers and numbers read and written back",
              all(echoed[f] == sample[f] for f in fields))
        sample["Wide"] = NULL
        raw = raw_call(dce, 6, sample.getData())
        check("a null unique pointer", raw[:4] == b"\0" * 4 and Sample(raw)["Narrow"] == sample["Narrow"])

        record = RecordCall()
        record["Record"]["Tag"] = -7
        record["Record"]["Name"] = "Eintrag\x00"
        record["Record"]["Count"] = 3
        record["Record"]["Values"] = [10, -20, 30]
        raw = raw_call(dce, 7, record.getData())
        echoed = RecordCall(raw)["Record"]
        check("structure with a conformant array: count hoisted to the front",
              struct.unpack_from("<L", raw)[0] == 3 and raw[4:6] == struct.pack("<h", -7))
        check("structure with a conformant array and an embedded pointer read back",
              (echoed["Tag"], echoed["Name"], echoed["Count"], list(echoed["Values"])) ==
              (-7, "Eintrag\x00", 3, [10, -20, 30]))

        handle = raw_call(dce, 1, struct.pack("<l", 40))
        check("context handle of 20 bytes, not null", len(handle) == 20 and handle != b"\x00" * 20)
        check("context handle used", raw_call(dce, 2, handle + struct.pack("<l", 2)) == struct.pack("<l", 42))
        check("context handle closed", raw_call(dce, 3, handle) == b"\x00" * 20)
        try:
            raw_call(dce, 2, handle + struct.pack("<l", 1))
            check("closed handle gives a context mismatch fault", False)
        except rpcrt.DCERPCException as e:
            check("closed handle gives a context mismatch fault", "context_mismatch" in str(e))

        try:
            raw_call(dce, 99, b"")
            check("unknown opnum gives a range fault", False)
        except rpcrt.DCERPCException as e:
            check("unknown opnum gives a range fault", "op_rng_error" in str(e))
        check("the connection goes on after a fault", raw_call(dce, 1, struct.pack("<l", 1)) != b"")
        dce.disconnect()

        dce = connect(server.port)
        try:
            dce.bind(UNKNOWN)
            check("unknown interface rejected", False)
        except rpcrt.DCERPCException as e:
            check("unknown interface rejected", "abstract_syntax_not_supported" in str(e))
        dce.disconnect()

        dce = connect(server.port)
        try:
            dce.bind(PING, transfer_syntax=("71710533-beba-4937-8319-b5dbef9ccc36", "1.0"))  # NDR64
            check("other transfer syntax rejected", False)
        except rpcrt.DCERPCException as e:
            check("other transfer syntax rejected", "proposed_transfer_syntaxes_not_supported" in str(e))
        dce.disconnect()
        check("server stops cleanly", server.close() == 0)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
