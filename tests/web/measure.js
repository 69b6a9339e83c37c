// The browser build's numbers: download sizes, time to the first frame in headless Chromium,
// and the frame cost of a heavy level in the page next to the native build's.
//
//   node tests/web/measure.js BUILD_WEB_BIN NATIVE_PINFALL [LEVEL] [RUNS]
//
// Prints a Markdown report (bench/results/<machine>/web.md keeps one). Frame cost in the page
// is the time the tab spends in one step of the game's frame loop (the page's
// preMainLoop/postMainLoop hooks); drawing there is WebGL, which headless Chromium runs on
// SwiftShader in its GPU process, so the page's step includes handing the frame over but
// not painting it. The native headless run draws nothing; its window on SDL's dummy video
// driver paints with SDL's software renderer.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, watchConsole, jsonOf } = require('./lib');

const kRoot = path.resolve(__dirname, '../..');
const kWaitMs = 180000;

const median = (a) => { const s = [...a].sort((x, y) => x - y); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const quantile = (a, q) => { const s = [...a].sort((x, y) => x - y); return s[Math.min(s.length - 1, Math.floor(q * s.length))]; };
const mean = (a) => a.reduce((x, y) => x + y, 0) / a.length;
const t0 = Date.now();
const note = (what) => console.error(`measure: ${what} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
const f = (x, d = 2) => (Number.isFinite(x) ? x.toFixed(d) : '-');

function sizes(dir) {
  const rows = [];
  for (const name of ['pinfall.wasm', 'pinfall.data', 'pinfall.js', 'pinfall.html']) {
    const bytes = fs.readFileSync(path.join(dir, name));
    rows.push({ name, raw: bytes.length, gz: zlib.gzipSync(bytes, { level: 9 }).length });
  }
  return rows;
}

// Each run in a fresh profile: nothing cached, the wasm compiled from scratch.
async function firstFrames(url, runs) {
  const out = [];
  for (let i = 0; i < runs; i++) {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      const c = watchConsole(page);
      await page.goto(`${url}pinfall.html?no-ads&print-first-frame`);
      const line = await c.waitFor((l) => { const j = jsonOf(l); return !!(j && j.firstFrame); }, kWaitMs, 'first-frame line');
      const nav = await page.evaluate(() => {
        const n = performance.getEntriesByType('navigation')[0];
        return { domContentLoaded: n.domContentLoadedEventEnd, pageHook: window.pinfallFrames.firstFrameMs };
      });
      out.push({ game: jsonOf(line).firstFrame.ms, ...nav });
    } finally {
      await browser.close();
    }
  }
  return out;
}

// The page's frame costs while the level plays at the screen's rate.
async function pageFrames(url, level, replay, seconds, headless) {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    const c = watchConsole(page);
    await page.goto(`${url}pinfall.html?level=${level}&replay=${replay}&max-seconds=${seconds}&no-ads` +
                    (headless ? '&headless' : ''));
    const line = await c.waitFor((l) => { const j = jsonOf(l); return !!(j && 'outcome' in j); }, kWaitMs, 'outcome line');
    const frames = await page.evaluate(() => window.pinfallFrames);
    return { line, costs: frames.costs, count: frames.count, totalMs: frames.totalMs };
  } finally {
    await browser.close();
  }
}

// Headless, or in a window on SDL's dummy video driver, where SDL draws with its software
// renderer (the nearest the native build comes to drawing on this machine).
function nativeFrames(exe, level, replay, windowSeconds) {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'pinfall-measure-'));
  const csv = path.join(tmp, 'frames.csv');
  const args = ['--level', String(level), '--replay', replay, '--frame-times', csv];
  if (windowSeconds) args.push('--max-seconds', String(windowSeconds), '--data-dir', path.join(tmp, 'data'));
  else args.push('--headless');
  const line = execFileSync(exe, args, { cwd: kRoot, env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } })
      .toString().trim().split('\n').pop();
  const rows = fs.readFileSync(csv, 'utf8').trim().split('\n').slice(1).map((r) => r.split(',').map(Number));
  fs.rmSync(tmp, { recursive: true, force: true });
  return { line, load: rows[0][2], ms: rows.slice(1).map((r) => r[2]), cpu: rows.slice(1).map((r) => r[3]) };
}

function describe(costs) {
  return `mean ${f(mean(costs), 3)}, median ${f(median(costs), 3)}, 95th ${f(quantile(costs, 0.95), 3)}, ` +
         `worst ${f(Math.max(...costs), 3)} ms over ${costs.length} frames`;
}

async function main() {
  const dir = path.resolve(process.argv[2] || path.join(kRoot, 'build-web/bin'));
  const exe = process.argv[3] || path.join(kRoot, 'build/bin/pinfall');
  const level = Number(process.argv[4] || 2);
  const runs = Number(process.argv[5] || 5);
  const replay = `content/replays/level${String(level).padStart(2, '0')}.json`;
  const { server, url } = await serve(dir);
  const report = [];
  try {
    report.push('## Download', '', '| file | bytes | gzip -9 |', '|---|---:|---:|');
    let raw = 0, gz = 0;
    for (const s of sizes(dir)) {
      report.push(`| ${s.name} | ${s.raw} | ${s.gz} |`);
      raw += s.raw, gz += s.gz;
    }
    report.push(`| all | ${raw} | ${gz} |`, '');

    const ff = await firstFrames(url, runs);
    note('first frames');
    report.push(`## First frame (${runs} cold loads, fresh profile each, ms since navigation start)`, '',
                `- game's line: median ${f(median(ff.map((r) => r.game)), 0)} (${ff.map((r) => Math.round(r.game)).join(', ')})`,
                `- page's frame hook: median ${f(median(ff.map((r) => r.pageHook)), 0)}`,
                `- DOMContentLoaded: median ${f(median(ff.map((r) => r.domContentLoaded)), 0)}`, '');

    // The native headless run stops at the outcome; the others' first frames of the level are
    // the same game frames (one 1/60 s step each). Left out: the load, and the level's first
    // frame, which starts its components (and in the page uploads its textures).
    const native = nativeFrames(exe, level, replay);
    const seconds = Math.ceil(native.ms.length / 60) + 1;
    const windowed = nativeFrames(exe, level, replay, seconds);
    note('native runs');
    const shown = await pageFrames(url, level, replay, seconds, false);
    note('page run');
    const unpaced = await pageFrames(url, level, replay, seconds, true);
    note('headless page run');
    const n = native.ms.length;
    report.push(`## Frame cost, level ${level} with its replay (${n} frames to the outcome)`, '',
                `- native headless (no drawing), wall: ${describe(native.ms.slice(1))}`,
                `- native headless, processor: ${describe(native.cpu.slice(1))}`,
                `- native window, SDL's software renderer: ${describe(windowed.ms.slice(1, n))}`,
                `- page, drawn at the screen's rate: ${describe(shown.costs.slice(2, n + 1))}`,
                `- page, headless (no drawing, unpaced): ${describe(unpaced.costs.slice(2, n + 1))}` +
                    ` (${unpaced.count} steps in all)`,
                `- outcome lines equal: native/page ${native.line === shown.line}, native/page headless ${native.line === unpaced.line}`,
                '');
  } finally {
    server.close();
    server.closeAllConnections();
  }
  console.log(report.join('\n'));
  process.exit(0);  // the browser's last requests may still hold a socket open
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
