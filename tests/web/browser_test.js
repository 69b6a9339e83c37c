// The browser build played in headless Chromium: level 1 with its stored replay wins in the
// page, a reload finds the coins it earned, and the game's first page answers a tap.
//
//   node tests/web/browser_test.js BUILD_WEB_BIN [NATIVE_PINFALL]
//
// BUILD_WEB_BIN is the folder with pinfall.html; with the native executable given, the
// page's outcome line must equal the one the native build prints for the same replay.
'use strict';

const assert = require('assert');
const { execFileSync } = require('child_process');
const path = require('path');
const { serve, launch, watchConsole, jsonOf } = require('./lib');

const kRoot = path.resolve(__dirname, '../..');
const kLoadMs = 120000;  // a cold start compiles the wasm, on a busy 2-core machine too
const kReplay = 'content/replays/level01.json';

const isOutcome = (line) => { const j = jsonOf(line); return !!(j && 'outcome' in j && 'level' in j); };
const coinsOf = (line) => { const m = /^pinfall: saved coins (\d+)$/.exec(line); return m ? Number(m[1]) : null; };

async function levelRunAndReload(url, native) {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    const console_ = watchConsole(page);
    await page.goto(`${url}pinfall.html?level=1&replay=${kReplay}&no-ads`);
    const first = jsonOf(await console_.waitFor(isOutcome, kLoadMs, 'outcome line'));
    assert.strictEqual(first.outcome, 'won', `level 1's replay did not win in the page: ${JSON.stringify(first)}`);
    if (native) assert.deepStrictEqual(first, native, 'the page and the native build disagree on level 1');
    const coinsLine = await console_.waitFor((l) => coinsOf(l) !== null, kLoadMs, 'saved-coins line');
    const earned = coinsOf(coinsLine);

    // At once: what the level saved must already be on its way to IndexedDB.
    const mark = console_.lines.length;
    await page.reload();
    const again = await console_.waitFor((l) => coinsOf(l) !== null, kLoadMs, 'saved-coins line after the reload', mark);
    assert.ok(earned > 0, `a won level pays coins (saved ${earned})`);
    assert.ok(coinsOf(again) >= earned, `the reload lost coins: ${earned} before, ${coinsOf(again)} after`);
    return { outcome: first, coins: earned };
  } finally {
    await browser.close();
  }
}

// A first start shows the welcome page; its Accept button opens the menu.
async function firstStartTap(url) {
  const browser = await launch({ hasTouch: true });
  try {
    const page = await browser.context.newPage();
    const console_ = watchConsole(page);
    await page.goto(`${url}pinfall.html?verbose`);
    await console_.waitFor((l) => /welcome page opened/.test(l), kLoadMs, 'welcome page');
    const cover = await page.$eval('#cover', (e) => getComputedStyle(e).opacity);
    const box = await page.locator('#canvas').boundingBox();
    assert.ok(box && box.width > 0 && Math.abs(box.height / box.width - 16 / 9) < 0.02,
              `the canvas keeps the phone's shape: ${JSON.stringify(box)}`);
    // Accept sits at the middle of the welcome page, two thirds down the screen.
    await page.waitForTimeout(1500);  // the page's opening animation; taps before it are ignored
    await page.touchscreen.tap(box.x + box.width * 0.5, box.y + box.height * 0.664);
    await console_.waitFor((l) => /scene Menu \(\d+\) loaded/.test(l), 30000, 'menu after Accept');
    return { coverOpacity: cover };
  } finally {
    await browser.close();
  }
}

async function main() {
  const dir = process.argv[2] || path.join(kRoot, 'build-web/bin');
  const nativeExe = process.argv[3];
  let native = null;
  if (nativeExe) {
    const out = execFileSync(nativeExe, ['--headless', '--level', '1', '--replay', kReplay],
                             { cwd: kRoot, env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
    native = jsonOf(out.toString().trim().split('\n').pop());
  }
  const { server, url } = await serve(dir);
  let failed = false;
  const run = async (name, fn) => {
    const t0 = Date.now();
    try {
      const r = await fn();
      console.log(`ok   ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s) ${JSON.stringify(r)}`);
    } catch (e) {
      failed = true;
      console.log(`FAIL ${name}: ${e.message}`);
    }
  };
  try {
    await run('level 1 wins in the page and the reload finds its coins', () => levelRunAndReload(url, native));
    await run('a first start answers a tap', () => firstStartTap(url));
  } finally {
    server.close();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
