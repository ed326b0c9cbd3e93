'use strict';
// The extension's language configuration: its patterns are regular
// expressions VS Code takes (JavaScript's), its folding markers pair up the
// blocks the language server folds in every example, and a word is a whole
// name, reference or number.
//   node language_configuration_test.js NODE_MODULES EXTENSION DRAVOMAC_LSP KORV2D.BEF EXAMPLES...

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');

const [modules, extension, lsp, definitionFile, ...examples] = process.argv.slice(2).map((arg) => path.resolve(arg));
const { clientSetup } = require(path.join(extension, 'client', 'server_launch.js'));
const { withServer, plainEnv } = require('./lsp_session.js');
const configuration = JSON.parse(fs.readFileSync(path.join(extension, 'language-configuration.json'), 'utf8'));

// As VS Code reads a pattern: a string, or { pattern, flags }.
function regex(value, extraFlags = '') {
  return typeof value === 'string' ? new RegExp(value, extraFlags) : new RegExp(value.pattern, (value.flags || '') + extraFlags);
}

// The marker pairs of a text, as [start line, end line] from 0, innermost
// first; fails on an end without its start or a start without its end.
function markerPairs(lines, where) {
  const start = regex(configuration.folding.markers.start);
  const end = regex(configuration.folding.markers.end);
  const open = [];
  const pairs = [];
  lines.forEach((line, index) => {
    if (start.test(line)) open.push(index);
    else if (end.test(line)) {
      assert.ok(open.length > 0, `${where}:${index + 1}: an end marker without its start`);
      pairs.push([open.pop(), index]);
    }
  });
  assert.deepStrictEqual(open, [], `${where}: start markers without their end`);
  return pairs;
}

test('the folding markers pair up the blocks the server folds', async () => {
  const setup = clientSetup({ serverPath: lsp, definitionFile }, { extensionPath: extension });
  const status = await withServer(modules, setup, plainEnv(), async (session) => {
    for (const file of examples) {
      const lines = fs.readFileSync(file, 'utf8').split('\n');
      const pairs = markerPairs(lines, file);
      assert.ok(pairs.length > 0, `${file}: no block`);
      await session.open(file);
      const ranges = await session.request('textDocument/foldingRange', { textDocument: { uri: session.uriOf(file) } });
      // The server folds a block up to the line before its closing line, an
      // IF with ELSE in two parts, and also the macro and the header.
      const frame = /^\s*(?:ELSE|BEGIN\s+MAKRO)(?![A-Za-z0-9_])/i;
      const blockStarts = ranges.filter((r) => r.kind !== 'imports' && !frame.test(lines[r.startLine]))
        .map((r) => r.startLine).sort((a, b) => a - b);
      assert.deepStrictEqual(pairs.map(([s]) => s).sort((a, b) => a - b), blockStarts, file);
      for (const [, e] of pairs) {
        assert.ok(ranges.some((r) => r.endLine === e - 1), `${file}:${e + 1}: no fold ends before this end`);
      }
    }
  });
  assert.strictEqual(status, 0);
});

test('the indentation patterns are JavaScript patterns that know the blocks', () => {
  const increase = regex(configuration.indentationRules.increaseIndentPattern);
  const decrease = regex(configuration.indentationRules.decreaseIndentPattern);
  const cases = [
    ['IF (A > 1) THEN', true, false], ['  while (I < 3)', true, false], ['REPEAT', true, false],
    ['BEGIN #LINIE', true, false], ['ELSE', true, true], ['ENDIF', false, true], ['EndWhile', false, true],
    ['UNTIL (I > 3)', false, true], ['ENDE #LINIE', false, true], ['IFX = 1', false, false],
    ['ENDIFX = 1', false, false], ['BEGIN MAKRO X', false, false], ['ENDE MAKRO', false, false],
  ];
  for (const [line, more, less] of cases) {
    assert.deepStrictEqual([increase.test(line), decrease.test(line)], [more, less], line);
  }
});

test('a word is a whole name, menu or parameter name, reference or number', () => {
  const word = regex(configuration.wordPattern, 'g');
  assert.deepStrictEqual('  #RECHTECK($LAYER, @12, 1.5e3, X_1) = 12.'.match(word),
    ['#RECHTECK', '$LAYER', '@12', '1.5e3', 'X_1', '12.']);
});
