// The page on tablets and phones, in headless Chromium with touch: at each screen size
// the whole picture and every control are on the screen, without scroll bars, and no
// control covers the map or the word; on a tablet the game is played by touch alone
// (the start button, the title, START, level 1 on its route to "Richtig!", the name on
// the letters' row), no keyboard event sent. After one visit the page plays offline, and
// a pad (the browser's pad stubbed) plays the page as the native game reads it.
//   node touch_test.mjs WEB_DIR ROUTE_SCRIPT ROUTE_END_MS OUT_DIR
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { KnownDevices } from "puppeteer-core";
import { browserTest, closeAll, keyEvents, launchChromium, serveFolder, virtualClock } from "./test_support.mjs";

const [webDir, routeFile, routeEndText, outDir] = process.argv.slice(2);
const routeEnd = Number(routeEndText);
const { check, run } = browserTest();
const { server, url } = await serveFolder(webDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tobralux-chromium-"));
const browser = await launchChromium(profile);

// Where the picture, the controls and the HUD's column (the map, the score, the word,
// the clock: the picture's left 160 pixels) are, in the page's pixels.
const layout = (page) => page.evaluate(() => {
  const box = (e) => { const b = e.getBoundingClientRect(); return { l: b.left, t: b.top, r: b.right, b: b.bottom }; };
  const picture = box(document.getElementById("canvas"));
  const scale = (picture.r - picture.l) / 640;
  const hud = { l: picture.l, t: picture.t, r: picture.l + 160 * scale, b: picture.b };
  const shown = [...document.querySelectorAll("#touch .touch-key")].filter((e) => e.offsetParent !== null);
  const controls = shown.filter((e) => !e.closest("#touch-letters")).map(box);
  const letters = shown.filter((e) => e.closest("#touch-letters")).map(box);
  const all = controls.concat(letters);
  const size = (list) => Math.min(...list.map((b) => Math.min(b.r - b.l, b.b - b.t)));
  const seen = (b) => b.l >= 0 && b.t >= 0 && b.r <= innerWidth + 0.5 && b.b <= innerHeight + 0.5 && b.r > b.l;
  // (half a pixel of rounding is no overlap)
  const over = (a, b) => a.l < b.r - 0.5 && b.l < a.r - 0.5 && a.t < b.b - 0.5 && b.t < a.b - 0.5;
  const root = document.documentElement;
  return { scale, picture: seen(picture), controls: controls.length, letters: letters.length,
           allSeen: all.every(seen), overHud: controls.filter((c) => over(c, hud)).length,
           controlSize: size(controls), letterSize: letters.length ? size(letters) : 0,
           overlaps: all.filter((a, i) => all.some((b, j) => j > i && over(a, b))).length,
           scrolls: root.scrollWidth > innerWidth || root.scrollHeight > innerHeight };
});

await run(async () => {
  // 1. Each screen size: a phone, a tablet both ways, a small laptop, a large screen.
  for (const [name, width, height] of [["phone", 844, 390], ["phone upright", 390, 844],
                                        ["tablet", 1180, 820], ["tablet upright", 820, 1180],
                                        ["laptop", 1366, 768], ["large screen", 1920, 1080]]) {
    const page = await browser.newPage();
    await page.setViewport({ width, height, hasTouch: true, isMobile: width < 1300 });
    await page.goto(url, { waitUntil: "load" });
    await page.waitForSelector("#start:not([hidden])", { timeout: 90000 });
    await page.tap("#start");
    await page.waitForFunction(() => document.body.classList.contains("touch"), { timeout: 10000 }).catch(() => {});
    const seen = await layout(page);
    fs.writeFileSync(path.join(outDir, `touch-${width}x${height}.png`), await page.screenshot());
    check(seen.picture && seen.controls === 10 && seen.allSeen && seen.overHud === 0 && !seen.scrolls &&
          (seen.scale >= 1 ? Number.isInteger(seen.scale) : true) && seen.controlSize >= 56 && seen.overlaps === 0,
          `${name} ${width}x${height}: the picture (scale ${seen.scale.toFixed(3)}) and ${seen.controls} controls of at least 56 px on the screen, none over the map or the word, no scroll bars ${JSON.stringify(seen)}`);
    // The name's letters as the name entry shows them (A-Z, Ä Ö Ü ß - ␣, ← OK): at least
    // 44 px, on the screen, none over another key or a control.
    await page.evaluate(() => { document.body.classList.add("entry", "pupil-name"); window.dispatchEvent(new Event("resize")); });
    const entry = await layout(page);
    fs.writeFileSync(path.join(outDir, `touch-letters-${width}x${height}.png`), await page.screenshot());
    check(entry.letters === 34 && entry.letterSize >= 44 && entry.allSeen && entry.overlaps === 0 && !entry.scrolls,
          `${name} ${width}x${height}: the name's ${entry.letters} letter keys of at least 44 px (${entry.letterSize.toFixed(0)}), on the screen, none over another ${JSON.stringify(entry)}`);
    await page.close();
  }

  // 2. A tablet, touch alone, on virtual time (the game's clock moves as the test lets it).
  const page = await browser.newPage();
  await page.emulate(KnownDevices["iPad Pro 11 landscape"]);
  const client = await page.createCDPSession();
  let keyboardEvents = 0;
  await page.exposeFunction("tobraluxSawKey", () => { ++keyboardEvents; });
  await page.evaluateOnNewDocument(() => {
    window.addEventListener("keydown", () => window.tobraluxSawKey(), true);
  });
  await page.goto(url + "?frames=timer", { waitUntil: "load" });
  await page.waitForSelector("#start:not([hidden])", { timeout: 90000 });
  const { pass, at } = virtualClock(client);
  // Fingers on the screen: each a touch point that stays until lifted.
  const fingers = new Map();
  let nextFinger = 1;
  const touches = () => [...fingers.values()];
  // (A touch is taken in when the page's time moves: sent, then a frame passes. On a
  // loaded machine the page may not have it after that frame: when it has not answered
  // within two seconds of real time, further frames pass until it has.)
  const touch = async (type) => {
    let taken = false;
    const sent = client.send("Input.dispatchTouchEvent", { type, touchPoints: touches() })
      .then(() => { taken = true; });
    await pass(17);
    const inTime = await Promise.race([
      sent.then(() => true), new Promise((resolve) => setTimeout(() => resolve(false), 2000))]);
    for (let frames = 0; !inTime && !taken && frames < 600; ++frames) await pass(17);
    await sent;
  };
  const press = async (x, y) => {
    const id = nextFinger++;
    fingers.set(id, { x, y, id });
    await touch("touchStart");
    return id;
  };
  const lift = async (id) => {
    fingers.delete(id);
    await touch("touchEnd");
  };
  const tapAt = async (x, y) => { await lift(await press(x, y)); };
  const centre = async (selector) => {
    const b = await (await page.$(selector)).boundingBox();
    return [b.x + b.width / 2, b.y + b.height / 2];
  };
  const onPicture = async (x, y) => { // a point of the game's 640x480 picture
    const b = await (await page.$("#canvas")).boundingBox();
    return [b.x + x * b.width / 640, b.y + y * b.height / 480];
  };
  await client.send("Emulation.setVirtualTimePolicy", { policy: "pause" });
  await tapAt(...await centre("#start"));
  await pass(2500);
  await tapAt(...await onPicture(320, 240)); // through the title
  await pass(2000);
  const menuAt = at();
  await tapAt(...await onPicture(420, 112)); // START
  await pass(1000);
  await tapAt(...await onPicture(320, 240)); // the how-to page
  // The route after its START, one second later for the how-to page, as touches: the
  // arrows, the strafes (Alt with an arrow) and Rennen (the monsters are not stopped:
  // there is no key for that on the screen).
  const route = keyEvents(fs.readFileSync(routeFile, "utf8"));
  const shift = menuAt - route[0].t + 1000;
  const CONTROL = { up: "72", down: "80", left: "75", right: "77", lshift: "42" };
  let alt = false;
  const held = new Map();
  for (const e of route.slice(1)) {
    if (e.key === "alt") { alt = e.down; continue; }
    if (!(e.key in CONTROL)) continue;
    const keys = alt && (e.key === "left" || e.key === "right") ? "56," + CONTROL[e.key] : CONTROL[e.key];
    await pass(e.t + shift - at());
    if (e.down) held.set(e.key, await press(...await centre(`.touch-key[data-keys="${keys}"]`)));
    else if (held.has(e.key)) { await lift(held.get(e.key)); held.delete(e.key); }
  }
  await pass(routeEnd + shift + 1500 - at());
  const richtig = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const d = c.getContext("2d").getImageData(200, 240, 100, 25).data;
    let white = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] > 240 && d[i + 1] > 240 && d[i + 2] > 200) ++white;
    return white;
  });
  fs.writeFileSync(path.join(outDir, "touch-solved.png"), await page.screenshot());
  check(richtig > 100, `level 1 played by touch on its route to "Richtig!" (${richtig} pixels of it)`);
  // On a screen of two device pixels per page pixel the canvas keeps the game's pixels.
  const pixels = await page.evaluate(() => [window.devicePixelRatio, canvas.width, canvas.height]);
  check(pixels[0] === 2 && pixels[1] === 640 && pixels[2] === 480,
        `the canvas holds the game's 640x480 pixels at device pixel ratio ${pixels[0]} (${pixels[1]}x${pixels[2]})`);
  // In level 2's play: a tap beside the picture (where a hand rests) does not pause; a
  // window that loses the focus does ("PAUSE" over the view), and a tap on the picture
  // goes on. The line under the picture names the buttons, no key.
  await pass(11000);
  const pauseShown = () => page.evaluate(() => {
    const d = document.getElementById("canvas").getContext("2d").getImageData(160, 200, 480, 60).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] === 255 && d[i + 1] === 252 && d[i + 2] === 224) ++n;
    return n;
  });
  const beside = await page.evaluate(() => {
    for (let y = innerHeight - 4; y > 0; y -= 8)
      for (let x = 4; x < innerWidth; x += 8) {
        const e = document.elementFromPoint(x, y);
        if (e && e.id !== "canvas" && !e.closest(".touch-key, button, a, input")) return [x, y];
      }
    return null;
  });
  await tapAt(...beside);
  await pass(1000);
  const afterBeside = await pauseShown();
  await page.evaluate(() => window.dispatchEvent(new Event("blur")));
  await pass(1000);
  const afterBlur = await pauseShown();
  await tapAt(...await onPicture(400, 300));
  await pass(1000);
  const afterTap = await pauseShown();
  const line = await page.evaluate(() => document.getElementById("message").textContent);
  check(beside && afterBeside === 0 && afterBlur > 50 && afterTap === 0,
        `a tap beside the picture at ${JSON.stringify(beside)} does not pause (${afterBeside} pixels of PAUSE), a lost window does (${afterBlur}), a tap on the picture goes on (${afterTap})`);
  check(!/Taste|drück|Esc|Pfeil|Enter/.test(line), `the line under the picture names no key on a touch device: "${line}"`);
  // Level 2 runs out (or a monster ends it): GAME OVER, then the name on the letters' row.
  for (let t = 0; t < 150 && !(await page.evaluate(() => document.body.classList.contains("entry"))); ++t) await pass(1000);
  const row = await page.evaluate(() => {
    const r = document.getElementById("touch-letters").getBoundingClientRect();
    const shown = [...document.querySelectorAll("#touch-letters .touch-key")].filter((k) => getComputedStyle(k).display !== "none");
    return [r.width > 0, r.top >= 0 && r.bottom <= innerHeight, shown.length];
  });
  fs.writeFileSync(path.join(outDir, "touch-entry.png"), await page.screenshot());
  check(row[0] && row[1] && row[2] === 28, `the name entry shows the letters' row, A to Z, ← and OK ${JSON.stringify(row)}`);
  for (const letter of ["T", "O", "M", "OK"]) {
    const all = await page.$$eval("#touch-letters .touch-key", (keys) => keys.map((k) => k.textContent));
    const b = await (await page.$$("#touch-letters .touch-key"))[all.indexOf(letter)].boundingBox();
    await tapAt(b.x + b.width / 2, b.y + b.height / 2);
    await pass(300);
  }
  await pass(1500);
  const table = await page.evaluate(() => {
    try { return new TextDecoder().decode(window.Module.FS.readFile("/home/web_user/.local/share/tobralux/highscr.txt")); }
    catch (e) { return String(e); }
  });
  check(/^TOM\r\n/.test(table), `the name typed on the row is in the table ${JSON.stringify(table.slice(0, 12))}`);
  check(keyboardEvents === 0, `no keyboard event in the whole game (${keyboardEvents})`);
  await page.close();

  // 3. Installed and offline: after one visit the page's files are kept; with the network
  // off the page loads again and plays.
  const offline = await browser.newPage();
  await offline.goto(url, { waitUntil: "load" });
  const kept = await offline.evaluate(async () => {
    const worker = await navigator.serviceWorker.ready;
    for (let t = 0; t < 100 && !navigator.serviceWorker.controller; ++t) await new Promise((r) => setTimeout(r, 100));
    const manifest = document.querySelector('link[rel="manifest"]');
    return [worker.active !== null, navigator.serviceWorker.controller !== null, manifest ? manifest.href : "",
            (await caches.keys()).length];
  });
  const manifest = JSON.parse(fs.readFileSync(path.join(webDir, "tobralux.webmanifest"), "utf8"));
  check(kept[0] && kept[1] && /tobralux\.webmanifest$/.test(kept[2]) && kept[3] === 1 &&
        manifest.name === "Tobralux" && manifest.icons.some((i) => i.sizes === "256x256") &&
        manifest.display === "fullscreen" && manifest.orientation === "landscape",
        `the page has a manifest and keeps its files ${JSON.stringify(kept)}`);
  // A second copy of the page on the same site (another folder) keeps its own files and
  // leaves the first copy's alone: both start offline.
  const copy = await browser.newPage();
  await copy.goto(url + "b/", { waitUntil: "load" });
  const caches2 = await copy.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let t = 0; t < 100 && !navigator.serviceWorker.controller; ++t) await new Promise((r) => setTimeout(r, 100));
    return (await caches.keys()).length;
  });
  check(caches2 === 2, `a second copy of the page keeps its own files beside the first's (${caches2} caches)`);
  await copy.setOfflineMode(true);
  await copy.reload({ waitUntil: "load" });
  const copyStarts = await copy.waitForSelector("#start:not([hidden])", { timeout: 60000 }).then(() => true, () => false);
  check(copyStarts, "the second copy starts offline");
  await copy.close();
  await offline.setOfflineMode(true);
  await offline.reload({ waitUntil: "load" });
  await offline.waitForSelector("#start:not([hidden])", { timeout: 60000 }).catch(() => {});
  await offline.click("#start").catch(() => {});
  await new Promise((r) => setTimeout(r, 3000));
  const lit = await offline.evaluate(() => {
    const c = document.getElementById("canvas");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 60) ++n;
    return n / (d.length / 4);
  });
  check(lit > 0.05, `with the network off the page loads and plays (${(100 * lit).toFixed(0)} % of the title lit)`);
  await offline.setOfflineMode(false);
  await offline.close();

  // 4. A pad in the browser, as the native game reads it (the browser's pad stubbed):
  // A through the title and START, the d-pad walks in level 1, and the touch controls
  // give way to it.
  const padPage = await browser.newPage();
  await padPage.setViewport({ width: 1180, height: 820, hasTouch: true, isMobile: true });
  await padPage.evaluateOnNewDocument(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const pad = { id: "Testpad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
                  axes: [0, 0, 0, 0], buttons, timestamp: 1 };
    window.testPad = {
      set(button, down) {
        buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
        pad.timestamp += 1;
      },
      connect() {
        const event = new Event("gamepadconnected");
        event.gamepad = pad;
        window.dispatchEvent(event);
      },
    };
    navigator.getGamepads = () => [pad, null, null, null];
  });
  const padClient = await padPage.createCDPSession();
  await padPage.goto(url + "?frames=timer", { waitUntil: "load" });
  await padPage.waitForSelector("#start:not([hidden])", { timeout: 90000 });
  const { pass: padPass } = virtualClock(padClient);
  const button = async (b, ms = 150) => {
    await padPage.evaluate((k) => window.testPad.set(k, true), b);
    await padPass(ms);
    await padPage.evaluate((k) => window.testPad.set(k, false), b);
    await padPass(100);
  };
  const view = () => padPage.evaluate(() => {
    const c = document.getElementById("canvas");
    return Array.from(c.getContext("2d").getImageData(160, 0, 480, 480).data);
  });
  const differ = (a, b) => a.filter((v, i) => v !== b[i]).length / 4;
  await padPage.tap("#start");
  await padClient.send("Emulation.setVirtualTimePolicy", { policy: "pause" });
  await padPass(1000);
  const touchBefore = await padPage.evaluate(() => document.body.classList.contains("touch"));
  await padPage.evaluate(() => window.testPad.connect());
  await padPass(1000);
  await button(0); // A: through the title
  await padPass(2000);
  const menu = await padPage.evaluate(() => Module.ccall("tobralux_screen", "number", [], []));
  const touchAfter = await padPage.evaluate(() => document.body.classList.contains("touch"));
  await button(0); // START
  await padPass(1000);
  await button(0); // the how-to page
  await padPass(6000); // the question, then play
  const still = await view();
  await padPass(500);
  const stillLater = await view();
  await padPage.evaluate(() => window.testPad.set(12, true)); // d-pad up: forward
  await padPass(800);
  await padPage.evaluate(() => window.testPad.set(12, false));
  await padPass(100);
  const walked = await view();
  fs.writeFileSync(path.join(outDir, "pad-walked.png"), await padPage.screenshot());
  const screenNow = await padPage.evaluate(() => Module.ccall("tobralux_screen", "number", [], []));
  check(touchBefore && !touchAfter && menu === 3,
        `a pad's button hides the touch controls and A skips the title (touch ${touchBefore} → ${touchAfter}, screen ${menu})`);
  // Standing, only what moves by itself changes (a spinning letter or a monster in view,
  // a few hundred pixels); walking changes the whole view.
  check(screenNow === 2 && differ(still, stillLater) < 0.02 * 480 * 480 &&
        differ(stillLater, walked) > 10000,
        `the pad's A starts level 1 and its d-pad walks (screen ${screenNow}; ${differ(still, stillLater)} pixels change standing, ${differ(stillLater, walked)} walking)`);
  await padPage.close();
}, () => closeAll(browser, server, profile));
