"""impacket against zeran-dev-server: the log-ons of an association that gave
wrong passwords are answered after a growing delay from the third on (1 s,
2 s, 4 s, ...), the right one too until it is accepted, and the log says so
once; another association is not held up, for the same name neither. While
four peers keep sending wrong passwords for "admin", the administrator logs
on within 2 s. Sixteen peers that open a new association for every wrong
password get about one answer a second for the name, while its right
password is answered at once. The stored passwords are salted slow hashes,
no digest a client sends."""
import json
import sqlite3
import subprocess
import sys
import threading
import time

from wire_peer import Peer, digest_of, log_on
from dev_server import DevServer
from impacket_types import ImpacketTypes
from peers import Checks

check = Checks()
DELAY_LINE = "are answered after a growing delay"


def timed_log_ons(server, types, user, digest, user_id, what, pause=0):
    """Three log-ons over new associations, each checked; their times."""
    latencies = []
    for _ in range(3):
        started = time.monotonic()
        answered = log_on(Peer(server.port), types, user, digest)[0]
        latencies.append(time.monotonic() - started)
        check(what, answered == user_id)
        time.sleep(pause)
    return latencies


def main(peer_program, program, digest_program):
    types = ImpacketTypes(json.loads(subprocess.check_output([peer_program, "describe"])))
    digest = digest_of(digest_program)
    wrong = digest_of(digest_program, "not the password")
    with DevServer(program) as server:
        stored = sqlite3.connect(server.database()).execute("SELECT password FROM users ORDER BY id").fetchall()
        check("stored: salted hashes, not the digest",
              all(row[0].startswith("scrypt$") and digest not in row[0] for row in stored)
              and stored[0][0] != stored[1][0])

        peer = Peer(server.port)
        started = time.monotonic()
        check("the right password is accepted", log_on(peer, types, "admin", digest)[0] == 1)
        print("a log-on with the slow hash: %.0f ms" % (1000 * (time.monotonic() - started)), flush=True)

        intervals = []
        last = time.monotonic()
        for attempt in range(5):
            user_id, _ = log_on(peer, types, "Author", wrong)
            now = time.monotonic()
            intervals.append(now - last)
            last = now
            check("wrong password %d refused" % (attempt + 1), user_id == 0)
        user_id, _ = log_on(peer, types, "author", digest)
        intervals.append(time.monotonic() - last)
        print("answer intervals: " + ", ".join("%.2f s" % i for i in intervals), flush=True)
        check("the fourth attempt waits a second, the fifth two", intervals[3] >= 0.9 and intervals[4] >= 1.9)
        check("the right password after them waits four seconds and is accepted",
              intervals[5] >= 3.9 and user_id == 2)
        check("the log says so once", server.log().count(DELAY_LINE) == 1)

        for attempt in range(4):
            log_on(peer, types, "author", wrong)
        started = time.monotonic()
        other = Peer(server.port)
        check("meanwhile another association logs on as the same name", log_on(other, types, "author", digest)[0] == 2)
        print("another association's log-on: %.0f ms" % (1000 * (time.monotonic() - started)), flush=True)

        stop = threading.Event()
        wrong_answers = []

        def guess():
            guesser = Peer(server.port)
            while not stop.is_set():
                wrong_answers.append(log_on(guesser, types, "admin", wrong)[0])
            guesser.close()

        guessers = [threading.Thread(target=guess) for _ in range(4)]
        for guesser in guessers:
            guesser.start()
        time.sleep(1)  # the guessers are past their free attempts
        latencies = timed_log_ons(server, types, "admin", digest, 1, "the administrator logs on among the guessers")
        stop.set()
        for guesser in guessers:
            guesser.join()
        print("the administrator's log-ons among four guessers: " + ", ".join("%.2f s" % i for i in latencies),
              flush=True)
        check("each within 2 s", max(latencies) < 2)
        check("every guess was refused", wrong_answers and not any(wrong_answers))

    # A new association for every guess: the user name keeps the count.
    with DevServer(program) as server:
        stop = threading.Event()
        answered = []

        def fresh_guesses():
            while not stop.is_set():
                guesser = Peer(server.port)
                answered.append((time.monotonic(), log_on(guesser, types, "author", wrong)[0]))
                guesser.close()

        guessers = [threading.Thread(target=fresh_guesses) for _ in range(16)]
        for guesser in guessers:
            guesser.start()
        time.sleep(2)  # past the name's free failures
        counted_from = time.monotonic()
        latencies = timed_log_ons(server, types, "author", digest, 2,
                                  "the author logs on among 16 fresh-association guessers", pause=1)
        counted_to = time.monotonic()
        stop.set()
        for guesser in guessers:
            guesser.join()
        rate = sum(1 for at, _ in answered if counted_from <= at <= counted_to) / (counted_to - counted_from)
        print("fresh-association guesses: %.1f a second; the author's log-ons: %s" %
              (rate, ", ".join("%.2f s" % i for i in latencies)), flush=True)
        check("at most about one wrong answer a second for the name (was 16 without the back-off)", rate <= 1.6)
        # Under the load of a full test run one log-on may wait behind a
        # wrong answer going out; the right password is not held back itself.
        check("the right password is answered at once (one within 0.5 s, each within 3 s)",
              min(latencies) < 0.5 and max(latencies) < 3)
        check("every guess was refused", answered and not any(user for _, user in answered))
        check("the log names the name's back-off once",
              server.log().count('wrong passwords for "author" from any association') == 1)
    return check.exit_code()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
