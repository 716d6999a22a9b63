// What the learner sees and hears in the browser is what the native player makes: the canvas
// holds the very pixels of the --png picture of the same screen, and the tones of a tune are
// put on the WebAudio clock at the times of the headless trace.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openFolder, pressTokens, headlessPng, headlessTrace, paths } from './support.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// The canvas against a PNG file's pixels, decoded by the browser without colour conversion.
async function canvasAgainstPng(page, png) {
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const scratch = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    scratch.drawImage(bitmap, 0, 0);
    const want = scratch.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const canvas = document.getElementById('screen');
    const got = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let differing = 0;
    let first = null;
    for (let i = 0; i < Math.min(want.length, got.length); i += 4) {
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) {
        if (first === null) first = { x: (i / 4) % bitmap.width, y: Math.floor(i / 4 / bitmap.width) };
        differing++;
      }
    }
    return { png: [bitmap.width, bitmap.height], canvas: [canvas.width, canvas.height], differing, first };
  }, png.toString('base64'));
}

const pictureCases = [
  { name: 'the first page and its button bar', tokens: [], query: '?seed=1', extra: [] },
  { name: 'the chapter menu', tokens: ['Enter', 'Enter'], query: '?seed=1', extra: [] },
  { name: 'the chapter menu on the monochrome adapter', tokens: ['Enter', 'Enter'],
    query: '?seed=1&mono', extra: ['--mono'] },
];

for (const c of pictureCases) {
  test(`canvas pixels equal the --png picture: ${c.name}`, async () => {
    const page = await openFolder(browser, paths.examples, c.query);
    await pressTokens(page, c.tokens);
    const compared = await canvasAgainstPng(page, headlessPng(paths.examples, 'tour', c.tokens, c.extra));
    assert.deepEqual(compared.png, [720, 400]);
    assert.deepEqual(compared.canvas, [720, 400]);
    assert.equal(compared.differing, 0, `first differing pixel at ${JSON.stringify(compared.first)}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}

test('the tones of a #P tune are put on the WebAudio clock at the times of the trace', { timeout: 120000 }, async () => {
  // Music and voice, the menu's right column's fourth chapter: TUNE.MUS, then the voice.
  const tokens = ['Enter', 'Enter', 'Right', 'Down', 'Down', 'Down', 'Enter'];
  const page = await openFolder(browser, paths.examples);
  await pressTokens(page, tokens);
  const heard = await page.evaluate(() => ({
    state: window.docplay.ended === null ? 'running' : 'ended',
    events: window.docplay.speakerEvents,
  }));
  const traced = headlessTrace(paths.examples, 'tour', tokens).filter((e) => e.ev === 'tone' || e.ev === 'off');
  const played = heard.events.filter((e) => e.ev === 'tone' || e.ev === 'off');
  assert.ok(traced.length > 20, `the trace has only ${traced.length} tone events`);
  assert.deepEqual(played.map((e) => [e.ev, e.hz]), traced.map((e) => [e.ev, e.hz]));
  // Times relative to the first tone: the page's seconds against the trace's milliseconds.
  for (let i = 1; i < traced.length; i++) {
    const playedMs = (played[i].audioTime - played[0].audioTime) * 1000;
    const tracedMs = traced[i].t - traced[0].t;
    assert.ok(Math.abs(playedMs - tracedMs) < 0.5,
      `event ${i} (${traced[i].ev}) at ${playedMs.toFixed(2)} ms, the trace says ${tracedMs} ms`);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});
