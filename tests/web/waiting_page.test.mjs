// A page that waits for the learner, with nothing blinking on its screen, asks the browser
// for no timer and no animation frame: it uses no CPU until an event comes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, settle, paths } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('a page waiting for a key asks for no timer or animation frame', async () => {
  const page = await browser.newPage();
  await page.addInitScript(() => {
    window.asked = [];
    for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
      const original = window[name];
      window[name] = (...args) => { window.asked.push(name); return original(...args); };
    }
  });
  await page.goto('file://' + paths.page + '?seed=1');
  await page.setInputFiles('#folder-input', paths.examples);
  await settle(page, 0);
  const before = await page.evaluate(() => window.asked.length);
  await page.waitForTimeout(1500);
  assert.deepEqual(await page.evaluate((n) => window.asked.slice(n), before), []);
  assert.equal(await page.evaluate(() => window.docplay.waiting), 'key');
  await page.close();
});
