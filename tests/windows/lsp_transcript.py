#!/usr/bin/env python3
"""Sends one session of LSP messages to a language server through a pipe and
writes what it answers to standard output, byte for byte.

    lsp_transcript.py MACRO.M2S -- SERVER [ARG...]

The session: initialize (definition file KORV2D.BEF in the current
folder), the macro opened, its symbols, a hover and the folding ranges
asked for, shutdown and exit. Each message is sent when the server has
answered the one before (a request its response, the opening its
diagnostics), so the answer does not depend on how fast the server is. The
answer ends when the server ends; the server's exit status is this
script's.
"""
import json
import signal
import subprocess
import sys

# A server that never answers fails the session instead of holding it.
ANSWER_SECONDS = 60


def frame(message):
    body = json.dumps(message, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def main():
    separator = sys.argv.index("--")
    macro = sys.argv[1]
    server = sys.argv[separator + 1:]
    with open(macro, "rb") as f:
        text = f.read().decode("cp1252")
    uri = "file:///macros/" + macro.rsplit("/", 1)[-1]
    document = {"textDocument": {"uri": uri}}
    session = [
        {"jsonrpc": "2.0", "id": 1, "method": "initialize",
         "params": {"processId": None, "rootUri": None, "capabilities": {},
                    "initializationOptions": {"definitionFile": "KORV2D.BEF"}}},
        {"jsonrpc": "2.0", "method": "initialized", "params": {}},
        {"jsonrpc": "2.0", "method": "textDocument/didOpen",
         "params": {"textDocument": {"uri": uri, "languageId": "m2s", "version": 1, "text": text}}},
        {"jsonrpc": "2.0", "id": 2, "method": "textDocument/documentSymbol", "params": document},
        {"jsonrpc": "2.0", "id": 3, "method": "textDocument/hover",
         "params": dict(document, position={"line": 1, "character": 2})},
        {"jsonrpc": "2.0", "id": 4, "method": "textDocument/foldingRange", "params": document},
        {"jsonrpc": "2.0", "id": 5, "method": "shutdown", "params": None},
        {"jsonrpc": "2.0", "method": "exit", "params": None},
    ]
    server_process = subprocess.Popen(server, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    signal.signal(signal.SIGALRM, lambda *_: server_process.kill())
    signal.alarm(ANSWER_SECONDS)
    answer = bytearray()

    def read_message():
        header = b""
        while not header.endswith(b"\r\n\r\n"):
            byte = server_process.stdout.read(1)
            if not byte:
                raise EOFError("the server ended early")
            header += byte
        length = int(header.split(b"Content-Length:")[1].split(b"\r\n")[0])
        body = server_process.stdout.read(length)
        answer.extend(header + body)
        return json.loads(body)

    for message in session:
        server_process.stdin.write(frame(message))
        server_process.stdin.flush()
        if message["method"] == "textDocument/didOpen":
            while read_message().get("method") != "textDocument/publishDiagnostics":
                pass
        elif "id" in message:
            while read_message().get("id") != message["id"]:
                pass
    server_process.stdin.close()
    answer.extend(server_process.stdout.read())
    sys.stdout.buffer.write(bytes(answer))
    return server_process.wait()

if __name__ == "__main__":
    sys.exit(main())
