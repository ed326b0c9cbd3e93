'use strict';
// Prints what a .vsix holds: the identity in its manifest, every file of the
// extension but those of its npm packages, and the npm packages by name.
// Fails when the identity's version is not VERSION.
//   node vsix_contents.js NODE_MODULES VSIX VERSION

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
            found.set(entry.fileName, Buffer.concat(chunks).toString('utf8'));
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
  const manifest = files.get('extension.vsixmanifest') || '';
  const identity = manifest.match(/<Identity [^>]*\/>/);
  if (!identity) throw new Error('the .vsix has no identity in extension.vsixmanifest');
  const attribute = (name) => (identity[0].match(new RegExp(`${name}="([^"]*)"`)) || [])[1];
  if (attribute('Version') !== version) {
    throw new Error(`the extension's version ${attribute('Version')} is not the project's ${version}`);
  }
  console.log(`identity: ${attribute('Publisher')}.${attribute('Id')}`);
  const packages = new Set();
  const own = [];
  for (const name of files.keys()) {
    const inModules = name.match(/^extension\/node_modules\/((?:@[^/]+\/)?[^/]+)\//);
    if (inModules) packages.add(inModules[1]);
    else own.push(name);
  }
  for (const name of own.sort()) console.log(`file: ${name}`);
  for (const name of [...packages].sort()) console.log(`npm package: ${name}`);
}

main().catch((error) => {
  process.stderr.write(`vsix_contents: ${error.message}\n`);
  process.exit(1);
});
