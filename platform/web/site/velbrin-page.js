// The page around the program: one tab at a time, the saved files' store in IndexedDB, the
// canvas fitted at a whole zoom, the pointer, full screen, Web Audio, the offline cache, and
// the hooks the browser tests drive (window.velbrin).
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('screen');
  const notice = document.getElementById('notice');
  const fullscreenButton = document.getElementById('fullscreen');

  // What the page says, one line per subject (the store, the end, …); '' takes one back.
  const saying = new Map();
  function say(text, subject = 'page') {
    if (text) saying.set(subject, text);
    else saying.delete(subject);
    notice.textContent = [...saying.values()].join(' ');
    notice.style.display = saying.size ? 'block' : 'none';
  }

  // The largest whole zoom of the screen that fits the page, in the display's own pixels.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const zoom = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / canvas.width,
                                                 window.innerHeight * ratio / canvas.height)));
    canvas.style.width = (canvas.width * zoom / ratio) + 'px';
    canvas.style.height = (canvas.height * zoom / ratio) + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  fit();

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  }
  fullscreenButton.addEventListener('click', () => {
    toggleFullscreen();
    canvas.focus();
  });

  // --- Sound: the program's frames through an audio worklet, started by the first key or tap.
  const audio = {
    rate: 0, channels: 0, ctx: null, node: null, unlocked: false, sent: 0, base: 0,
    lead: 0.1, peak: 0, loudest: 0, fallbackQueue: null,
    open(rate, channels) {
      this.rate = rate;
      this.channels = channels;
      if (this.unlocked) this.create();
    },
    close() {
      if (this.node) this.node.disconnect();
      if (this.ctx) this.ctx.close().catch(() => {});
      this.node = this.ctx = null;
      this.rate = 0;
    },
    unlock() {
      if (this.unlocked) return;
      this.unlocked = true;
      if (this.rate) this.create();
    },
    create() {
      if (this.ctx || !window.AudioContext) return;
      const ctx = this.ctx = new AudioContext({sampleRate: this.rate});
      const ready = (node) => {
        if (this.ctx !== ctx) return;
        node.connect(ctx.destination);
        this.node = node;
        this.sent = 0;
        this.base = ctx.currentTime;
        if (document.visibilityState === 'visible') ctx.resume().catch(() => {});
        if (Module.velbrinWake) Module.velbrinWake();
      };
      if (ctx.audioWorklet) {
        ctx.audioWorklet.addModule('audio-worklet.js').then(() => {
          const node = new AudioWorkletNode(ctx, 'velbrin-output', {numberOfInputs: 0, outputChannelCount: [2]});
          node.port.onmessage = (e) => this.heard(e.data.peak);
          ready(node);
        }).catch((e) => say('Velbrin cannot play sound in this browser: ' + e));
      } else {
        // Where there are no worklets: a script processor plays the same blocks.
        const queue = this.fallbackQueue = [];
        let offset = 0;
        const node = ctx.createScriptProcessor(1024, 0, 2);
        node.onaudioprocess = (e) => {
          const left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
          let peak = 0;
          for (let i = 0; i < left.length; ++i) {
            const block = queue[0];
            if (!block) { left[i] = right[i] = 0; continue; }
            left[i] = block[offset * 2];
            right[i] = block[offset * 2 + 1];
            peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
            if (++offset * 2 >= block.length) { queue.shift(); offset = 0; }
          }
          this.heard(peak);
        };
        ready(node);
      }
    },
    heard(peak) {
      this.peak = peak;
      this.loudest = Math.max(this.loudest, peak);
    },
    // Frames the output wants now to stay a little ahead of what it plays.
    wanted() {
      if (!this.node || this.ctx.state !== 'running') return 0;
      const played = (this.ctx.currentTime - this.base) * this.rate;
      if (this.sent < played) this.sent = played;  // it ran dry: start again from now
      return Math.max(0, Math.floor(this.lead * this.rate - (this.sent - played)));
    },
    play(samples) {
      if (!this.node) return;
      const frames = Math.floor(samples.length / this.channels);
      const out = new Float32Array(frames * 2);
      for (let i = 0; i < frames; ++i) {
        const l = samples[i * this.channels] / 32768;
        const r = this.channels > 1 ? samples[i * this.channels + 1] / 32768 : l;
        out[i * 2] = l;
        out[i * 2 + 1] = r;
      }
      if (this.fallbackQueue) this.fallbackQueue.push(out);
      else this.node.port.postMessage(out, [out.buffer]);
      this.sent += frames;
    },
  };
  document.addEventListener('visibilitychange', () => {
    if (!audio.ctx) return;
    if (document.visibilityState === 'visible') audio.ctx.resume().catch(() => {});
    else audio.ctx.suspend().catch(() => {});
  });

  // Keys the page keeps: F11 is full screen here too; any key or tap may start the sound.
  document.addEventListener('keydown', (e) => {
    audio.unlock();
    if (e.key === 'F11') {
      e.preventDefault();
      e.stopImmediatePropagation();
      if (!e.repeat) toggleFullscreen();
    }
  }, true);

  // --- The pointer: mouse and pen, or the first finger on the screen, in device pixels.
  let finger = null;
  function pointer(kind, e) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((e.clientY - box.top) * canvas.height / box.height);
    if (Module._velbrin_web_pointer) {
      Module._velbrin_web_pointer(kind, Math.max(0, Math.min(canvas.width - 1, x)),
                                  Math.max(0, Math.min(canvas.height - 1, y)));
    }
  }
  canvas.addEventListener('pointerdown', (e) => {
    audio.unlock();
    canvas.focus();
    if (finger !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
    finger = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    pointer(1, e);
    e.preventDefault();
  });
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerId === finger || (finger === null && e.pointerType === 'mouse')) pointer(2, e);
  });
  const lift = (e) => {
    if (e.pointerId !== finger) return;
    finger = null;
    pointer(0, e);
  };
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // --- The saved files: IndexedDB under /save, read before the program starts, written
  // after each of its saves. A write that fails is said on the page and tried again at the
  // next save; the files stay in memory meanwhile.
  let storing = false, storeAgain = false, storeFailed = false, stores = 0;
  function storeSaves() {
    if (storing) { storeAgain = true; return; }
    storing = true;
    Module.FS.syncfs(false, (err) => {
      storing = false;
      if (err) {
        storeFailed = true;
        const why = (err && (err.message || err.name || err.errno)) || err;
        say('Velbrin could not store your progress in this browser (' + why + '). ' +
            'It is kept while this page stays open and stored again at the next save.', 'store');
        console.error('velbrin: storing the saved files failed: ' + why);
      } else {
        stores += 1;
        if (storeFailed) { storeFailed = false; say('', 'store'); }
      }
      if (storeAgain) { storeAgain = false; storeSaves(); }
    });
  }

  // --- The hooks of the browser tests.
  let idleWaiters = [];
  let ended = false;
  let firstFrameAt = null;
  let firstFrame;
  const firstFramePromise = new Promise((resolve) => { firstFrame = resolve; });
  window.velbrin = {
    firstFrame: firstFramePromise,
    // Manual clock: moves the program's clock by ms; resolves once it has done all that falls due.
    advance(ms) {
      return new Promise((resolve) => {
        if (ended) return resolve();  // nothing will come any more
        idleWaiters.push(resolve);
        Module._velbrin_web_advance(ms >>> 0);
      });
    },
    dump() { return Module.UTF8ToString(Module._velbrin_web_dump()); },
    menu(command) { Module._velbrin_web_menu(command); },
    answer(code) { Module._velbrin_web_answer(code); },
    audio() {
      return {state: audio.ctx ? audio.ctx.state : 'none', peak: audio.peak, loudest: audio.loudest, rate: audio.rate};
    },
    stores() { return stores; },
    storing() { return storing || storeAgain; },
    firstFrameAt() { return firstFrameAt; },
  };

  const Module = window.Module = {
    canvas: canvas,
    arguments: ['--config-dir', '/save/config', '--data-dir', '/save/data'],
    velbrinSeed: Number(params.get('seed')) || 0,
    velbrinManualClock: params.get('clock') === 'manual',
    velbrinAudio: audio,
    velbrinFit: fit,
    velbrinStoreSaves: storeSaves,
    velbrinOnIdle: () => {
      const waiters = idleWaiters;
      idleWaiters = [];
      waiters.forEach((resolve) => resolve());
    },
    onFirstFrame: (at) => {
      firstFrameAt = at;
      firstFrame(at);
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => say('Velbrin stopped: ' + what),
    preRun: [() => {
      Module.FS.mkdir('/save');
      Module.FS.mount(Module.IDBFS, {}, '/save');
      Module.addRunDependency('saved-files');
      Module.FS.syncfs(true, (err) => {
        if (err) {
          say('Velbrin could not read your saved games in this browser (' + (err.message || err) + ').');
          console.error('velbrin: reading the saved files failed: ' + (err.message || err));
        }
        Module.removeRunDependency('saved-files');
      });
    }],
    onRuntimeInitialized: () => {
      canvas.focus();
      Module.callMain(Module.arguments);
    },
    velbrinEnded: () => {
      ended = true;
      say('Velbrin has ended. Reload the page to play again.', 'end');
      Module.velbrinOnIdle();
    },
  };

  function start() {
    const script = document.createElement('script');
    script.src = 'velbrin.js';
    script.onerror = () => say('Velbrin could not be loaded.');
    document.body.appendChild(script);
  }

  // One game per browser: a second tab says so instead of writing the same store, and starts
  // when the first one closes.
  if (navigator.locks) {
    navigator.locks.request('velbrin-game', {ifAvailable: true}, (lock) => {
      if (lock) {
        start();
        return new Promise(() => {});  // held while the page lives
      }
      say('Velbrin is open in another tab. Play it there, or close it to play here.', 'tab');
      navigator.locks.request('velbrin-game', () => {
        say('', 'tab');
        start();
        return new Promise(() => {});
      });
      return undefined;
    });
  } else {
    start();
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('velbrin: no offline play: ' + e));
    });
  }
})();
