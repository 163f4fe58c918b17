"""impacket against zeran-dev-server: the ping, a log-on context, log-on with
the right, a wrong and an unknown password, the rights of the logged-on user
and the project list read and stored."""
import json
import subprocess
import sys

from dev_server import DevServer
from impacket_calls import RPCMAIN, Handle, call, call_class, unique
from impacket_types import ImpacketTypes, to_ndr
from impacket.dcerpc.v5 import transport
from impacket.dcerpc.v5.ndr import NDRLONG, NDRBOOLEAN, NULL
from impacket.dcerpc.v5.dtypes import LPWSTR, LPSTR
from peers import Checks

check = Checks()


def main(peer, program, digest):
    types = ImpacketTypes(json.loads(subprocess.check_output([peer, "describe"])))
    record = types.record
    encoded = subprocess.check_output([digest, "Sample-Secret-7"], text=True).strip()
    with DevServer(program) as server:
        dce = transport.DCERPCTransportFactory("ncacn_ip_tcp:127.0.0.1[%d]" % server.port).get_dce_rpc()
        dce.connect()
        dce.bind(RPCMAIN)
        check("0 ping answers true", call(dce, call_class(0)()) == b"\x01")

        created = call_class(17, ("handle", Handle), ("result", NDRBOOLEAN))(call(dce, call_class(17)()))
        handle = created["handle"].getData()
        check("17 a new log-on context", created["result"] == 1 and handle != b"\0" * 20)

        login = call_class(18, ("handle", Handle), ("session", record("SSessionContext")), ("user", LPWSTR),
                           ("password", LPSTR))
        answer_class = call_class(18, ("user_id", NDRLONG), ("error", LPWSTR), ("result", NDRBOOLEAN))
        cases = [("admin", encoded, 2, 1, None),
                 ("admin", "0" * 22, 2, 0, "The user name or the password is wrong.\x00"),
                 ("nobody", encoded, 1, 0, "Der Benutzername oder das Kennwort ist falsch.\x00")]
        for user, password, language, user_id, error in cases:
            request = login()
            request["handle"] = Handle(handle)
            request["session"] = to_ndr(types, "SSessionContext", [0, 0, language, 0])
            request["user"] = user + "\x00"
            request["password"] = password + "\x00"
            answer = answer_class(call(dce, request))
            text = None if answer.fields["error"].fields["ReferentID"] == 0 else answer["error"]
            check("18 %s: user id %d" % (user, user_id),
                  answer["user_id"] == user_id and answer["result"] == (1 if user_id else 0) and text == error)

        request = call_class(21, ("session", record("SSessionContext")))()
        request["session"] = to_ndr(types, "SSessionContext", [1, 1, 2, 0])
        answer = call_class(21, ("rights", record("SUserRights")), ("error", LPWSTR), ("result", NDRBOOLEAN))(
            call(dce, request))
        rights = answer["rights"]
        check("21 the administrator's rights in the sample",
              (rights["m0"], rights["m1"], rights["m2"], rights["m5"]) == (1, 1, 1, 1) and answer["result"] == 1)

        project_list = call_class(87, ("list", types.list_pointer("L:SProject")), ("error", LPWSTR),
                                  ("result", NDRBOOLEAN))
        request = call_class(87, ("session", record("SSessionContext")), ("project", unique(types, "SProject")))()
        request["session"] = to_ndr(types, "SSessionContext", [1, 1, 2, 0])
        request["project"] = NULL
        answer = project_list(call(dce, request))
        check("87 without a record: the list only", [p["m3"] for p in answer["list"]["items"]] == ["Sample\x00", "Handbook\x00"])
        request = call_class(87, ("session", record("SSessionContext")), ("project", unique(types, "SProject")))()
        request["session"] = to_ndr(types, "SSessionContext", [1, 1, 2, 0])
        request["project"] = to_ndr(types, "SProject", [0, 0, 1, "Neu", "Zweites", "", 0, False])
        answer = project_list(call(dce, request))
        check("87 with a record: stored and listed",
              [(p["m0"], p["m3"]) for p in answer["list"]["items"]] == [(1, "Sample\x00"), (2, "Handbook\x00"), (3, "Neu\x00")])
        dce.disconnect()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
