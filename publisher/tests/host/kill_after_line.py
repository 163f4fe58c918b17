#!/usr/bin/env python3
"""Runs a command and kills the program it starts a while after a line.

    kill_after_line.py LINE DELAY_MS LOG PROGRAM_NAME -- COMMAND...

The command's standard output and error go to LOG. The program stops
itself once it has written a step line that holds LINE (it is given
ZERAN_RUN_STOP_AT_LINE): so nothing after the line has run when it is found
stopped, however late this reads the line on a loaded machine. Then it goes
on for DELAY_MS milliseconds and is killed (SIGKILL). Exit code 0 when it
was killed, 3 when the command ended before the line came or without such a
child.
"""
import os
import signal
import subprocess
import sys
import time


def child_named(parent, name):
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                fields = stat.read()
        except OSError:
            continue
        comm = fields[fields.index("(") + 1:fields.rindex(")")]
        ppid = int(fields[fields.rindex(")") + 2:].split()[1])
        if ppid == parent and comm == name:
            return int(entry)
    return None


def stopped(pid):
    """Whether the process is stopped; False once it is gone or a zombie."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            fields = stat.read()
    except OSError:
        return False
    return fields[fields.rindex(")") + 2] == "T"


def main():
    line, delay, log, name = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    command = sys.argv[sys.argv.index("--") + 1:]
    killed = False
    with open(log, "wb") as out:
        environment = dict(os.environ, ZERAN_RUN_STOP_AT_LINE=line)
        runner = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=environment)
        for text in runner.stdout:
            out.write(text)
            if killed or line.encode() not in text:
                continue
            program = child_named(runner.pid, name)
            if program is None:
                break
            # The line is out before the program stops itself.
            while not stopped(program) and os.path.exists("/proc/%d" % program):
                time.sleep(0.001)
            try:
                if delay > 0:
                    os.kill(program, signal.SIGCONT)
                    time.sleep(delay / 1000.0)
                os.kill(program, signal.SIGKILL)
                os.kill(program, signal.SIGCONT)
            except ProcessLookupError:
                pass  # it ended meanwhile: killed by the signal sent, or at its end
            killed = True
        out.write(runner.stdout.read())
        runner.wait()
    sys.exit(0 if killed else 3)


if __name__ == "__main__":
    main()
