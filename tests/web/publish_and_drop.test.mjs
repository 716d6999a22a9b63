// A published page plays its course at once, from file://, with the headless run's screen; the
// empty player plays a course dropped as a zip of its files the same way.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import { launch, settle, headlessScreen, cells, paths, temporaryFolder, docenta } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

test('docenta publish makes one page that plays the tour at once', async () => {
  const out = join(temporaryFolder(), 'tour.html');
  docenta(['publish', paths.examples, '-o', out]);
  const page = await browser.newPage();
  const requests = [];
  page.on('request', (r) => { if (!r.url().startsWith('file://') && !r.url().startsWith('data:')) requests.push(r.url()); });
  await page.goto('file://' + out + '?seed=1');
  await settle(page, 0);
  assert.deepEqual(cells(await page.evaluate(() => window.docplay.screen())),
                   cells(headlessScreen(paths.examples, 'tour', [])));
  assert.deepEqual(requests, []);
  assert.ok(statSync(out).size <= 600 * 1024, `the page is ${statSync(out).size} bytes`);
  await page.close();
});

// A browser that lacks what the page needs to run the program is told so on the page, not
// left with an empty canvas.
test('a browser that cannot run the program says so on the published page', async () => {
  const out = join(temporaryFolder(), 'tour.html');
  docenta(['publish', paths.examples, '-o', out]);
  const page = await browser.newPage();
  await page.addInitScript(() => { delete window.DecompressionStream; });
  await page.goto('file://' + out + '?seed=1');
  await page.waitForFunction(() => document.getElementById('drop').classList.contains('shown'));
  const message = await page.evaluate(() => document.getElementById('drop').textContent.trim());
  assert.match(message, /^The course cannot be played in this browser: .*DecompressionStream/);
  assert.equal(await page.evaluate(() => window.docplay.ended), null);
  await page.close();
});

test('a course dropped as a zip of its files plays', async () => {
  const zip = join(temporaryFolder(), 'tour.zip');
  execFileSync('python3', ['-c', `import zipfile,os,sys
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for n in sorted(os.listdir(sys.argv[2])): z.write(os.path.join(sys.argv[2], n), 'tour/' + n)`, zip, paths.examples]);
  const page = await browser.newPage();
  await page.goto('file://' + paths.page + '?seed=1');
  const bytes = [...readFileSync(zip)];
  await page.evaluate((b) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(b)], 'tour.zip', { type: 'application/zip' }));
    window.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, bytes);
  await settle(page, 0);
  assert.deepEqual(cells(await page.evaluate(() => window.docplay.screen())),
                   cells(headlessScreen(paths.examples, 'tour', [])));
  await page.close();
});
