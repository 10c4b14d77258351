// Plays the frames the page posts (interleaved stereo, as Float32Array blocks) and reports how
// loud its output was, so that the page (and its tests) can tell that sound is coming out.
class VelbrinOutput extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = [];
    this.offset = 0;   // frames of queue[0] already played
    this.queued = 0;   // frames in the queue
    this.peak = 0;
    this.quanta = 0;
    this.port.onmessage = (e) => {
      // More than half a second behind is dropped rather than heard late.
      if (this.queued > sampleRate / 2) return;
      this.queue.push(e.data);
      this.queued += e.data.length / 2;
    };
  }

  process(inputs, outputs) {
    const left = outputs[0][0];
    const right = outputs[0][1] || left;
    for (let i = 0; i < left.length; ++i) {
      const block = this.queue[0];
      if (!block) {
        left[i] = right[i] = 0;
        continue;
      }
      const l = block[this.offset * 2], r = block[this.offset * 2 + 1];
      left[i] = l;
      right[i] = r;
      this.peak = Math.max(this.peak, Math.abs(l), Math.abs(r));
      if (++this.offset * 2 >= block.length) {
        this.queue.shift();
        this.offset = 0;
      }
      --this.queued;
    }
    if (++this.quanta % 32 === 0) {
      this.port.postMessage({peak: this.peak, queued: this.queued});
      this.peak = 0;
    }
    return true;
  }
}

registerProcessor('velbrin-output', VelbrinOutput);
