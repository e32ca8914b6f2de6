// The page's own --stats figures in headless Chromium (software WebGL 2): the computer drives
// 600 frames from the launch screen into a race, as `redline --driver perfect --frames 600
// --stats` does in a desktop window, and the same line is printed, for a side-by-side ratio.
//
// REDLINE_WEB_NODE=~/.cache/redline-web/node node frame_rate.mjs http://127.0.0.1:8080/
// (the address bash scripts/web.sh serves; REDLINE_WEB_NODE is where browser-test.sh installed
// puppeteer-core).
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(path.join(process.env.REDLINE_WEB_NODE || '.', 'x'));
const puppeteer = require('puppeteer-core');
const address = process.argv[2] || 'http://127.0.0.1:8080/';
const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
const page = await browser.newPage();
await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
                     userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel) AppleWebKit/537.36 Mobile Safari/537.36' });
let finished = false;
page.on('console', message => {
  const text = message.text();
  if (text.startsWith('stats:')) console.log(text);
  if (text.includes('fps median')) finished = true;
});
await page.goto(address + '?args=' + encodeURIComponent('--driver perfect --frames 600 --stats --data-dir /tmp/frame-rate'));
for (let waited = 0; !finished && waited < 180000; waited += 100) await new Promise(resolve => setTimeout(resolve, 100));
await new Promise(resolve => setTimeout(resolve, 300));
console.log(`first frame ${Math.round(await page.evaluate(() => window.redline.firstFrameMs()))} ms after navigation`);
await browser.close();
process.exit(finished ? 0 : 1);
