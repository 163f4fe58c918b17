"""impacket against zeran-dev-server: a session counts only in the
association group that logged on. A second association that never logged
on, naming the administrator, is refused (rights, user list, a new user, the
plug-in file, the project list); a connection joining the group of the
log-on (the client's pool) goes on; group ids are not guessable; the session
ends with its group. Before log-on, 22, 24, 142 and 14 answer nothing, 26 the
database kind."""
import json
import os
import sqlite3
import subprocess
import sys
import time

from wire_peer import (NOT_LOGGED_ON, Peer, digest_of, file_open, list_files, log_on, refused, sample_requests,
                       session, with_session)
from dev_server import DevServer
from impacket_calls import call_class
from impacket_types import ImpacketTypes
from impacket.dcerpc.v5.ndr import NDRBOOLEAN, NDRLONG
from peers import Checks

check = Checks()


def rights_call(types, user):
    request = call_class(21, ("session", types.record("SSessionContext")))()
    request["session"] = session(types, user)
    return request.getData()


def main(peer_program, program, digest_program):
    types = ImpacketTypes(json.loads(subprocess.check_output([peer_program, "describe"])))
    samples = sample_requests(peer_program)
    digest = digest_of(digest_program)
    with DevServer(program) as server:
        database = sqlite3.connect(server.database())
        users_before = database.execute("SELECT count(*) FROM users").fetchone()[0]

        admin = Peer(server.port)
        user_id, _ = log_on(admin, types, "admin", digest)
        check("the administrator logs on", user_id == 1)
        check("21 in the association of the log-on", admin.call(21, rights_call(types, 1))[-1:] == b"\x01")

        pooled = Peer(server.port, group=admin.group)
        check("a connection joining the group of the log-on shares it", pooled.group == admin.group)
        check("21 on the pooled connection", pooled.call(21, rights_call(types, 1))[-1:] == b"\x01")

        intruder = Peer(server.port)
        check("a second association gets a group of its own", intruder.group not in (0, admin.group))
        take_over = [
            ("21 rights", 21, rights_call(types, 1)),
            ("30 users and groups", 30, with_session(samples[30], 1)),
            ("95 a new user", 95, with_session(samples[95], 1)),
            ("87 a new project", 87, with_session(samples[87], 1)),
            ("2 the plug-in file", 2, file_open(types, 1, "..\\Modules\\ZeranPlugin.dll", 1)),
            ("22 another user's groups", 22, with_session(samples[22], 1)),
            ("24 another user's member list", 24, with_session(samples[24], 1)),
            ("14 a folder listing", 14, list_files("..\\Modules")),
        ]
        for name, opnum, stub in take_over:
            check("another association naming the administrator: %s refused" % name,
                  refused(intruder.call(opnum, stub), NOT_LOGGED_ON))
        check("nothing was stored", database.execute("SELECT count(*) FROM users").fetchone()[0] == users_before
              and database.execute("SELECT count(*) FROM projects").fetchone()[0] == 2
              and not os.path.exists(os.path.join(server.folder, "Modules", "ZeranPlugin.dll")))

        check("142 before log-on: false and no texts", intruder.call(142)[-1:] == b"\x00"
              and intruder.call(142)[:4] == b"\0\0\0\0")
        author = Peer(server.port)
        check("the author logs on", log_on(author, types, "author", digest)[0] == 2)
        check("142 for an author: false", author.call(142)[-1:] == b"\x00")
        check("142 for the administrator: the diagnostics", admin.call(142)[-1:] == b"\x01")
        check("22 of another user for an author: refused", author.call(22, with_session(samples[22], 1))[-1:] == b"\x00")
        check("22 of his own for an author", author.call(22, with_session(samples[22], 2))[-1:] == b"\x01")
        kind = call_class(26, ("kind", NDRLONG), ("result", NDRBOOLEAN))(intruder.call(26, with_session(samples[26], 0)))
        check("26 before log-on: the database kind", kind["kind"] == 3 and kind["result"] == 1)

        groups = {Peer(server.port).group for _ in range(6)}
        ordered = sorted(groups)
        check("group ids are spread, not counted up",
              len(groups) == 6 and any(b - a > 1000 for a, b in zip(ordered, ordered[1:])))

        old_group = admin.group
        admin.close()
        pooled.close()
        deadline = time.monotonic() + 60
        while database.execute("SELECT count(*) FROM sessions WHERE user_id = 1").fetchone()[0] and \
                time.monotonic() < deadline:
            time.sleep(0.05)
        check("the session ends with the last connection of its group",
              database.execute("SELECT count(*) FROM sessions WHERE user_id = 1").fetchone()[0] == 0)
        again = Peer(server.port, group=old_group)
        check("the group is not joined again", again.group != old_group)
        check("and naming its user is refused", refused(again.call(21, rights_call(types, 1)), NOT_LOGGED_ON))
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
