// What the browser tests share: Debian's Chromium through playwright-core, the built page and
// programs (from the environment ctest gives), headless runs of the native player to compare
// with, and key tokens pressed as a learner presses keys.
import { chromium } from 'playwright-core';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, delimiter } from 'node:path';

export const paths = {
  page: process.env.DOCPLAY_PAGE,       // the empty player, docplay.html
  docplay: process.env.DOCPLAY,         // the native player, for headless runs
  docenta: process.env.DOCENTA,         // the toolkit
  examples: process.env.DOCENTA_EXAMPLES, // the bundled course, built
};

function chromiumOnPath() {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error('chromium is not on PATH (scripts/install-deps installs it)');
}

export async function launch() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumOnPath(), args, headless: true });
}

export function temporaryFolder() {
  return mkdtempSync(join(tmpdir(), 'docplay-web-'));
}

// The page with a course picked as a folder; resolves once the course waits for a key.
export async function openFolder(browser, folder, query = '?seed=1', pageOptions = {}) {
  const page = await browser.newPage({ viewport: { width: 800, height: 500 }, ...pageOptions });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto('file://' + paths.page + query);
  await page.setInputFiles('#folder-input', folder);
  await settle(page, 0);
  return page;
}

// Waits until the program has begun a wait after `before` waits that a key can end (a key
// read, or a timed wait: where a headless run presses its next key), or has ended. A timed
// wait counts only once `timedSteps` more waits have begun.
async function waitPast(player, before, timedSteps) {
  await player.waitForFunction(([n, s]) => {
    const d = window.docplay;
    return d.ended !== null || (d.waits > n && (d.waiting === 'key' || (d.waiting === 'timed' && d.waits > n + s)));
  }, [before, timedSteps], { timeout: 30000, polling: 20 });
}

export async function settle(page, before) {
  await waitPast(page, before, 0);
}

// Presses the token and waits for the program's next wait for it, as settle does. A timed wait
// runs in steps of a tenth of a second, each a wait of its own, and sees a key only at the end
// of a step: after a key pressed there, the step that was going on (or had just begun) is not
// yet the next wait, so that must have begun later still, or be a key read. `player` is the
// frame the player runs in, when that is not the page itself.
export async function pressAndSettle(page, token, player = page) {
  const { waits: before, waiting } = await player.evaluate(() => ({ waits: window.docplay.waits, waiting: window.docplay.waiting }));
  await pressToken(page, token);
  await waitPast(player, before, waiting === 'timed' ? 1 : 0);
}

export async function waits(page) {
  return page.evaluate(() => window.docplay.waits);
}

const namedKeys = {
  Enter: 'Enter', Esc: 'Escape', Space: ' ', Tab: 'Tab', Backspace: 'Backspace', Up: 'ArrowUp',
  Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End',
  PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete', 'Shift+Tab': 'Shift+Tab',
};

// Presses one key token (the headless host's names) on the page's keyboard.
export async function pressToken(page, token) {
  if (namedKeys[token]) return page.keyboard.press(namedKeys[token]);
  if (/^F([1-9]|1[0-2])$/.test(token)) return page.keyboard.press(token);
  if (/^(Ctrl|Alt)\+[A-Z]$/.test(token)) {
    const [modifier, letter] = token.split('+');
    return page.keyboard.press((modifier === 'Ctrl' ? 'Control' : 'Alt') + '+' + letter.toLowerCase());
  }
  if (token.startsWith('"')) return page.keyboard.type(JSON.parse(token));
  if ([...token].length === 1) return page.keyboard.type(token);
  throw new Error('no key for token ' + token);
}

// The screen of a headless run of the native player after the tokens: where the run stops
// for want of a key.
export function headlessScreen(folder, config, tokens, extra = []) {
  const dump = join(temporaryFolder(), 'dump.json');
  const run = spawnSync(paths.docplay, ['--headless', '--seed', '1', '--keys', tokens.join(' '),
    '--dump', dump, ...extra, config], { cwd: folder, encoding: 'utf8' });
  if (!existsSync(dump)) throw new Error('headless run made no dump: ' + run.stderr);
  return JSON.parse(readFileSync(dump, 'utf8'));
}

export function headlessTrace(folder, config, tokens) {
  const dir = temporaryFolder();
  spawnSync(paths.docplay, ['--headless', '--seed', '1', '--keys', tokens.join(' '),
    '--trace', join(dir, 'trace'), config], { cwd: folder });
  return readFileSync(join(dir, 'trace'), 'utf8').trim().split('\n').filter(Boolean).map((l) => JSON.parse(l));
}

// The --png picture of a headless run after the tokens, as a PNG file's bytes.
export function headlessPng(folder, config, tokens, extra = []) {
  const file = join(temporaryFolder(), 'screen.png');
  spawnSync(paths.docplay, ['--headless', '--seed', '1', '--keys', tokens.join(' '),
    '--png', file, ...extra, config], { cwd: folder });
  if (!existsSync(file)) throw new Error('headless run made no picture');
  return readFileSync(file);
}

// Presses the tokens one after another, each once the program waits for it.
export async function pressTokens(page, tokens) {
  for (const token of tokens) await pressAndSettle(page, token);
}

// Where on the page the middle of screen cell (x, y) is (1-based, as the course counts).
export async function cellPoint(page, x, y) {
  return page.evaluate(([cx, cy]) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return { x: box.left + (cx - 0.5) * box.width / 80, y: box.top + (cy - 0.5) * box.height / 25 };
  }, [x, y]);
}

// The cells of a dump: what must be equal between two players.
export function cells(dump) {
  return { text: dump.text, chars: dump.chars, attrs: dump.attrs, cursor: dump.cursor };
}

export function docenta(args, cwd) {
  return execFileSync(paths.docenta, args, { cwd, encoding: 'utf8' });
}

// Plays the tokens in the browser and compares its screen, cell for cell, with a headless run
// of the native player given the same keys, at every wait for a key and at the end (there
// with the exit status too). Returns how many screens were compared.
export async function sameScreens(browser, folder, config, tokens, query = '?seed=1') {
  const page = await openFolder(browser, folder, query);
  let compared = 0;
  for (let i = 0; i <= tokens.length; i++) {
    // One look at the page, so that its screen is the one of the wait it names.
    const state = await page.evaluate(() => {
      const d = window.docplay;
      return { waiting: d.waiting, ended: d.ended, screen: d.screen() };
    });
    if (state.ended !== null) {
      // The end: the last screen before shutdown, as the dump keeps it, and the same status.
      const headless = headlessScreen(folder, config, tokens.slice(0, i));
      assert.deepEqual(cells(state.screen), cells(headless));
      assert.equal(state.ended, headless.exit);
      compared++;
      break;
    }
    // Only where nothing but a key goes on is the headless run that stops for want of keys
    // at the same place; at a timed wait the next key is pressed at once, as headless does.
    if (state.waiting === 'key') {
      const headless = headlessScreen(folder, config, tokens.slice(0, i));
      assert.deepEqual(cells(state.screen), cells(headless), `after ${i} keys: ${tokens.slice(0, i).join(' ')}`);
      compared++;
    }
    if (i === tokens.length) break;
    await pressAndSettle(page, tokens[i]);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
  return compared;
}
