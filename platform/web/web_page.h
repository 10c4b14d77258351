// What the web backend asks of its page: the functions of velbrin_web.js, the JavaScript
// library linked into the program (canvas, clock, sleep, Web Audio, the saved files' store).
#pragma once

#include <cstdint>

extern "C" {
// Sleeps until ms pass (ms < 0: until woken) or the page wakes the program (input came).
void velbrin_web_sleep(int ms);
// The page's clock in milliseconds (performance.now()).
double velbrin_web_now();
// Shows a width x height picture of RGBA bytes on the canvas.
void velbrin_web_present(const uint8_t* rgba, int width, int height);
// The page's seed (?seed=N), or 0 for none.
uint32_t velbrin_web_seed();
// 1 when the page drives the clock itself (?clock=manual, for tests).
int velbrin_web_manual_clock();
// Manual clock: the program has done everything due up to now.
void velbrin_web_idle(uint32_t now);
// Copies the saved files into the browser's store; a failure is shown on the page.
void velbrin_web_store_saves();
// Web Audio: the stream's format; how many frames the output wants now (0 while it is not
// running); a block of 16-bit frames to play.
void velbrin_web_audio_open(uint32_t rate, int channels);
void velbrin_web_audio_close();
int velbrin_web_audio_wanted();
void velbrin_web_audio_play(const int16_t* frames, int count);
// A request of the page's test hooks (menu, answer) was refused: said on the console.
void velbrin_web_refused(const char* what);
}
