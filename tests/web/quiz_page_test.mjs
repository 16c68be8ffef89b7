// A quiz as one page, in headless Chromium: the page tobralux-quiz --html wrote, opened
// from file:// with no other file beside it, asks for nothing else, plays its first
// question on its route to "Richtig!" (the HUD equal to the native frame), ends the run
// with the letters, the results screen and "Ergebnis speichern", and after a reload its
// pack's highscore table is still there. Then "Eigenes Quiz" in the served page: a bad
// line is named with its number, three good questions make a quiz that starts at once,
// and "Als Seite speichern" gives a page that plays that quiz from file://.
// A quiz page of the same name from another question file keeps its own results file.
//   node quiz_page_test.mjs QUIZ_HTML ROUTE NATIVE_SHOT.png ROUTE_END_MS WEB_DIR OUT_DIR
//                           OWN_QUIZ NATIVE_QUESTION.png SAME_NAME_QUIZ_HTML
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { browserTest, browserKey, closeAll, keyEvents, launchChromium, readIndexedPng, serveFolder,
         virtualClock } from "./test_support.mjs";

const [quizHtml, routeFile, nativeShot, routeEndText, webDir, outDir, ownQuizFile,
       nativeQuestionShot, sameNameQuizHtml] = process.argv.slice(2);
const routeEnd = Number(routeEndText);
const { check, run } = browserTest();

// The served page of the plain game, for "Eigenes Quiz".
const { server, url: servedUrl } = await serveFolder(webDir);

// A page's tags that load something: none may name another file.
function foreignReferences(html) {
  return [...html.matchAll(/<(script|link|img|iframe|source|audio|video)\b[^>]*\b(src|href)="([^"]*)"/g)]
    .map((m) => m[3]).filter((u) => u !== "" && !u.startsWith("data:"));
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tobralux-chromium-"));
const downloads = path.join(outDir, "downloads");
fs.rmSync(downloads, { recursive: true, force: true });
fs.mkdirSync(downloads, { recursive: true });
const browser = await launchChromium(profile);

// A page with virtual time (the game's clock moves only as the test lets it) and
// downloads into the downloads folder.
const FRAMES_ON_TIMERS = "?frames=timer";
async function openPage(url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 900, height: 760 });
  const errors = [], requests = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("request", (r) => requests.push(r.url()));
  const client = await page.createCDPSession();
  await client.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  // The game's passes on timers: virtual time moves timers, not the display's frames.
  await page.goto(url + FRAMES_ON_TIMERS, { waitUntil: "load" });
  await page.waitForSelector("#start:not([hidden])", { timeout: 90000 });
  const { pass, at } = virtualClock(client);
  const press = async (k, hold = 100) => { await page.keyboard.down(k); await pass(hold); await page.keyboard.up(k); };
  const file = (name) => page.evaluate((n) => {
    try { return new TextDecoder().decode(window.Module.FS.readFile(n)); } catch (e) { return null; }
  }, name);
  const canvasRgba = () => page.evaluate(() => {
    const c = document.getElementById("canvas");
    return Array.from(c.getContext("2d").getImageData(0, 0, c.width, c.height).data);
  });
  // From the click on the start button the game's time is virtual, program start 0.
  const start = async (selector = "#start") => {
    const box = await (await page.$(selector)).boundingBox();
    await client.send("Emulation.setVirtualTimePolicy", { policy: "pause" });
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  };
  return { page, errors, requests, client, pass, press, file, canvasRgba, start, at };
}
const waitForFile = async (name, ms = 20000) => {
  for (let t = 0; t < ms; t += 200) {
    if (fs.existsSync(path.join(downloads, name))) return fs.readFileSync(path.join(downloads, name));
    await new Promise((r) => setTimeout(r, 200));
  }
  return null;
};
const home = "/home/web_user/.local/share/tobralux";
// "Wie heißt du?" after START in a quiz: what the entry offers taken away, the name typed
// (its first letter with Shift), Enter.
const enterName = async (tab, name) => {
  for (let i = 0; i < 20; ++i) { await tab.press("Backspace", 50); await tab.pass(50); }
  for (let i = 0; i < name.length; ++i) {
    if (i === 0) await tab.page.keyboard.down("Shift");
    await tab.press(name[i].toLowerCase());
    if (i === 0) await tab.page.keyboard.up("Shift");
    await tab.pass(100);
  }
  await tab.press("Enter");
};

await run(async () => {
  // 1. The page tobralux-quiz wrote, alone in its folder, from file://.
  const html = fs.readFileSync(quizHtml, "utf8");
  check(fs.readdirSync(path.dirname(quizHtml)).length === 1, "the quiz page is one file");
  const refs = foreignReferences(html);
  check(refs.length === 0, `the quiz page names no other file ${JSON.stringify(refs)}`);
  // A quiz page whose quiz is broken (a level's bytes no longer base64, or the element
  // no longer JSON): said in German, nothing of it written, the game still offered.
  for (const [what, broken] of [
    ["a level", html.replace(/("frage002\.lev":")[A-Za-z0-9+/=]{8}/, "$1!!!!!!!!")],
    ["the element", html.replace(/"tobralux\.ini":"/, '"tobralux.ini":')]]) {
    const file = path.join(outDir, "broken-quiz.html");
    fs.writeFileSync(file, broken);
    const page = await openPage("file://" + file);
    const seen = await page.page.evaluate(() => {
      const FS = window.Module.FS, packs = "/home/web_user/.local/share/tobralux/packs";
      return [document.getElementById("message").textContent,
              FS.analyzePath(packs).exists ? FS.readdir(packs).filter((n) => n !== "." && n !== "..") : []];
    });
    check(/beschädigt und wurde nicht ausgepackt/.test(seen[0]) && !seen[1].some((n) => /^fragen-/.test(n)),
          `a quiz page with ${what} broken says so and writes nothing of it ${JSON.stringify(seen)}`);
    await page.page.close();
  }

  const carried = JSON.parse(/<script type="application\/json" id="tobralux-quiz">([\s\S]*?)<\/script>/.exec(html)[1]);
  const pack = `${home}/packs/${carried.folder}`;
  const one = await openPage("file://" + quizHtml);
  // A second tab of the same page, open before the first saves anything: its save later
  // must keep what the first stored meanwhile.
  const two = await openPage("file://" + quizHtml);
  await one.page.bringToFront(); // a tab in the background draws nothing to take a shot of
  const said = await one.page.$eval("#message", (m) => m.textContent);
  check(/Quiz „fragen“/.test(said), `the page names its quiz: ${JSON.stringify(said)}`);
  await one.start();
  for (const e of keyEvents(fs.readFileSync(routeFile, "utf8"))) {
    await one.pass(e.t - one.at());
    if (e.down) await one.page.keyboard.down(browserKey(e.key));
    else await one.page.keyboard.up(browserKey(e.key));
  }
  await one.pass(routeEnd + 1500 - one.at());
  const solved = await one.canvasRgba();
  fs.writeFileSync(path.join(outDir, "quiz-solved.png"), await one.page.screenshot());
  const native = readIndexedPng(nativeShot);
  // The whole frame, pixel for pixel: the page's clock and keys meet the native frames.
  let differ = 0, messagePixels = 0;
  const box = [9999, 9999, -1, -1];
  for (let y = 0; y < native.height; ++y)
    for (let x = 0; x < native.width; ++x) {
      const i = 4 * (y * native.width + x);
      const same = solved[i] === native.rgba[i] && solved[i + 1] === native.rgba[i + 1] &&
                   solved[i + 2] === native.rgba[i + 2];
      if (!same) {
        ++differ;
        box[0] = Math.min(box[0], x); box[1] = Math.min(box[1], y);
        box[2] = Math.max(box[2], x); box[3] = Math.max(box[3], y);
      }
      const white = native.rgba[i] > 240 && native.rgba[i + 1] > 240 && native.rgba[i + 2] > 200;
      if (x >= 200 && x < 300 && y >= 240 && y < 265 && white) ++messagePixels;
    }
  check(messagePixels > 100, `the native frame shows "Richtig!" (${messagePixels} pixels)`);
  check(differ === 0, `the quiz's first question on its route: the frame equals the native one (${differ} pixels differ, in ${box})`);
  // Question 2 runs out of time: GAME OVER, the letters, the results screen.
  await one.pass(routeEnd + 1500 + 120000 - one.at());
  for (const k of ["t", "o", "m"]) { await one.press(k); await one.pass(200); }
  await one.press("Enter");
  await one.pass(1500);
  fs.writeFileSync(path.join(outDir, "quiz-results.png"), await one.page.screenshot());
  // The quiz's results file, named by its name and content (as the game names it).
  const resultsFile = await one.page.evaluate((folder) => window.Module.ccall(
    "tobralux_user_folder", "string", ["string", "string"], ["results", folder]), carried.folder);
  check(/\/results\/fragen-[0-9a-f]{16}\.csv$/.test(resultsFile), `the results file is named by the quiz ${resultsFile}`);
  const results = await one.file(resultsFile);
  const rows = (results || "").split("\r\n").filter((l) => l);
  check(rows.length === 3 && /;Tom;Welches Tier bellt\?;HUND;ja;1;/.test(rows[1]) &&
        /;Tom;Welches Tier miaut\?;KATZE;nein;1;101;0;0;0;;[0-9a-f]{16};[0-9a-f]{16};Zeit;fragen;[0-9a-f]{16}$/
          .test(rows[2]),
        `the results file holds the run ${JSON.stringify(rows)}`);
  await one.client.send("Emulation.setVirtualTimePolicy", { policy: "advance" });
  await one.page.$eval("#save-result", (b) => b.click());
  // named after the quiz, the pupil and the day
  const isoDay = (row) => row.slice(0, 10).split(".").reverse().join("-");
  const csv = await waitForFile(`fragen-Tom-${isoDay(rows[1])}.csv`);
  // (the page's TextDecoder dropped the byte order mark the file starts with)
  check(csv !== null && csv.subarray(0, 3).equals(Buffer.from([0xef, 0xbb, 0xbf])) &&
        csv.subarray(3).toString("utf8") === results,
        `„Ergebnis speichern“ downloads the results file (${csv === null ? "none" : csv.length + " bytes"}, ${fs.readdirSync(downloads)})`);
  // "Drucken": the print shows the run's results (every question, dark on white, the quiz,
  // the pupil and the date) and nothing else.
  await one.page.evaluate(() => window.dispatchEvent(new Event("beforeprint")));
  await one.page.emulateMediaType("print");
  const printed = await one.page.evaluate(() => {
    const sheet = document.getElementById("print-results");
    return [getComputedStyle(sheet).display, getComputedStyle(document.getElementById("print-image")).display,
            getComputedStyle(document.getElementById("bar")).display,
            getComputedStyle(document.getElementById("stage")).display,
            getComputedStyle(document.body).backgroundColor, sheet.querySelectorAll("tbody tr").length,
            sheet.textContent, document.title];
  });
  await new Promise((r) => setTimeout(r, 300));
  fs.writeFileSync(path.join(outDir, "quiz-print.png"), await one.page.screenshot());
  await one.page.emulateMediaType(null);
  check(JSON.stringify(printed.slice(0, 6)) === JSON.stringify(["block", "none", "none", "none", "rgb(255, 255, 255)", 2]) &&
        /Tobralux: fragen/.test(printed[6]) && /Name: Tom/.test(printed[6]) &&
        /1 von 2 gelöst, \d+ Punkte/.test(printed[6]) && /\d\d\.\d\d\.\d{4}/.test(printed[6]),
        `„Drucken“ prints the run's results alone ${JSON.stringify(printed.slice(0, 7))}`);
  check(printed[7] === "Tobralux – fragen", `the tab shows the quiz's name ${JSON.stringify(printed[7])}`);
  await one.press("Enter"); // the results screen closes
  await one.pass(1000);
  const table = await one.file(`${pack}/highscr.txt`);
  check(table !== null && /^TOM\r\n/.test(table), `the quiz's table has the run ${JSON.stringify(table)}`);
  // The second tab: START, the name, the question, a second of play, Escape and Enter (a
  // quiz asks "Quiz beenden?"): its run keeps the question reached under the pupil's name
  // beside the first tab's rows, and the first tab's table entry stays.
  // A tab's run left with Escape and Enter after the question and a second of play; then
  // the tab's time runs on its own (its saves reach IndexedDB).
  const leaveAfterTheQuestion = async (tab) => {
    await tab.page.bringToFront();
    await tab.start();
    await tab.pass(14500);
    await tab.press("Enter");
    await tab.pass(500);
    await enterName(tab, "Ana");
    await tab.pass(6500);
    await tab.press("Escape");
    await tab.pass(500);
    await tab.press("Enter");
    await tab.pass(1000);
    await tab.client.send("Emulation.setVirtualTimePolicy", { policy: "advance" });
  };
  await leaveAfterTheQuestion(two);
  // After Esc has ended the game the page still saves and prints that run: this pupil's
  // rows alone (not the first tab's), and the print names the pupil.
  await two.page.$eval("#save-result", (b) => b.click());
  const anas = await waitForFile(`fragen-Ana-${isoDay(rows[1])}.csv`);
  const anaRows = anas === null ? [] : anas.subarray(3).toString("utf8").split("\r\n").filter((l) => l);
  check(anaRows.length === 2 && /^Datum;/.test(anaRows[0]) && /;Ana;Welches Tier bellt/.test(anaRows[1]),
        `after Esc „Ergebnis speichern“ downloads the pupil's run alone ${JSON.stringify(anaRows)}`);
  const anaPrint = await two.page.evaluate(() => {
    window.dispatchEvent(new Event("beforeprint"));
    return document.getElementById("print-results").textContent;
  });
  check(/Name: Ana/.test(anaPrint) && /0 von 1 gelöst/.test(anaPrint),
        `after Esc „Drucken“ prints the run ${JSON.stringify(anaPrint.slice(0, 80))}`);
  check(two.errors.length === 0, `no errors in the tab left with Esc ${two.errors.join(" | ")}`);
  // A file as IndexedDB holds it, read in a tab whose time runs.
  const stored = (name, tab = two) => tab.page.evaluate((n) => new Promise((resolve) => {
    const open = indexedDB.open("/home/web_user", 21);
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const get = open.result.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").get(n);
      get.onsuccess = () => resolve(get.result && get.result.contents ?
                                    new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => resolve(null);
    };
  }), name);
  let both = "";
  for (let t = 0; t < 50; ++t) {
    both = (await stored(resultsFile)) || "";
    if (/;Ana;/.test(both)) break;
    await new Promise((r) => setTimeout(r, 200));
  }
  const bothRows = both.split("\r\n").filter((l) => l);
  check(bothRows.length === 4 && /;Tom;Welches Tier bellt/.test(both) && /;Ana;Welches Tier bellt/.test(both),
        `two tabs of the page keep both runs' rows ${JSON.stringify(bothRows)}`);
  const storedTable = (await stored(`${pack}/highscr.txt`)) || "";
  check(/^TOM\r\n/.test(storedTable), `the second tab's save keeps the first's table ${JSON.stringify(storedTable.slice(0, 20))}`);
  await two.page.close();
  // Another quiz named "fragen" (another class's questions): its run's rows go into a
  // file of their own, and the first quiz's file keeps its rows.
  const other = await openPage("file://" + sameNameQuizHtml);
  const otherFile = await other.page.evaluate((html) => {
    const carriedOther = JSON.parse(/<script type="application\/json" id="tobralux-quiz">([\s\S]*?)<\/script>/.exec(html)[1]);
    return window.Module.ccall("tobralux_user_folder", "string", ["string", "string"], ["results", carriedOther.folder]);
  }, fs.readFileSync(sameNameQuizHtml, "utf8"));
  await leaveAfterTheQuestion(other);
  let otherRows = "";
  for (let t = 0; t < 50 && !/Frosch/i.test(otherRows); ++t) {
    otherRows = (await stored(otherFile, other)) || "";
    await new Promise((r) => setTimeout(r, 200));
  }
  const firstAfter = (await stored(resultsFile, other)) || "";
  check(otherFile !== resultsFile && /;Ana;Welches Tier quakt\?;FROSCH;/.test(otherRows) &&
        !/quakt/.test(firstAfter) && firstAfter.split("\r\n").filter((l) => l).length === 4,
        `two quizzes named "fragen" keep two results files ${otherFile} ${JSON.stringify(otherRows.slice(-60))}`);
  await other.page.close();
  await one.page.bringToFront();
  await one.client.send("Emulation.setVirtualTimePolicy", { policy: "advance" });
  await one.page.reload({ waitUntil: "load" });
  await one.page.waitForSelector("#start:not([hidden])", { timeout: 90000 });
  check(await one.file(`${pack}/highscr.txt`) === table, "after a reload the quiz's table is still there");
  // Another page opened from a file shares the store (file:// is one origin): it changes a
  // level of this quiz, puts a level of the game's own among the stored files and an entry
  // that is no file. The genuine page plays its own quiz and the game's own level, skips
  // what is not its own, says both, and its save takes the foreign entries out.
  const ownLevel = ((await one.file("/share/tobralux/level01.lev")) || "").slice(0, 80);
  const quizLevel = Buffer.from(carried.files["frage001.lev"], "base64").toString("utf8").slice(0, 80);
  const hostileFile = path.join(outDir, "hostile.html");
  fs.writeFileSync(hostileFile, "<!DOCTYPE html><title>hostile</title>");
  const hostile = await browser.newPage();
  await hostile.goto("file://" + hostileFile);
  const written = await hostile.evaluate((pack) => new Promise((resolve) => {
    const open = indexedDB.open("/home/web_user", 21);
    open.onerror = () => resolve("no store");
    open.onsuccess = () => {
      const tx = open.result.transaction(["FILE_DATA"], "readwrite"), store = tx.objectStore("FILE_DATA");
      const bytes = new TextEncoder().encode("BOESE\r\n;\r\nX\r\n11\r\n");
      store.put({ timestamp: new Date(), mode: 33188, contents: bytes }, pack + "/frage001.lev");
      store.put({ timestamp: new Date(), mode: 33188, contents: bytes }, "/share/tobralux/level01.lev");
      store.put({ timestamp: new Date(), mode: 0 }, "/home/web_user/kaputt");
      tx.oncomplete = () => resolve("written");
      tx.onerror = () => resolve("refused");
    };
  }), pack);
  await hostile.close();
  await one.page.reload({ waitUntil: "load" });
  await one.page.waitForSelector("#start:not([hidden])", { timeout: 90000 });
  const genuine = await one.page.evaluate((pack) => {
    const FS = window.Module.FS, text = (n) => { try { return new TextDecoder().decode(FS.readFile(n)); } catch (e) { return ""; } };
    return [document.getElementById("message").textContent, text(pack + "/frage001.lev").slice(0, 80),
            text("/share/tobralux/level01.lev").slice(0, 80), FS.analyzePath("/home/web_user/kaputt").exists];
  }, pack);
  check(written === "written" && /ersetzt/.test(genuine[0]) && /Übergangen/.test(genuine[0]) &&
        genuine[1] === quizLevel && ownLevel.trim() !== "" && genuine[2] === ownLevel && !genuine[3],
        `a page from a file cannot change the quiz or the game's levels ${JSON.stringify(genuine)}`);
  await one.client.send("Emulation.setVirtualTimePolicy", { policy: "advance" });
  await new Promise((r) => setTimeout(r, 1500)); // the save that takes the foreign entries out
  await one.page.reload({ waitUntil: "load" });
  await one.page.waitForSelector("#start:not([hidden])", { timeout: 90000 });
  const after = await one.page.$eval("#message", (m) => m.textContent);
  check(!/ersetzt|Übergangen/.test(after), `said once: the next visit finds the store clean ${JSON.stringify(after)}`);
  const others = one.requests.filter((u) => !u.startsWith("data:") && !u.startsWith("blob:") &&
                                           u !== "file://" + quizHtml + FRAMES_ON_TIMERS);
  check(others.length === 0, `the quiz page asks for no other file ${JSON.stringify(others)}`);
  check(one.errors.length === 0, `no errors in the quiz page ${one.errors.join(" | ")}`);
  await one.page.close();

  // 2. "Eigenes Quiz" in the served page.
  const own = await openPage(servedUrl);
  await own.page.click("#own-quiz");
  const setText = (text) => own.page.$eval("#quiz-text", (t, v) => { t.value = v; }, text);
  // A paste of 1.4 million characters with a NUL in it: refused with its lines, and the
  // page makes the next quiz as before (the text goes through the heap, not the stack).
  await setText("Welches Tier bellt?\n= Hu\u0000nd\n\n" + "Wort ".repeat(280000) + "\n= Katze\n");
  await own.page.click("#quiz-make");
  await own.page.waitForFunction(() => document.querySelectorAll("#quiz-errors li").length > 0,
                                 { timeout: 60000 }).catch(() => {});
  const longRefusals = await own.page.$$eval("#quiz-errors li", (l) => l.map((e) => e.textContent));
  check(longRefusals.length === 2 && /Zeile 2: .*U\+0000/.test(longRefusals[0]) && /Zeile 4/.test(longRefusals[1]),
        `a 1.4-million-character paste with a NUL is refused line by line ${JSON.stringify(longRefusals.map((r) => r.slice(0, 90)))}`);
  await own.page.$eval("#quiz-errors", (l) => { l.textContent = ""; });
  await setText("Welches Tier bellt?\n= Hund\n\nWelches Tier miaut?\n= R2D2\n");
  await own.page.click("#quiz-make");
  await own.page.waitForFunction(() => document.querySelectorAll("#quiz-errors li").length > 0,
                                 { timeout: 20000 }).catch(() => {});
  const refusals = await own.page.$$eval("#quiz-errors li", (l) => l.map((e) => e.textContent));
  fs.writeFileSync(path.join(outDir, "own-quiz.png"), await own.page.screenshot());
  check(refusals.length === 1 && /Zeile 5/.test(refusals[0]),
        `a bad answer is refused with its line ${JSON.stringify(refusals)}`);
  // A paste over the desktop's 4 MiB: refused in German, nothing made.
  await own.page.$eval("#quiz-errors", (l) => { l.textContent = ""; });
  await setText("Welches Tier bellt?\n= Hund\n\n" + "x".repeat(5 * 1024 * 1024));
  await own.page.click("#quiz-make");
  await own.page.waitForFunction(() => document.querySelectorAll("#quiz-errors li").length > 0,
                                 { timeout: 60000 }).catch(() => {});
  const tooLarge = await own.page.$$eval("#quiz-errors li", (l) => l.map((e) => e.textContent));
  check(tooLarge.length === 1 && /mehr, als eine Fragen-Datei haben darf/.test(tooLarge[0]),
        `a 5 MB paste is refused ${JSON.stringify(tooLarge)}`);
  // A question file of a Word export (Windows-1252), opened: read as the desktop reads it.
  const legacy = path.join(outDir, "fragen-1252.txt");
  fs.writeFileSync(legacy, Buffer.from("Wie hei\xdft die Hauptstadt von Frankreich?\n= Paris\n", "latin1"));
  await (await own.page.$("#quiz-file")).uploadFile(legacy);
  await own.page.waitForFunction(() => document.getElementById("quiz-text").value.includes("Paris"),
                                 { timeout: 10000 }).catch(() => {});
  const shown = await own.page.$eval("#quiz-text", (t) => t.value);
  check(/Wie heißt die Hauptstadt/.test(shown) && !shown.includes("\ufffd"),
        `a Windows-1252 file is read as such ${JSON.stringify(shown.slice(0, 40))}`);
  await own.page.$eval("#quiz-errors", (l) => { l.textContent = ""; });
  await own.page.$eval("#quiz-file", (i) => { i.value = ""; i.dispatchEvent(new Event("change")); });
  // Three questions; the first is not the game's own first question.
  await setText(fs.readFileSync(ownQuizFile, "utf8"));
  await own.page.select("#quiz-difficulty", "datei"); // "wie in der Datei": its settings lines
  await own.page.click("#quiz-make"); // in real time: the pack is written through IndexedDB
  await own.page.waitForFunction(() => document.getElementById("start").hidden &&
                                        !document.getElementById("save-page").hidden,
                                 { timeout: 30000 }).catch(() => {});
  const made = await own.page.evaluate(() => [document.getElementById("start").hidden,
                                               !document.getElementById("save-page").hidden,
                                               document.getElementById("message").textContent + " " + document.getElementById("quiz-errors").textContent]);
  check(made[0] && made[1], `„Quiz erzeugen“ starts the game and offers „Als Seite speichern“ (${made[2]})`);
  await own.page.$eval("#save-page", (b) => b.click());
  const saved = await waitForFile("eigenes-quiz.html");
  check(saved !== null, "„Als Seite speichern“ gives eigenes-quiz.html");
  await own.page.close();
  if (saved !== null) {
    const alone = path.join(outDir, "saved");
    fs.rmSync(alone, { recursive: true, force: true });
    fs.mkdirSync(alone);
    fs.writeFileSync(path.join(alone, "eigenes-quiz.html"), saved);
    check(foreignReferences(saved.toString("utf8")).length === 0, "the saved page names no other file");
    const again = await openPage("file://" + path.join(alone, "eigenes-quiz.html"));
    const carriedAgain = JSON.parse(/<script type="application\/json" id="tobralux-quiz">([\s\S]*?)<\/script>/
      .exec(saved.toString("utf8"))[1]);
    check(Object.keys(carriedAgain.files).length === 5 && "inhalt.txt" in carriedAgain.files,
          `the saved page carries the three levels, the list and the manifest`);
    // The page's maker took the file's settings lines as tobralux-quiz does: the same
    // files, byte for byte, as the tool's pack of the same file.
    const toolPack = path.join(path.dirname(ownQuizFile), "own-pack");
    const differing = Object.entries(carriedAgain.files).filter(([name, b64]) =>
      !fs.existsSync(path.join(toolPack, name)) ||
      !Buffer.from(b64, "base64").equals(fs.readFileSync(path.join(toolPack, name))));
    check(differing.length === 0,
          `the page's pack is the tool's, file for file (differing: ${differing.map(([n]) => n).join(", ") || "none"})`);
    await again.start();
    await again.pass(14500);
    await again.press("Enter");
    await again.pass(500);
    await enterName(again, "Tom");
    await again.pass(2000);
    // Its first question's screen is the native game's for the same questions, pixel for
    // pixel (the game's own first question, or none, would differ in its text).
    const question = await again.canvasRgba();
    const nativeQuestion = readIndexedPng(nativeQuestionShot);
    let questionDiffer = 0, questionLit = 0;
    for (let i = 0; i < nativeQuestion.rgba.length; i += 4) {
      if (nativeQuestion.rgba[i] > 200) ++questionLit;
      if (question[i] !== nativeQuestion.rgba[i] || question[i + 1] !== nativeQuestion.rgba[i + 1] ||
          question[i + 2] !== nativeQuestion.rgba[i + 2]) ++questionDiffer;
    }
    fs.writeFileSync(path.join(outDir, "saved-question.png"), await again.page.screenshot());
    const list = await again.file(`${home}/packs/${carriedAgain.folder}/tobralux.ini`);
    check(list !== null && questionLit > 100 && questionDiffer === 0,
          `the saved page plays its quiz: its first question as the native game shows it ` +
          `(${questionDiffer} pixels differ)`);
    check(again.errors.length === 0, `no errors in the saved page ${again.errors.join(" | ")}`);
    await again.page.close();
    // The one-file page makes a quiz of its own and saves itself with it.
    const self = await openPage("file://" + path.join(alone, "eigenes-quiz.html"));
    await self.page.click("#own-quiz");
    await self.page.$eval("#quiz-text", (t) => {
      t.value = "Wie heißt die Hauptstadt von Italien?\n= Rom\n";
    });
    fs.rmSync(path.join(downloads, "eigenes-quiz.html"), { force: true });
    await self.page.click("#quiz-make");
    await self.page.waitForFunction(() => !document.getElementById("save-page").hidden,
                                    { timeout: 30000 }).catch(() => {});
    await self.page.$eval("#save-page", (b) => b.click());
    const resaved = await waitForFile("eigenes-quiz.html");
    const text = resaved === null ? "" : resaved.toString("utf8");
    const quizOf = /<script type="application\/json" id="tobralux-quiz">([\s\S]*?)<\/script>/.exec(text);
    const files = quizOf ? Object.keys(JSON.parse(quizOf[1]).files) : [];
    check(/id="tobralux-wasm"/.test(text) && files.length === 3 && files.includes("inhalt.txt") &&
          foreignReferences(text).length === 0,
          `the one-file page saves itself with its new quiz (${files.join(", ")})`);
    await self.page.close();
  }

  // 3. 300 questions: the maker works beside the page (a timer in the page keeps ticking),
  // says how far it is, and "Abbrechen" ends it with nothing made; made again, they play.
  const busy = await openPage(servedUrl);
  await busy.page.click("#own-quiz");
  let many = "";
  for (let i = 1; i <= 300; ++i) many += `Frage ${i}: Welches Tier bellt?\n= Hund\n\n`;
  await busy.page.$eval("#quiz-text", (t, v) => { t.value = v; }, many);
  const packsBefore = await busy.page.evaluate(() => {
    const FS = window.Module.FS, packs = "/home/web_user/.local/share/tobralux/packs";
    return FS.analyzePath(packs).exists ? FS.readdir(packs).length : 0;
  });
  await busy.page.click("#quiz-make");
  await busy.page.waitForFunction(() => /Labyrinth [1-9]\d* von 300/.test(document.getElementById("message").textContent),
                                  { timeout: 30000 }).catch(() => {});
  await busy.page.click("#quiz-cancel");
  await new Promise((r) => setTimeout(r, 1000));
  const cancelled = await busy.page.evaluate(() => {
    const FS = window.Module.FS, packs = "/home/web_user/.local/share/tobralux/packs";
    return [document.getElementById("message").textContent, document.getElementById("quiz-cancel").hidden,
            document.getElementById("quiz-make").disabled, !document.getElementById("start").hidden,
            FS.analyzePath(packs).exists ? FS.readdir(packs).length : 0];
  });
  check(/Abgebrochen/.test(cancelled[0]) && cancelled[1] && !cancelled[2] && cancelled[3] && cancelled[4] === packsBefore,
        `„Abbrechen“ stops the maker and nothing is made ${JSON.stringify(cancelled)}`);
  await busy.page.evaluate(() => {
    window.ticks = [];
    // (ticks while the maker works: starting the game afterwards takes its own time)
    window.ticker = setInterval(() => {
      if (!document.getElementById("quiz-cancel").hidden) window.ticks.push(performance.now());
    }, 20);
  });
  const madeFrom = Date.now();
  await busy.page.click("#quiz-make");
  await busy.page.waitForFunction(() => document.getElementById("start").hidden, { timeout: 180000 }).catch(() => {});
  const makingMs = Date.now() - madeFrom;
  const ticking = await busy.page.evaluate(() => {
    clearInterval(window.ticker);
    let gap = 0;
    for (let i = 1; i < window.ticks.length; ++i) gap = Math.max(gap, window.ticks[i] - window.ticks[i - 1]);
    return [window.ticks.length, Math.round(gap), document.getElementById("start").hidden,
            document.title, document.getElementById("message").textContent];
  });
  fs.writeFileSync(path.join(outDir, "many-questions.png"), await busy.page.screenshot());
  check(ticking[2] && ticking[0] > makingMs / 200 && ticking[1] < 250,
        `300 questions made in ${makingMs} ms beside the page: ${ticking[0]} timer ticks, the longest gap ${ticking[1]} ms (${ticking[4]})`);
  check(busy.errors.length === 0, `no errors while 300 questions are made ${busy.errors.join(" | ")}`);
  await busy.page.close();
}, () => closeAll(browser, server, profile));
