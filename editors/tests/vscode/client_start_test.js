'use strict';
// The extension's start of dravomac-lsp (client/server_launch.js, the part
// of the client that needs no VS Code): which program it starts and what it
// tells the server, checked by the choices it makes and against the real
// server, spoken to over its standard input and output with the protocol
// library VS Code's language client uses.
//   node client_start_test.js NODE_MODULES CLIENT_DIR DRAVOMAC_LSP KORV2D.BEF EXAMPLES

const test = require('node:test');
const assert = require('node:assert');
const os = require('os');
const path = require('path');

const [modules, clientDir, lsp, definitionFile, examples] = process.argv.slice(2).map((arg) => path.resolve(arg));
const { clientSetup } = require(path.join(clientDir, 'server_launch.js'));
const { withServer, plainEnv } = require('./lsp_session.js');

const extensionPath = path.join(os.tmpdir(), 'no-such-extension');

test('the server program: the setting, else the bundled server, else the PATH', () => {
  const linux = { extensionPath: '/ext', baseFolder: '/work/macros', platform: 'linux', homeFolder: '/home/u' };
  const windows = {
    extensionPath: 'C:\\ext', baseFolder: 'C:\\macros', platform: 'win32', homeFolder: 'C:\\Users\\u',
  };
  const bundled = 'C:\\ext\\server\\win32-x64\\dravomac-lsp.exe';
  const cases = [
    { name: 'setting given', place: linux, settings: { serverPath: '/opt/korv/dravomac-lsp' },
      files: [], want: '/opt/korv/dravomac-lsp' },
    { name: 'setting with blanks only', place: linux, settings: { serverPath: '  ' }, files: [],
      want: 'dravomac-lsp' },
    { name: 'setting relative to the workspace', place: linux, settings: { serverPath: 'bin/dravomac-lsp' },
      files: [], want: '/work/macros/bin/dravomac-lsp' },
    { name: 'setting in the home folder', place: linux, settings: { serverPath: '~/bin/dravomac-lsp' },
      files: [], want: '/home/u/bin/dravomac-lsp' },
    { name: 'Windows setting before the bundled server', place: windows,
      settings: { serverPath: 'D:\\korv\\dravomac-lsp.exe' }, files: [bundled],
      want: 'D:\\korv\\dravomac-lsp.exe' },
    { name: 'Windows setting relative to the workspace', place: windows,
      settings: { serverPath: 'bin\\dravomac-lsp.exe' }, files: [bundled],
      want: 'C:\\macros\\bin\\dravomac-lsp.exe' },
    { name: 'Windows setting in the home folder', place: windows,
      settings: { serverPath: '~\\korv\\dravomac-lsp.exe' }, files: [],
      want: 'C:\\Users\\u\\korv\\dravomac-lsp.exe' },
    { name: 'bundled on Windows', place: windows, settings: {}, files: [bundled], want: bundled },
    { name: 'none bundled on Windows', place: windows, settings: {}, files: [], want: 'dravomac-lsp' },
    { name: 'Linux: the PATH', place: linux, settings: {}, files: [bundled, '/ext/server/win32-x64/dravomac-lsp.exe'],
      want: 'dravomac-lsp' },
  ];
  for (const c of cases) {
    const setup = clientSetup(c.settings, { ...c.place, arch: 'x64', isFile: (file) => c.files.includes(file) });
    assert.deepStrictEqual(setup.server, { command: c.want, args: [] }, c.name);
  }
});

test('the definition file: an initialization option only when set', () => {
  const place = { extensionPath, baseFolder: '/work/macros', platform: 'linux' };
  assert.deepStrictEqual(clientSetup({}, place).initializationOptions, {});
  assert.deepStrictEqual(clientSetup({ definitionFile: ' ' }, place).initializationOptions, {});
  assert.deepStrictEqual(clientSetup({ definitionFile: '/etc/korv2d/KORV2D.BEF' }, place).initializationOptions,
    { definitionFile: '/etc/korv2d/KORV2D.BEF' });
  assert.deepStrictEqual(clientSetup({ definitionFile: 'KORV2D.BEF' }, place).initializationOptions,
    { definitionFile: '/work/macros/KORV2D.BEF' });
  assert.deepStrictEqual(clientSetup({ definitionFile: 'KORV2D.BEF' }, { extensionPath, platform: 'linux' }).initializationOptions,
    { definitionFile: 'KORV2D.BEF' });
});

test('the real server reads the definition file the setting names', async () => {
  const setup = clientSetup({ serverPath: lsp, definitionFile }, { extensionPath });
  const status = await withServer(modules, setup, plainEnv(), async (session) => {
    for (const name of ['RECHTECK', 'SCHRITTE']) {
      assert.deepStrictEqual(await session.open(path.join(examples, `${name}.M2S`)), [], name);
    }
    assert.deepStrictEqual(session.messages, []);
  });
  assert.strictEqual(status, 0);
});

test('a definition file that is not there is named to the user', async () => {
  const missing = path.join(os.tmpdir(), `korv-missing-${process.pid}`, 'KORV2D.BEF');
  const setup = clientSetup({ serverPath: lsp, definitionFile: missing }, { extensionPath });
  const status = await withServer(modules, setup, plainEnv(), async (session) => {
    const found = await session.open(path.join(examples, 'RECHTECK.M2S'));
    assert.strictEqual(found.length, 1);
    assert.strictEqual(found[0].range.start.line, 0);
    await session.until('the message to the user', () => session.messages.length > 0);
    assert.ok(session.messages[0].includes(missing), session.messages[0]);
  });
  assert.strictEqual(status, 0);
});

test('without a setting the server is found on the PATH', async () => {
  const setup = clientSetup({ definitionFile }, { extensionPath, platform: 'linux' });
  assert.strictEqual(setup.server.command, 'dravomac-lsp');
  const env = plainEnv();
  env.PATH = `${path.dirname(lsp)}${path.delimiter}${env.PATH || ''}`;
  const status = await withServer(modules, setup, env, async (session) => {
    assert.deepStrictEqual(await session.open(path.join(examples, 'RECHTECK.M2S')), []);
  });
  assert.strictEqual(status, 0);
});
