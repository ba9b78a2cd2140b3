// Headless Chromium driven through its remote debugging protocol over a pipe (no port, no
// package): launch() starts the browser, page() opens a tab to talk to. Every wait has a time-out,
// and close() ends the browser (SIGKILL after a grace period); so does the process's exit.
//
//   const browser = await launch();          // throws ChromiumCannotStart when it cannot start
//   const tab = await browser.page({ width: 1000, height: 700, scale: 1 });
//   await tab.goto('http://127.0.0.1:8080/');
//   const title = await tab.evaluate('document.title');
//   await browser.close();
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export class ChromiumCannotStart extends Error {}

const COMMAND_MS = 30000; // longest wait for one answer of the browser

export function withTimeout(promise, ms, what) {
  let timer;
  return Promise.race([
    promise,
    new Promise((_, fail) => {
      timer = setTimeout(() => fail(new Error(`${what}: no answer within ${ms} ms`)), ms);
    }),
  ]).finally(() => clearTimeout(timer));
}

export async function launch({ executable = process.env.CHROMIUM ?? 'chromium', startMs = 30000 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'gui-web-chromium-'));
  // --no-sandbox: the sandbox needs user namespaces or a setuid helper, which containers and root
  // lack; the browser only opens this machine's own page. --disable-dev-shm-usage: a container's
  // /dev/shm may be too small for the renderer's memory.
  const args = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
    '--no-first-run', '--no-default-browser-check', '--disable-extensions', '--disable-background-networking',
    '--disable-sync', '--disable-component-update', '--mute-audio', '--hide-scrollbars', 'about:blank'];
  let child;
  try {
    // fd 3: what the browser reads (commands), fd 4: what it writes (answers and events).
    child = spawn(executable, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  } catch (e) {
    rmSync(profile, { recursive: true, force: true });
    throw new ChromiumCannotStart(`${executable}: ${e.message}`);
  }
  const browser = new Browser(child, profile);
  try {
    const version = await withTimeout(browser.send('Browser.getVersion'), startMs, 'Chromium start');
    browser.version = version.product;
  } catch (e) {
    await browser.close();
    throw new ChromiumCannotStart(`${e.message}${browser.log ? '\n' + browser.log.slice(-2000) : ''}`);
  }
  return browser;
}

class Browser {
  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.log = '';
    this.nextId = 1;
    this.waiting = new Map(); // id -> {ok, fail}
    this.listeners = new Set(); // (message) => void, for events
    this.exited = new Promise((ok) => child.once('exit', ok));
    this.spawnError = new Promise((ok) => child.once('error', ok));
    let pending = '';
    child.stderr.setEncoding('utf8');
    child.stderr.on('data', (text) => {
      this.log = (this.log + text).slice(-20000);
    });
    child.stdio[4].setEncoding('utf8');
    child.stdio[4].on('data', (text) => {
      pending += text;
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        this.receive(JSON.parse(pending.slice(0, end)));
        pending = pending.slice(end + 1);
      }
    });
    const gone = (why) => {
      for (const { fail } of this.waiting.values()) fail(new Error(`Chromium ${why}`));
      this.waiting.clear();
    };
    child.once('exit', (code, signal) => gone(`ended (${signal ?? code})`));
    child.once('error', (e) => gone(`cannot run: ${e.message}`));
    child.stdio[3].on('error', () => {}); // a write after the browser ended: the answer fails instead
    this.onExit = () => child.kill('SIGKILL');
    process.once('exit', this.onExit);
  }

  receive(message) {
    if (message.id !== undefined) {
      const w = this.waiting.get(message.id);
      if (!w) return;
      this.waiting.delete(message.id);
      if (message.error) w.fail(new Error(`${w.method}: ${message.error.message}`));
      else w.ok(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const answer = new Promise((ok, fail) => this.waiting.set(id, { ok, fail, method }));
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return withTimeout(answer, COMMAND_MS, method);
  }

  // A new tab of width x height CSS pixels at scale device pixels per CSS pixel.
  async page({ width, height, scale = 1 }) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(this, sessionId);
    await tab.send('Page.enable');
    await tab.send('Runtime.enable');
    await tab.setViewport({ width, height, scale });
    return tab;
  }

  async close() {
    process.removeListener('exit', this.onExit);
    if (this.child.exitCode === null && this.child.signalCode === null) {
      try {
        await withTimeout(this.send('Browser.close'), 3000, 'Browser.close');
      } catch {
        // ended below
      }
      this.child.kill('SIGTERM');
      const ended = await Promise.race([this.exited.then(() => true), new Promise((ok) => setTimeout(ok, 3000, false))]);
      if (!ended) {
        this.child.kill('SIGKILL');
        await Promise.race([this.exited, new Promise((ok) => setTimeout(ok, 3000))]);
      }
    }
    rmSync(this.profile, { recursive: true, force: true });
  }
}

class Tab {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.errors = []; // exceptions and console errors of the page
    browser.listeners.add((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.exceptionThrown') this.errors.push(m.params.exceptionDetails.exception?.description ?? m.params.exceptionDetails.text);
      if (m.method === 'Runtime.consoleAPICalled' && m.params.type === 'error') {
        this.errors.push(m.params.args.map((a) => a.value ?? a.description).join(' '));
      }
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  setViewport({ width, height, scale = 1 }) {
    return this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: false });
  }

  async goto(url) {
    const loaded = new Promise((ok) => {
      const listener = (m) => {
        if (m.sessionId === this.sessionId && m.method === 'Page.loadEventFired') {
          this.browser.listeners.delete(listener);
          ok();
        }
      };
      this.browser.listeners.add(listener);
    });
    const result = await this.send('Page.navigate', { url });
    if (result.errorText) throw new Error(`${url}: ${result.errorText}`);
    await withTimeout(loaded, COMMAND_MS, `loading ${url}`);
  }

  // The value of a JavaScript expression in the page (a promise is awaited).
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Polls the expression every 50 ms until it is truthy; its last value, or an error after ms.
  async waitFor(expression, ms, what) {
    const end = Date.now() + ms;
    for (;;) {
      const v = await this.evaluate(expression);
      if (v) return v;
      if (Date.now() > end) throw new Error(`${what}: not within ${ms} ms`);
      await new Promise((ok) => setTimeout(ok, 50));
    }
  }

  mouse(type, x, y) {
    return this.send('Input.dispatchMouseEvent', { type, x, y, button: type === 'mouseMoved' ? 'none' : 'left',
      buttons: type === 'mousePressed' ? 1 : 0, clickCount: type === 'mouseMoved' ? 0 : 1 });
  }

  touch(type, x, y) {
    return this.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  }

  // A key as a keyboard sends it: a character (with its text) or a named key (Backspace, Enter).
  async key(name) {
    const named = { Backspace: 8, Enter: 13 };
    const down = named[name] !== undefined
      ? { type: 'rawKeyDown', key: name, code: name, windowsVirtualKeyCode: named[name] }
      : { type: 'keyDown', key: name, text: name };
    if (name === 'Enter') Object.assign(down, { type: 'keyDown', text: '\r' });
    await this.send('Input.dispatchKeyEvent', down);
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', key: name, code: down.code, windowsVirtualKeyCode: down.windowsVirtualKeyCode });
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }
}
