// The browser edition in Debian's Chromium: the title and a seeded game match the headless
// desktop backend's screenshots pixel for pixel, a game is played to a high score with clicks
// and keys, a name typed, and after a reload the table and a saved game are found again; the
// sound runs with a signal once a key was pressed; a second tab waits; the site plays offline
// once its service worker took it; and no page ever says an error on its console.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {execFileSync} = require('node:child_process');
const {chromium} = require('playwright-core');
const {serveSite} = require('./site_server.js');
const {readPng} = require('./png.js');

const here = __dirname;
const site = process.env.VELBRIN_SITE || path.join(here, '../../build-web/site');
const headless = process.env.VELBRIN_HEADLESS || path.join(here, '../../build/velbrin');
const scripts = path.join(here, '../scripts');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH (tools/install-deps.sh --web installs it; CHROMIUM= names another)');
}

let server, browser, scratch;
before(async () => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'velbrin-web-'));
  server = await serveSite(site);
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
  if (scratch) fs.rmSync(scratch, {recursive: true, force: true});
});

// A page in a context of its own (its own IndexedDB), whose console errors, warnings and
// uncaught exceptions fail the test that opened it.
async function openPage(query, context) {
  context = context || await browser.newContext({viewport: {width: 528, height: 660}});
  const page = await context.newPage();
  const said = [];
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') said.push(`console.${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => said.push(`uncaught: ${e.message}`));
  page.said = said;
  await page.goto(server.url + (query || ''));
  return page;
}

function assertQuiet(page) {
  assert.deepStrictEqual(page.said, [], 'the page said:\n' + page.said.join('\n'));
}

async function waitFor(page, what, check, ms = 15000, arg = undefined) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await page.evaluate(check, arg);
    if (value) return value;
    if (page.said.some((line) => line.startsWith('uncaught'))) throw new Error(`${what}: ${page.said.join(' | ')}`);
    if (Date.now() > end) throw new Error(`waited ${ms} ms for ${what}; the page said: ${page.said.join(' | ')}`);
    await page.waitForTimeout(50);
  }
}

async function started(page) {
  await waitFor(page, 'the first frame', () => window.velbrin && window.velbrin.firstFrameAt() !== null);
}

function field(dump, name) {
  const lines = dump.split('\n').filter((l) => l.startsWith(name + '='));
  return lines.length ? lines[lines.length - 1].slice(name.length + 1) : undefined;
}

// --- One list of actions, played by the headless desktop program and by the page.
const KEYS = {RETURN: 'Enter', BACK: 'Escape', LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', UP: 'ArrowUp',
              DOWN: 'ArrowDown', F1: 'F1', F2: 'F2'};
const ANSWERS = {ok: 1, cancel: 2, yes: 6, no: 7};

// The runner's lines of a script file, a click being a tap and its release.
function actionsOf(file, lines) {
  let text = fs.readFileSync(file, 'utf8').split('\n');
  if (lines) text = text.slice(0, lines);
  return text.map((l) => l.trim()).filter((l) => l && !l.startsWith('#') && !l.startsWith('seed '));
}

function headlessScript(seed, actions, shots) {
  const out = [`seed ${seed}`];
  for (const a of actions) {
    const [word, ...rest] = a.split(' ');
    // A click in the page moves the mouse there first.
    if (word === 'tap') out.push(`drag ${rest.join(' ')}`, a, `release ${rest.join(' ')}`);
    else if (word === 'shot') out.push(`shot ${path.join(shots, rest[0] + '.png')}`);
    else if (word === 'type') for (const c of rest.join(' ')) out.push(`char ${c}`);
    else out.push(a);
  }
  out.push('quit');
  return out.join('\n') + '\n';
}

function runHeadless(name, seed, actions) {
  const dir = path.join(scratch, name);
  fs.mkdirSync(dir, {recursive: true});
  fs.writeFileSync(path.join(dir, 'run.script'), headlessScript(seed, actions, dir));
  execFileSync(headless, ['--headless', '--script', path.join(dir, 'run.script'), '--config-dir',
                          path.join(dir, 'config'), '--data-dir', path.join(dir, 'data')], {stdio: 'pipe'});
  return dir;
}

async function canvasRgb(page) {
  const rgba = await page.evaluate(() => {
    const c = document.getElementById('screen');
    return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
  });
  const rgb = Buffer.alloc(rgba.length / 4 * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4) {
    rgb[j++] = rgba[i];
    rgb[j++] = rgba[i + 1];
    rgb[j++] = rgba[i + 2];
  }
  return rgb;
}

async function compareShot(page, dir, name) {
  const want = readPng(fs.readFileSync(path.join(dir, name + '.png')));
  const got = await canvasRgb(page);
  assert.strictEqual(got.length, want.rgb.length, `${name}: the canvas is not ${want.width} x ${want.height}`);
  let differing = 0, first = null;
  for (let i = 0; i < got.length; i += 3) {
    if (got[i] !== want.rgb[i] || got[i + 1] !== want.rgb[i + 1] || got[i + 2] !== want.rgb[i + 2]) {
      if (!first) {
        const p = i / 3;
        first = `(${p % want.width}, ${Math.floor(p / want.width)}) is ${got.subarray(i, i + 3).join(',')} ` +
                `in the page, ${want.rgb.subarray(i, i + 3).join(',')} headless`;
      }
      ++differing;
    }
  }
  if (differing) {
    // Both pictures are kept for a look.
    const kept = fs.mkdtempSync(path.join(os.tmpdir(), `velbrin-web-${name}-`));
    const url = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
    fs.writeFileSync(path.join(kept, 'page.png'), Buffer.from(url.split(',')[1], 'base64'));
    fs.copyFileSync(path.join(dir, name + '.png'), path.join(kept, 'headless.png'));
    assert.fail(`${name}: ${differing} pixels differ from the headless shot; first ${first} (both in ${kept})`);
  }
}

// Plays actions in the page, comparing each shot with the headless run's in dir.
async function play(page, actions, dir) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {x: r.left, y: r.top, zoom: r.width / 176};
  });
  for (const a of actions) {
    if (process.env.VELBRIN_TEST_TRACE) process.stderr.write(a + '\n');
    const [word, ...rest] = a.split(' ');
    if (word === 'wait') {
      await page.evaluate((ms) => window.velbrin.advance(ms), Number(rest[0]));
      continue;
    }
    if (word === 'tap') {
      const [x, y] = rest.map(Number);
      await page.mouse.click(box.x + (x + 0.5) * box.zoom, box.y + (y + 0.5) * box.zoom);
    } else if (word === 'key') {
      assert.ok(KEYS[rest[0]], `no browser key for ${rest[0]}`);
      await page.keyboard.press(KEYS[rest[0]]);
    } else if (word === 'soft') {
      await page.keyboard.press(rest[0] === 'left' ? 'F1' : 'F2');
    } else if (word === 'type' || word === 'char') {
      await page.keyboard.type(rest.join(' '));
    } else if (word === 'menu') {
      await page.evaluate((id) => window.velbrin.menu(id), Number(rest[0]));
    } else if (word === 'answer') {
      await page.evaluate((code) => window.velbrin.answer(code), ANSWERS[rest[0]]);
    } else if (word === 'shot') {
      if (dir) await compareShot(page, dir, rest[0]);
      continue;
    } else if (word !== 'dump') {
      throw new Error(`the test cannot play '${a}' in the page`);
    }
    // Whatever the input brought is done before the next line.
    await page.evaluate(() => window.velbrin.advance(0));
  }
}

const SEED = 11;
const GAME = path.join(scripts, 'high_score.script');

test('the title and a seeded game are drawn as the headless desktop draws them', async () => {
  const actions = ['wait 600', 'shot title', ...actionsOf(GAME, 40).slice(1), 'shot game'];
  const dir = runHeadless('shots', SEED, actions);
  const page = await openPage(`?seed=${SEED}&clock=manual`);
  await started(page);
  await play(page, actions, dir);
  assert.strictEqual(field(await page.evaluate(() => window.velbrin.dump()), 'game.screen'), 'playing');
  assertQuiet(page);
  await page.context().close();
});

test('a game played to a high score keeps its name, and a saved game, across reloads', async () => {
  const name = [...Array(12).fill('key BACK'), 'type Ada', 'shot name', 'answer ok', 'wait 500', 'shot table'];
  const actions = [...actionsOf(GAME), 'wait 6000', ...name];
  const dir = runHeadless('game', SEED, actions);
  const page = await openPage(`?seed=${SEED}&clock=manual`);
  await started(page);
  await play(page, actions, dir);
  let dump = await page.evaluate(() => window.velbrin.dump());
  const score = field(dump, 'game.finalScore');
  assert.ok(Number(score) > 200, `the game ended with ${score} points`);
  assert.match(dump, new RegExp(`^scores\\.0\\.[0-4]=${score} Ada$`, 'm'), 'Ada is not in the easy table');
  await waitFor(page, 'the table to be stored', () => window.velbrin.stores() > 0 && !window.velbrin.storing());

  // Reloaded: View High Scores shows the table with Ada in it.
  await page.reload();
  await started(page);
  await play(page, ['wait 500', 'soft right', 'menu 1811', 'wait 500'], dir);
  dump = await page.evaluate(() => window.velbrin.dump());
  assert.strictEqual(field(dump, 'game.screen'), 'highscores', 'View High Scores did not show the table');
  assert.match(dump, new RegExp(`^scores\\.0\\.[0-4]=${score} Ada$`, 'm'), 'the entry did not survive the reload');

  // A game left by Exit comes back paused after a reload, with its score.
  await play(page, ['key BACK', 'wait 500', ...actionsOf(GAME, 53).slice(1), 'wait 500'], dir);
  dump = await page.evaluate(() => window.velbrin.dump());
  assert.strictEqual(field(dump, 'game.screen'), 'playing', 'the second game is not in play');
  const inPlay = field(dump, 'game.score');
  const stores = await page.evaluate(() => window.velbrin.stores());
  await play(page, ['soft right', 'menu 1816'], dir);
  await waitFor(page, 'the game to be stored at Exit',
                (n) => window.velbrin.stores() > n && !window.velbrin.storing(), 15000, stores);
  await page.reload();
  await started(page);
  await play(page, ['wait 500'], dir);
  dump = await page.evaluate(() => window.velbrin.dump());
  assert.strictEqual(field(dump, 'game.screen'), 'paused', 'the saved game did not come back paused');
  assert.strictEqual(field(dump, 'game.score'), inPlay, 'the saved game lost its score');
  assertQuiet(page);
  await page.context().close();
});

test('the sound runs with a signal once a key was pressed', async () => {
  const page = await openPage('');
  await started(page);
  assert.strictEqual((await page.evaluate(() => window.velbrin.audio())).state, 'none',
                     'the sound started before any key');
  await page.keyboard.press('Enter');
  await waitFor(page, 'Web Audio to run with a signal', () => {
    const a = window.velbrin.audio();
    return a.state === 'running' && a.loudest > 0.01;
  });
  assertQuiet(page);
  await page.context().close();
});

test('a second tab says the game is open in the first', async () => {
  const first = await openPage('');
  await started(first);
  const second = await openPage('', first.context());
  await waitFor(second, 'the notice', () => document.getElementById('notice').textContent);
  const notice = await second.evaluate(() => document.getElementById('notice').textContent);
  assert.match(notice, /open in another tab/);
  assert.strictEqual(await second.evaluate(() => window.velbrin.firstFrameAt()), null, 'the second tab started');
  assertQuiet(first);
  assertQuiet(second);
  await first.context().close();
});

test('the site plays offline once its service worker took it', async () => {
  const page = await openPage('');
  await started(page);
  await waitFor(page, 'the service worker to control the page',
                () => navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null));
  if (!(await page.evaluate(() => navigator.serviceWorker.controller))) {
    await page.reload();
    await waitFor(page, 'the service worker to control the page', () => navigator.serviceWorker.controller !== null);
  }
  await page.context().setOffline(true);
  await page.reload();
  await started(page);
  // The title takes keys once its opening is over: Enter until a game starts.
  const end = Date.now() + 15000;
  while (!/^game\.screen=playing$/m.test(await page.evaluate(() => window.velbrin.dump()))) {
    assert.ok(Date.now() < end, 'no game started offline; the page said: ' + page.said.join(' | '));
    await page.keyboard.press('Enter');
    await page.waitForTimeout(100);
  }
  assertQuiet(page);
  await page.context().close();
});

// The tab hidden as the browser hides it: document.hidden and its event.
function hideTab(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a hidden tab stops the sound and the game, which comes back paused', async () => {
  const page = await openPage(`?seed=${SEED}&clock=manual`);
  await started(page);
  await play(page, actionsOf(GAME, 13).slice(1), null);
  assert.strictEqual(field(await page.evaluate(() => window.velbrin.dump()), 'game.screen'), 'playing');
  await waitFor(page, 'the sound to run', () => window.velbrin.audio().state === 'running');
  await hideTab(page, true);
  await play(page, ['wait 100'], null);
  await waitFor(page, 'the sound to stop', () => window.velbrin.audio().state !== 'running');
  await hideTab(page, false);
  await play(page, ['wait 100'], null);
  assert.strictEqual(field(await page.evaluate(() => window.velbrin.dump()), 'game.screen'), 'paused',
                     'the game did not pause while the tab was hidden');
  await waitFor(page, 'the sound to run again', () => window.velbrin.audio().state === 'running');
  assertQuiet(page);
  await page.context().close();
});

test('a save the browser refuses to store is said on the page, and stored at the next', async () => {
  const page = await openPage(`?seed=${SEED}&clock=manual`);
  await started(page);
  await play(page, actionsOf(GAME, 13).slice(1), null);
  // The store's database refuses every transaction, as a full or locked-down one does.
  await page.evaluate(() => {
    window.realTransaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function () {
      throw new DOMException('the disk is full', 'QuotaExceededError');
    };
  });
  await play(page, ['soft right', 'menu 1816'], null);
  await waitFor(page, 'the notice of the failed store', () => document.getElementById('notice').textContent);
  const notice = await page.evaluate(() => document.getElementById('notice').textContent);
  assert.match(notice, /could not store your progress.*the disk is full/);
  assert.ok(page.said.some((l) => /storing the saved files failed/.test(l)), 'the failure was not on the console');
  page.said.length = 0;
  await page.evaluate(() => {
    IDBDatabase.prototype.transaction = window.realTransaction;
  });
  await page.reload();
  await started(page);
  assert.notStrictEqual(field(await page.evaluate(() => window.velbrin.dump()), 'game.screen'), 'paused',
                        'a game was found though its store failed');
  assertQuiet(page);
  await page.context().close();
});
