// The program's side of the page: what the web host and the web program call. Each function
// hands its work to the page object the page gave when it created the module (Module.page,
// see docplay_page.js), so that all of the page's state lives in one place.
mergeInto(LibraryManager.library, {
  docplay_js_draw: function (rgba, strideBytes, rects, count) {
    Module.page.draw(HEAPU8, rgba, strideBytes, HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count));
  },
  docplay_js_wait: function (timeoutMs, waitKind, begins) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.wait(timeoutMs, waitKind, begins !== 0, wakeUp);
    });
  },
  docplay_js_next_event: function (text, capacity, numbers) {
    var event = Module.page.nextEvent();
    if (!event) return 0;
    stringToUTF8(event.text || '', text, capacity);
    HEAP32[numbers >> 2] = event.a | 0;
    HEAP32[(numbers >> 2) + 1] = event.b | 0;
    return event.type;
  },
  docplay_js_audio: function (firstSample, samples, count, anchor) {
    Module.page.audio(firstSample, HEAP16.subarray(samples >> 1, (samples >> 1) + count), anchor !== 0);
  },
  docplay_js_speaker_event: function (sample, kind, hz) {
    Module.page.speakerEvent(sample, kind, hz);
  },
  docplay_js_bell: function () {
    Module.page.bell();
  },
  docplay_js_shell_refused: function (command) {
    Module.page.shellRefused(UTF8ToString(command));
  },
  docplay_js_finished: function (exitCode, dumpJson) {
    Module.page.finished(exitCode, UTF8ToString(dumpJson));
  },
  docplay_js_result: function (line) {
    Module.page.result(UTF8ToString(line));
  },
  docplay_js_chapter: function (name) {
    Module.page.chapter(UTF8ToString(name));
  },
  docplay_js_place: function (text) {
    Module.page.place(UTF8ToString(text));
  },
  docplay_js_report: function (message) {
    Module.page.report(UTF8ToString(message));
  },
  docplay_js_utc_time: function (out, capacity) {
    stringToUTF8(new Date().toISOString().replace(/\.\d+Z$/, 'Z'), out, capacity);
  },
});
