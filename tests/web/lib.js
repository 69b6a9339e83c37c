// What the browser checks share: a file server for the built page on 127.0.0.1 and a
// headless Chromium that reaches nothing else.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
};

// Serves the files of one folder (nothing above it) on 127.0.0.1 at a free port.
function serve(root) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.resolve(root, '.' + decodeURIComponent(url.pathname));
    if ((req.method !== 'GET' && req.method !== 'HEAD') || !file.startsWith(root + path.sep)) {
      res.writeHead(404).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Content-Length': st.size,
        'Cache-Control': 'no-cache',
      });
      if (req.method === 'HEAD') res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

// Chromium's own traffic (updates, sync, safe browsing, field trials) switched off, so
// nothing but the page's requests to 127.0.0.1 leaves the browser.
const kQuietFlags = [
  '--no-first-run',
  '--no-default-browser-check',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-default-apps',
  '--disable-extensions',
  '--disable-domain-reliability',
  '--disable-client-side-phishing-detection',
  '--disable-breakpad',
  '--disable-field-trial-config',
  '--metrics-recording-only',
  '--no-pings',
  '--safebrowsing-disable-auto-update',
  '--disable-features=OptimizationHints,MediaRouter,Translate,AutofillServerCommunication,CertificateTransparencyComponentUpdater',
  // No name resolves: what a feature not switched off above would fetch fails before it
  // asks the network's name server.
  '--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1',
  // Sound may start without a tap in the test; a player's browser still asks for one.
  '--autoplay-policy=no-user-gesture-required',
];

// One browser profile in a fresh folder, so IndexedDB survives a reload within it.
// Returns {context, profile, close}.
async function launch(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pinfall-chromium-'));
  const args = [...kQuietFlags, ...(options.args || [])];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.PINFALL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    viewport: options.viewport || { width: 540, height: 960 },
    hasTouch: !!options.hasTouch,
    serviceWorkers: 'block',
  });
  // The page may ask only for files of the server it came from.
  await context.route('**/*', (route) => {
    const host = new URL(route.request().url()).hostname;
    if (host === '127.0.0.1') route.continue();
    else route.abort('blockedbyclient');
  });
  return {
    context,
    profile,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Collects the page's console lines; waitFor(predicate, ms) resolves with the first line
// (seen before or after the call) that matches.
function watchConsole(page) {
  const lines = [];
  const waiters = [];
  page.on('console', (msg) => {
    const text = msg.text();
    lines.push(text);
    for (let i = waiters.length - 1; i >= 0; i--) {
      if (waiters[i].test(text)) {
        waiters[i].resolve(text);
        waiters.splice(i, 1);
      }
    }
  });
  page.on('pageerror', (err) => lines.push('page error: ' + err.message));
  return {
    lines,
    // Lines from here on only (a reload starts a new run).
    mark() {
      const from = lines.length;
      return { since: () => lines.slice(from) };
    },
    waitFor(test, ms, what, from = 0) {
      const seen = lines.slice(from).find(test);
      if (seen !== undefined) return Promise.resolve(seen);
      return new Promise((resolve, reject) => {
        const w = { test, resolve };
        waiters.push(w);
        setTimeout(() => {
          const i = waiters.indexOf(w);
          if (i < 0) return;
          waiters.splice(i, 1);
          reject(new Error(`no ${what} on the console within ${ms / 1000} s; last lines:\n  ` +
                           lines.slice(-15).join('\n  ')));
        }, ms);
      });
    },
  };
}

// The JSON object on a console line, or null.
function jsonOf(line) {
  try {
    const v = JSON.parse(line);
    return v && typeof v === 'object' ? v : null;
  } catch (e) {
    return null;
  }
}

module.exports = { serve, launch, watchConsole, jsonOf };
