// The browser edition's two figures: the whole site's size, each file compressed as a server
// would send it (gzip -9), against its budget of 1.5 MB; and the time from the start of the
// page's load to its first frame on the canvas, on localhost in Debian's Chromium, over fresh
// visits (nothing cached) and visits served by the service worker.
//   node bench/web/site_bench.js SITE_DIR [VISITS]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const tests = path.join(__dirname, '../../tests/web');
const {chromium} = require(path.join(tests, 'node_modules/playwright-core'));
const {serveSite} = require(path.join(tests, 'site_server.js'));

const site = process.argv[2];
const visits = Number(process.argv[3] || 5);
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node bench/web/site_bench.js SITE_DIR [VISITS] (make web builds the site)');
  process.exit(2);
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    if (fs.existsSync(path.join(dir, 'chromium'))) return path.join(dir, 'chromium');
  }
  throw new Error('no chromium on PATH');
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

(async () => {
  let raw = 0, packed = 0;
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const gz = zlib.gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    packed += gz;
    console.log(`  ${name.padEnd(22)} ${String(bytes.length).padStart(9)} bytes, ${String(gz).padStart(8)} compressed`);
  }
  const budget = 1.5 * 1024 * 1024;
  console.log(`site: ${raw} bytes, ${packed} compressed (${(packed / 1048576).toFixed(2)} MB of a 1.5 MB budget` +
              `${packed > budget ? ': OVER' : ''})`);

  const server = await serveSite(site);
  const browser = await chromium.launch({executablePath: chromiumPath(),
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update']});
  const fresh = [], cached = [];
  for (let i = 0; i < visits; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(server.url);
    fresh.push(await page.evaluate(() => window.velbrin.firstFrame));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    cached.push(await page.evaluate(() => window.velbrin.firstFrame));
    await context.close();
  }
  await browser.close();
  await server.close();
  const ms = (v) => `${v.toFixed(0)} ms`;
  console.log(`first frame after the start of the load, ${visits} visits: fresh median ${ms(median(fresh))} ` +
              `(${fresh.map(ms).join(', ')}); from the service worker median ${ms(median(cached))} ` +
              `(${cached.map(ms).join(', ')})`);
})().catch((e) => {
  console.error('site_bench: ' + e.message);
  process.exit(1);
});
