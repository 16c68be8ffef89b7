// The browser page in headless Chromium (Debian's, driven by puppeteer-core): it loads
// without errors, its start button starts the sound, the title and the menu appear,
// Enter and the first level's route play it to "Richtig!" with the canvas equal to the
// native headless frame of that moment, pixel for pixel, and a highscore
// entered survives a reload.
//   node page_test.mjs WEB_DIR ROUTE_SCRIPT NATIVE_SHOT.png ROUTE_END_MS NATIVE_SCORE OUT_DIR
// Chromium runs on virtual time (DevTools' Emulation.setVirtualTimePolicy): the game's
// clock and its waits move only as the test lets time pass, so keys land on the same
// frames as in the native headless run.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { browserTest, browserKey, closeAll, keyEvents, launchChromium, readIndexedPng, serveFolder,
         virtualClock } from "./test_support.mjs";

const [webDir, routeFile, nativeShot, routeEndText, nativeScore, outDir] = process.argv.slice(2);
const routeEnd = Number(routeEndText);
const { check, run } = browserTest();

let refused = ""; // a file the server answers with 404, to see the page say so
const { server, url } = await serveFolder(webDir, (name) => refused !== "" && name === refused);

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tobralux-chromium-"));
const browser = await launchChromium(profile, ["--autoplay-policy=user-gesture-required"]);
await run(async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 900, height: 700 });
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  const client = await page.createCDPSession();

  // Lets virtual time pass by ms; the page runs as fast as it can meanwhile.
  const { pass, at } = virtualClock(client);
  const key = browserKey;

  // The game's passes on timers: virtual time moves timers, not the display's frames.
  await page.goto(url + "?frames=timer", { waitUntil: "load" });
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
  await pass(2000 - at());
  const title = await canvasRgba();
  check(litShare(title) > 0.05, `the title shows (${(100 * litShare(title)).toFixed(0)} % lit)`);
  fs.writeFileSync(path.join(outDir, "page.png"), await page.screenshot());

  // The route: its key lines at their times (the first is Enter in the menu). The page
  // is a window: the how-to page stands before the first game, and Enter one second
  // after the menu's (60 frames, so every key after it keeps its place in its frame)
  // goes on; the route's later keys come one second later.
  const route = keyEvents(fs.readFileSync(routeFile, "utf8"));
  const menuEnter = route[0].t;
  const howToEnter = [{ t: menuEnter + 1000, down: true, key: "enter" },
                      { t: menuEnter + 1100, down: false, key: "enter" }];
  const events = [...route.slice(0, 2), ...howToEnter,
                  ...route.slice(2).map((e) => ({ ...e, t: e.t + 1000 }))];
  let howToShown = false;
  for (const e of events) {
    if (!howToShown && e.t > menuEnter + 600) { // the how-to page, for the eye
      await pass(menuEnter + 600 - at());
      fs.writeFileSync(path.join(outDir, "howto.png"), await page.screenshot());
      const rgba = await canvasRgba();
      let dark = 0, all = 0;
      for (let y = 100; y < 360; ++y)
        for (let x = 30; x < 600; ++x, ++all) {
          const i = 4 * (y * 640 + x);
          if (rgba[i] + rgba[i + 1] + rgba[i + 2] < 30) ++dark;
        }
      check(dark / all > 0.6, `the how-to page stands after the menu's Enter (${(100 * dark / all).toFixed(0)} % of its panel dark)`);
      howToShown = true;
    }
    await pass(e.t - at());
    if (e.down) await page.keyboard.down(key(e.key));
    else await page.keyboard.up(key(e.key));
  }
  await pass(routeEnd + 1000 + 1500 - at());
  const solved = await canvasRgba();
  fs.writeFileSync(path.join(outDir, "solved.png"), await page.screenshot());
  // The page's clock moves in the same 1/60 s frames as the native headless run and each
  // key counts in the frame it came in, so the frame at "Richtig!" is the native one,
  // pixel for pixel: view, HUD, clock and message.
  const native = readIndexedPng(nativeShot);
  let differ = 0, messagePixels = 0;
  for (let i = 0; i < native.rgba.length; i += 4) {
    if (solved[i] !== native.rgba[i] || solved[i + 1] !== native.rgba[i + 1] ||
        solved[i + 2] !== native.rgba[i + 2]) ++differ;
    const x = (i / 4) % native.width, y = Math.floor(i / 4 / native.width);
    const white = native.rgba[i] > 240 && native.rgba[i + 1] > 240 && native.rgba[i + 2] > 200;
    if (x >= 200 && x < 300 && y >= 240 && y < 265 && white) ++messagePixels;
  }
  check(messagePixels > 100, `the native frame shows "Richtig!" (${messagePixels} pixels)`);
  check(differ === 0, `the frame at "Richtig!" equals the native one (${differ} pixels differ)`);

  // Level 2 in play: a click beside the picture takes the keys away; play pauses as a
  // window that loses the focus does ("PAUSE", the picture still), and the line below
  // says how to go on: a click into the picture and P.
  await pass(routeEnd + 1000 + 14000 - at());
  const box = await (await page.$("#canvas")).boundingBox();
  await page.mouse.click(Math.max(2, box.x - 40), box.y + 10);
  await pass(1000);
  const pausedA = await canvasRgba();
  await pass(1500);
  const pausedB = await canvasRgba();
  let pausePixels = 0, moved = 0;
  const movedBox = [9999, 9999, -1, -1];
  for (let i = 0; i < pausedA.length; i += 4) {
    const x = (i / 4) % 640, y = Math.floor(i / 4 / 640);
    if (pausedA[i] !== pausedB[i] || pausedA[i + 1] !== pausedB[i + 1]) {
      ++moved;
      movedBox[0] = Math.min(movedBox[0], x); movedBox[1] = Math.min(movedBox[1], y);
      movedBox[2] = Math.max(movedBox[2], x); movedBox[3] = Math.max(movedBox[3], y);
    }
    if (x >= 330 && x < 470 && y >= 235 && y < 270 && pausedA[i] > 240 && pausedA[i + 1] > 240) ++pausePixels;
  }
  const said = await page.evaluate(() => document.getElementById("message").textContent);
  fs.writeFileSync(path.join(outDir, "paused.png"), await page.screenshot());
  check(pausePixels > 50 && moved === 0, `a click beside the picture pauses play (${pausePixels} pixels of "PAUSE", ${moved} changed in ${movedBox})`);
  check(/Klicke ins Bild und drücke P/.test(said), `the page says how to go on: ${JSON.stringify(said)}`);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  await page.keyboard.down("p");
  await pass(150);
  await page.keyboard.up("p");
  await pass(1000);
  const going = await canvasRgba();
  let changed = 0;
  for (let i = 0; i < going.length; i += 4) if (going[i] !== pausedB[i]) ++changed;
  check(changed > 0, `a click into the picture and P go on (${changed} pixels changed)`);
  const pauseMs = 1000 + 1500 + 150 + 1000 + 1000; // the pause and a little more

  // The game goes on to level 2; its clock runs out: GAME OVER, then the name entry.
  await pass(routeEnd + 1000 + 1500 + 112000 + pauseMs - at());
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

  // The page's volume control sets the game's sound (30 %, then muted), and the game's 0
  // key (unmute) moves the control back; kept in the settings file (after the reload).
  const soundLevel = () => page.evaluate(() => window.Module.ccall("tobralux_sound_level", "number", [], []));
  await page.evaluate(() => {
    const v = document.getElementById("volume");
    v.value = "30";
    v.dispatchEvent(new Event("change"));
  });
  await pass(300);
  const atThirty = await soundLevel();
  await page.evaluate(() => {
    const m = document.getElementById("mute");
    m.checked = true;
    m.dispatchEvent(new Event("change"));
  });
  await pass(300);
  const muted = await soundLevel();
  await page.keyboard.down("0");
  await pass(150);
  await page.keyboard.up("0");
  await pass(500);
  const control = await page.evaluate(() => [document.getElementById("sound").hidden,
    document.getElementById("volume").value, document.getElementById("mute").checked]);
  check(atThirty === 30 && muted === 1030 && (await soundLevel()) === 30 &&
        !control[0] && control[1] === "30" && control[2] === false,
        `the volume control sets the game's sound and follows its 0 key (${atThirty}, ${muted}, control ${JSON.stringify(control)})`);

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
  const settings = await page.evaluate(() => {
    try {
      return new TextDecoder().decode(window.Module.FS.readFile(
        "/home/web_user/.config/tobralux/settings.ini"));
    } catch (e) { return "(none: " + e + ")"; }
  });
  check(/\[sound\]\nvolume = 30\nmute = 0\n/.test(settings), `the volume is kept in the settings: ${JSON.stringify(settings)}`);
  check(errors.length === 0, `no errors in the page ${errors.join(" | ")}`);

  // Browsers that lack something, and data that does not come: a German sentence.
  const sentences = [
    [() => { delete window.WebAssembly; }, "", /kein WebAssembly/],
    [() => { Object.defineProperty(window, "indexedDB", { value: undefined }); }, "",
     /speichert für diese Seite nichts/],
    [null, "tobralux.data", /Spieldaten konnten nicht geladen werden/],
  ];
  for (const [before, missing, expected] of sentences) {
    // (a context of its own: no files kept for offline play from the visits above)
    const context = await browser.createBrowserContext();
    const other = await context.newPage();
    if (before) await other.evaluateOnNewDocument(before);
    refused = missing;
    await other.goto(url, { waitUntil: "load" });
    await other.waitForFunction((re) => new RegExp(re).test(
      document.getElementById("message").textContent), { timeout: 20000 }, expected.source)
      .then(() => check(true, `the page says ${expected.source}`),
            () => check(false, `the page says ${expected.source}`));
    await context.close();
  }
  refused = "";
}, () => closeAll(browser, server, profile));
