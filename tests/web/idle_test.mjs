// The page's loop rests while the picture stands: in real time (the display's frames, no
// test timers) the menu standing is called about ten times a second instead of sixty and
// the silent sound output is suspended; a key wakes both at once and is answered.
//   node idle_test.mjs WEB_DIR
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { browserTest, closeAll, launchChromium, serveFolder } from "./test_support.mjs";

const [webDir] = process.argv.slice(2);
const { check, run } = browserTest();
const { server, url } = await serveFolder(webDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tobralux-chromium-"));
const browser = await launchChromium(profile);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
await run(async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 900, height: 700 });
  await page.goto(url, { waitUntil: "load" });
  await page.waitForSelector("#start:not([hidden])", { timeout: 90000 });
  await page.click("#start");
  const call = (name) => page.evaluate((n) => Module.ccall(n, "number", [], []), name);
  // The title runs, then the menu fades in and stands: the loop rests (for 1.5 s in a row
  // here, past the fade's pauses).
  let restingFor = 0;
  for (let t = 0; t < 400 && restingFor < 15; ++t) {
    await sleep(100);
    const rests = (await call("tobralux_screen")) === 3 && (await call("tobralux_idling")) === 1;
    restingFor = rests ? restingFor + 1 : 0;
  }
  const resting = restingFor >= 15;
  check(resting, "with the menu standing the loop rests");
  const before = await call("tobralux_frames_called");
  await sleep(2000);
  const calls = (await call("tobralux_frames_called")) - before;
  check(calls > 0 && calls <= 40, `resting, it is called ${calls} times in 2 s (on each frame: about 120)`);
  const picture = () => page.evaluate(() => {
    const c = document.getElementById("canvas");
    return Array.from(c.getContext("2d").getImageData(0, 0, c.width, c.height).data);
  });
  const audio = () => page.evaluate(() => Module.SDL2.audioContext.state);
  // The title's tune ends, two seconds of silence follow.
  let suspended = false;
  for (let t = 0; t < 300 && !suspended; ++t) {
    suspended = (await audio()) === "suspended";
    if (!suspended) await sleep(100);
  }
  check(suspended, "in the silence after the tune the sound output is suspended");
  const menu = await picture();
  await page.keyboard.press("ArrowDown");
  check((await call("tobralux_idling")) === 0, "a key wakes the loop at once");
  // The resume is asked for in the key's handler; the output starts when the browser's
  // audio side answers, which on a loaded machine took over a second (5 s allowed).
  let resumed = false;
  for (let t = 0; t < 250 && !resumed; ++t) {
    resumed = (await audio()) === "running";
    if (!resumed) await sleep(20);
  }
  check(resumed, "and resumes the sound output");
  let moved = false;
  for (let t = 0; t < 50 && !moved; ++t) {
    await sleep(20);
    const now = await picture();
    moved = now.some((v, i) => v !== menu[i]);
  }
  check(moved, "the key is answered: the menu's choice moves");
}, () => closeAll(browser, server, profile));
