"""impacket against zeran-dev-server started under umask 000: the data
folder, the database with its journal files, every folder and file of the
sample and a file uploaded over the wire are the server user's alone (0700
folders, 0600 files)."""
import json
import os
import stat
import subprocess
import sys

from wire_peer import Peer, digest_of, log_on, upload
from dev_server import DevServer
from impacket_types import ImpacketTypes
from peers import Checks

check = Checks()


def mode(path):
    return stat.S_IMODE(os.lstat(path).st_mode)


def main(peer_program, program, digest_program):
    types = ImpacketTypes(json.loads(subprocess.check_output([peer_program, "describe"])))
    with DevServer(program, umask=0) as server:
        peer = Peer(server.port)
        check("the administrator logs on", log_on(peer, types, "admin", digest_of(digest_program))[0] == 1)
        check("an upload into the store", upload(peer, types, "Sample\\uploaded.txt", b"private"))
        uploaded = os.path.join(server.folder, "Files", "Sample", "uploaded.txt")
        check("the uploaded file: 0600", os.path.isfile(uploaded) and mode(uploaded) == 0o600)
        check("the data folder: 0700", mode(server.folder) == 0o700)
        for name in ("server.db", "server.db-wal", "server.db-shm"):
            path = os.path.join(server.folder, name)
            check("%s: 0600" % name, os.path.exists(path) and mode(path) == 0o600)
        shared = []
        for root, folders, files in os.walk(server.folder):
            for name in folders:
                if mode(os.path.join(root, name)) != 0o700:
                    shared.append(os.path.join(root, name))
            for name in files:
                if mode(os.path.join(root, name)) & 0o077:
                    shared.append(os.path.join(root, name))
        check("nothing in the data folder is open to others" + ("" if not shared else ": " + ", ".join(shared[:5])),
              not shared)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
