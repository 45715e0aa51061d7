// The WebAssembly module under Node against the desktop core: a long run of
// generated solves (every kind of outcome, magnitudes across the whole
// extended range, both separators) must give, answer for answer, what the
// native reference tool gives: the same lines, notices and error texts, the
// same canonical form and the same curve drawing.
//   DAZUDOZUV_CORE=build/web/wasm/web/dazudozuv_core.js \
//   DAZUDOZUV_REFERENCE=build/default/web/dazudozuv-web-reference node --test tests/web/
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const path = require('node:path');

const CASES = 4000;

// A fixed sequence, so that a failure can be run again.
function generator(seed) {
  let state = seed >>> 0;
  return (n) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % n;
  };
}

function coefficient(next, separator) {
  const digits = (count) => Array.from({ length: count }, () => next(10)).join('');
  switch (next(8)) {
    case 0:
      return String(next(41) - 20);
    case 1:
      return `${next(2) ? '-' : ''}${digits(1 + next(3))}${separator}${digits(1 + next(6))}`;
    case 2: // across the whole range, underflow and overflow included
      return `${next(2) ? '-' : ''}${1 + next(9)}${separator}${digits(next(4))}E${next(2) ? '-' : ''}${next(5000)}`;
    case 3:
      return `${1 + next(9)}E${next(2) ? '-' : ''}${next(40)}`;
    case 4:
      // "\x80" is the euro sign in Windows-1252; quotes, backslashes and
      // control characters go through the answers' JSON escaped.
      return ['0', '-0', '', ' ', separator, '1.5', '1,5', '2E', 'abc', '1E5000', '\x80', '"1"', '\\', '\x01\x7f'][next(14)];
    default:
      return String(next(201) - 100);
  }
}

test('the module answers as the desktop core, solve after solve', async () => {
  const root = path.resolve(__dirname, '..', '..');
  const core = await require(path.resolve(root, process.env.DAZUDOZUV_CORE))();
  const next = generator(20);
  const cases = [];
  for (let i = 0; i < CASES; ++i) {
    const separator = next(4) ? ',' : '.';
    cases.push([separator, coefficient(next, separator), coefficient(next, separator), coefficient(next, separator)]);
  }
  // Three answers a case: the solve, the canonical form, the curve. The
  // texts are compared as the core's Windows-1252 bytes, each byte a
  // character of the same code here ("latin1").
  const expected = execFileSync(path.resolve(root, process.env.DAZUDOZUV_REFERENCE), ['--windows-1252'], {
    input: Buffer.from(cases.map((c) => c.join('\t') + '\n').join(''), 'latin1'),
    maxBuffer: 1 << 30,
  }).toString('latin1').split('\n');

  const answer = () => {
    const at = core._dz_answer();
    return Buffer.from(core.HEAPU8.subarray(at, at + core._dz_answer_size())).toString('latin1');
  };
  const texts = (list) =>
    list.flatMap((text) => {
      const bytes = Buffer.from(text, 'latin1');
      const at = core._malloc(bytes.length + 1);
      core.HEAPU8.set(bytes, at);
      return [at, bytes.length];
    });
  // The reference tool's font: lines of 16 pixels, 8 pixels a character.
  core.textWidth = (bytes) => 8 * bytes.length;
  cases.forEach(([separator, a, b, c], i) => {
    core._dz_set_separator(separator.charCodeAt(0));
    const args = texts([a, b, c]);
    core._dz_solve(...args);
    const solved = answer();
    core._dz_canonical_form(...args);
    const form = answer();
    core._dz_curve_drawing(600, 300, 16);
    const drawing = answer();
    for (let k = 0; k < args.length; k += 2) core._free(args[k]);
    const why = `case ${i}: ${JSON.stringify([separator, a, b, c])}`;
    assert.strictEqual(solved, expected[3 * i], why);
    assert.strictEqual(form, expected[3 * i + 1], why);
    assert.strictEqual(drawing, expected[3 * i + 2], why);
  });
});
