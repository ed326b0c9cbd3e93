'use strict';
// Prints what a .vsix holds: the identity and target platform in its
// manifest, every file of the extension but those of its npm packages, and
// the npm packages by name. Then unpacks it, loads the extension's main
// module as VS Code would (with a stand-in for VS Code's own module), which
// fails when a file the client needs is left out, and prints the server
// the client would start on Windows. Fails when the identity's version is
// not VERSION.
//   node vsix_contents.js NODE_MODULES VSIX VERSION

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [modules, vsix, version] = process.argv.slice(2);
const yauzl = require(path.join(path.resolve(modules), 'yauzl'));

function entries(file) {
  return new Promise((resolve, reject) => {
    yauzl.open(file, { lazyEntries: true }, (error, zip) => {
      if (error) return reject(error);
      const found = new Map();
      zip.on('entry', (entry) => {
        zip.openReadStream(entry, (streamError, stream) => {
          if (streamError) return reject(streamError);
          const chunks = [];
          stream.on('data', (chunk) => chunks.push(chunk));
          stream.on('end', () => {
            found.set(entry.fileName, Buffer.concat(chunks));
            zip.readEntry();
          });
        });
      });
      zip.on('end', () => resolve(found));
      zip.on('error', reject);
      zip.readEntry();
    });
  });
}

async function main() {
  const files = await entries(vsix);
  const manifest = (files.get('extension.vsixmanifest') || '').toString('utf8');
  const identity = manifest.match(/<Identity [^>]*\/>/);
  if (!identity) throw new Error('the .vsix has no identity in extension.vsixmanifest');
  const attribute = (name) => (identity[0].match(new RegExp(`${name}="([^"]*)"`)) || [])[1];
  if (attribute('Version') !== version) {
    throw new Error(`the extension's version ${attribute('Version')} is not the project's ${version}`);
  }
  console.log(`identity: ${attribute('Publisher')}.${attribute('Id')}`);
  console.log(`target platform: ${attribute('TargetPlatform') || 'any'}`);
  const packages = new Set();
  const own = [];
  for (const name of files.keys()) {
    const inModules = name.match(/^extension\/node_modules\/((?:@[^/]+\/)?[^/]+)\//);
    if (inModules) packages.add(inModules[1]);
    else own.push(name);
  }
  for (const name of own.sort()) console.log(`file: ${name}`);
  for (const name of [...packages].sort()) console.log(`npm package: ${name}`);
  unpacked(files, (extension) => {
    console.log(`main module exports: ${loadedExports(extension)}`);
    console.log(`server on Windows: ${windowsServer(extension)}`);
  });
}

// The server the unpacked package's client starts on 64-bit Windows without
// a setting, relative to the extension's folder.
function windowsServer(extension) {
  const { clientSetup } = require(path.join(extension, 'client', 'server_launch.js'));
  const onDisk = (file) => file.replace(/\\/g, '/');
  const { command } = clientSetup({}, {
    extensionPath: extension, platform: 'win32', arch: 'x64', isFile: (file) => fs.existsSync(onDisk(file)),
  }).server;
  return path.isAbsolute(onDisk(command)) ? path.relative(extension, onDisk(command)) : `${command} from the PATH`;
}

// Unpacks the package into a temporary folder, gives use() its extension
// folder, then removes it.
function unpacked(files, use) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vsix-'));
  try {
    for (const [name, data] of files) {
      if (name.endsWith('/')) continue;
      const file = path.join(folder, name);
      fs.mkdirSync(path.dirname(file), { recursive: true });
      fs.writeFileSync(file, data);
    }
    use(path.join(folder, 'extension'));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The names the extension's main module exports, loaded in a process of
// its own.
function loadedExports(extension) {
  const standIn = path.join(extension, 'node_modules', 'vscode');
  fs.mkdirSync(standIn, { recursive: true });
  fs.writeFileSync(path.join(standIn, 'index.js'),
    "module.exports = new Proxy({}, { get: (_, key) => (key === '__esModule' ? false : class {}) });\n");
  const main = JSON.parse(fs.readFileSync(path.join(extension, 'package.json'), 'utf8')).main;
  return execFileSync(process.execPath,
    ['-e', 'console.log(Object.keys(require(process.argv[1])).sort().join(", "))', path.resolve(extension, main)],
    { encoding: 'utf8' }).trim();
}

main().catch((error) => {
  process.stderr.write(`vsix_contents: ${error.message}\n`);
  process.exit(1);
});
