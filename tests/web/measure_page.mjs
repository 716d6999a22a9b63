// Figures of the web player for docs/performance.md (not a test): the pages' sizes, raw and
// gzipped; the first frame after navigation from file:// in headless Chromium; and what a
// waiting page asks of the browser (timers and animation frames while nothing changes).
// Run from tests/web with the environment ctest gives web_player (see docs/performance.md).
import { readFileSync, writeFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { launch, settle, paths, temporaryFolder, docenta } from './support.mjs';

const published = join(temporaryFolder(), 'tour.html');
docenta(['publish', paths.examples, '-o', published]);
for (const [name, file] of [['docplay.html', paths.page], ['published tour', published]]) {
  const bytes = readFileSync(file);
  console.log(`${name}: ${statSync(file).size} bytes, ${gzipSync(bytes, { level: 9 }).length} gzipped`);
}

// The first frame against what the same browser takes to run the first script of a page that
// holds nothing but a canvas (the floor of any page), each the median of 15 in the same run.
const bare = join(temporaryFolder(), 'bare.html');
writeFileSync(bare, '<!DOCTYPE html><canvas width="720" height="400"></canvas>' +
                    '<script>window.firstScriptMs = performance.now();</script>');
const browser = await launch();
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
const firstFrames = [];
const bareScripts = [];
for (let run = 0; run < 15; run++) {
  const page = await browser.newPage();
  await page.goto('file://' + published + '?seed=1');
  await page.waitForFunction(() => window.docplay.firstFrameMs !== null);
  firstFrames.push(await page.evaluate(() => window.docplay.firstFrameMs));
  await page.close();
  const barePage = await browser.newPage();
  await barePage.goto('file://' + bare);
  bareScripts.push(await barePage.evaluate(() => window.firstScriptMs));
  await barePage.close();
}
const frame = median(firstFrames);
const floor = median(bareScripts);
console.log(`first frame after navigation: median ${frame.toFixed(1)} ms ` +
            `(min ${firstFrames[0].toFixed(1)}, max ${firstFrames[14].toFixed(1)}); ` +
            `a bare page's first script: median ${floor.toFixed(1)} ms; ratio ${(frame / floor).toFixed(2)}`);

// Counts the page's timers and animation frames from the start.
const page = await browser.newPage();
await page.addInitScript(() => {
  window.asked = { timeouts: 0, frames: 0, intervals: 0 };
  const [timeout, frame, interval] = [window.setTimeout, window.requestAnimationFrame, window.setInterval];
  window.setTimeout = (...a) => { window.asked.timeouts++; return timeout(...a); };
  window.requestAnimationFrame = (...a) => { window.asked.frames++; return frame(...a); };
  window.setInterval = (...a) => { window.asked.intervals++; return interval(...a); };
});
await page.goto('file://' + published + '?seed=1');
await settle(page, 0);
const before = await page.evaluate(() => ({ ...window.asked }));
const client = await page.context().newCDPSession(page);
await client.send('Performance.enable');
const metric = async () => Object.fromEntries((await client.send('Performance.getMetrics')).metrics
  .map((m) => [m.name, m.value]));
const start = await metric();
await new Promise((resolve) => setTimeout(resolve, 5000));
const end = await metric();
const later = await page.evaluate(() => ({ ...window.asked }));
console.log(`waiting 5 s at the first page's button bar: ${later.timeouts - before.timeouts} timeouts, ` +
            `${later.frames - before.frames} animation frames, ${later.intervals - before.intervals} intervals, ` +
            `${((end.TaskDuration - start.TaskDuration) * 1000).toFixed(1)} ms of the page's tasks`);
await browser.close();
