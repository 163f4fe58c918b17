"""impacket against zeran-dev-server: every procedure that writes refuses a
caller without a session (an association that never logged on, naming the
administrator) and a caller whose session lacks the right (the author in the
project where his groups have no rights, and in the sample project where
they have lesser ones); the database and the data folder are unchanged
after. The requests are RpcMain's sample requests with the session record
replaced, three of them written here."""
import hashlib
import json
import os
import sqlite3
import struct
import subprocess
import sys

from wire_peer import (NOT_LOGGED_ON, Peer, delete_file, digest_of, file_open, log_on, refused, sample_requests,
                       session, with_session)
from dev_server import DevServer
from impacket_calls import call_class
from impacket_types import ImpacketTypes
from impacket.dcerpc.v5.ndr import NDRBOOLEAN, NDRLONG, NULL
from peers import Checks

check = Checks()

# The procedures that write, their session record first.
WRITING = [10, 39, 41, 43, 44, 45, 49, 53, 54, 56, 70, 71, 72, 77, 83, 84, 87, 89, 90, 95, 96, 99, 102, 103, 104, 105,
           106, 107, 109, 110, 114, 115, 118, 119, 120, 122, 124, 125, 128, 130, 131, 135, 139, 140]
RIGHTS_REFUSALS = ["You do not have the rights for this in the project.", "This needs server administration.",
                   "You may not change the settings of this project.",
                   "This needs the right for reviews, workflow and status.", "You may not change projects.",
                   "You do not have sufficient rights to the target project."]
HANDBOOK = 2
SAMPLE = 1
# What the author may not do in the sample project either, where his group has
# documents level 2, graphics 3, TOCs 4 and neither flag.
BEYOND_THE_AUTHOR = [10, 53, 72, 84, 87, 89, 90, 96, 99, 102, 106, 107, 109, 110, 114, 115, 119, 122, 124, 128, 130]


def transfer_folders(types, user, source, target):
    request = call_class(47, ("session", types.record("SSessionContext")), ("documents", NDRBOOLEAN),
                         ("project", NDRLONG))()
    request["session"] = session(types, user, source)
    request["documents"] = 1
    request["project"] = target
    return request.getData()


def set_lock(types, user, project):
    request = call_class(11, ("session", types.record("SSessionContext")), ("set", NDRBOOLEAN), ("locked", NDRBOOLEAN))()
    request["session"] = session(types, user, project)
    request["set"] = 1
    request["locked"] = 1
    return request.getData()


def delete_history(types, user, project):
    request = call_class(129, ("session", types.record("SSessionContext")), ("user", NDRLONG), ("kinds", NDRLONG),
                         ("ids", types.list_pointer("L:int32")), ("page", NDRLONG), ("key", NDRLONG))()
    request["session"] = session(types, user, project)
    request["ids"] = NULL
    request["page"] = 0
    request["key"] = 100000
    return request.getData()


def requests_for(samples, types, user, project):
    """(opnum, request) of every writing procedure for the user's session in the project."""
    made = [(opnum, with_session(samples[opnum], user, project)) for opnum in WRITING]
    made.append((2, file_open(types, user, "..\\Modules\\ZeranPlugin.dll", 1, project)))
    made.append((11, set_lock(types, user, project)))
    made.append((16, delete_file(types, user, "..\\Modules\\Fundel64.dll", project)))
    made.append((47, transfer_folders(types, user, 1 if project == HANDBOOK else project, HANDBOOK)))
    # 63 deleting (action 0, the request's first number) the sample's first data module.
    action = with_session(samples[63], user, project)
    made.append((63, action[:16] + struct.pack("<ll", 0, 1001) + action[24:]))
    made.append((129, delete_history(types, user, project)))
    return made


def shown(answer):
    return "".join(c for c in answer.decode("utf-16-le", "replace") if c.isprintable())[-80:]


def database_dump(path):
    """Every table but the sessions, without the log-on times."""
    connection = sqlite3.connect(path)
    lines = [line for line in connection.iterdump() if "INSERT INTO \"sessions\"" not in line]
    users = connection.execute("SELECT id, login, password, flags FROM users ORDER BY id").fetchall()
    connection.close()
    return [line for line in lines if "INSERT INTO \"users\"" not in line], users


def folder_tree(folder):
    tree = {}
    for root, folders, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            if name.startswith("server.db"):
                continue
            with open(path, "rb") as content:
                tree[os.path.relpath(path, folder)] = hashlib.sha256(content.read()).hexdigest()
        for name in folders:
            tree[os.path.relpath(os.path.join(root, name), folder) + "/"] = ""
    return tree


def main(peer_program, program, digest_program):
    types = ImpacketTypes(json.loads(subprocess.check_output([peer_program, "describe"])))
    samples = sample_requests(peer_program)
    digest = digest_of(digest_program)
    with DevServer(program) as server:
        author = Peer(server.port)
        check("the author logs on", log_on(author, types, "author", digest, HANDBOOK)[0] == 2)
        stranger = Peer(server.port)
        dump, tree = database_dump(server.database()), folder_tree(server.folder)

        for opnum, request in requests_for(samples, types, 1, 1):
            answer = stranger.call(opnum, request)
            check("%d without a session: refused as not logged on%s" %
                  (opnum, "" if refused(answer, NOT_LOGGED_ON) else " (%s)" % shown(answer)),
                  refused(answer, NOT_LOGGED_ON))
        for opnum, request in requests_for(samples, types, 2, HANDBOOK):
            answer = author.call(opnum, request)
            ok = any(refused(answer, text) for text in RIGHTS_REFUSALS)
            check("%d with a session lacking the right: refused%s" % (opnum, "" if ok else " (%s)" % shown(answer)), ok)
        in_sample = Peer(server.port)
        check("the author logs on to the sample project", log_on(in_sample, types, "author", digest, SAMPLE)[0] == 2)
        for opnum in BEYOND_THE_AUTHOR:
            answer = in_sample.call(opnum, with_session(samples[opnum], 2, SAMPLE))
            ok = any(refused(answer, text) for text in RIGHTS_REFUSALS)
            check("%d with the author's lesser rights: refused%s" % (opnum, "" if ok else " (%s)" % shown(answer)), ok)

        check("the database is unchanged", database_dump(server.database()) == dump)
        check("the data folder is unchanged", folder_tree(server.folder) == tree)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
