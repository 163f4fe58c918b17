"""Our peer program and the reporting of checks, for the wire checks."""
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


class Checks:
    """Prints each check; exit_code() is 1 when any failed."""

    def __init__(self):
        self.failures = []

    def __call__(self, name, condition):
        print(("ok   " if condition else "FAIL ") + name, flush=True)
        if not condition:
            self.failures.append(name)

    def exit_code(self):
        return 1 if self.failures else 0
