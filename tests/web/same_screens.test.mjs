// The same keys give the same screens in the browser as in a headless run of the native
// player, cell for cell, at every wait for a key: the bundled tour through all of its
// chapters, a new course as `docenta new` writes it, and a course whose chapter is broken.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync, copyFileSync, readdirSync, unlinkSync } from 'node:fs';
import { join } from 'node:path';
import { launch, sameScreens, paths, temporaryFolder, docenta } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('the tour: every chapter from the menu, its questions and its help', { timeout: 600000 }, async () => {
  const tokens = ['Enter', 'Enter'];
  // The menu's chapters one after another: each is entered and left with the keys it asks for.
  for (let chapter = 0; chapter < 8; chapter++) {
    tokens.push(...Array(chapter).fill('Down'), 'Enter', 'Enter', 'Enter', 'Esc', 'Enter', 'Enter');
  }
  const compared = await sameScreens(browser, paths.examples, 'tour', tokens);
  assert.ok(compared > 10, `only ${compared} screens were compared`);
});

test('a new course as docenta writes it', { timeout: 120000 }, async () => {
  const source = join(temporaryFolder(), 'first');
  docenta(['new', source, '--name', 'first']);
  docenta(['build', source]);
  await sameScreens(browser, join(source, 'play'), 'first', ['Enter', 'Down', 'Enter', '"yes"', 'Enter', 'Enter', 'Esc', 'Enter']);
});

test('a broken chapter shows the same message box as the terminal', { timeout: 120000 }, async () => {
  const folder = temporaryFolder();
  for (const name of readdirSync(paths.examples)) copyFileSync(join(paths.examples, name), join(folder, name));
  // The first chapter compiled, with a kind tag that is not a chapter's: the format message.
  unlinkSync(join(folder, 'TOUR.chp'));
  writeFileSync(join(folder, 'TOUR.bin'), Buffer.from([3, 0x43, 0x48, 0x51, 0, 0, 0, 0]));
  const compared = await sameScreens(browser, folder, 'tour', ['Enter', 'Enter']);
  assert.ok(compared >= 1);
});
