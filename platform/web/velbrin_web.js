// The page side of the web backend: the canvas, the clock, the program's sleep, Web Audio and
// the store of saved files (IDBFS). Linked into velbrin.js with --js-library.
mergeInto(LibraryManager.library, {
  velbrin_web_sleep: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      var done = false;
      var timer = 0;
      var finish = function() {
        if (done) return;
        done = true;
        if (timer) clearTimeout(timer);
        Module.velbrinWake = null;
        wakeUp();
      };
      if (ms >= 0) timer = setTimeout(finish, ms);
      // Input wakes the program from a later task, never from inside its own handler.
      Module.velbrinWake = function() { Promise.resolve().then(finish); };
    });
  },

  velbrin_web_now: function() { return performance.now(); },

  velbrin_web_present: function(rgba, width, height) {
    var canvas = Module.canvas;
    if (!canvas) return;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      if (Module.velbrinFit) Module.velbrinFit();
    }
    var context = Module.velbrinContext || (Module.velbrinContext = canvas.getContext('2d', {willReadFrequently: true}));
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    context.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
    if (!Module.velbrinFirstFrame) {
      Module.velbrinFirstFrame = performance.now();
      if (Module.onFirstFrame) Module.onFirstFrame(Module.velbrinFirstFrame);
    }
  },

  velbrin_web_seed: function() { return (Module.velbrinSeed || 0) >>> 0; },

  velbrin_web_manual_clock: function() { return Module.velbrinManualClock ? 1 : 0; },

  velbrin_web_idle: function(now) {
    if (Module.velbrinOnIdle) Module.velbrinOnIdle(now >>> 0);
  },

  velbrin_web_store_saves: function() {
    if (Module.velbrinStoreSaves) Module.velbrinStoreSaves();
  },

  velbrin_web_audio_open: function(rate, channels) {
    if (Module.velbrinAudio) Module.velbrinAudio.open(rate, channels);
  },

  velbrin_web_audio_close: function() {
    if (Module.velbrinAudio) Module.velbrinAudio.close();
  },

  velbrin_web_audio_wanted: function() {
    return Module.velbrinAudio ? Module.velbrinAudio.wanted() : 0;
  },

  velbrin_web_audio_play: function(frames, count) {
    if (Module.velbrinAudio) Module.velbrinAudio.play(HEAP16.subarray(frames >> 1, (frames >> 1) + count));
  },

  velbrin_web_refused: function(what) {
    console.error('velbrin: ' + UTF8ToString(what));
  },
});
