'use strict';
// Highlights FILE with the TextMate grammar as VS Code applies it (the
// engines VS Code uses: vscode-textmate with vscode-oniguruma) and prints
// each line as runs of one format, {Format|text}, "Normal Text" as it is,
// named as in the KDE definition, so that the two editors are compared with
// one reference.
//   node grammar_runs.js NODE_MODULES GRAMMAR FILE

const fs = require('fs');
const path = require('path');

// The KDE format of each scope the grammar gives. The innermost scope of a
// token that is listed here names its format; "source" and "meta" scopes
// only group.
const formats = new Map([
  ['keyword.other.frame.m2s', 'Frame'],
  ['storage.type.m2s', 'Declaration'],
  ['keyword.control.m2s', 'Control Flow'],
  ['keyword.operator.logical.m2s', 'Logical Operator'],
  ['constant.language.m2s', 'Constant'],
  ['support.function.m2s', 'Function'],
  ['entity.name.function.command.m2s', 'Command'],
  ['support.constant.key.m2s', 'Key'],
  ['comment.line.double-slash.m2s', 'Comment'],
  ['comment.line.ignored.m2s', 'Comment'],
  ['string.quoted.double.m2s', 'String'],
  ['string.quoted.double.definition.m2s', 'String'],
  ['constant.character.escape.reference.m2s', 'String Reference'],
  ['constant.other.placeholder.format.m2s', 'Format'],
  ['entity.name.section.menu.m2s', 'Menu Name'],
  ['variable.language.parameter.m2s', 'Parameter Name'],
  ['entity.name.label.m2s', 'Label'],
  ['constant.numeric.integer.m2s', 'Decimal'],
  ['constant.numeric.float.m2s', 'Float'],
  ['keyword.operator.m2s', 'Operator'],
  ['keyword.operator.coordinate.m2s', 'Operator'],
  ['punctuation.other.m2s', 'Symbol'],
  ['invalid.illegal.m2s', 'Error'],
]);

function formatOf(scopes, where) {
  for (let i = scopes.length - 1; i >= 0; --i) {
    const scope = scopes[i];
    if (formats.has(scope)) return formats.get(scope);
    if (scope !== 'source.m2s' && !scope.startsWith('meta.')) {
      throw new Error(`${where}: the scope ${scope} has no format`);
    }
  }
  return 'Normal Text';
}

async function loadGrammar(modules, grammarPath) {
  const textmate = require(path.join(modules, 'vscode-textmate'));
  const oniguruma = require(path.join(modules, 'vscode-oniguruma'));
  const wasm = fs.readFileSync(path.join(modules, 'vscode-oniguruma', 'release', 'onig.wasm'));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async (scopeName) => scopeName === 'source.m2s'
      ? textmate.parseRawGrammar(fs.readFileSync(grammarPath, 'utf8'), grammarPath)
      : null,
  });
  return { grammar: await registry.loadGrammar('source.m2s'), initial: textmate.INITIAL };
}

function runsOf(line, tokens, where) {
  let out = '';
  let format = null;
  let piece = '';
  const flush = () => {
    if (piece) out += format === 'Normal Text' ? piece : `{${format}|${piece}}`;
  };
  for (const token of tokens) {
    const text = line.slice(token.startIndex, Math.min(token.endIndex, line.length));
    if (!text) continue;
    const next = formatOf(token.scopes, `${where}:${token.startIndex + 1}`);
    if (next !== format) {
      flush();
      format = next;
      piece = '';
    }
    piece += text;
  }
  flush();
  return out;
}

async function main() {
  const [modules, grammarPath, file] = process.argv.slice(2).map((arg) => arg && path.resolve(arg));
  if (!file) throw new Error('usage: node grammar_runs.js NODE_MODULES GRAMMAR FILE');
  const { grammar, initial } = await loadGrammar(modules, grammarPath);
  const text = fs.readFileSync(file, 'utf8');
  const lines = text.split('\n');
  if (text.endsWith('\n')) lines.pop();
  let state = initial;
  const out = [];
  lines.forEach((line, index) => {
    const result = grammar.tokenizeLine(line, state);
    if (result.stoppedEarly) throw new Error(`${file}:${index + 1}: tokenizing stopped early`);
    state = result.ruleStack;
    out.push(`${index + 1}: ${runsOf(line, result.tokens, `${file}:${index + 1}`)}`);
  });
  process.stdout.write(out.map((line) => `${line}\n`).join(''));
}

main().catch((error) => {
  process.stderr.write(`grammar_runs: ${error.message}\n`);
  process.exit(1);
});
