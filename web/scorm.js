// The player page inside a learning management system: finds the system's SCORM API, reports
// what the player judges and scores, keeps the bookmark and the suspend data, and finishes.
// It listens to the page's hook (window.docplay: 'result', 'chapter', 'place' and 'end'
// events) and hands the page the kept place (hook.keptPlace) before the course starts; it does
// nothing when no API is found: the page then plays as before.
// window.docplayScorm = { version: '1.2' | '2004', passScore: percent or null } is written
// into the page by `docenta publish --scorm`.
(function () {
  'use strict';
  const settings = window.docplayScorm || {};
  const is2004 = settings.version === '2004';
  const apiName = is2004 ? 'API_1484_11' : 'API';
  // The standard's search: up the chain of parents, then the same from the opener.
  const kMostParents = 500;

  function searchUp(win) {
    for (let tries = 0; win && tries <= kMostParents; tries++) {
      try {
        if (win[apiName]) return win[apiName];
        if (!win.parent || win.parent === win) break;
        win = win.parent;
      } catch (e) {
        break; // a window of another origin
      }
    }
    return null;
  }

  function findApi() {
    let api = searchUp(window);
    try {
      if (!api && window.opener) api = searchUp(window.opener);
      if (!api && window.top && window.top.opener) api = searchUp(window.top.opener);
    } catch (e) {
      // an opener of another origin holds no API of ours
    }
    return api;
  }

  // The two versions' calls and names, side by side.
  const v = is2004
    ? {
        init: (a) => a.Initialize(''), set: (a, k, x) => a.SetValue(k, x), get: (a, k) => a.GetValue(k),
        commit: (a) => a.Commit(''), finish: (a) => a.Terminate(''),
        location: 'cmi.location', exit: 'cmi.exit', entry: 'cmi.entry', score: 'cmi.score',
        response: 'learner_response', wrong: 'incorrect', suspendExit: 'suspend', normalExit: 'normal',
      }
    : {
        init: (a) => a.LMSInitialize(''), set: (a, k, x) => a.LMSSetValue(k, x), get: (a, k) => a.LMSGetValue(k),
        commit: (a) => a.LMSCommit(''), finish: (a) => a.LMSFinish(''),
        location: 'cmi.core.lesson_location', exit: 'cmi.core.exit', entry: 'cmi.core.entry',
        score: 'cmi.core.score', response: 'student_response', wrong: 'wrong', suspendExit: 'suspend',
        normalExit: '',
      };

  const hook = window.docplay;
  const api = hook ? findApi() : null;
  if (!api) return;
  if (String(v.init(api)) !== 'true') return;

  let finished = false;
  let scored = false;
  let interactions = Number(v.get(api, 'cmi.interactions._count')) || 0;

  function set(key, value) {
    v.set(api, key, String(value));
  }

  // Identifiers hold no blanks; 2004 wants a URI.
  function identifier(record) {
    const part = (s) => String(s).replace(/[^A-Za-z0-9_.-]+/g, '_').slice(0, 60);
    const id = [part(record.chapter), part(record.kind), part(record.item)].join(is2004 ? ':' : '_');
    return (is2004 ? 'urn:docenta:' : '') + id;
  }

  function status(done, passed) {
    if (is2004) {
      set('cmi.completion_status', done ? 'completed' : 'incomplete');
      if (passed !== undefined) set('cmi.success_status', passed ? 'passed' : 'failed');
    } else if (passed !== undefined) {
      set('cmi.core.lesson_status', passed ? 'passed' : 'failed');
    } else {
      set('cmi.core.lesson_status', done ? 'completed' : 'incomplete');
    }
  }

  function answer(record) {
    const n = 'cmi.interactions.' + interactions++ + '.';
    set(n + 'id', identifier(record));
    set(n + 'type', 'fill-in');
    set(n + v.response, String(record.answer).replace(/\[,\]/g, ',').slice(0, 250));
    set(n + 'result', record.right === null ? 'neutral' : record.right ? 'correct' : v.wrong);
  }

  function score(record) {
    if (record.kind !== 'test' || !record.total) return;
    const raw = Math.round((100 * (record.total - record.wrong)) / record.total);
    set(v.score + '.min', 0);
    set(v.score + '.max', 100);
    set(v.score + '.raw', raw);
    if (is2004) set('cmi.score.scaled', raw / 100);
    scored = true;
    // Without a pass score there is nothing to pass or fail: the course is completed.
    status(true, typeof settings.passScore === 'number' ? raw >= settings.passScore : undefined);
    v.commit(api);
  }

  function end(completed) {
    if (finished) return;
    finished = true;
    if (completed && !scored) status(true);
    set(v.exit, completed ? v.normalExit : v.suspendExit);
    v.commit(api);
    v.finish(api);
  }

  if (v.get(api, v.entry) !== 'resume') status(false);
  // What the page hands the core to go on from: the place the system kept, and not the one
  // in the browser's storage, which may be another learner's on a shared machine.
  hook.keptPlace = String(v.get(api, 'cmi.suspend_data') || '');

  hook.addEventListener('result', (e) => {
    const record = e.detail;
    if ('total' in record) score(record);
    else answer(record);
  });
  hook.addEventListener('chapter', (e) => {
    set(v.location, e.detail.chapter);
    v.commit(api);
  });
  hook.addEventListener('place', (e) => {
    set('cmi.suspend_data', e.detail.text);
    v.commit(api);
  });
  hook.addEventListener('end', (e) => end(e.detail.exit === 0 && e.detail.stopped === 'end'));
  window.addEventListener('pagehide', () => end(false));
})();
