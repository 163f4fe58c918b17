"""impacket against zeran-dev-server: a check-in of an existing file needs
the caller's check-out. The administrator's session checks in module 1001,
which the author holds, by its id and by its name alone (id 0), and module
1102, which nobody holds: each is refused at the end with its text, no row
is added and the author's check-out stays. A name too long for the store, one
with a control character and one with a bidirectional override are refused
at the begin; the author, who holds 1001, checks it in."""
import json
import sqlite3
import subprocess
import sys

from wire_peer import Peer, digest_of, log_on, upload, wide
from dev_server import DevServer
from impacket_calls import Handle, call_class
from impacket_types import ImpacketTypes, to_ndr
from impacket.dcerpc.v5.ndr import NDRBOOLEAN, NDRLONG
from peers import Checks

check = Checks()
ADMIN, AUTHOR, SAMPLE = 1, 2, 1
HELD = "DMC-ZS-A-00-00-00-00A-040A-A_001-00_EN-US.XML"  # 1001, checked out by the author
FREE = "DMC-ZS-A-00-50-00-00A-040A-A_001-00_EN-US.XML"  # 1102
NOT_YOURS = "is not checked out by you; it was not checked in."


def begin(peer, types, user, existing, name):
    """77: (the handle, the upload path) or (None, the answer)."""
    request = call_class(77, ("file", types.record("SCheckInFile")), ("language", NDRLONG))()
    request["file"] = to_ndr(types, "SCheckInFile", [[user, SAMPLE, 2, 0], True, 0, name, None, 1, existing, -1, None])
    request["language"] = 1033
    answer = peer.call(77, request.getData())
    if answer[-1:] != b"\x01":
        return None, answer
    text = answer.decode("utf-16-le", "replace")
    start = text.find("..\\Temp\\CheckIn\\")
    return answer[:20], text[start:text.index("\x00", start)]


def end(peer, handle):
    """82 with commit: the answer."""
    request = call_class(82, ("handle", Handle), ("commit", NDRBOOLEAN), ("synchronise", NDRBOOLEAN))()
    request["handle"] = Handle(handle)
    request["commit"], request["synchronise"] = 1, 0
    return peer.call(82, request.getData())


def check_in(peer, types, user, existing, name, content=b"<dmodule>checked in</dmodule>"):
    handle, path = begin(peer, types, user, existing, name)
    if handle is None:
        return path
    upload(peer, types, path, content, user, SAMPLE)
    return end(peer, handle)


def main(peer_program, program, digest_program):
    types = ImpacketTypes(json.loads(subprocess.check_output([peer_program, "describe"])))
    digest = digest_of(digest_program)
    with DevServer(program) as server:
        database = sqlite3.connect(server.database())
        rows = lambda: database.execute("SELECT count(*) FROM files").fetchone()[0]
        admin, author = Peer(server.port), Peer(server.port)
        check("the administrator and the author log on",
              log_on(admin, types, "admin", digest)[0] == ADMIN and log_on(author, types, "author", digest)[0] == AUTHOR)
        before = rows()
        for way, user, existing, name in (("by id", ADMIN, 1001, "other.xml"), ("by name alone", ADMIN, 0, HELD),
                                          ("by name in another case", ADMIN, 0, HELD.lower()),
                                          ("a file nobody holds", AUTHOR, 1102, FREE)):
            answer = check_in(admin if user == ADMIN else author, types, user, existing, name)
            check("a check-in %s is refused with its text" % way, answer[-1:] == b"\x00" and wide(NOT_YOURS) in answer)
        check("no row was added", rows() == before)
        check("the author's check-out stays",
              database.execute("SELECT checked_out_by FROM files WHERE file_id = 1001").fetchone()[0] == AUTHOR)
        for what, name in (("259 characters", "a" * 255 + ".xml"), ("100,004 characters", "b" * 100000 + ".xml"),
                           ("a control character", "a\x07b.xml"), ("a right-to-left override", "evil\u202elmx.exe")):
            handle, answer = begin(author, types, AUTHOR, 0, name)
            check("a name of %s is refused at the begin" % what,
                  handle is None and wide('The file name "') in answer and wide('" is not allowed.') in answer)
        check("still no row", rows() == before)
        answer = check_in(author, types, AUTHOR, 1001, HELD)
        check("the holder checks it in", answer[-1:] == b"\x01" and rows() == before + 1)
        check("and its check-out is given back",
              database.execute("SELECT count(*) FROM files WHERE file_id = 1001 AND checked_out_by IS NOT NULL")
              .fetchone()[0] == 0)
        database.close()
        for peer in (admin, author):
            peer.close()
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
