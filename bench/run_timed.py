#!/usr/bin/env python3
"""Runs one command and prints its wall-clock time and its own CPU time.

    run_timed.py OUT ERR COMMAND [ARG...]

prints "wall cpu sys" in seconds. The command is started directly (posix_spawn,
no shell) with its standard output in OUT and its error output in
ERR; its CPU time is what wait4() reports for that process alone, so
neither a shell nor a timing program is counted, and the microsecond
resolution keeps runs of a tenth of a second apart. Exits with the
command's status.
"""
import os
import sys
import time


def main():
    out_path, err_path, command = sys.argv[1], sys.argv[2], sys.argv[3:]
    out = os.open(out_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    err = os.open(err_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
    actions = [(os.POSIX_SPAWN_DUP2, out, 1), (os.POSIX_SPAWN_DUP2, err, 2)]
    start = time.perf_counter()
    pid = os.posix_spawnp(command[0], command, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    print("%.6f %.6f %.6f" % (wall, usage.ru_utime + usage.ru_stime, usage.ru_stime))
    sys.exit(os.waitstatus_to_exitcode(status))


if __name__ == "__main__":
    main()
