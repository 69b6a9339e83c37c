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
// {"saved":{"coins":N}}: the balance the page read back from IndexedDB as it started.
const savedCoins = (line) => { const j = jsonOf(line); return j && j.saved && Number.isInteger(j.saved.coins) ? j.saved.coins : null; };
const isSaved = (line) => savedCoins(line) !== null;

// Played at the screen's frame rate as a player sees it. The replay's win pays its coins
// about 13 s in, so 15 s of game time have them saved before the outcome line.
async function levelRunAndReload(url, nativeLine) {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    const console_ = watchConsole(page);
    await page.goto(`${url}pinfall.html?level=1&replay=${kReplay}&max-seconds=15&no-ads&print-saved`);
    const before = savedCoins(await console_.waitFor(isSaved, kLoadMs, 'saved-coins line'));
    const line = await console_.waitFor(isOutcome, kLoadMs, 'outcome line');
    assert.strictEqual(jsonOf(line).outcome, 'won', `level 1's replay did not win in the page: ${line}`);
    if (nativeLine) assert.strictEqual(line, nativeLine, 'the page and the native build disagree on level 1');

    // At once: the coins were announced, so they must already be on their way to IndexedDB.
    const mark = console_.lines.length;
    await page.reload();
    const after = savedCoins(await console_.waitFor(isSaved, kLoadMs, 'saved-coins line after the reload', mark));
    assert.ok(after > before, `the reload lost the level's coins: ${before} before the level, ${after} after`);
    return { outcome: jsonOf(line).outcome, coinsBefore: before, coinsAfter: after };
  } finally {
    await browser.close();
  }
}

// A first start shows the welcome page; its Accept button opens the menu. The sound, held
// back as a player's browser does until a gesture, starts with the first tap, and the
// page's hint about it goes.
async function firstStartTap(url) {
  const browser = await launch({ hasTouch: true });
  try {
    await browser.context.addInitScript(() => {
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor(...args) {
          super(...args);
          this.suspend();
        }
      };
    });
    const page = await browser.context.newPage();
    const console_ = watchConsole(page);
    await page.goto(`${url}pinfall.html?verbose`);
    await console_.waitFor((l) => /welcome page opened/.test(l), kLoadMs, 'welcome page');
    assert.ok(await page.$eval('#cover', (e) => e.classList.contains('gone')), 'the loading cover stays over the game');
    const soundState = () => page.evaluate(() => [Module.SDL2.audioContext.state, document.getElementById('sound-hint').className]);
    const hint = (cls) => page.waitForFunction((c) => document.getElementById('sound-hint').className === c, cls,
                                               { timeout: 5000 }).catch(() => {});
    await hint('shown');
    assert.deepStrictEqual(await soundState(), ['suspended', 'shown'], 'before a tap: sound held back, the hint shown');
    const box = await page.locator('#canvas').boundingBox();
    assert.ok(box && box.width > 0 && Math.abs(box.height / box.width - 16 / 9) < 0.02,
              `the canvas keeps the phone's shape: ${JSON.stringify(box)}`);
    // Accept sits at the middle of the welcome page, two thirds down the screen. The page
    // ignores taps while it slides in, so tap again until the menu comes (or give up).
    const menu = (l) => /scene Menu \(\d+\) loaded/.test(l);
    let taps = 0;
    for (; taps < 20 && !console_.lines.some(menu); taps++) {
      await page.touchscreen.tap(box.x + box.width * 0.5, box.y + box.height * 0.664);
      await console_.waitFor(menu, 1000, 'menu after Accept').catch(() => {});
    }
    assert.ok(console_.lines.some(menu), `the menu did not open after ${taps} taps on Accept`);
    await hint('');
    assert.deepStrictEqual(await soundState(), ['running', ''], 'after the taps: sound running, the hint gone');
    return { taps };
  } finally {
    await browser.close();
  }
}

// The game's own Close button cannot close a tab: the page says the game has closed and
// offers to start it again.
async function closeButton(url) {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    const console_ = watchConsole(page);
    await page.goto(`${url}pinfall.html?verbose`);
    await console_.waitFor((l) => /welcome page opened/.test(l), kLoadMs, 'welcome page');
    const box = await page.locator('#canvas').boundingBox();
    const notice = page.locator('#problem');
    // "Close app" is the welcome page's lowest button, three quarters down the screen. The
    // page springs into place past it (over Accept), so wait for two seconds' frames first.
    const from = await page.evaluate(() => window.pinfallFrames.count);
    await page.waitForFunction((n) => window.pinfallFrames.count >= n + 120, from, { timeout: 30000 });
    let clicks = 0;
    for (; clicks < 20 && !(await notice.isVisible()); clicks++) {
      await page.mouse.click(box.x + box.width * 0.5, box.y + box.height * 0.748);
      await notice.waitFor({ state: 'visible', timeout: 1000 }).catch(() => {});
    }
    assert.match(await notice.innerText(), /Pinfall has closed\.[\s\S]*Play again/, `after ${clicks} clicks on Close app`);
    assert.strictEqual(await page.evaluate(() => Module.exitStatus), 0);
    return { clicks };
  } finally {
    await browser.close();
  }
}

// A browser that lacks what the game needs gets a notice saying so, and the game's loader
// never starts (it would fail somewhere deep inside with a blank page); a game that stops
// at once shows why instead of a loading bar that never ends.
async function notices(url) {
  const cases = [
    { lacking: 'WebGL', args: ['--disable-webgl', '--disable-3d-apis'], says: /cannot draw Pinfall/ },
    { lacking: 'WebAssembly', hide: 'WebAssembly', says: /cannot run Pinfall/ },
    { lacking: 'a known parameter', query: '?bogus', loads: true, says: /did not start\.\s+The following argument was not expected: --bogus/ },
  ];
  for (const c of cases) {
    const browser = await launch({ args: c.args });
    try {
      if (c.hide) await browser.context.addInitScript((name) => { delete window[name]; }, c.hide);
      const page = await browser.context.newPage();
      const asked = [];
      page.on('request', (r) => asked.push(new URL(r.url()).pathname));
      await page.goto(`${url}pinfall.html${c.query || ''}`);
      const notice = page.locator('#problem');
      await notice.waitFor({ state: 'visible', timeout: c.loads ? kLoadMs : 10000 });
      assert.match(await notice.innerText(), c.says, `without ${c.lacking}`);
      if (!c.loads) assert.ok(!asked.some((p) => /\.(js|wasm|data)$/.test(p)), `without ${c.lacking} the page still fetched ${asked}`);
    } finally {
      await browser.close();
    }
  }
  return cases.map((c) => c.lacking);
}

async function main() {
  const dir = process.argv[2] || path.join(kRoot, 'build-web/bin');
  const nativeExe = process.argv[3];
  let nativeLine = null;
  if (nativeExe) {
    const out = execFileSync(nativeExe, ['--headless', '--level', '1', '--replay', kReplay],
                             { cwd: kRoot, env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
    nativeLine = out.toString().trim().split('\n').pop();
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
    await run('level 1 wins in the page and the reload finds its coins', () => levelRunAndReload(url, nativeLine));
    await run('a first start answers a tap', () => firstStartTap(url));
    await run('the game\'s Close button ends in a notice', () => closeButton(url));
    await run('a browser without WebGL or WebAssembly, or a bad parameter, gets a notice', () => notices(url));
  } finally {
    server.close();
    server.closeAllConnections();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
