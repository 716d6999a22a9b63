// The mouse and a touch screen work the course as the terminal's mouse does: a move of the
// pointer by a cell is the PC mouse's move past its threshold, a click or a tap is the left
// button. Compared with headless runs of the same steps as mouse tokens.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openFolder, pressTokens, settle, waits, cellPoint, headlessScreen, cells,
  paths } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

async function afterAction(page, action) {
  const n = await waits(page);
  await action();
  await settle(page, n);
}

async function sameAsHeadless(page, tokens) {
  assert.deepEqual(cells(await page.evaluate(() => window.docplay.screen())),
                   cells(headlessScreen(paths.examples, 'tour', tokens)), tokens.join(' '));
}

test('a click on a button of the bar and on a menu entry', { timeout: 120000 }, async () => {
  const page = await openFolder(browser, paths.examples);
  // The first move only tells the page where the pointer is.
  let at = await cellPoint(page, 40, 12);
  await page.mouse.move(at.x, at.y);
  at = await cellPoint(page, 40, 13);
  await afterAction(page, () => page.mouse.move(at.x, at.y));
  await sameAsHeadless(page, ['MouseDown']);
  await afterAction(page, () => page.mouse.click(at.x, at.y));
  await sameAsHeadless(page, ['MouseDown', 'ClickLeft']);

  // The menu: the bar follows the pointer one entry per move, and a click runs the entry.
  const page2 = await openFolder(browser, paths.examples);
  await pressTokens(page2, ['Enter', 'Enter']);
  at = await cellPoint(page2, 40, 12);
  await page2.mouse.move(at.x, at.y);
  at = await cellPoint(page2, 40, 13);
  await afterAction(page2, () => page2.mouse.move(at.x, at.y));
  await sameAsHeadless(page2, ['Enter', 'Enter', 'MouseDown']);
  await afterAction(page2, () => page2.mouse.click(at.x, at.y));
  await sameAsHeadless(page2, ['Enter', 'Enter', 'MouseDown', 'ClickLeft']);
  assert.deepEqual([...page.errors, ...page2.errors], []);
  await page.close();
  await page2.close();
});

test('taps on a touch screen are left clicks where the finger touches', { timeout: 120000 }, async () => {
  const page = await openFolder(browser, paths.examples, '?seed=1', { hasTouch: true, isMobile: true });
  assert.ok(await page.evaluate(() => document.getElementById('touch').classList.contains('shown')),
            'a touch screen gets the row of keys');
  let at = await cellPoint(page, 40, 12);
  await afterAction(page, () => page.touchscreen.tap(at.x, at.y));
  await sameAsHeadless(page, ['ClickLeft']);
  at = await cellPoint(page, 40, 13);
  await afterAction(page, () => page.touchscreen.tap(at.x, at.y));
  await sameAsHeadless(page, ['ClickLeft', 'MouseDown', 'ClickLeft']);
  assert.deepEqual(page.errors, []);
  await page.close();
});
