'use strict';
// How the extension starts dravomac-lsp: the program, its initialization
// options and the documents it serves. Apart from the VS Code side
// (extension.js) so that it runs, and is tested, without VS Code.

const fs = require('fs');
const os = require('os');
const path = require('path');

const serverName = 'dravomac-lsp';

// Macro sources on disk and new ones not saved yet.
const documentSelector = [
  { scheme: 'file', language: 'm2s' },
  { scheme: 'untitled', language: 'm2s' },
];

function isFile(file) {
  try {
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

// The file names of the platform the server runs on.
function pathsOf(platform) {
  return platform === 'win32' ? path.win32 : path.posix;
}

// A setting's path: "~" is the home folder, a relative path counts from the
// workspace folder (when there is one).
function settingPath(value, place) {
  const text = (value || '').trim();
  if (!text) return '';
  const paths = pathsOf(place.platform);
  const expanded = text === '~' || text.startsWith('~/') || text.startsWith('~\\')
    ? paths.join(place.homeFolder, text.slice(1))
    : text;
  return place.baseFolder && !paths.isAbsolute(expanded)
    ? paths.resolve(place.baseFolder, expanded)
    : expanded;
}

// The server the extension brings for a platform:
// server/<platform>-<arch>/dravomac-lsp (.exe on Windows).
function bundledServer(place) {
  const program = place.platform === 'win32' ? `${serverName}.exe` : serverName;
  return pathsOf(place.platform).join(place.extensionPath, 'server', `${place.platform}-${place.arch}`, program);
}

// The setting korv2d.server.path, else the bundled server where there is
// one, else dravomac-lsp from the PATH.
function serverCommand(settings, place) {
  const configured = settingPath(settings.serverPath, place);
  if (configured) return configured;
  const bundled = bundledServer(place);
  return place.isFile(bundled) ? bundled : serverName;
}

// The definition file reaches the server as its initialization option
// definitionFile; without one the server looks where dravomac looks.
function initializationOptions(settings, place) {
  const file = settingPath(settings.definitionFile, place);
  return file ? { definitionFile: file } : {};
}

// settings: { serverPath, definitionFile } as the user set them.
// place: { extensionPath, baseFolder, platform, arch, homeFolder, isFile };
// platform, arch and homeFolder default to this process's, isFile to a look
// at the disk.
// Gives the server's start (an executable spoken to over its standard input
// and output) and the client's options.
function clientSetup(settings, place) {
  const where = {
    platform: process.platform, arch: process.arch, homeFolder: os.homedir(), isFile, ...place,
  };
  return {
    server: { command: serverCommand(settings, where), args: [] },
    initializationOptions: initializationOptions(settings, where),
    documentSelector,
  };
}

module.exports = { clientSetup, serverName, documentSelector };
