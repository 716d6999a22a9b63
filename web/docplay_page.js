// The player page: the canvas, the learner's keys, mouse and touch, the sound on the WebAudio
// clock, and the test hook window.docplay. Nothing here runs while the course waits and the
// screen does not change: no timer and no animation frame but the one a wait asks for.

const DOCPLAY_WIDTH = 720;
const DOCPLAY_HEIGHT = 400;
const DOCPLAY_CELL_WIDTH = 9;
const DOCPLAY_CELL_HEIGHT = 16;
const DOCPLAY_SAMPLE_RATE = 44100;
// How far behind the program's clock the sound plays: the program works samples out when it
// waits, so the lead covers the longest stretch between two of its waits that it can foresee.
const DOCPLAY_AUDIO_LEAD_S = 0.1;
const DOCPLAY_WAIT_NAMES = ['key', 'timed', 'pause', 'effect'];
const DOCPLAY_EVENT = { key: 1, text: 2, pointer: 3, press: 4, release: 5, pointerLost: 6 };

// The hook for programs and for a wrapper (a learning system's package, say): the screen as
// the headless dump gives it, the end of the run, and events for results, chapters and the end.
class DocplayHook extends EventTarget {
  constructor() {
    super();
    this.started = false;
    this.ended = null;        // the exit status once the run is over
    this.stopReason = null;   // "end", "input", "stop" or "budget" once it is over
    this.waiting = null;      // "key", "timed", "pause" or "effect" while the program waits
    this.waits = 0;           // waits of the course's begun so far
    this.results = [];        // the results log: one JSON line per record
    this.chapter = null;      // the chapter running
    // The learner's place as a learning management system kept it (set by its adapter before
    // the course starts; '' for none); null: the page keeps the place in local storage.
    this.keptPlace = null;
    this.reports = [];        // what ended the course or skipped a file, for the author
    this.firstFrameMs = null; // when the first picture reached the canvas (performance.now)
    this.speakerEvents = [];  // {audioTime, ev, hz}: each speaker event where the WebAudio clock plays it
    this.screenJson = () => null;
  }
  screen() {
    const json = this.screenJson();
    return json === null ? null : JSON.parse(json);
  }
  resultsText() {
    return this.results.map((line) => line + '\n').join('');
  }
}

class DocplayPage {
  constructor(hook) {
    this.hook = hook;
    this.canvas = document.getElementById('screen');
    this.context = this.canvas.getContext('2d');
    this.image = this.context.createImageData(DOCPLAY_WIDTH, DOCPLAY_HEIGHT);
    this.events = [];
    this.wake = null;
    this.timer = null;
    this.audioContext = null;
    this.audioBase = null;
    this.pointerCell = null;
    this.speakerMarks = [];   // speaker events whose samples are not yet scheduled
    this.listen();
    this.fit();
  }

  // The largest whole number of device pixels per picture pixel that fits the window.
  fit() {
    const ratio = window.devicePixelRatio || 1;
    const touch = document.getElementById('touch');
    const bar = document.getElementById('bar');
    const roomHeight = window.innerHeight - touch.offsetHeight - bar.offsetHeight;
    const scale = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / DOCPLAY_WIDTH,
                                                  roomHeight * ratio / DOCPLAY_HEIGHT)));
    this.canvas.style.width = (DOCPLAY_WIDTH * scale / ratio) + 'px';
    this.canvas.style.height = (DOCPLAY_HEIGHT * scale / ratio) + 'px';
  }

  push(event) {
    this.events.push(event);
    if (this.wake) this.wake();
  }

  // The audio may only start from the learner's own key, click or touch.
  startAudio() {
    if (!this.audioContext) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.audioContext = new Context({ sampleRate: DOCPLAY_SAMPLE_RATE });
    }
    if (this.audioContext.state === 'suspended') this.audioContext.resume();
  }

  cellOf(clientX, clientY) {
    const box = this.canvas.getBoundingClientRect();
    const x = (clientX - box.left) * DOCPLAY_WIDTH / box.width;
    const y = (clientY - box.top) * DOCPLAY_HEIGHT / box.height;
    return {
      x: Math.min(79, Math.max(0, Math.floor(x / DOCPLAY_CELL_WIDTH))),
      y: Math.min(24, Math.max(0, Math.floor(y / DOCPLAY_CELL_HEIGHT))),
    };
  }

  pointerAt(clientX, clientY) {
    const cell = this.cellOf(clientX, clientY);
    if (this.pointerCell && this.pointerCell.x === cell.x && this.pointerCell.y === cell.y) return;
    this.pointerCell = cell;
    this.push({ type: DOCPLAY_EVENT.pointer, a: cell.x, b: cell.y });
  }

  pointerLost() {
    this.pointerCell = null;
    this.push({ type: DOCPLAY_EVENT.pointerLost });
  }

  key(key, modifiers) {
    this.push({ type: DOCPLAY_EVENT.key, text: key, a: modifiers });
  }

  listen() {
    const typing = document.getElementById('typing');
    window.addEventListener('resize', () => { this.fit(); this.pointerLost(); });
    window.addEventListener('keydown', (e) => {
      if (e.isComposing) return;
      // Letters typed into the text field arrive as its text; its named keys are keys.
      if (e.target === typing && e.key.length === 1 && !e.ctrlKey && !e.altKey) return;
      this.startAudio();
      const modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
      this.key(e.key, modifiers);
      if (e.key !== 'Shift' && e.key !== 'Control' && e.key !== 'Alt' && e.key !== 'Meta') {
        e.preventDefault();
      }
    });
    typing.addEventListener('input', () => {
      if (typing.value) this.push({ type: DOCPLAY_EVENT.text, text: typing.value });
      typing.value = '';
    });
    const canvas = this.canvas;
    canvas.addEventListener('mouseenter', () => this.pointerLost());
    canvas.addEventListener('mousemove', (e) => this.pointerAt(e.clientX, e.clientY));
    canvas.addEventListener('mousedown', (e) => {
      if (e.button !== 0 && e.button !== 2) return;
      this.startAudio();
      this.pointerAt(e.clientX, e.clientY);
      this.push({ type: DOCPLAY_EVENT.press, a: e.button === 0 ? 0 : 1 });
      e.preventDefault();
    });
    canvas.addEventListener('mouseup', (e) => {
      if (e.button !== 0 && e.button !== 2) return;
      this.push({ type: DOCPLAY_EVENT.release, a: e.button === 0 ? 0 : 1 });
    });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    // A tap is a left click where the finger touches; a touch screen also gets the key row.
    canvas.addEventListener('touchstart', (e) => {
      e.preventDefault();
      this.startAudio();
      this.showTouchKeys();
      const touch = e.changedTouches[0];
      this.pointerAt(touch.clientX, touch.clientY);
      this.push({ type: DOCPLAY_EVENT.press, a: 0 });
    }, { passive: false });
    canvas.addEventListener('touchend', (e) => {
      e.preventDefault();
      this.push({ type: DOCPLAY_EVENT.release, a: 0 });
    }, { passive: false });
    for (const button of document.querySelectorAll('#touch button')) {
      button.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        this.startAudio();
        this.key(button.dataset.key, 0);
      });
    }
    if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) this.showTouchKeys();
  }

  showTouchKeys() {
    const touch = document.getElementById('touch');
    if (touch.classList.contains('shown')) return;
    touch.classList.add('shown');
    this.fit();
  }

  // Called by the program (docplay_library.js).
  draw(heap, rgba, strideBytes, rects) {
    const data = this.image.data;
    for (let r = 0; r < rects.length; r += 4) {
      const [x, y, width, height] = [rects[r], rects[r + 1], rects[r + 2], rects[r + 3]];
      for (let row = y; row < y + height; row++) {
        const from = rgba + row * strideBytes + x * 4;
        data.set(heap.subarray(from, from + width * 4), (row * DOCPLAY_WIDTH + x) * 4);
      }
      this.context.putImageData(this.image, 0, 0, x, y, width, height);
    }
    if (this.hook.firstFrameMs === null && rects.length) {
      this.hook.firstFrameMs = performance.now();
    }
  }

  wait(timeoutMs, waitKind, begins, wakeUp) {
    const done = () => {
      if (this.timer !== null) clearTimeout(this.timer);
      this.timer = null;
      this.wake = null;
      this.hook.waiting = null;
      wakeUp();
    };
    if (begins) this.hook.waits++;
    if (this.events.length) {
      Promise.resolve().then(done);
      return;
    }
    this.hook.waiting = DOCPLAY_WAIT_NAMES[waitKind];
    this.wake = done;
    if (timeoutMs >= 0) this.timer = setTimeout(done, timeoutMs);
  }

  nextEvent() {
    return this.events.shift() || null;
  }

  speakerEvent(sample, kind, hz) {
    this.speakerMarks.push({ sample, ev: ['tone', 'off', 'voice'][kind], hz });
  }

  audio(firstSample, samples, anchor) {
    const context = this.audioContext;
    if (!context || context.state !== 'running') {
      this.speakerMarks = [];
      return;
    }
    const firstS = firstSample / DOCPLAY_SAMPLE_RATE;
    if (anchor || this.audioBase === null ||
        this.audioBase + firstS < context.currentTime) {
      this.audioBase = context.currentTime + DOCPLAY_AUDIO_LEAD_S - firstS;
    }
    // The events these samples carry are heard where the block is put on the clock.
    const end = firstSample + samples.length;
    while (this.speakerMarks.length && this.speakerMarks[0].sample < end) {
      const mark = this.speakerMarks.shift();
      const event = { audioTime: this.audioBase + mark.sample / DOCPLAY_SAMPLE_RATE, ev: mark.ev };
      if (mark.ev === 'tone') event.hz = mark.hz;
      this.hook.speakerEvents.push(event);
    }
    const buffer = context.createBuffer(1, samples.length, DOCPLAY_SAMPLE_RATE);
    const channel = buffer.getChannelData(0);
    for (let i = 0; i < samples.length; i++) channel[i] = samples[i] / 32768;
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start(this.audioBase + firstS);
  }

  bell() {
    const context = this.audioContext;
    if (!context || context.state !== 'running') return;
    const tone = context.createOscillator();
    const gain = context.createGain();
    gain.gain.value = 0.1;
    tone.frequency.value = 800;
    tone.connect(gain).connect(context.destination);
    tone.start();
    tone.stop(context.currentTime + 0.15);
  }

  shellRefused(command) {
    console.info('docplay: a course command was not run: ' + command);
  }

  result(line) {
    this.hook.results.push(line);
    this.offerResults();
    this.hook.dispatchEvent(new CustomEvent('result', { detail: JSON.parse(line) }));
  }

  chapter(name) {
    this.hook.chapter = name;
    this.hook.dispatchEvent(new CustomEvent('chapter', { detail: { chapter: name } }));
  }

  // The learner's place, made at each chapter change and at the end (docs/lms.md).
  place(text) {
    if (this.hook.keptPlace === null) docplayStorePlace(this.placeKey, text);
    this.hook.dispatchEvent(new CustomEvent('place', { detail: { text } }));
  }

  report(message) {
    this.hook.reports.push(message);
    console.warn('docplay: ' + message);
  }

  finished(exitCode, dumpJson) {
    const dump = JSON.parse(dumpJson);
    this.hook.ended = exitCode;
    this.hook.stopReason = dump.stopped;
    this.hook.dispatchEvent(new CustomEvent('end', { detail: { exit: exitCode, stopped: dump.stopped } }));
  }

  offerResults() {
    let link = document.getElementById('results');
    if (!link) {
      link = document.createElement('button');
      link.id = 'results';
      link.type = 'button';
      link.addEventListener('click', () => {
        const blob = new Blob([this.hook.resultsText()], { type: 'application/x-ndjson' });
        const anchor = document.createElement('a');
        anchor.href = URL.createObjectURL(blob);
        anchor.download = 'results.jsonl';
        anchor.click();
        setTimeout(() => URL.revokeObjectURL(anchor.href), 0);
      });
      document.getElementById('bar').appendChild(link);
      this.fit();
    }
    link.textContent = 'Download results (' + this.hook.results.length + ')';
  }
}

// The program, carried in the page deflated: the browser inflates it and compiles it as the
// bytes come, starting as soon as the page's script runs, while the page and the course are
// still being read.
const docplayWasmModule = (async () => {
  const deflated = docplayBase64Bytes(DOCPLAY_WASM_DEFLATED);
  const stream = new Blob([deflated]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
  const wasm = new Response(stream, { headers: { 'content-type': 'application/wasm' } });
  return WebAssembly.compileStreaming(wasm);
})();
// Said when it is needed, not when the page opens.
docplayWasmModule.catch(() => {});

function docplayBase64Bytes(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// Plays a course: files is a list of {name, bytes}; options.config names the configuration
// (else the folder's one .cnf), options.seed fixes random orders, options.mono the adapter.
// Returns the hook, whose 'end' event says when the run is over. A wrapper that records a
// learner's progress calls this and listens to the hook's events.
async function docplayStart(files, options = {}) {
  const hook = window.docplay;
  if (hook.started) throw new Error('a course is already playing on this page');
  let config = options.config;
  if (!config) {
    const configs = files.filter((f) => /\.cnf$/i.test(f.name)).map((f) => f.name);
    if (configs.length !== 1) {
      throw new Error(configs.length ? 'the folder holds more than one course: ' + configs.join(', ')
                                     : 'no course configuration (.cnf) among the files');
    }
    config = configs[0].replace(/\.cnf$/i, '');
  }
  hook.started = true;
  const page = new DocplayPage(hook);
  page.placeKey = 'docplay.place.' + config.toUpperCase();
  // Read while the program is still being compiled (the first read of the page's storage is
  // slow); a learning system's adapter, which runs later, may still hand over its own place.
  const storedPlace = docplayStoredPlace(page.placeKey);
  const wasmModule = await docplayWasmModule;
  const module = await createDocplay({
    page,
    instantiateWasm: (imports, receiveInstance) => {
      WebAssembly.instantiate(wasmModule, imports)
        .then((instance) => receiveInstance(instance, wasmModule));
      return {};
    },
  });
  const keptPlace = hook.keptPlace !== null ? hook.keptPlace : storedPlace;
  hook.screenJson = () => module.UTF8ToString(module._docplay_screen_json());
  for (const file of files) {
    const size = file.bytes.length;
    const at = module._malloc(Math.max(1, size));
    module.HEAPU8.set(file.bytes, at);
    module.ccall('docplay_put_file', null, ['string', 'number', 'number'], [file.name, at, size]);
    module._free(at);
  }
  const seed = options.seed;
  module.ccall('docplay_play', 'number', ['string', 'number', 'number', 'number', 'string'],
               [config, seed === undefined ? 0 : 1, seed === undefined ? 0 : seed >>> 0,
                options.mono ? 1 : 0, keptPlace], { async: true });
  document.getElementById('screen').focus();
  return hook;
}

// Local storage may be refused (a private window, a sandboxed frame): the course then plays
// without keeping the place.
function docplayStoredPlace(key) {
  try {
    return window.localStorage.getItem(key) || '';
  } catch (e) {
    return '';
  }
}

function docplayStorePlace(key, text) {
  try {
    window.localStorage.setItem(key, text);
  } catch (e) {
    // the place is not kept
  }
}

// What a published page carries: {config, files: {name: base64}}.
function docplayBundledCourse() {
  const slot = document.getElementById('docplay-course');
  const course = slot ? JSON.parse(slot.textContent) : null;
  if (!course) return null;
  return {
    config: course.config,
    files: Object.entries(course.files).map(([name, text]) => ({ name, bytes: docplayBase64Bytes(text) })),
  };
}

function docplayOptionsFromAddress() {
  const query = new URLSearchParams(window.location.search);
  const options = {};
  if (query.has('seed')) options.seed = Number(query.get('seed'));
  if (query.has('mono')) options.mono = true;
  if (query.has('config')) options.config = query.get('config');
  return options;
}

// The empty player asks for a course; a published one plays its own at once.
function docplayPageStart() {
  window.docplay = new DocplayHook();
  const options = docplayOptionsFromAddress();
  const bundled = docplayBundledCourse();
  const drop = document.getElementById('drop');
  const message = document.getElementById('drop-message');
  if (bundled) {
    // A browser that cannot run the program says so where the course would be.
    docplayStart(bundled.files, Object.assign({ config: bundled.config }, options)).catch((error) => {
      document.getElementById('choose').replaceChildren(message);
      drop.classList.add('shown');
      message.textContent = 'The course cannot be played in this browser: ' + String(error.message || error);
    });
    return;
  }
  drop.classList.add('shown');
  const play = async (filesPromise) => {
    try {
      const files = await filesPromise;
      drop.classList.remove('shown');
      await docplayStart(files, options);
    } catch (error) {
      drop.classList.add('shown');
      message.textContent = String(error.message || error);
    }
  };
  const folderInput = document.getElementById('folder-input');
  const filesInput = document.getElementById('files-input');
  document.getElementById('pick-folder').addEventListener('click', () => folderInput.click());
  document.getElementById('pick-files').addEventListener('click', () => filesInput.click());
  folderInput.addEventListener('change', () => play(docplayFilesOf(folderInput.files)));
  filesInput.addEventListener('change', () => play(docplayFilesOf(filesInput.files)));
  window.addEventListener('dragover', (e) => { e.preventDefault(); drop.classList.add('over'); });
  window.addEventListener('dragleave', () => drop.classList.remove('over'));
  window.addEventListener('drop', (e) => {
    e.preventDefault();
    drop.classList.remove('over');
    if (!window.docplay.started) play(docplayDroppedFiles(e.dataTransfer));
  });
}
