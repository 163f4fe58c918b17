"""zeran-dev-server for the Python checks: a fresh temporary data folder with
the sample, the port from the port file, stopped with SIGTERM and its exit
code checked."""
import os
import shutil
import signal
import subprocess
import tempfile
import time


class DevServer:
    def __init__(self, program, password="Sample-Secret-7"):
        self.folder = tempfile.mkdtemp(prefix="zeran-dev-")
        port_file = os.path.join(self.folder, "port.txt")
        environment = dict(os.environ, ZERAN_DEV_PASSWORD=password)
        self.process = subprocess.Popen([program, "--data", self.folder, "--port-file", port_file, "--sample"],
                                        env=environment, stdout=subprocess.DEVNULL)
        self.port = 0
        for _ in range(600):
            if os.path.exists(port_file):
                with open(port_file) as text:
                    self.port = int(text.read())
                break
            time.sleep(0.05)
        if not self.port:
            self.process.kill()
            raise RuntimeError("zeran-dev-server wrote no port file")

    def database(self):
        return os.path.join(self.folder, "server.db")

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        code = self.process.wait(timeout=20)
        shutil.rmtree(self.folder, ignore_errors=True)
        return code

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            code = self.stop()
            if code != 0 and exc[0] is None:
                raise RuntimeError("zeran-dev-server ended with %d" % code)
