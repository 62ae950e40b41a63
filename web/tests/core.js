// Drives the page's core under Node for the tests: `node core.js plot CURVEFILE W H OUT.rgba`
// writes the exact picture's RGBA bytes; `node core.js eval VARS < texts` prints one value a
// line as spacecurve-eval does; `node core.js link FRAGMENT` prints the sketch it gives.
'use strict';
const fs = require('fs');
const path = require('path');
const SpaceCurve = require(process.env.SPACECURVE_CORE ||
                           path.join(__dirname, '../../build/web-objects/core-node.js'));

const core = SpaceCurve();
const call = (name, ret, types, args) => core.ccall(name, ret, types, args);
const [what, ...rest] = process.argv.slice(2);
if (what === 'plot') {
  const [file, w, h, out] = rest;
  const text = fs.readFileSync(file, 'utf8');
  const status = call('sc_plot', 'number', ['string', 'number', 'number'], [text, +w, +h]);
  if (status === 2) {
    console.error('refused: ' + call('sc_message', 'string', [], []));
    process.exit(1);
  }
  const ptr = call('sc_pixels', 'number', [], []);
  fs.writeFileSync(out, Buffer.from(core.HEAPU8.subarray(ptr, ptr + w * h * 4)));
} else if (what === 'eval') {
  const vars = rest.join(' ');
  const lines = fs.readFileSync(0, 'utf8').split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  const out = lines.map((l) => call('sc_evaluate', 'string', ['string', 'string'], [l, vars]));
  process.stdout.write(out.join('\n') + '\n');
} else if (what === 'link') {
  const text = call('sc_from_link', 'string', ['string'], [rest[0] || '']);
  if (!text) {
    console.log(call('sc_message', 'string', [], []));
    process.exit(1);
  }
  process.stdout.write(text);
} else {
  console.error('usage: core.js plot|eval|link ...');
  process.exit(2);
}
