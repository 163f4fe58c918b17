"""zeran-dev-server for the Python checks: a fresh temporary data folder with
the sample, the port from the port file, its log kept in a file beside the
folder, stopped with SIGTERM and its exit code checked. Extra options, a
descriptor limit, a umask and environment variables may be given."""
import os
import resource
import shutil
import signal
import subprocess
import tempfile
import time


class DevServer:
    def __init__(self, program, password="Sample-Secret-7", options=(), descriptors=None, umask=None,
                 environment=None):
        self.place = tempfile.mkdtemp(prefix="zeran-dev-")
        self.folder = os.path.join(self.place, "data")
        self.log_file = os.path.join(self.place, "log.txt")
        self.environment = dict(os.environ, ZERAN_DEV_PASSWORD=password, **(environment or {}))
        self.command = [program, "--data", self.folder, "--sample", *options]
        self.descriptors, self.umask = descriptors, umask
        self.start()

    def start(self):
        port_file = os.path.join(self.place, "port.txt")
        if os.path.exists(port_file):
            os.remove(port_file)

        def limits():
            if self.descriptors is not None:
                resource.setrlimit(resource.RLIMIT_NOFILE, (self.descriptors, self.descriptors))
            if self.umask is not None:
                os.umask(self.umask)

        with open(self.log_file, "ab") as log:
            self.process = subprocess.Popen(self.command + ["--port-file", port_file], env=self.environment,
                                            stdout=subprocess.DEVNULL, stderr=log, preexec_fn=limits)
        self.port = 0
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and self.process.poll() is None:
            if os.path.exists(port_file):
                with open(port_file) as text:
                    self.port = int(text.read())
                break
            time.sleep(0.05)
        if not self.port:
            self.process.kill()
            raise RuntimeError("zeran-dev-server wrote no port file: " + self.log())

    def kill_and_restart(self):
        """Kills the server (as a crash would) and starts it again on its folder."""
        self.process.kill()
        self.process.wait(timeout=20)
        self.start()

    def database(self):
        return os.path.join(self.folder, "server.db")

    def log(self):
        with open(self.log_file, errors="replace") as text:
            return text.read()

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        code = self.process.wait(timeout=20)
        shutil.rmtree(self.place, ignore_errors=True)
        return code

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            code = self.stop()
            if code != 0 and exc[0] is None:
                raise RuntimeError("zeran-dev-server ended with %d" % code)
        else:
            shutil.rmtree(self.place, ignore_errors=True)
