// The browser page in headless Chromium (Debian's, driven by puppeteer-core): it loads
// without errors, its start button starts the sound, the title and the menu appear,
// Enter and the first level's route play it to "Richtig!" with the canvas equal to the
// native headless frame of that moment (the clock's digits aside), and a highscore
// entered survives a reload.
//   node page_test.mjs WEB_DIR ROUTE_SCRIPT NATIVE_SHOT.png ROUTE_END_MS NATIVE_SCORE OUT_DIR
// Chromium runs on virtual time (DevTools' Emulation.setVirtualTimePolicy): the game's
// clock and its waits move only as the test lets time pass, so keys land on the same
// frames as in the native headless run.
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const [webDir, routeFile, nativeShot, routeEndText, nativeScore, outDir] = process.argv.slice(2);
const routeEnd = Number(routeEndText);
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? "ok" : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
};

// A static server on 127.0.0.1 for the page's four files.
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };
let refused = ""; // a file the server answers with 404, to see the page say so
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") ||
               "index.html";
  const file = path.join(webDir, path.basename(name));
  if (refused && path.basename(name) === refused) { res.writeHead(404); res.end(); return; }
  fs.readFile(file, (err, body) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    res.end(body);
  });
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// Our own indexed PNG (no filter) as RGBA.
function readIndexedPng(file) {
  const bytes = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, palette = null;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), type = bytes.toString("latin1", at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") { width = data.readUInt32BE(0); height = data.readUInt32BE(4); }
    if (type === "PLTE") palette = data;
    if (type === "IDAT") idat.push(data);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const i = raw[y * (width + 1) + 1 + x];
      rgba.set([palette[3 * i], palette[3 * i + 1], palette[3 * i + 2], 255], 4 * (y * width + x));
    }
  return { width, height, rgba };
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tobralux-chromium-"));
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--autoplay-policy=user-gesture-required"],
});
let exitCode = 1;
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 900, height: 700 });
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  const client = await page.createCDPSession();

  // Lets virtual time pass by ms; the page runs as fast as it can meanwhile.
  let virtualNow = 0;
  async function pass(ms) {
    if (ms <= 0) return;
    const expired = new Promise((resolve) => client.once("Emulation.virtualTimeBudgetExpired", resolve));
    await client.send("Emulation.setVirtualTimePolicy", { policy: "advance", budget: ms });
    await expired;
    virtualNow += ms;
  }
  const keyOf = { up: "ArrowUp", down: "ArrowDown", left: "ArrowLeft", right: "ArrowRight",
                  enter: "Enter", esc: "Escape", alt: "Alt", lshift: "Shift", space: " " };
  const key = (name) => keyOf[name] || name;

  await page.goto(url, { waitUntil: "load" });
  await page.waitForSelector("#start:not([hidden])", { timeout: 60000 });
  check(errors.length === 0, `the page loads without errors ${errors.join(" | ")}`);

  // From here the game's time is virtual: program start is time 0.
  const button = await (await page.$("#start")).boundingBox();
  await client.send("Emulation.setVirtualTimePolicy", { policy: "pause" });
  await page.mouse.click(button.x + button.width / 2, button.y + button.height / 2);
  await pass(500);
  const audio = await page.evaluate(() => {
    const sdl = window.Module && window.Module.SDL2;
    return sdl && sdl.audioContext ? sdl.audioContext.state : "none";
  });
  check(audio === "running", `the start button starts the sound (AudioContext ${audio})`);

  const canvasRgba = () => page.evaluate(() => {
    const c = document.getElementById("canvas");
    return Array.from(c.getContext("2d").getImageData(0, 0, c.width, c.height).data);
  });
  const litShare = (rgba) => {
    let lit = 0;
    for (let i = 0; i < rgba.length; i += 4) if (rgba[i] + rgba[i + 1] + rgba[i + 2] > 60) ++lit;
    return lit / (rgba.length / 4);
  };
  await pass(2000 - virtualNow);
  const title = await canvasRgba();
  check(litShare(title) > 0.05, `the title shows (${(100 * litShare(title)).toFixed(0)} % lit)`);
  fs.writeFileSync(path.join(outDir, "page.png"), await page.screenshot());

  // The route: its key lines at their times (the first is Enter in the menu).
  const lines = fs.readFileSync(routeFile, "utf8").split("\n").filter((l) => /^\d+ /.test(l));
  for (const line of lines) {
    const [t, verb, name] = line.split(" ");
    await pass(Number(t) - virtualNow);
    if (verb === "press") {
      await page.keyboard.down(key(name));
      await pass(100);
      await page.keyboard.up(key(name));
    } else if (verb === "down") await page.keyboard.down(key(name));
    else if (verb === "up") await page.keyboard.up(key(name));
  }
  await pass(routeEnd + 1500 - virtualNow);
  const solved = await canvasRgba();
  fs.writeFileSync(path.join(outDir, "solved.png"), await page.screenshot());
  // The browser's clock paces on whole-millisecond timers, so the player may stand a
  // fraction of a cell from where the native run put him: the HUD (score, word, map)
  // must be the native one but for the clock's digits, and "Richtig!" must stand where
  // the native frame has it.
  const native = readIndexedPng(nativeShot);
  const same = (i) => solved[i] === native.rgba[i] && solved[i + 1] === native.rgba[i + 1] &&
                      solved[i + 2] === native.rgba[i + 2];
  let hudDiffer = 0, messageMissing = 0, messagePixels = 0;
  for (let y = 0; y < native.height; ++y)
    for (let x = 0; x < native.width; ++x) {
      const i = 4 * (y * native.width + x);
      if (x < 160 && y < 400 && !same(i)) ++hudDiffer;
      const white = native.rgba[i] > 240 && native.rgba[i + 1] > 240 && native.rgba[i + 2] > 200;
      if (x >= 200 && x < 300 && y >= 240 && y < 265 && white) {
        ++messagePixels;
        if (!same(i)) ++messageMissing;
      }
    }
  check(hudDiffer === 0, `the HUD after the route equals the native frame (${hudDiffer} pixels differ)`);
  check(messagePixels > 100 && messageMissing === 0,
        `"Richtig!" stands where the native frame has it (${messagePixels - messageMissing} of ${messagePixels} pixels)`);

  // The game goes on to level 2; its clock runs out: GAME OVER, then the name entry.
  await pass(routeEnd + 1500 + 112000 - virtualNow);
  for (const k of ["ArrowUp", "ArrowUp", "ArrowRight", "ArrowUp", "ArrowRight", "ArrowUp", "Enter"]) {
    await page.keyboard.down(k);
    await pass(150);
    await page.keyboard.up(k);
    await pass(300);
  }
  await pass(2000);
  const table = await page.evaluate(() => {
    try {
      return new TextDecoder().decode(window.Module.FS.readFile(
        "/home/web_user/.local/share/tobralux/highscr.txt"));
    } catch (e) { return "(none: " + e + ")"; }
  });
  const shipped = await page.evaluate(() =>
    new TextDecoder().decode(window.Module.FS.readFile("/share/tobralux/highscr.txt")));
  fs.writeFileSync(path.join(outDir, "entry.png"), await page.screenshot());
  check(table !== shipped && table.split(/\r?\n/).includes(nativeScore),
        `the new score is in the table ${JSON.stringify(table.slice(0, 24))}`);

  // Escape in the menu ends the game: the page says so and offers another game.
  await page.keyboard.down("Escape");
  await pass(150);
  await page.keyboard.up("Escape");
  await pass(1000);
  const ended = await page.evaluate(() => [document.getElementById("message").textContent,
                                           !document.getElementById("again").hidden]);
  check(/beendet/.test(ended[0]) && ended[1], `the end is said: ${JSON.stringify(ended[0])}`);

  // A reload: IndexedDB gives the table back.
  await client.send("Emulation.setVirtualTimePolicy", { policy: "advance" });
  await page.reload({ waitUntil: "load" });
  await page.waitForSelector("#start:not([hidden])", { timeout: 60000 });
  const kept = await page.evaluate(() => {
    try {
      return new TextDecoder().decode(window.Module.FS.readFile(
        "/home/web_user/.local/share/tobralux/highscr.txt"));
    } catch (e) { return "(none: " + e + ")"; }
  });
  check(kept === table, "after a reload the table is still there");
  check(errors.length === 0, `no errors in the page ${errors.join(" | ")}`);

  // Browsers that lack something, and data that does not come: a German sentence.
  const sentences = [
    [() => { delete window.WebAssembly; }, "", /kein WebAssembly/],
    [() => { Object.defineProperty(window, "indexedDB", { value: undefined }); }, "",
     /speichert für diese Seite nichts/],
    [null, "tobralux.data", /Spieldaten konnten nicht geladen werden/],
  ];
  for (const [before, missing, expected] of sentences) {
    const other = await browser.newPage();
    if (before) await other.evaluateOnNewDocument(before);
    refused = missing;
    await other.goto(url, { waitUntil: "load" });
    await other.waitForFunction((re) => new RegExp(re).test(
      document.getElementById("message").textContent), { timeout: 20000 }, expected.source)
      .then(() => check(true, `the page says ${expected.source}`),
            () => check(false, `the page says ${expected.source}`));
    await other.close();
  }
  refused = "";
  exitCode = failures.length === 0 ? 0 : 1;
} catch (e) {
  console.log(`FAIL ${e.stack || e}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(exitCode);
