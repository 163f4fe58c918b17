"""impacket against zeran-dev-server: the database, its journal files and
the server's own folders lie outside every path of the file store. Every
name for them is refused for download (modes 0 and 2) and for deletion,
without a session and with the administrator's; the database is intact
after; the file time, the version and the folder listing of those names
answer nothing either. A download of a stored file needs a session."""
import json
import os
import sqlite3
import subprocess
import sys

from wire_peer import NOT_LOGGED_ON, Peer, delete_file, digest_of, file_open, list_files, log_on, refused
from dev_server import DevServer
from impacket_calls import call_class
from impacket_types import ImpacketTypes
from impacket.dcerpc.v5.dtypes import LPWSTR
from peers import Checks

check = Checks()

NAMES = ["..\\server.db", "..\\server.db-wal", "..\\server.db-shm", "..\\server.db-journal", "..\\.\\server.db",
         "..\\Temp\\..\\server.db", "..\\Files\\..\\server.db", "Sample\\..\\..\\server.db", "../server.db",
         "..\\\\server.db", "..\\Uploads", "..\\Uploads\\1-0.part", "..\\", "..", "\\server.db", "/server.db",
         "..\\server.db\x00.txt", "..\\Server.db", "..\\SERVER.DB-WAL", "..\\Temp\\..\\..\\server.db",
         "..\\Modules\\..\\server.db", "..\\Files\\..\\..\\data\\server.db", "..\\server.db.",
         "..\\server.db ", "..\\server.db:stream", "C:\\server.db"]
FOLDERS = ["..", "..\\", "..\\.", "..\\Temp\\..", "..\\Files\\..", "\\", "/", "."]


def text_call(opnum, text):
    """The request of 7 (GetFileTime) or 15 (GetServerFileVersion): the path alone."""
    request = call_class(opnum, ("path", LPWSTR))()
    request["path"] = text + "\x00"
    return request.getData()


def opened(answer):
    """FileOpen's answer: a context handle and true."""
    return answer[-1:] == b"\x01" and answer[4:20] != b"\0" * 16


def main(peer_program, program, digest_program):
    types = ImpacketTypes(json.loads(subprocess.check_output([peer_program, "describe"])))
    digest = digest_of(digest_program)
    with DevServer(program) as server:
        database = server.database()
        size = os.path.getsize(database)
        stranger = Peer(server.port)
        admin = Peer(server.port)
        check("the administrator logs on", log_on(admin, types, "admin", digest)[0] == 1)
        for peer, who in ((stranger, "without a session"), (admin, "with the administrator's session")):
            for name in NAMES:
                shown = name.replace("\x00", "\\0")
                check("%s: %s refused for download" % (who, shown),
                      not opened(peer.call(2, file_open(types, 1, name, 0))) and
                      not opened(peer.call(2, file_open(types, 1, name, 2))))
                check("%s: %s refused for deletion" % (who, shown),
                      peer.call(16, delete_file(types, 1, name))[-1:] == b"\x00")
                check("%s: %s has no file time and no version" % (who, shown),
                      peer.call(7, text_call(7, name))[-1:] == b"\x00" and
                      peer.call(15, text_call(15, name))[-1:] == b"\x00")
            for folder in FOLDERS:
                answer = peer.call(14, list_files(folder))
                check("%s: the listing of %s refused" % (who, folder),
                      answer[-1:] == b"\x00" and b"s\0e\0r\0v\0e\0r\0.\0d\0b" not in answer)
        check("a stored file without a session: refused",
              refused(stranger.call(2, file_open(types, 1, "1\\Docs\\DMC-ZS-A-00-00-00-00A-040A-A_001-00_EN-US_1.XML", 0)),
                      NOT_LOGGED_ON))
        check("a stored file with a session: opened",
              opened(admin.call(2, file_open(types, 1, "1\\Docs\\DMC-ZS-A-00-00-00-00A-040A-A_001-00_EN-US_1.XML", 0))))
        connection = sqlite3.connect(database)
        check("the database is intact", connection.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
              and connection.execute("SELECT count(*) FROM users").fetchone()[0] == 2
              and os.path.getsize(database) >= size)
        check("the upload folder is the server's own", os.path.isdir(os.path.join(server.folder, "Uploads")))
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
