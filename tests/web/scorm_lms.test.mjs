// A published SCORM package in a learning management system's runtime (scorm-again, 1.2 and
// 2004) in Chromium: the keys of a headless run give the runtime the same interactions, score
// and pass or fail as the run's results log; a relaunch with what the runtime kept offers the
// chapter the learner was in, with their texts; the page alone keeps the place in local storage.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { spawnSync } from 'node:child_process';
import { launch, settle, pressAndSettle, cells, paths, temporaryFolder, docenta } from './support.mjs';
import { serve, runtimeRoots, publishedPackage, builtCourse, courseSource, courseWithoutPassScore }
  from './scorm_support.mjs';

// The learner's name and its #D, the menu's first chapter, the question (answered right), its
// two waits, the menu's second chapter (the test) and its #D, its three questions (with the
// seeded orders: right, wrong, right), the results screen and the last #D: the run is back at
// the chapter menu, still in the test chapter.
const tokens = ['"Ann"', 'Enter', 'Enter', 'Enter', '"2"', 'Enter', 'Enter', 'Enter', 'Down',
  'Enter', 'Enter', 'a', 'b', 'b', 'Enter', 'Enter'];
// Up to the test chapter's first screen.
const toTestChapter = tokens.slice(0, 10);

let browser;
let course;
let headless;
before(async () => {
  browser = await launch();
  course = builtCourse();
  headless = headlessRun(tokens);
});
after(async () => { await browser.close(); });

// A headless run with --resume, its place kept in a state folder of its own: its screen and
// results log.
function headlessRun(keys, stateHome = temporaryFolder()) {
  const dir = temporaryFolder();
  const run = spawnSync(paths.docplay, ['--headless', '--seed', '1', '--keys', keys.join(' '),
    '--results', join(dir, 'results.jsonl'), '--dump', join(dir, 'dump.json'), '--resume', 'moons'],
  { cwd: course, encoding: 'utf8', env: { ...process.env, XDG_STATE_HOME: stateHome } });
  const dump = JSON.parse(readFileSync(join(dir, 'dump.json'), 'utf8'));
  let results = [];
  try {
    results = readFileSync(join(dir, 'results.jsonl'), 'utf8').trim().split('\n').map((l) => JSON.parse(l));
  } catch (e) {
    // no results
  }
  return { dump, results, stderr: run.stderr, stateHome };
}

// The frame's player once it waits for a key.
async function player(page) {
  const frame = page.frame({ name: 'sco' }) || page.frames()[1];
  await frame.waitForFunction(() => window.docplay && window.docplay.started, null, { timeout: 30000 });
  await settle(frame, 0);
  await frame.evaluate(() => { window.focus(); document.getElementById('screen').focus(); });
  return frame;
}

async function press(page, frame, keys) {
  for (const token of keys) await pressAndSettle(page, token, frame);
}

async function launchSco(server, version, stored) {
  const page = await browser.newPage({ viewport: { width: 900, height: 600 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  const query = new URLSearchParams({ version, sco: '/sco/index.html?seed=1' });
  if (stored) query.set('stored', JSON.stringify(stored));
  await page.goto(`${server.base}/runtime/scorm_runtime.html?${query}`);
  await page.waitForFunction(() => document.getElementById('sco'));
  await page.evaluate(() => { document.getElementById('sco').name = 'sco'; });
  return { page, frame: await player(page) };
}

const versions = [
  { version: '1.2', wrong: 'wrong', response: 'student_response',
    score: (cmi) => cmi.core.score, status: (cmi) => cmi.core.lesson_status,
    location: (cmi) => cmi.core.lesson_location, exit: (cmi) => cmi.core.exit,
    stored: (cmi) => ({ suspend_data: cmi.suspend_data,
      core: { lesson_location: cmi.core.lesson_location, entry: 'resume' } }) },
  { version: '2004', wrong: 'incorrect', response: 'learner_response',
    score: (cmi) => cmi.score, status: (cmi) => cmi.success_status,
    location: (cmi) => cmi.location, exit: (cmi) => cmi.exit,
    stored: (cmi) => ({ suspend_data: cmi.suspend_data, location: cmi.location, entry: 'resume' }) },
];

for (const v of versions) {
  test(`SCORM ${v.version}: the runtime holds the run's results and offers its place back`,
    { timeout: 300000 }, async () => {
      const pkg = publishedPackage(v.version);
      const server = await serve({ ...runtimeRoots, '/sco/': pkg.sco });
      try {
        const first = await launchSco(server, v.version);
        await press(first.page, first.frame, tokens);
        // The browser is where the headless run stopped.
        assert.deepEqual(cells(await first.frame.evaluate(() => window.docplay.screen())), cells(headless.dump));
        // The learner leaves the page in the middle of the test chapter.
        await first.frame.evaluate(() => { window.location.href = 'about:blank'; });
        await first.page.waitForFunction(() => window.lmsCalls.includes('LMSFinish') ||
                                               window.lmsCalls.includes('Terminate'));
        const cmi = await first.page.evaluate(() => window.lmsData());
        assert.deepEqual(first.page.errors, []);
        await first.page.close();

        // Every judged answer of the results log, in order, as an interaction.
        const answers = headless.results.filter((r) => 'answer' in r);
        assert.equal(answers.length, 4);
        const interactions = Object.values(cmi.interactions.childArray || cmi.interactions);
        assert.deepEqual(interactions.map((i) => [i[v.response], i.result]),
          answers.map((r) => [r.answer, r.right ? 'correct' : v.wrong]));
        assert.deepEqual(interactions.map((i) => i.result),
          ['correct', 'correct', v.wrong, 'correct']);
        // The test's score: two of three right, over the pass score of 60.
        const scores = headless.results.filter((r) => r.kind === 'test' && 'total' in r);
        assert.deepEqual(scores.map((r) => [r.total, r.wrong]), [[3, 1]]);
        assert.equal(Number(v.score(cmi).raw), 67);
        assert.equal(Number(v.score(cmi).min), 0);
        assert.equal(Number(v.score(cmi).max), 100);
        if (v.version === '2004') assert.equal(Number(cmi.score.scaled), 0.67);
        assert.equal(v.status(cmi), 'passed');
        assert.equal(v.location(cmi), 'EXAM');
        assert.equal(v.exit(cmi), 'suspend');
        assert.ok(cmi.suspend_data.length > 0 && cmi.suspend_data.length <= 4096);

        // The relaunch asks, on the same screen as a native --resume run after the same keys.
        const again = await launchSco(server, v.version, v.stored(cmi));
        const asked = headlessRun([], headless.stateHome);
        const screen = await again.frame.evaluate(() => window.docplay.screen());
        assert.deepEqual(cells(screen), cells(asked.dump));
        assert.match(screen.text.join('\n'), /You were in chapter EXAM/);
        await press(again.page, again.frame, ['Y']);
        const resumed = await again.frame.evaluate(() => window.docplay.screen());
        assert.match(resumed.text.join('\n'), /Ready for the test, Ann\?/);
        assert.deepEqual(again.page.errors, []);
        await again.page.close();
      } finally {
        server.close();
      }
    });
}

// A test without a pass score has nothing to pass or fail: the runtime hears the score and
// that the course is completed.
for (const v of versions) {
  test(`SCORM ${v.version}: without a pass score the scored course is completed`, { timeout: 300000 }, async () => {
    const pkg = publishedPackage(v.version, courseWithoutPassScore());
    const server = await serve({ ...runtimeRoots, '/sco/': pkg.sco });
    try {
      const { page, frame } = await launchSco(server, v.version);
      await press(page, frame, tokens);
      const cmi = await page.evaluate(() => window.lmsData());
      assert.equal(Number(v.score(cmi).raw), 67);
      if (v.version === '2004') {
        assert.equal(cmi.completion_status, 'completed');
        assert.equal(cmi.success_status, 'unknown');
      } else {
        assert.equal(cmi.core.lesson_status, 'completed');
      }
      assert.deepEqual(page.errors, []);
      await page.close();
    } finally {
      server.close();
    }
  });
}

test('the package names only its own files and the page with the adapter', () => {
  const pkg = publishedPackage('1.2');
  assert.deepEqual(pkg.names, ['imsmanifest.xml', 'index.html']);
  const manifest = readFileSync(join(pkg.sco, 'imsmanifest.xml'), 'utf8');
  assert.match(manifest, /Moons of the planets/);
  assert.match(manifest, /test\.moons/);
  const named = [...manifest.matchAll(/(?:href|file href)="([^"]+)"/g)].map((m) => m[1]);
  assert.ok(named.length > 0);
  for (const name of named) assert.ok(pkg.names.includes(name), `${name} is not in the zip`);
  assert.deepEqual(readFileSync(publishedPackage('1.2').zip), readFileSync(pkg.zip));
});

test('without a learning system the page keeps the place in local storage', { timeout: 300000 }, async () => {
  const out = join(temporaryFolder(), 'moons.html');
  docenta(['publish', courseSource, '-o', out]);
  const server = await serve({ '/page/': join(out, '..') });
  try {
    const page = await browser.newPage({ viewport: { width: 800, height: 500 } });
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(`${server.base}/page/moons.html?seed=1`);
    await settle(page, 0);
    await press(page, page.mainFrame(), toTestChapter);
    await page.reload();
    await settle(page, 0);
    assert.match((await page.evaluate(() => window.docplay.screen())).text.join('\n'),
      /You were in chapter EXAM/);
    await press(page, page.mainFrame(), ['Y']);
    assert.match((await page.evaluate(() => window.docplay.screen())).text.join('\n'),
      /Ready for the test, Ann\?/);
    // N starts the course again from its first chapter.
    await page.reload();
    await settle(page, 0);
    await press(page, page.mainFrame(), ['N']);
    assert.match((await page.evaluate(() => window.docplay.screen())).text.join('\n'),
      /What is your name\?/);
    assert.deepEqual(errors, []);
    await page.close();
  } finally {
    server.close();
  }
});
