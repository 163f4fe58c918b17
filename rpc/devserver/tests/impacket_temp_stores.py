"""impacket against zeran-dev-server: a check-in's upload folder belongs to
the association that began it. Another session (a second author, the
administrator) can neither list, read, write nor delete it, nor ask its time;
the owner uploads into it; an upload anywhere else below Temp is refused.
A forged upload racing the owner's, 50 times, never
leaves its bytes there. A server killed after an upload leaves its store
behind; the next start removes it, with whatever else lies in Temp."""
import json
import os
import subprocess
import sys
import threading

from wire_peer import Peer, delete_file, digest_of, file_open, list_files, log_on, sample_requests, upload, with_session
from dev_server import DevServer
from impacket_calls import call_class
from impacket_types import ImpacketTypes
from impacket.dcerpc.v5.dtypes import LPWSTR
from peers import Checks

check = Checks()
AUTHOR = 2
SAMPLE = 1


def begin_check_in(peer, samples):
    """77 for the author in the sample project: the server path of the upload."""
    answer = peer.call(77, with_session(samples[77], AUTHOR, SAMPLE))
    text = answer.decode("utf-16-le", "replace")
    start = text.find("..\\Temp\\CheckIn\\")
    return text[start:text.index("\x00", start)] if start >= 0 else None


def file_time(path):
    request = call_class(7, ("path", LPWSTR))()
    request["path"] = path + "\x00"
    return request.getData()


def local(server, path):
    return os.path.join(server.folder, *path[3:].split("\\"))


def reachable(peer, types, user, path):
    """What of the path the peer may touch, by name."""
    folder = path.rsplit("\\", 1)[0]
    answers = {
        "read": peer.call(2, file_open(types, user, path, 0, SAMPLE)),
        "read as temporary": peer.call(2, file_open(types, user, path[len("..\\Temp\\"):], 2, SAMPLE)),
        "write": peer.call(2, file_open(types, user, path, 1, SAMPLE)),
        "list": peer.call(14, list_files(folder)),
        "list the check-ins": peer.call(14, list_files("..\\Temp\\CheckIn")),
        "delete": peer.call(16, delete_file(types, user, path, SAMPLE)),
        "file time": peer.call(7, file_time(path)),
    }
    return [name for name, answer in answers.items() if answer[-1:] == b"\x01"]


def main(peer_program, program, digest_program):
    types = ImpacketTypes(json.loads(subprocess.check_output([peer_program, "describe"])))
    samples = sample_requests(peer_program)
    digest = digest_of(digest_program)
    with DevServer(program) as server:
        owner, other, admin = Peer(server.port), Peer(server.port), Peer(server.port)
        check("two sessions of the author and the administrator's",
              log_on(owner, types, "author", digest)[0] == AUTHOR and log_on(other, types, "author", digest)[0] == AUTHOR
              and log_on(admin, types, "admin", digest)[0] == 1)
        path = begin_check_in(owner, samples)
        check("the check-in gives an upload path", path is not None)
        name = path.split("\\")[3]
        check("its folder's name is random (32 hex digits)", len(name) == 32 and all(c in "0123456789abcdef" for c in name))
        with open(local(server, path), "wb") as planted:
            planted.write(b"owner's first bytes")
        for peer, user, who in ((other, AUTHOR, "the author's second session"), (admin, 1, "the administrator")):
            allowed = reachable(peer, types, user, path)
            check("%s reaches nothing of the upload%s" % (who, "" if not allowed else ": " + ", ".join(allowed)),
                  not allowed)
        check("the owner uploads into it", upload(owner, types, path, b"the owner's module", AUTHOR, SAMPLE))
        for planted in ("..\\Temp\\planted.xml", "..\\Temp\\Input\\planted.xml", "..\\Temp\\CheckIn\\planted.xml"):
            check("no upload outside a store of one's own: " + planted,
                  not upload(owner, types, planted, b"<planted/>", AUTHOR, SAMPLE)
                  and not os.path.exists(local(server, planted)))
        check("so no session lists a planted file", b"p\x00l\x00a\x00n\x00t" not in admin.call(14, list_files("..\\Temp")))

        forged = 0
        for round in range(50):
            path = begin_check_in(owner, samples)
            mine = b"<dmodule>round %d of the owner</dmodule>" % round
            results = {}
            racer = threading.Thread(target=lambda: results.update(
                other=upload(other, types, path, b"<dmodule>forged</dmodule>", AUTHOR, SAMPLE)))
            racer.start()
            results["owner"] = upload(owner, types, path, mine, AUTHOR, SAMPLE)
            racer.join()
            with open(local(server, path), "rb") as stored:
                if results.get("other") or not results["owner"] or stored.read() != mine:
                    forged += 1
        check("the forged upload never got in, in 50 races (%d did)" % forged, forged == 0)

        leftover = begin_check_in(owner, samples)
        check("an upload before the crash", upload(owner, types, leftover, b"interrupted", AUTHOR, SAMPLE))
        stale = os.path.join(server.folder, "Temp", "TocExport", "finished.xml")
        os.makedirs(os.path.dirname(stale), exist_ok=True)
        with open(stale, "w") as export:
            export.write("<TocStruct/>")
        planted = os.path.join(server.folder, "Temp", "planted.xml")
        with open(planted, "w") as beside:
            beside.write("<planted/>")
        for peer in (owner, other, admin):
            peer.close()
        server.kill_and_restart()
        check("the upload left by a killed server is removed at the start", not os.path.exists(local(server, leftover)))
        check("so is a finished export", not os.path.exists(stale))
        check("and whatever else lay in Temp", not os.path.exists(planted) and not os.listdir(os.path.join(server.folder, "Temp")))
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
