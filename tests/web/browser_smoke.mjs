// Plays the browser build in headless Chromium as a phone player would: a 390×844 touch screen,
// tap to play, tap through the gates, the victory card, then a reload that must find level 2
// and the coins kept in IndexedDB. Also races level 1 and level 5 headless in the page and
// compares each result line with the desktop build's for the same seed.
//
// node browser_smoke.mjs BUILD_WEB_DIR DESKTOP_REDLINE OUT_DIR
// Fails (exit 1) on any console error, page error or failed check. Prints the time to the
// first frame and the frame rate during the race.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(process.env.REDLINE_WEB_NODE ? path.join(process.env.REDLINE_WEB_NODE, 'x') : import.meta.url);
const puppeteer = require('puppeteer-core');

const [webArg, desktopArg, outDir] = process.argv.slice(2);
if (!webArg || !desktopArg || !outDir) {
  console.error('usage: node browser_smoke.mjs BUILD_WEB_DIR DESKTOP_REDLINE OUT_DIR');
  process.exit(2);
}
const webDir = path.resolve(webArg);
const desktop = path.resolve(desktopArg);
fs.mkdirSync(outDir, { recursive: true });
const seed = 7;

// The page's own files, from localhost only.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://localhost').pathname;
  const file = path.join(webDir, name === '/' ? 'index.html' : path.normalize(name).replace(/^([/\\])+/, ''));
  if (!file.startsWith(webDir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    console.log(`not served: ${request.url}`);
    response.writeHead(404).end();
    return;
  }
  const body = fs.readFileSync(file);
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Content-Length': body.length });
  response.end(body);
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}/`;

const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'redline-chromium-'));
const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'];
// Chromium refuses to run as root inside its sandbox.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir, args });

const failures = [];
let passed = 0;
function check(ok, what) {
  if (ok) { ++passed; console.log(`ok: ${what}`); } else { failures.push(what); }
}
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

async function openPage(query = '') {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
                       userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel) AppleWebKit/537.36 Mobile Safari/537.36' });
  page.lines = [];
  page.on('console', message => {
    const text = message.text();
    page.lines.push(text);
    if (message.type() === 'error') failures.push(`console error: ${text}`);
  });
  page.on('pageerror', error => failures.push(`page error: ${error.message}`));
  const started = Date.now();
  await page.goto(origin + query);
  return { page, started };
}

// Gate centres on the game's 540×1170 screen (from the top left), in the shift pattern the
// default drive mode shows: a tap on a gate moves the knob there.
const gates = { 1: [176, 842], 2: [176, 1018], 3: [270, 842], 4: [270, 1018], 5: [365, 842] };
// The victory card's "NO THANKS" under the offer to triple the prize.
const noThanks = [270, 810];
async function tapGame(page, x, y) {
  const box = await (await page.$('#canvas')).boundingBox();
  await page.touchscreen.tap(box.x + x * box.width / 540, box.y + y * box.height / 1170);
}

// A second finger taps `tapped` while a first one holds `held`: each finger is its own pointer,
// so the tap counts although another finger is down.
async function tapWhileHolding(page, held, tapped) {
  const box = await (await page.$('#canvas')).boundingBox();
  const point = ([x, y], id) => ({ x: box.x + x * box.width / 540, y: box.y + y * box.height / 1170, id });
  const cdp = await page.target().createCDPSession();
  const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  await touch('touchStart', [point(held, 0)]);
  await sleep(100);
  await touch('touchStart', [point(held, 0), point(tapped, 1)]);
  await sleep(100);
  await touch('touchMove', [point(held, 0)]);  // the second finger lifts, the first stays
  await sleep(100);
  await touch('touchEnd', []);
  await cdp.detach();
}

async function readProfile(page) {
  const bytes = await page.evaluate(() => Array.from(FS.readFile('/profile/profile.db')));
  const file = path.join(outDir, 'profile.db');
  fs.writeFileSync(file, Buffer.from(bytes));
  const rows = execFileSync('sqlite3', [file, 'SELECT key, value FROM prefs'], { encoding: 'utf8' });
  return Object.fromEntries(rows.trim().split('\n').map(line => line.split('|')));
}

async function eventsWritten(page) {
  return page.evaluate(() => {
    try { return FS.readFile('/profile/events.jsonl', { encoding: 'utf8' }); } catch (e) { return ''; }
  });
}

try {
  // First visit: the pre-race screen.
  const { page, started } = await openPage();
  await page.waitForFunction(() => window.redline && window.redline.firstFrameMs() > 0, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.redline.firstFrameMs());
  console.log(`figure: first frame ${Math.round(firstFrame)} ms after navigation start (${Date.now() - started} ms wall)`);
  await sleep(1500);
  await page.screenshot({ path: path.join(outDir, 'web-pre-race.png') });

  // Tap to play, then through the gates on a clock: level 1 has no opponents, so any finish
  // wins. The first gear starts the race, so it is asked for twice in case a slow frame has
  // not shown the lever yet; a later shift that is missed only leaves the car in a low gear.
  const eventSeen = name => page.waitForFunction(text => {
    try { return FS.readFile('/profile/events.jsonl', { encoding: 'utf8' }).includes(text); } catch (e) { return false; }
  }, { timeout: 60000 }, `"name":"${name}"`);
  await tapGame(page, 270, 760);
  await eventSeen('LevelStarted');
  await sleep(300);
  const framesAtStart = await page.evaluate(() => window.redline.frames());
  const raceStart = Date.now();
  const shiftsRated = async () => ((await eventsWritten(page)).match(/"user_shiftRated"/g) || []).length;
  let heldShift = null;
  for (let gear = 1; gear <= 5; ++gear) {
    if (gear === 2) {
      // Second gear by a second finger, while a first one rests on the open road.
      const before = await shiftsRated();
      await tapWhileHolding(page, [60, 300], gates[gear]);
      await sleep(600);
      heldShift = (await shiftsRated()) > before;
    } else {
      await tapGame(page, ...gates[gear]);
    }
    if (gear === 1) {
      await sleep(300);
      await tapGame(page, ...gates[gear]);
    }
    if (gear === 3) await page.screenshot({ path: path.join(outDir, 'web-race.png') });
    await sleep(gear === 1 ? 1200 : 1700);
  }
  const raceFrames = (await page.evaluate(() => window.redline.frames())) - framesAtStart;
  console.log(`figure: ${(raceFrames * 1000 / (Date.now() - raceStart)).toFixed(1)} frames a second during the race (software WebGL)`);
  await eventSeen('LevelCompleted');
  // Past the line, taps on the nitro gauge raise the prize; then the victory card opens.
  for (let tap = 0; tap < 20; ++tap) {
    await tapGame(page, 270, 600);
    await sleep(120);
  }
  await eventSeen('user_finalResults');
  await sleep(1500);
  await page.screenshot({ path: path.join(outDir, 'web-victory.png') });
  const events = await eventsWritten(page);
  check(events.includes('"name":"LevelCompleted","level":1'), 'level 1 completed, by touch through the page');
  check((events.match(/"user_shiftRated"/g) || []).length >= 4, 'the taps on the gates shifted gears');
  check(heldShift, 'a gate tapped by a second finger shifted while the first finger was down');
  // The plain way on collects the prize and loads the next race.
  await tapGame(page, ...noThanks);
  await sleep(2500);

  // Everything committed is in IndexedDB once the saves settle; a reload reads it back.
  await page.waitForFunction(() => !window.redline.saving() && window.redline.saves() > 0, { timeout: 30000 });
  const before = await readProfile(page);
  check(Number(before.level) === 2 && Number(before.totalCoin) > 0, `profile before reload: level ${before.level}, ${before.totalCoin} coins`);
  await page.reload();
  await page.waitForFunction(() => window.redline && window.redline.firstFrameMs() > 0, { timeout: 60000 });
  await sleep(1500);
  await page.screenshot({ path: path.join(outDir, 'web-after-reload.png') });
  const after = await readProfile(page);
  check(after.level === before.level && after.totalCoin === before.totalCoin,
        `profile after reload: level ${after.level}, ${after.totalCoin} coins, as before it`);

  // A second tab on the same profile is turned away.
  const second = await openPage();
  await sleep(2000);
  const text = await second.page.$eval('#message', element => element.textContent);
  check(/another tab/.test(text), 'a second tab on the profile says so');
  await second.page.screenshot({ path: path.join(outDir, 'web-second-tab.png') });
  await second.page.close();
  await page.close();

  // The same races, headless in the page and on the desktop.
  for (const level of [1, 5]) {
    const argsText = `--headless --races 1 --level ${level} --driver perfect --seed ${seed} --data-dir /tmp/race`;
    const { page: racePage } = await openPage('?args=' + encodeURIComponent(argsText));
    let line;
    for (let waited = 0; !line && waited < 60000; waited += 100) {
      line = racePage.lines.find(l => l.startsWith('{"level"'));
      if (!line) await sleep(100);
    }
    await racePage.close();
    const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'redline-desktop-'));
    const desktopLine = execFileSync(desktop, [...argsText.replace('/tmp/race', dataDir).split(' ')],
                                     { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
    console.log(`race line, level ${level}, browser: ${line}`);
    console.log(`race line, level ${level}, desktop: ${desktopLine}`);
    if (!line) { check(false, `level ${level}: the page printed a race line`); continue; }
    const web = JSON.parse(line);
    const native = JSON.parse(desktopLine);
    const dt = Math.abs(web.raceSeconds - native.raceSeconds);
    const dv = Math.abs(web.finishKmh - native.finishKmh);
    console.log(`figure: level ${level}: race time differs by ${dt.toFixed(3)} s, finish speed by ${dv.toFixed(2)} km/h`);
    check(web.won === native.won && web.place === native.place && web.coins === native.coins && dt < 0.01 && dv < 0.1,
          `level ${level}: the browser's race matches the desktop's`);
  }
} catch (error) {
  failures.push(`the run stopped: ${error.stack || error}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
}

for (const failure of failures) console.log(`FAILED: ${failure}`);
console.log(`browser smoke: ${passed} passed, ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
