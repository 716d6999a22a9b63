// A course of every command family (families_course) played in the browser and in a headless
// run of the native player with the same keys: the same screens, cell for cell, at every wait
// for a key. The course has two configurations over the same files: `families` (the display,
// text and sound families from a chapter menu) and `asking` (every kind of question from a
// second menu). The questions are answered right and wrong, the button bar opens help and
// hypertext and goes a page back, and each menu is left with its QUIT.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, sameScreens, headlessScreen, temporaryFolder, docenta } from './support.mjs';

const source = join(dirname(fileURLToPath(import.meta.url)), 'families_course');

let browser;
let course;
before(async () => {
  browser = await launch();
  course = join(temporaryFolder(), 'families');
  docenta(['build', source, '-o', course]);
  // The second configuration: the same colours, starting at the questions' menu chapter.
  docenta(['configure', 'asking', '--first', 'ASKING', '--normal', '15', '1', '--highlight', '14', '1'], course);
});
after(async () => { await browser.close(); });

// The menus keep their bar on the chapter chosen last; both have two columns, so Down moves
// two chapters on and Left and Right one.
const families = [
  // START (M, W): HELP and its second topic, the hot word's page, CONTINUE, PAGEBACK, and on.
  'Left', 'Enter', 'Down', 'Enter', 'Enter', 'Right', 'Right', 'Right', 'Enter', 'Enter',
  'Right', 'Right', 'Enter', 'Left', 'Enter', 'Enter', 'Enter',
  // TEXT (text lines, inline codes, literal lines, C, R, D): the pause, the bar.
  'Enter', 'Enter', 'Enter',
  // YOURS (O, Y): an empty line is refused, a typing slip taken back; QUIT on the bar.
  'Right', 'Enter', 'Enter', '"Anx"', 'Backspace', '"n"', 'Enter', '"Bo"', 'Enter', 'Right', 'Enter',
  // LINES (H, T).
  'Down', 'Enter', 'Enter',
  // BOXES (B, E): the pop-up box, the pause, the bar after the partial clearing, the last bar.
  'Left', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter',
  // STORED (G): two pauses, the message of a screen not on file, the ANSI screen's bar.
  'Down', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter',
  // STORES (S): the pause between the wipes, the bar.
  'Right', 'Enter', 'Enter', 'Enter',
  // SOUNDS (D, N, U).
  'Down', 'Enter', 'Enter', 'Enter',
  // PICTURE (A): five pages with pauses, the big letters' bar.
  'Left', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter',
  // MUSIC (P, V).
  'Down', 'Enter', 'Enter',
  // The menu's QUIT ends the course.
  'Right', 'Enter',
];

const asking = [
  // ASKING (M): its bar.
  'Enter',
  // ROBOT (QQ,R): right, then wrong, and the pause.
  'Enter', '"8 legs"', 'Enter', '"London"', 'Enter', 'Enter',
  // WINDOW (QQ,B): right and its window's wait, wrong and its wait, the bar.
  'Right', 'Enter', '"3"', 'Enter', 'Enter', '"five"', 'Enter', 'Enter', 'Enter',
  // KEYQ (QQ,K): the right key, then a wrong one.
  'Down', 'Enter', 'y', 'x', 'Enter',
  // BRANCH (QQ,C): right within a longer answer, then wrong.
  'Left', 'Enter', '"the Pacific"', 'Enter', '"Mars"', 'Enter', 'Enter',
  // WORD (QQ,F): wrong keys up to the attempts, where the letter is written anyway; no limit.
  'Down', 'Enter', 'p', 'l', 'x', 'x', 'n', 'e', 't', 'm', 'o', 'q', 'o', 'n', 'Enter',
  // CHOICE (QM, compiled): a wrong letter, its pause, the right choice by the arrows.
  'Right', 'Enter', 'a', 'Enter', 'Down', 'Enter', 'Enter', 'Enter',
  // TEST (QT,T): the introduction, a hint, right, wrong, right by the arrows; the results.
  'Down', 'Enter', 'Enter', 'H', 'Enter', 'a', 'b', 'Down', 'Down', 'Enter', 'Enter', 'Enter',
  // QUIZ (QT,Q, compiled): a right match, a wrong and then a right second try, an item
  // already answered, the last match; each blink and message ended by a key; the results.
  'Left', 'Enter', 'a', 'c', 'Enter', 'b', 'b', 'a', 'Enter', 'a', 'Enter', 'c', 'b', 'Enter',
  'Enter', 'Enter',
  // The menu's QUIT.
  'Down', 'Enter',
];

test('the display, text and sound families from their chapter menu', { timeout: 600000 }, async () => {
  const compared = await sameScreens(browser, course, 'families', families, '?seed=1&config=families');
  assert.ok(compared > 55, `only ${compared} screens were compared`);
  assert.equal(headlessScreen(course, 'families', families).stopped, 'end', 'the keys end at the menu\'s QUIT');
});

test('every kind of question from the second menu', { timeout: 600000 }, async () => {
  const compared = await sameScreens(browser, course, 'asking', asking, '?seed=1&config=asking');
  assert.ok(compared > 65, `only ${compared} screens were compared`);
  assert.equal(headlessScreen(course, 'asking', asking).stopped, 'end', 'the keys end at the menu\'s QUIT');
});
