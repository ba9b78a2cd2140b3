// The demonstration's web page in headless Chromium, served on 127.0.0.1: the menu appears,
// "Buttons" opens its page, the edit text opens the on-screen keyboard and two taps type "hi",
// the PC keyboard types, closes the keyboard with Enter; at every state the canvas equals,
// pixel for pixel, the headless port's picture of the same taps and keys (web_reference). Then the
// size from the address, and a screen of twice the density, clicked and dragged. Prints the page's figures (load time,
// time per pass, heap); asserts none of them.
//
//   node tests/web/browser_test.mjs <page dir> <web_reference program> [screenshot dir]
//
// Exits 0 when every check passed, 1 on a failure, and 0 with a SKIPPED line when Chromium
// cannot start on this machine.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { ChromiumCannotStart, launch } from './chromium.mjs';
import { serve } from '../../scripts/web_server.mjs';

const [pageDir, referenceProgram, shotDir] = process.argv.slice(2);
if (!pageDir || !referenceProgram) {
  console.error('usage: node tests/web/browser_test.mjs <page dir> <web_reference program> [screenshot dir]');
  process.exit(2);
}
const TEST_MS = 150000;
const timer = setTimeout(() => fail(`the test did not end within ${TEST_MS / 1000} s`), TEST_MS);

const GREY = '404040', FACE = '808080', DESKTOP = 'C6C6C6', WHITE = 'FFFFFF', BLACK = '000000', KEYBOARD = '5590B7';
const at = (x, y, colour, what) => [248 + x, 4 + y, colour, what]; // a pixel of the page window
const menuButton = (i) => [120, 9 + 46 * i + 19]; // middle of menu button i

// The scenario: each step's input, how the page gets it, the pixels to check, and the field's text
// the reference must have typed by then.
const steps = [
  { name: 'menu', probes: [[10, 6, GREY, 'menu padding'], [229, 200, GREY, 'menu right padding'],
    [234, 200, DESKTOP, 'desktop right of the menu'], [20, 17, FACE, 'face of the first button'],
    [20, 431, FACE, 'face of the tenth button']] },
  { name: 'buttons page', tap: menuButton(1), by: 'mouse',
    probes: [at(5, 5, FACE, 'full-width button'), at(11, 101, 'AAAAAA', '3D bevel'), at(10, 200, BLACK, 'flat outline'),
      at(11, 201, FACE, 'flat face'), at(320, 120, GREY, 'page')] },
  { name: 'edit text page', tap: menuButton(2), by: 'mouse', text: '',
    probes: [at(100, 15, WHITE, 'one-line field'), at(100, 300, WHITE, 'multi-line field'), at(100, 34, GREY, 'between the fields')] },
  { name: 'keyboard', tap: [350, 19], by: 'touch', text: '',
    probes: [[400, 100, KEYBOARD, 'keyboard above the keys'], [10, 6, KEYBOARD, 'no menu'], [450, 329, FACE, 'key h'],
      [570, 269, FACE, 'key i'], [730, 449, FACE, 'key Hide']] },
  { name: 'h typed', tap: [480, 329], by: 'mouse', text: 'h' },
  { name: 'hi typed', tap: [600, 269], by: 'touch', text: 'hi' },
  { name: 'PC keyboard: !', key: '!', text: 'hi!' },
  { name: 'PC keyboard: Backspace', key: 'Backspace', text: 'hi' },
  { name: 'PC keyboard: Enter', key: 'Enter', text: 'hi',
    probes: [[10, 6, GREY, 'menu back'], at(100, 300, WHITE, 'multi-line field')] },
];
const KEY_CODES = { '!': 33, Backspace: 8, Enter: 10 };

let browser = null;
let server = null;
const work = mkdtempSync(join(tmpdir(), 'gui-web-test-'));
let checks = 0;

function pass(what) {
  checks++;
  console.log(`ok ${checks} - ${what}`);
}

async function fail(message) {
  console.error(`FAIL: ${message}`);
  await finish(1);
}

async function finish(status) {
  clearTimeout(timer);
  if (browser) await browser.close().catch(() => {});
  if (server) {
    server.closeAllConnections();
    server.close();
  }
  rmSync(work, { recursive: true, force: true });
  process.exit(status);
}

// ---- The reference pictures --------------------------------------------------------------------

function reference(width, height, args) {
  const file = join(work, `reference-${width}x${height}.rgba`);
  const run = spawnSync(referenceProgram, [String(width), String(height), file, ...args], { encoding: 'utf8', timeout: 60000 });
  if (run.status !== 0) throw new Error(`web_reference failed (${run.status ?? run.signal}): ${run.stderr}`);
  const all = readFileSync(file);
  const size = width * height * 4;
  const pictures = [];
  for (let i = 0; i * size < all.length; i++) pictures.push(all.subarray(i * size, (i + 1) * size));
  const texts = run.stdout.trim().split('\n').map((l) => JSON.parse(l.replace(/^text /, '')));
  return { width, height, pictures, texts };
}

// ---- The page ------------------------------------------------------------------------------------

async function canvasPixels(tab) {
  const b64 = await tab.evaluate(`(() => {
    const c = document.getElementById('display');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return btoa(s);
  })()`);
  return Buffer.from(b64, 'base64');
}

const hex = (p, i) => [p[i], p[i + 1], p[i + 2]].map((v) => v.toString(16).padStart(2, '0')).join('').toUpperCase();

function firstProbeMismatch(pixels, width, probes) {
  for (const [x, y, want, what] of probes) {
    const got = hex(pixels, (y * width + x) * 4);
    if (got !== want) return `${what} at ${x},${y} is ${got}, expected ${want}`;
  }
  return null;
}

function difference(got, want, width) {
  if (got.length !== want.length) return `the canvas has ${got.length / 4} pixels, the reference ${want.length / 4}`;
  let count = 0, first = -1;
  for (let i = 0; i < got.length; i += 4) {
    if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2] || got[i + 3] !== want[i + 3]) {
      if (first < 0) first = i;
      count++;
    }
  }
  if (count === 0) return null;
  const x = (first / 4) % width, y = Math.floor(first / 4 / width);
  return `${count} pixels differ from the headless port's picture, the first at ${x},${y}: ${hex(got, first)}, expected ${hex(want, first)}`;
}

async function waitPasses(tab, n) {
  const p0 = await tab.evaluate('guiWeb.passes');
  await tab.waitFor(`guiWeb.passes >= ${p0 + n}`, 10000, `${n} passes`);
}

// Polls the canvas, a couple of passes apart, until problemOf(pixels) finds nothing wrong; fails
// with its last answer after 10 s.
async function untilCanvas(tab, problemOf, what, onFailure = () => {}) {
  const end = Date.now() + 10000;
  for (;;) {
    await waitPasses(tab, 2);
    const pixels = await canvasPixels(tab);
    const problem = problemOf(pixels);
    if (problem === null) return pixels;
    if (Date.now() > end) {
      onFailure(pixels);
      throw new Error(`${what}: ${problem}`);
    }
  }
}

// The canvas shows the probes and equals the reference picture.
function expectPicture(tab, ref, index, probes, what) {
  return untilCanvas(tab, (pixels) => firstProbeMismatch(pixels, ref.width, probes ?? []) ?? difference(pixels, ref.pictures[index], ref.width),
    what, (pixels) => shotDir && writePpm(join(shotDir, `web-failed-${index}.ppm`), pixels, ref.width, ref.height));
}

function expectProbes(tab, width, probes, what) {
  return untilCanvas(tab, (pixels) => firstProbeMismatch(pixels, width, probes), what);
}

function writePpm(file, rgba, width, height) {
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) rgba.copy(rgb, j, i, i + 3);
  writeFileSync(file, Buffer.concat([Buffer.from(`P6 ${width} ${height} 255\n`), rgb]));
}

async function canvasBox(tab) {
  return JSON.parse(await tab.evaluate(`JSON.stringify((() => {
    const c = document.getElementById('display'), r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, pixelsWide: c.width, pixelsHigh: c.height,
             rendering: getComputedStyle(c).imageRendering, ratio: devicePixelRatio };
  })())`));
}

// A press and a release at the middle of display pixel (x, y), a pass or two apart, by the
// mouse's left button or by a finger.
async function tap(tab, [x, y], by) {
  const box = await canvasBox(tab);
  const cx = box.left + ((x + 0.5) * box.width) / box.pixelsWide, cy = box.top + ((y + 0.5) * box.height) / box.pixelsHigh;
  if (by === 'mouse') {
    await tab.mouse('mouseMoved', cx, cy);
    await tab.mouse('mousePressed', cx, cy);
    await waitPasses(tab, 2);
    await tab.mouse('mouseReleased', cx, cy);
  } else {
    await tab.touch('touchStart', cx, cy);
    await waitPasses(tab, 2);
    await tab.touch('touchEnd', cx, cy);
  }
}

// Press, move in steps a pass apart as a hand does, release; display pixels, by the mouse.
async function drag(tab, [x, y], [dx, dy], steps) {
  const box = await canvasBox(tab);
  const css = (px, py) => [box.left + ((px + 0.5) * box.width) / box.pixelsWide, box.top + ((py + 0.5) * box.height) / box.pixelsHigh];
  await tab.mouse('mouseMoved', ...css(x, y));
  await tab.mouse('mousePressed', ...css(x, y));
  for (let i = 1; i <= steps; i++) {
    await waitPasses(tab, 1);
    await tab.send('Input.dispatchMouseEvent', { type: 'mouseMoved', ...xy(css(x + (dx * i) / steps, y + (dy * i) / steps)), button: 'left', buttons: 1 });
  }
  await waitPasses(tab, 1);
  await tab.mouse('mouseReleased', ...css(x + dx, y + dy));
}
const xy = ([x, y]) => ({ x, y });

async function open(tab, url) {
  await tab.goto(url);
  await tab.waitFor('window.guiWeb && (guiWeb.failed || (guiWeb.started && guiWeb.frames > 1))', 30000, `${url} started`);
  const failed = await tab.evaluate('guiWeb.failed');
  if (failed) throw new Error(`${url}: the program did not start: ${failed}`);
}

function noPageErrors(tab, what) {
  if (tab.errors.length) throw new Error(`${what}: the page reported errors: ${tab.errors.join('; ')}`);
}

// ---- The run ---------------------------------------------------------------------------------------

async function main() {
  const inputs = steps.slice(1).map((s) => (s.tap ? `tap:${s.tap[0]},${s.tap[1]}` : `key:${KEY_CODES[s.key]}`));
  const ref = reference(800, 480, inputs);
  const small = reference(320, 240, []);
  if (ref.pictures.length !== steps.length) throw new Error(`web_reference gave ${ref.pictures.length} pictures for ${steps.length} steps`);
  steps.forEach((s, i) => {
    if (s.text !== undefined && ref.texts[i] !== s.text) {
      throw new Error(`${s.name}: on the headless port the field holds "${ref.texts[i]}", not "${s.text}"`);
    }
  });
  pass(`the headless port's taps typed "${ref.texts[5]}", and the PC keys made "${ref.texts[6]}", then "${ref.texts[7]}"`);

  server = await serve(pageDir, 0);
  const base = `http://127.0.0.1:${server.address().port}/`;

  try {
    browser = await launch();
  } catch (e) {
    if (!(e instanceof ChromiumCannotStart)) throw e;
    console.log(`SKIPPED: Chromium cannot start here, so the page is not tested in a browser: ${e.message.split('\n')[0]}`);
    await finish(0);
  }
  console.log(`# ${browser.version}, page at ${base}`);

  // The scenario at the default size, one display pixel to one CSS pixel.
  const tab = await browser.page({ width: 1000, height: 720, scale: 1 });
  await open(tab, base);
  const box = await canvasBox(tab);
  if (box.pixelsWide !== 800 || box.pixelsHigh !== 480 || box.width !== 800 || box.height !== 480) {
    throw new Error(`the canvas is ${box.pixelsWide} x ${box.pixelsHigh} shown at ${box.width} x ${box.height} CSS pixels, not 800 x 480`);
  }
  const about = await tab.evaluate("document.getElementById('about').textContent");
  if (!/demonstration/.test(about) || !/WebAssembly/.test(about)) throw new Error(`the page does not say what it shows: "${about}"`);
  pass('the page shows an 800 x 480 canvas and a line saying what it is');
  for (const [i, step] of steps.entries()) {
    if (step.tap) await tap(tab, step.tap, step.by);
    if (step.key) await tab.key(step.key);
    await expectPicture(tab, ref, i, step.probes, step.name);
    const how = step.tap ? ` (a ${step.by === 'mouse' ? 'click' : 'finger'} at ${step.tap})` : step.key ? ` (key ${step.key})` : '';
    pass(`${step.name}${how}: ${step.probes ? 'its pixels, and ' : ''}the canvas equals the headless port's picture`);
    if (shotDir && (i === 1 || i === 5)) writeFileSync(join(shotDir, `web-${i === 1 ? 'buttons' : 'keyboard'}.png`), await tab.screenshot());
  }
  noPageErrors(tab, 'the scenario');
  const figures = JSON.parse(await tab.evaluate(`JSON.stringify({ firstFrameMs: guiWeb.firstFrameMs, passMs: guiWeb.passMs,
    heapPeak: Module._gui_web_heap_peak(), heapSize: Module._gui_web_heap_size(), memory: Module.HEAPU8.length })`));

  // The size from the address.
  const sized = await browser.page({ width: 1000, height: 720, scale: 1 });
  await open(sized, `${base}?size=320x240`);
  const smallBox = await canvasBox(sized);
  if (smallBox.pixelsWide !== 320 || smallBox.pixelsHigh !== 240) throw new Error(`?size=320x240 gave a ${smallBox.pixelsWide} x ${smallBox.pixelsHigh} canvas`);
  await expectPicture(sized, small, 0, [[5, 5, GREY, 'menu']], 'the menu at 320 x 240');
  pass('?size=320x240: a 320 x 240 display whose menu equals the headless port\'s at that size');
  await open(sized, `${base}?size=2048x2048`);
  const large = await sized.evaluate("JSON.stringify([document.getElementById('display').width, document.getElementById('display').height, Module.HEAPU8.length, guiWeb.frames])");
  const [lw, lh, memory] = JSON.parse(large);
  if (lw !== 2048 || lh !== 2048 || memory <= 16777216) throw new Error(`?size=2048x2048 gave [width, height, memory, frames] ${large}`);
  pass(`?size=2048x2048: the largest display starts, its memory grown to ${memory} bytes`);
  await sized.goto(`${base}?size=320x0`);
  await sized.waitFor('guiWeb.failed', 10000, 'a refused size reported');
  const said = await sized.evaluate("document.getElementById('status').textContent");
  if (!/320x0/.test(said)) throw new Error(`a refused size says "${said}"`);
  pass(`?size=320x0 is refused on the page: "${said}"`);

  // Twice the density: each display pixel 2 x 2 device pixels, and clicks still land.
  const dense = await browser.page({ width: 1000, height: 720, scale: 2 });
  await open(dense, base);
  const denseBox = await canvasBox(dense);
  if (denseBox.ratio !== 2 || denseBox.width !== 800 || denseBox.pixelsWide !== 800 || denseBox.rendering !== 'pixelated') {
    throw new Error(`at 2 device pixels per CSS pixel the canvas is ${JSON.stringify(denseBox)}`);
  }
  await tap(dense, steps[1].tap, 'mouse');
  await expectPicture(dense, ref, 1, steps[1].probes, 'buttons page at twice the density');
  // A drag with the mouse scrolls the menu to its end (683 pixels of buttons in 460), as in the simulator.
  await drag(dense, [120, 400], [0, -380], 19);
  await expectProbes(dense, 800, [[20, 465, FACE, 'face of the last button'], [20, 12, GREY, 'gap above the sixth button'],
    [20, 471, GREY, 'bottom padding']], 'menu dragged to its end');
  if (shotDir) writeFileSync(join(shotDir, 'web-dense.png'), await dense.screenshot());
  noPageErrors(dense, 'twice the density');
  pass('at twice the density the canvas keeps 800 x 480 pixels shown 2 x 2 device pixels each (pixelated), a click opens "Buttons" and a drag scrolls the menu');

  printFigures(figures);
  console.log(`${checks} passed, 0 failed`);
  await finish(0);
}

function printFigures({ firstFrameMs, passMs, heapPeak, heapSize, memory }) {
  const pct = (values, p) => {
    const v = [...values].sort((a, b) => a - b);
    return v.length ? v[Math.min(v.length - 1, Math.floor((p / 100) * v.length))] : NaN;
  };
  const drew = passMs.filter(([, , d]) => d), idle = passMs.filter(([, , d]) => !d);
  const f = (ms) => ms.toFixed(1);
  const line = (what, values) => `${what} median ${f(pct(values, 50))}, most ${f(Math.max(...values))}`;
  console.log(`# figures: first frame on the canvas ${f(firstFrameMs)} ms after the page's start`);
  console.log(`# figures: ${drew.length} frames that drew, ms: ${line('pass', drew.map(([p]) => p))}; ` +
    `${line('canvas copy', drew.map(([, c]) => c))}; ${line('both', drew.map(([p, c]) => p + c))}`);
  console.log(`# figures: ${idle.length} frames with nothing to draw, ms: ${line('pass', idle.map(([p]) => p))}`);
  console.log(`# figures: library heap at most ${heapPeak} of ${heapSize} bytes; WebAssembly memory ${memory} bytes; ` +
    `gui_demo.wasm ${statSync(join(pageDir, 'gui_demo.wasm')).size} bytes, gui_demo.js ${statSync(join(pageDir, 'gui_demo.js')).size}, ` +
    `gui_web.js ${statSync(join(pageDir, 'gui_web.js')).size}, index.html ${statSync(join(pageDir, 'index.html')).size}`);
}

main().catch((e) => fail(e.message));
