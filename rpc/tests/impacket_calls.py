"""impacket calls procedures of RpcMain on a test server on our skeleton
(rpcmain_peer serve): the ping, the rights, the document list, the project
list with and without a record, a transfer opened (new context handle),
written with a 64 KiB block in small fragments, read back and closed (the
handle comes back null)."""
import json
import struct
import subprocess
import sys

from impacket_types import ImpacketTypes, to_ndr
from impacket.dcerpc.v5 import transport
from impacket.dcerpc.v5.ndr import NDRCALL, NDRSTRUCT, NDRLONG, NDRBOOLEAN, NULL
from impacket.dcerpc.v5.dtypes import LPWSTR
from impacket.uuid import uuidtup_to_bin
from peers import Checks, OurServer

RPCMAIN = uuidtup_to_bin(("3fa489aa-f3d6-411e-94f7-46045dbe00c8", "1.0"))
check = Checks()


class Handle(NDRSTRUCT):
    align = 4
    structure = (("Attributes", "<L=0"), ("Uuid", "16s=b''"))


def call_class(opnum, *fields):
    return type("Call%d" % opnum, (NDRCALL,), {"opnum": opnum, "structure": tuple(fields)})


def call(dce, request):
    dce.call(request.opnum, request.getData())
    return dce.recv()


def is_null(structure, field):
    return structure.fields[field].fields["ReferentID"] == 0


def session(types):
    return to_ndr(types, "SSessionContext", [7, 3, 2, 1050])


def main(peer):
    types = ImpacketTypes(json.loads(subprocess.check_output([peer, "describe"])))
    record = types.record
    with OurServer(peer) as server:
        dce = transport.DCERPCTransportFactory("ncacn_ip_tcp:127.0.0.1[%d]" % server.port).get_dce_rpc()
        dce.connect()
        dce.bind(RPCMAIN)

        check("0 ping answers true", call(dce, call_class(0)()) == b"\x01")

        request = call_class(21, ("session", record("SSessionContext")))()
        request["session"] = session(types)
        answer = call_class(21, ("rights", record("SUserRights")), ("error", LPWSTR), ("result", NDRBOOLEAN))(
            call(dce, request))
        rights = answer["rights"]
        check("21 the rights record", (rights["m0"], rights["m1"], rights["m2"], rights["m5"]) == (1, 0, 1, 6)
              and is_null(answer, "error") and answer["result"] == 1)

        request = call_class(60, ("session", record("SSessionContext")), ("query", record("SDocListQuery")))()
        request["session"] = session(types)
        request["query"] = to_ndr(types, "SDocListQuery", [5, 1, 0, 12, True, 0x18, 60,
                                                           ["Name", "a*", "Status", "b\u00e4"]])
        answer = call_class(60, ("result", record("SDocListResult")), ("error", LPWSTR), ("result2", NDRBOOLEAN))(
            call(dce, request))
        files = answer["result"]["m2"]["items"]
        columns = answer["result"]["m1"]["items"]
        check("60 the document list: a row per filter pattern",
              [(f["m0"], f["m22"], f["m12"]) for f in files] == [(1200, 5, "a*\x00"), (1201, 5, "b\u00e4\x00")])
        check("60 the extra column and the null choices",
              [(c["m0"], c["m1"], c["m2"]) for c in columns] == [(7, 1, "Status\x00")]
              and is_null(answer["result"], "m0"))

        project_list = call_class(87, ("list", types.list_pointer("L:SProject")), ("error", LPWSTR),
                                  ("result", NDRBOOLEAN))
        request = call_class(87, ("session", record("SSessionContext")), ("project", unique(types, "SProject")))()
        request["session"] = session(types)
        request["project"] = NULL
        answer = project_list(call(dce, request))
        check("87 without a record: the list only",
              [p["m3"] for p in answer["list"]["items"]] == ["Sample\x00"])
        request = call_class(87, ("session", record("SSessionContext")), ("project", unique(types, "SProject")))()
        request["session"] = session(types)
        request["project"] = to_ndr(types, "SProject", [0, 2, 4, "Neu", None, "", 1, False])
        answer = project_list(call(dce, request))
        check("87 with a record: stored and listed",
              [(p["m3"], p["m4"]) for p in answer["list"]["items"]][0][0] == "Neu\x00"
              and is_null(answer["list"]["items"][0], "m4") and len(answer["list"]["items"]) == 2)

        request = call_class(2, ("context", record("STransferContext")), ("path", LPWSTR), ("mode", NDRLONG))()
        request["context"] = to_ndr(types, "STransferContext", [7, 3, 2])
        request["path"] = "Docs\\a.xml\x00"
        request["mode"] = 1
        opened = call_class(2, ("handle", Handle), ("error", LPWSTR), ("result", NDRBOOLEAN))(call(dce, request))
        handle = opened["handle"].getData()
        check("2 a new context handle", opened["result"] == 1 and handle != b"\0" * 20)

        dce.set_max_fragment_size(1000)
        payload = bytes((i * 13) % 251 for i in range(64 * 1024))
        request = call_class(4, ("handle", Handle), ("block", types.list_struct("L:byte")))()
        request["handle"] = Handle(handle)
        request["block"] = to_ndr(types, "L:byte", list(payload))
        sent = []
        transport_send = dce._transport.send

        def recording_send(data, forceWriteAndx=0, forceRecv=0):
            sent.append(len(data))
            return transport_send(data, forceWriteAndx, forceRecv)
        dce._transport.send = recording_send
        written = call(dce, request)
        dce._transport.send = transport_send
        check("4 a 64 KiB block in fragments of at most 1024 bytes",
              written == b"\0" * 4 + b"\x01" and len(sent) > 64 and max(sent) <= 1024)

        request = call_class(3, ("handle", Handle))()
        request["handle"] = Handle(handle)
        answer = call(dce, request)
        check("3 the block read back", answer[:4] != b"\0" * 4
              and answer[4:12] == struct.pack("<LL", len(payload), len(payload))
              and answer[12:12 + len(payload)] == payload and answer[-1:] == b"\x01")

        request = call_class(5, ("handle", Handle))()
        request["handle"] = Handle(handle)
        closed = call(dce, request)
        check("5 the handle comes back null", closed == b"\0" * 20 + b"\x01")
        request = call_class(3, ("handle", Handle))()
        request["handle"] = Handle(handle)
        try:
            call(dce, request)
            check("3 on the closed handle is refused", False)
        except Exception as error:  # a context mismatch fault
            print("     (%s)" % error)
            check("3 on the closed handle is refused", "context_mismatch" in str(error).lower())
        dce.disconnect()
    return check.exit_code()


def unique(types, name):
    from impacket.dcerpc.v5.ndr import NDRPOINTER
    return type("U_" + name, (NDRPOINTER,), {"referent": (("Data", types.record(name)),)})


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
