'use strict';
// Copies the npm packages the extension runs with (those package-lock.json
// does not mark as development ones) from SOURCE/node_modules into
// STAGE/node_modules, anew each time, so that vsce packages exactly them.
//   node stage_modules.js SOURCE STAGE

const fs = require('fs');
const path = require('path');

const [source, stage] = process.argv.slice(2).map((arg) => path.resolve(arg));
const lock = JSON.parse(fs.readFileSync(path.join(source, 'package-lock.json'), 'utf8'));
const target = path.join(stage, 'node_modules');
fs.rmSync(target, { recursive: true, force: true });
for (const [place, entry] of Object.entries(lock.packages)) {
  if (!place.startsWith('node_modules/') || entry.dev) continue;
  const from = path.join(source, place);
  if (!fs.existsSync(path.join(from, 'package.json'))) {
    throw new Error(`${from}: not installed (run scripts/bootstrap)`);
  }
  // The package's own packages are entries of their own.
  fs.cpSync(from, path.join(stage, place), {
    recursive: true,
    filter: (file) => path.relative(from, file) !== 'node_modules',
  });
}
