#!/usr/bin/env python3
"""Drives dravomac-lsp over pipes as an editor does, for bench/lsp.sh.

    lsp_driver.py SERVER MACRO KORV2D.BEF [--changes N] [--edits M]
                  [--sample-every K] [--requests R]

Starts SERVER, initializes it with the definition file, opens MACRO and
waits for its first diagnostics. Then:

(a) N one-character changes, one at a time: a blank inserted at the end of
    a line, then taken away again (so every other text is the original), at
    lines spread over the macro. Each is timed from just before its
    didChange is written to the arrival of the publishDiagnostics of its
    version; the script prints the median, the 95th percentile and the
    maximum.

(b) M edits of the same kind, each followed by waiting for its diagnostics
    (so every edit is compiled and published, none coalesced), with the
    server's resident memory (VmRSS of /proc/PID/status) read before the
    first and after every K-th edit; the script prints the series and its
    growth.

(c) with --requests R: each request kind R times on the macro, each time
    just after a one-character change (range change, incremental sync):
    "first" times the request sent right behind the change (its answer
    includes compiling the changed text with the index); "after compile"
    times the same request sent once more right after that answer. The
    script prints the median and maximum of both per kind, the server's
    median CPU time for the request after the compile (from
    /proc/PID/schedstat: what a loaded machine does not distort), and the
    size of the answer. The workspace folder is the macro's folder.

(d) after (c): five statements with undeclared names inserted in the
    middle, then codeAction on the first of their lines and on all of
    them, R times each (wall and server CPU time, median).

The message framing is the protocol's: a Content-Length header, an empty
line, the JSON body.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time


class Server:
    def __init__(self, path):
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
        self.out = self.proc.stdout
        self.next_id = 1

    def send(self, message):
        body = json.dumps(message, ensure_ascii=False, separators=(",", ":")).encode("utf-8")
        self.send_bytes(b"Content-Length: %d\r\n\r\n" % len(body) + body)

    def send_bytes(self, data):
        self.proc.stdin.write(data)

    def read(self):
        length = None
        while True:
            line = b""
            while not line.endswith(b"\r\n"):
                c = self.out.read(1)
                if not c:
                    sys.exit("lsp_driver: the server closed its output")
                line += c
            if line == b"\r\n":
                break
            name, _, value = line.decode("ascii").partition(":")
            if name.strip().lower() == "content-length":
                length = int(value)
        body = b""
        while len(body) < length:
            chunk = self.out.read(length - len(body))
            if not chunk:
                sys.exit("lsp_driver: the server closed its output")
            body += chunk
        return json.loads(body)

    def request(self, method, params):
        ident = self.next_id
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": ident, "method": method, "params": params})
        while True:
            message = self.read()
            if message.get("id") == ident:
                return message

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def diagnostics_of(self, version):
        while True:
            message = self.read()
            if message.get("method") == "textDocument/publishDiagnostics" and \
                    message["params"].get("version") == version:
                return message["params"]["diagnostics"]

    def cpu_ms(self):
        """The server's CPU time so far (the scheduler's count, in ns)."""
        with open("/proc/%d/schedstat" % self.proc.pid) as f:
            return int(f.read().split()[0]) / 1e6

    def rss_kib(self):
        with open("/proc/%d/status" % self.proc.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0


def percentile(values, p):
    ordered = sorted(values)
    k = min(len(ordered) - 1, max(0, int(round(p / 100 * len(ordered) + 0.5)) - 1))
    return ordered[k]


def place_of_a_use(lines):
    """A variable at the start of an assignment in the middle of the macro."""
    for at in range(len(lines) // 2, len(lines)):
        words = lines[at].strip().split(" ")
        if len(words) > 2 and words[1] == "=" and words[0][:1].isalpha() and "." not in words[0]:
            return at, lines[at].index(words[0]) + 1
    return 0, 0


def time_requests(server, uri, lines, repeats, version, whole_text):
    line, character = place_of_a_use(lines)
    doc = {"uri": uri}
    here = {"textDocument": doc, "position": {"line": line, "character": character}}
    kinds = [
        ("hover", "textDocument/hover", here),
        ("definition", "textDocument/definition", here),
        ("references", "textDocument/references", dict(here, context={"includeDeclaration": True})),
        ("documentHighlight", "textDocument/documentHighlight", here),
        ("prepareRename", "textDocument/prepareRename", here),
        ("rename", "textDocument/rename", dict(here, newName="NEUER_NAME")),
        ("completion", "textDocument/completion", here),
        ("signatureHelp", "textDocument/signatureHelp", here),
        ("codeAction", "textDocument/codeAction",
         {"textDocument": doc, "range": {"start": here["position"], "end": here["position"]},
          "context": {"diagnostics": []}}),
        ("documentSymbol", "textDocument/documentSymbol", {"textDocument": doc}),
        ("foldingRange", "textDocument/foldingRange", {"textDocument": doc}),
        ("semanticTokens", "textDocument/semanticTokens/full", {"textDocument": doc}),
        ("formatting", "textDocument/formatting", {"textDocument": doc, "options": {"tabSize": 2, "insertSpaces": True}}),
        ("workspace/symbol", "workspace/symbol", {"query": "L1"}),
    ]
    end = len(lines[0])
    added = False
    print("(c) requests, %d of each, each after a one-character change (ms):" % repeats)
    print("    %-18s %22s %22s %12s %10s" % ("request", "first (median / max)", "after compile (med / max)",
                                          "server CPU", "bytes"))
    for name, method, params in kinds:
        first, again, cpu, size = [], [], [], 0
        for _ in range(repeats):
            version += 1
            change = {"range": {"start": {"line": 0, "character": end}, "end": {"line": 0, "character": end + (1 if added else 0)}},
                      "text": "" if added else " "}
            if whole_text:
                change = {"text": "\n".join([lines[0] + ("" if added else " ")] + lines[1:])}
            added = not added
            server.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": version},
                                                     "contentChanges": [change]})
            start = time.perf_counter()
            answer = server.request(method, params)
            first.append((time.perf_counter() - start) * 1000)
            start, used = time.perf_counter(), server.cpu_ms()
            answer = server.request(method, params)
            again.append((time.perf_counter() - start) * 1000)
            cpu.append(server.cpu_ms() - used)
            if "error" in answer:
                sys.exit("lsp_driver: %s failed: %s" % (method, answer["error"]))
            size = len(json.dumps(answer["result"], separators=(",", ":")))
        print("    %-18s %12.2f / %7.2f %12.2f / %7.2f %12.2f %10d" %
              (name, statistics.median(first), max(first), statistics.median(again), max(again),
               statistics.median(cpu), size))
    return version


# Statements that use names nobody declared, for the quick fix: five names
# each on a line of its own with two blank lines between, and five on lines next to
# each other, some using others.
UNDECLARED = {
    "apart": ["UNBEKA = A5 + 1", "", "", "UNBEKB = X3 * 2.5", "", "", "UNBEKC.X = X4", "", "", "UNBEKD = A6 - 2",
              "", "", "UNBEKE = X8 / 3.5"],
    "together": ["UNBEK1 = A5 + 1", "UNBEK2 = X3 * 2.5", "UNBEK3 = UNBEK1 + 2", "UNBEK4 = X7 / 3.5 + UNBEK2",
                 "UNBEK5 = A7 - 3"],
}


def time_quick_fixes(server, uri, lines, repeats, version):
    """codeAction on undeclared names inserted in the middle of the macro."""
    for shape, statements in UNDECLARED.items():
        version = time_quick_fix(server, uri, lines, repeats, version, shape, statements)
    return version


def time_quick_fix(server, uri, lines, repeats, version, shape, statements):
    at = len(lines) // 2
    version += 1
    here = {"line": at, "character": 0}
    server.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": version},
                                             "contentChanges": [{"text": "\n".join(lines[:at] + statements + lines[at:])}]})
    diagnostics = server.diagnostics_of(version)
    print("(d) codeAction with 5 undeclared names %s at line %d (%d diagnostics), %d times (ms):" %
          (shape, at + 1, len(diagnostics), repeats))
    for label, last in (("their first line", at), ("all their lines", at + len(statements) - 1)):
        params = {"textDocument": {"uri": uri},
                  "range": {"start": here, "end": {"line": last, "character": 0}},
                  "context": {"diagnostics": [d for d in diagnostics if at <= d["range"]["start"]["line"] <= last]}}
        walls, cpu, actions = [], [], 0
        for _ in range(repeats):
            start, used = time.perf_counter(), server.cpu_ms()
            answer = server.request("textDocument/codeAction", params)
            walls.append((time.perf_counter() - start) * 1000)
            cpu.append(server.cpu_ms() - used)
            actions = len(answer["result"])
        print("    %-18s %2d actions: median %.2f, max %.2f; server CPU median %.2f" %
              (label, actions, statistics.median(walls), max(walls), statistics.median(cpu)))
    return version


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("server")
    ap.add_argument("macro")
    ap.add_argument("definitions")
    ap.add_argument("--changes", type=int, default=200)
    ap.add_argument("--edits", type=int, default=10000)
    ap.add_argument("--sample-every", type=int, default=1000)
    ap.add_argument("--requests", type=int, default=0)
    ap.add_argument("--whole-text", action="store_true",
                    help="in (c), send each change as the whole text (for a server without incremental sync)")
    args = ap.parse_args()

    with open(args.macro, encoding="utf-8", errors="surrogateescape", newline="") as f:
        original = f.read()
    lines = original.split("\n")
    uri = "file://" + os.path.abspath(args.macro)

    server = Server(args.server)
    folder = "file://" + os.path.dirname(os.path.abspath(args.macro))
    server.request("initialize", {"processId": os.getpid(), "capabilities": {},
                                  "initializationOptions": {"definitionFile": args.definitions},
                                  "workspaceFolders": [{"uri": folder, "name": "bench"}]})
    server.notify("initialized", {})
    server.notify("textDocument/didOpen", {"textDocument": {"uri": uri, "languageId": "m2s", "version": 1,
                                                            "text": original}})
    first = server.diagnostics_of(1)
    print("macro: %d lines, %d bytes, %d diagnostics" % (len(lines), len(original.encode("utf-8")), len(first)))

    version = 1
    # The lines that get a blank: spread over the macro, first line to last.
    targets = [(i * 7919) % max(1, len(lines) - 1) for i in range(997)]

    def edit(n):
        """The text of the n-th edit: odd ones add a blank, even ones take it away."""
        if n % 2 == 0:
            return original
        at = targets[(n // 2) % len(targets)]
        return "\n".join(lines[:at] + [lines[at] + " "] + lines[at + 1:])

    def change(text):
        nonlocal version
        version += 1
        body = json.dumps({"jsonrpc": "2.0", "method": "textDocument/didChange",
                           "params": {"textDocument": {"uri": uri, "version": version},
                                      "contentChanges": [{"text": text}]}},
                          ensure_ascii=False, separators=(",", ":")).encode("utf-8", "surrogateescape")
        data = b"Content-Length: %d\r\n\r\n" % len(body) + body
        start = time.perf_counter()
        server.send_bytes(data)
        server.diagnostics_of(version)
        return time.perf_counter() - start

    # (a) latency of one change
    times = [change(edit(n + 1)) * 1000 for n in range(args.changes)]
    print("(a) %d one-character changes, didChange to its publishDiagnostics (ms):" % args.changes)
    print("    median %.2f  95th percentile %.2f  max %.2f  min %.2f" %
          (statistics.median(times), percentile(times, 95), max(times), min(times)))

    # (b) resident memory over many edits
    series = [(0, server.rss_kib())]
    started = time.perf_counter()
    for n in range(1, args.edits + 1):
        change(edit(n))
        if n % args.sample_every == 0:
            series.append((n, server.rss_kib()))
    elapsed = time.perf_counter() - started
    print("(b) %d edits, each waiting for its diagnostics (%.1f s, %.2f ms per edit); VmRSS in KiB:" %
          (args.edits, elapsed, elapsed * 1000 / max(1, args.edits)))
    print("    " + "  ".join("%d:%d" % (n, kib) for n, kib in series))
    after_first = series[1][1] if len(series) > 1 else series[0][1]
    print("    growth from edit %d to edit %d: %+d KiB (from the start: %+d KiB)" %
          (series[1][0] if len(series) > 1 else 0, series[-1][0], series[-1][1] - after_first,
           series[-1][1] - series[0][1]))

    if args.requests:
        version = time_requests(server, uri, lines, args.requests, version, args.whole_text)
        if not args.whole_text:
            time_quick_fixes(server, uri, lines, args.requests, version)

    answer = server.request("shutdown", None)
    server.notify("exit", None)
    status = server.proc.wait(timeout=20)
    if answer.get("result", 1) is not None or status != 0:
        sys.exit("lsp_driver: the server did not end cleanly (status %d)" % status)


if __name__ == "__main__":
    main()
