"""Starting and stopping our peer program from the wire checks."""
import subprocess
import sys


class OurServer:
    """rpc_peer serve on a free loopback port; stops when its stdin closes."""

    def __init__(self, peer, *args):
        self.process = subprocess.Popen([peer, "serve", *args], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        line = self.process.stdout.readline()
        if not line:
            sys.exit("rpc_peer serve did not start")
        self.port = int(line)

    def close(self):
        self.process.stdin.close()
        try:
            return self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.close()
