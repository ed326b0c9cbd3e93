'use strict';
// The VS Code side of the extension: starts dravomac-lsp for macro sources
// and starts it anew when its settings change.

const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');
const { clientSetup } = require('./server_launch');

let client;

function settings() {
  const config = vscode.workspace.getConfiguration('korv2d');
  return {
    serverPath: config.get('server.path', ''),
    definitionFile: config.get('definitionFile', ''),
  };
}

async function start(context) {
  const folders = vscode.workspace.workspaceFolders;
  const setup = clientSetup(settings(), {
    extensionPath: context.extensionPath,
    baseFolder: folders && folders.length > 0 ? folders[0].uri.fsPath : undefined,
  });
  client = new LanguageClient('korv2d', 'KORV2D (dravomac-lsp)', setup.server, {
    documentSelector: setup.documentSelector,
    initializationOptions: setup.initializationOptions,
  });
  try {
    await client.start();
  } catch (error) {
    client = undefined;
    vscode.window.showErrorMessage(
      `The language server ${setup.server.command} could not be started: ${error.message}. ` +
      'Set korv2d.server.path to the program dravomac-lsp.');
  }
}

async function stop() {
  const running = client;
  client = undefined;
  if (running) await running.stop();
}

async function activate(context) {
  context.subscriptions.push(vscode.workspace.onDidChangeConfiguration(async (event) => {
    if (!event.affectsConfiguration('korv2d')) return;
    await stop();
    await start(context);
  }));
  await start(context);
}

function deactivate() {
  return stop();
}

module.exports = { activate, deactivate };
