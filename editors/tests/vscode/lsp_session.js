'use strict';
// A session with a language server started from the client's setup
// (client/server_launch.js) as VS Code's language client starts an
// executable: over the server's standard input and output, with the
// protocol library that client uses.

const assert = require('node:assert');
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');

const waitLimit = 30000;  // ms; the server runs under the sanitizers

// Starts the server as the language client starts an executable, runs the
// client's handshake, then body(session); shuts the server down and gives
// its exit status.
async function withServer(modules, setup, env, body) {
  const rpc = require(path.join(modules, 'vscode-languageserver-protocol', 'node'));
  const child = spawn(setup.server.command, setup.server.args, { env, stdio: ['pipe', 'pipe', 'inherit'] });
  const exited = new Promise((resolve, reject) => {
    child.on('error', reject);
    child.on('exit', (code) => resolve(code));
  });
  const connection = rpc.createProtocolConnection(
    new rpc.StreamMessageReader(child.stdout), new rpc.StreamMessageWriter(child.stdin));
  const messages = [];
  const diagnostics = new Map();
  const waiting = [];
  const settle = () => {
    for (const wait of waiting.splice(0)) if (!wait()) waiting.push(wait);
  };
  connection.onNotification('window/showMessage', (params) => { messages.push(params.message); settle(); });
  connection.onNotification('textDocument/publishDiagnostics', (params) => {
    diagnostics.set(params.uri, params.diagnostics);
    settle();
  });
  connection.onRequest(() => null);
  connection.listen();
  const until = (what, ready) => Promise.race([
    new Promise((resolve) => {
      const wait = () => (ready() ? (resolve(), true) : false);
      if (!wait()) waiting.push(wait);
    }),
    exited.then((code) => { throw new Error(`the server ended (${code}) while waiting for ${what}`); }),
    new Promise((_, reject) => setTimeout(() => reject(new Error(`no ${what} in time`)), waitLimit).unref()),
  ]);
  const session = {
    messages, diagnostics,
    request: (method, params) => connection.sendRequest(method, params),
    uriOf: (file) => pathToFileURL(file).href,
    open: (file) => {
      const uri = pathToFileURL(file).href;
      connection.sendNotification('textDocument/didOpen', {
        textDocument: { uri, languageId: setup.documentSelector[0].language, version: 1, text: fs.readFileSync(file, 'utf8') },
      });
      return until(`the diagnostics of ${file}`, () => diagnostics.has(uri)).then(() => diagnostics.get(uri));
    },
    until,
  };
  try {
    const answer = await connection.sendRequest('initialize', {
      processId: process.pid, rootUri: null, capabilities: {},
      initializationOptions: setup.initializationOptions,
    });
    assert.strictEqual(answer.serverInfo.name, 'dravomac-lsp');
    connection.sendNotification('initialized', {});
    await body(session);
    await connection.sendRequest('shutdown');
    connection.sendNotification('exit');
    return await exited;
  } finally {
    connection.dispose();
    child.kill();
  }
}

const plainEnv = () => {
  const env = { ...process.env };
  delete env.KORV2D_BEF;
  return env;
};

module.exports = { withServer, plainEnv };
