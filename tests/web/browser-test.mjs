// Plays the browser build in headless Chromium on the loopback address: the menu's first frame,
// a short game through the driver's commands the page exposes, a look at the picture, and a
// stored setting that must outlive a reload. Prints the figures it measured.
//   node browser-test.mjs APP_DIR SCREENSHOT_FILE
import {chromium} from "playwright-core";
import {createServer} from "node:http";
import {readFile, readdir, stat, writeFile} from "node:fs/promises";
import {execFileSync} from "node:child_process";
import {gzipSync} from "node:zlib";
import path from "node:path";

const [appDir, screenshotFile] = process.argv.slice(2);
const fail = (message) => {
  console.log("browser test: " + message);
  process.exit(1);
};

const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
               ".data": "application/octet-stream", ".png": "image/png",
               ".webmanifest": "application/manifest+json"};
const shipped = ["index.html", "grapple-city.js", "grapple-city.wasm", "grapple-city.data",
                 "manifest.webmanifest", "service-worker.js", "icon.png"];

// Only the shipped files, and only to this machine.
const server = createServer(async (request, response) => {
  const name = new URL(request.url, "http://localhost").pathname.slice(1) || "index.html";
  if (!shipped.includes(name)) {
    response.writeHead(404).end();
    return;
  }
  const body = await readFile(path.join(appDir, name));
  response.writeHead(200, {"Content-Type": types[path.extname(name)] || "text/plain"}).end(body);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

let gzipped = 0;
for (const name of shipped)
  gzipped += gzipSync(await readFile(path.join(appDir, name)), {level: 9}).length;

const executablePath = process.env.CHROMIUM ||
    execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim();
const browser = await chromium.launch({
  executablePath,
  args: ["--no-first-run", "--disable-background-networking", "--disable-component-update",
         // WebGL on the machine's own OpenGL (Mesa's software renderer without a GPU), which is
         // about twice as fast as the browser's built-in one, kept as the fallback.
         "--disable-sync", "--use-gl=angle", "--use-angle=gl-egl", "--enable-unsafe-swiftshader",
         "--ignore-gpu-blocklist", "--autoplay-policy=no-user-gesture-required"],
});
// A phone held sideways.
const context = await browser.newContext({viewport: {width: 844, height: 390},
                                          deviceScaleFactor: 2, isMobile: true, hasTouch: true});
const page = await context.newPage();
// The game's own work in each of its frames, apart from the browser's drawing of the page.
await page.addInitScript(() => {
  window.gameWork = [];
  const request = window.requestAnimationFrame.bind(window);
  window.unmeasuredFrame = request;
  window.requestAnimationFrame = (callback) => request((now) => {
    const started = performance.now();
    callback(now);
    window.gameWork.push(performance.now() - started);
  });
});
const log = [];
page.on("console", (m) => log.push(m.text()));
page.on("pageerror", (e) => log.push("page error: " + e.message));

async function open(query = "") {
  const started = Date.now();
  await page.goto(origin + "/" + query);
  await page.waitForFunction(() => window.gc && window.gc.ready(), null, {timeout: 60000});
  // The first frame of the menu is drawn once a frame has run.
  const first = await page.evaluate(() => window.gc.play("frames 1\nexpect scene == menu"));
  if (first.status !== 0) fail("the menu did not open: " + first.output + "\n" + log.join("\n"));
  return Date.now() - started;
}

async function play(script) {
  const result = await page.evaluate((s) => window.gc.play(s), script);
  if (result.status !== 0)
    fail(`a script failed (status ${result.status}):\n${result.output}\n${log.slice(-20).join("\n")}`);
  return result.output;
}

async function settled() {
  await page.waitForFunction(() => Module.gcStorage && Module.gcStorage.state === 1 &&
                                   !Module.gcStorage.copying, null, {timeout: 10000});
}

const cold = await open();
// Click Play, through the garage to level 1, start it, walk and punch.
await play(`click !startMenu.PlayButton
click !vehiclePurchasing1.NextButton
expect visible @vehiclePurchasing1.LevelSelectionPanel == true
click !levelSelection.LoadLevel(1)
seconds 3.3
frames 2
expect scene == main
click !uiManager.startGame
key w down
seconds 1
key w up
key j
seconds 0.5
expect static gameMgr.selectedLevel == 1`);
await page.screenshot({path: screenshotFile});
// Read in a page frame right after the game's own, before the picture is handed on and cleared.
const picture = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
  const c = document.createElement("canvas");
  c.width = 64;
  c.height = 32;
  const g = c.getContext("2d");
  g.drawImage(Module.canvas, 0, 0, 64, 32);
  const data = g.getImageData(0, 0, 64, 32).data;
  const colours = new Set();
  for (let i = 0; i < data.length; i += 4)
    colours.add(((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4));
  resolve(colours.size);
})));
if (picture < 12) fail(`the level's picture has only ${picture} colours: nothing drawn?`);

// A stored setting, written, copied to the browser's storage, and read after a reload.
await play("settings set browserCheck 42\nframes 2");
await settled();
const warm = await open();
await play("expect setting browserCheck == 42\nexpect setting carChosed == 1");

// Level 10's frames, in play.
await page.goto(origin + "/?scene=main&level=10");
await page.waitForFunction(() => window.gc && window.gc.ready(), null, {timeout: 60000});
await play("frames 2\nclick !uiManager.startGame\nframes 30");
await page.evaluate(() => { window.gameWork.length = 0; });
const frameTimes = await page.evaluate(() => new Promise((resolve) => {
  const times = [];
  let last = performance.now();
  const step = (now) => {
    times.push(now - last);
    last = now;
    if (times.length < 180) window.unmeasuredFrame(step); else resolve(times);
  };
  window.unmeasuredFrame(step);
}));
frameTimes.sort((a, b) => a - b);
const median = frameTimes[frameTimes.length >> 1];
const work = (await page.evaluate(() => window.gameWork)).sort((a, b) => a - b);
const workMedian = work[work.length >> 1];

await browser.close();
server.close();
console.log(`browser test: download ${(gzipped / 1048576).toFixed(2)} MB gzipped; first menu frame ` +
            `${cold} ms cold, ${warm} ms warm; level 10 median frame ${median.toFixed(1)} ms ` +
            `(the game's own work ${workMedian.toFixed(1)} ms); ` +
            `stored setting kept after a reload`);
