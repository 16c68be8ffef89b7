// A class on the network, end to end on 127.0.0.1: tobralux-klasse serves a quiz; three
// pupils in Chromium open it as http://klasse.schule:PORT/ (no secure context), join with
// the code and their name and play (one solves the first question on its route, one
// leaves, one plays on and its row waits through the kill); 30 plain HTTP pupils send rows meanwhile. The server is
// killed with SIGKILL and started again on its database: every row it had confirmed is
// there, every row still in a page's outbox arrives, nothing twice.
// Usage: node class_test.mjs KLASSE QUIZ_FILE OUT_DIR NATIVE_BUILD
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { browserKey, browserTest, keyEvents, launchChromium, virtualClock } from "./test_support.mjs";

const [klasse, quizFile, outDir, native] = process.argv.slice(2);
// The first question's route, from the pack the quiz tool makes of the same file (the
// server makes the same): the monsters held by 'm', as the file allows.
const packDir = path.join(outDir, "klasse-pack");
fs.rmSync(packDir, { recursive: true, force: true });
spawnSync(path.join(native, "tobralux-quiz"), [quizFile, packDir], { stdio: "ignore" });
spawnSync(path.join(native, "levelcheck"), ["--script-out", path.join(outDir, "klasse-routes.txt"),
                                             path.join(packDir, "tobralux.ini")], { stdio: "ignore" });
const routeLines = fs.readFileSync(path.join(outDir, "klasse-routes.txt"), "utf8").split("\n");
const firstRoute = [];
for (let headers = 0, i = 0; i < routeLines.length; ++i) {
  if (/^# /.test(routeLines[i]) && ++headers > 2) break;
  firstRoute.push(routeLines[i]);
}
const route = keyEvents(firstRoute.join("\n"));
const routeEnd = route[route.length - 1].t;
const { check, run } = browserTest();
const db = path.join(outDir, "klasse.db");
fs.rmSync(db, { force: true });
for (const suffix of ["-wal", "-shm"]) fs.rmSync(db + suffix, { force: true });

// The server, started on the database; resolves to {child, port, code} once it listens.
function startServer(port = 0) {
  return new Promise((resolve, reject) => {
    const child = spawn(klasse, [quizFile, "--port", String(port), "--listen", "127.0.0.1", "--db", db],
                        { stdio: ["ignore", "pipe", "pipe"] });
    let out = "";
    child.stdout.on("data", (d) => {
      out += d;
      const p = /127\.0\.0\.1:(\d+)\/lehrer/.exec(out), c = /Code: (\d{4})/.exec(out);
      if (p && c) resolve({ child, port: Number(p[1]), code: c[1], out });
    });
    child.stderr.on("data", (d) => { out += d; });
    child.on("exit", (code) => reject(new Error(`tobralux-klasse ended (${code}): ${out}`)));
  });
}

// A plain HTTP request to the server; resolves to {status, body} or {status: 0} when the
// server does not answer.
function request(port, method, pathName, body) {
  return new Promise((resolve) => {
    const data = body === undefined ? "" : JSON.stringify(body);
    const req = http.request({ host: "127.0.0.1", port, method, path: pathName, agent: false,
                               headers: { "Content-Type": "application/json", "Content-Length": Buffer.byteLength(data) } },
      (res) => {
        let text = "";
        res.on("data", (d) => { text += d; });
        res.on("end", () => resolve({ status: res.statusCode, body: text }));
      });
    req.on("error", () => resolve({ status: 0, body: "" }));
    req.setTimeout(5000, () => { req.destroy(); });
    req.end(data);
  });
}

const rowLine = (name, question, answer, n) =>
  `18.12.2026;10:00;${name};${question};${answer};ja;1;${10 + n};0;91;0;;${"a".repeat(16)};${"b".repeat(16)};gelöst;fragen;${"c".repeat(16)}`;

let server = await startServer();
const port = server.port, code = server.code;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tobralux-klasse-"));
const browser = await launchChromium(profile, ["--host-resolver-rules=MAP klasse.schule 127.0.0.1"]);

await run(async () => {
  check(/^Tobralux Klasse: fragen\nCode: \d{4}\n/.test(server.out), `the server names the quiz and the code ${JSON.stringify(server.out.slice(0, 40))}`);
  // 1. Three pupils in Chromium join and play.
  const pupils = [];
  for (const name of ["Lea Maier", "Tom", "Ana"]) {
    // Each pupil a device of its own: a browser context of its own.
    const page = await (await browser.createBrowserContext()).newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.goto(`http://klasse.schule:${port}/?code=${code}&frames=timer`, { waitUntil: "load" });
    await page.waitForSelector("#join:not([hidden])", { timeout: 90000 });
    const secure = await page.evaluate(() => window.isSecureContext);
    const prefilled = await page.$eval("#join-code", (i) => i.value);
    await page.type("#join-name", name);
    // The game starts when the server has taken the join: its clock is virtual from the
    // click on, so that a route's keys meet the frames they were made for.
    const client = await page.createCDPSession();
    const box = await (await page.$("#join-go")).boundingBox();
    await client.send("Emulation.setVirtualTimePolicy", { policy: "pause" });
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    for (let t = 0; t < 100 && !(await page.evaluate(() => document.getElementById("join").hidden)); ++t)
      await new Promise((resolve) => setTimeout(resolve, 100));
    pupils.push({ name, page, client, errors, secure, prefilled, ...virtualClock(client) });
  }
  check(pupils.every((p) => !p.secure && p.prefilled === code), "the pages are no secure context and take the code from the address");
  const state = async () => JSON.parse((await request(port, "GET", "/lehrer/stand.json")).body || "{}");
  let joined = await state();
  check(joined.pupils && joined.pupils.length === 3 && joined.pupils.every((p) => p.answered === 0),
        `the teacher sees the three pupils from the moment they joined ${JSON.stringify(joined.pupils)}`);
  // The game asks no name of its own: the class's name is the game's. Lea solves the first
  // question on its route; Tom and Ana see it and play a second; Tom leaves with Esc and
  // Enter; Ana plays on.
  const [lea, tom, ana] = pupils;
  await lea.page.bringToFront();
  for (const e of route) {
    await lea.pass(e.t - lea.at());
    if (e.down) await lea.page.keyboard.down(browserKey(e.key));
    else await lea.page.keyboard.up(browserKey(e.key));
  }
  await lea.pass(routeEnd + 1500 - lea.at());
  for (const p of [tom, ana]) { // START, the question, the monsters held (m), play
    await p.page.bringToFront();
    await p.pass(14500);
    await p.page.keyboard.press("Enter");
    await p.pass(5250);
    await p.page.keyboard.press("m");
    await p.pass(1250);
  }
  await tom.page.bringToFront();
  await tom.page.keyboard.press("Escape");
  await tom.pass(500);
  await tom.page.keyboard.press("Enter");
  await tom.pass(1500);
  // 2. Thirty plain pupils send rows meanwhile; the server is killed in the middle.
  const plain = [];
  for (let i = 0; i < 30; ++i) {
    const r = await request(port, "POST", "/klasse/anmelden", { code, name: `Kind ${i}`, device: (i + 1).toString(16).padStart(16, "0") });
    plain.push({ token: JSON.parse(r.body || "{}").token, sent: 0, confirmed: new Set() });
  }
  check(plain.every((p) => p.token), "30 plain pupils joined");
  const questions = joined.questions.map((q) => [q.question, q.answer]);
  let killed = false;
  const sendAll = async (rounds) => {
    for (let round = 0; round < rounds; ++round) {
      await Promise.all(plain.map(async (p, i) => {
        const id = `kind${i}-${round}`;
        const [q, a] = questions[round % questions.length];
        // A row is sent until the server confirms it, as the page's outbox does.
        for (let attempt = 0; attempt < 40; ++attempt) {
          const r = await request(port, "POST", "/klasse/zeile", { code, token: p.token, id, zeile: rowLine(`Kind ${i}`, q, a, round) });
          if (r.status === 200) { p.confirmed.add(id); return; }
          await new Promise((resolve) => setTimeout(resolve, 250));
        }
      }));
    }
  };
  const sending = sendAll(12);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  server.child.kill("SIGKILL");
  killed = true;
  // Ana's first question ends while the server is down: its row waits in her outbox.
  await ana.page.bringToFront();
  await ana.pass(110000);
  const waiting = await ana.page.$eval("#class-status", (s) => s.textContent);
  check(/wird nachgereicht/.test(waiting), `a row the server cannot take waits in the outbox (${waiting})`);
  server = await startServer(port);
  check(server.code === code, `started again on its database, the class keeps its code (${server.code})`);
  await sending;
  for (const p of pupils) await p.client.send("Emulation.setVirtualTimePolicy", { policy: "advance" });
  let end = {};
  for (let t = 0; t < 60; ++t) {
    end = await state();
    const named = (n) => (end.pupils || []).find((p) => p.name === n) || {};
    if (named("Lea Maier").answered >= 1 && named("Tom").answered >= 1 && named("Ana").answered >= 1) break;
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  const named = (n) => (end.pupils || []).find((p) => p.name === n) || {};
  check(killed && named("Lea Maier").answered >= 1 && named("Tom").answered === 1 && named("Ana").answered >= 1,
        `every page's rows arrived, through the kill (${JSON.stringify(end.pupils && end.pupils.slice(0, 3))})`);
  const csv = (await request(port, "GET", "/lehrer/ergebnisse.csv")).body;
  const lines = csv.split("\r\n").filter((l) => l && !/^(\uFEFF)?Datum;/.test(l));
  const confirmed = plain.reduce((n, p) => n + p.confirmed.size, 0);
  const kinder = lines.filter((l) => /;Kind \d+;/.test(l));
  check(confirmed === 360 && kinder.length === 360, `every confirmed row is there once (${kinder.length} rows of ${confirmed} confirmed)`);
  const leas = lines.filter((l) => /;Lea Maier;/.test(l));
  check(leas.length >= 1 && /;Lea Maier;Was ist gefrorenes Wasser\?;EIS;ja;1;.*;gelöst;/.test(leas[0]),
        `Lea solved the first question on its route ${JSON.stringify(leas.slice(0, 1))}`);
  const toms = lines.filter((l) => /;Tom;/.test(l));
  check(toms.length === 1 && /;verlassen;/.test(toms[0]), `Tom's row says he left ${JSON.stringify(toms)}`);
  const anas = lines.filter((l) => /;Ana;/.test(l));
  check(anas.length >= 1 && /;Zeit;/.test(anas[0]), `Ana's first row (sent through the kill) says the time ran out ${JSON.stringify(anas.slice(0, 1))}`);
  const shown = await ana.page.$eval("#class-status", (s) => s.textContent);
  check(/gesendet ✓/.test(shown), `the page says its rows were sent (${shown})`);
  await lea.page.bringToFront();
  await lea.page.screenshot({ path: path.join(outDir, "class-pupil.png") });
  // The teacher's page, on this machine.
  const teacher = await browser.newPage();
  await teacher.goto(`http://127.0.0.1:${port}/lehrer`, { waitUntil: "load" });
  await teacher.waitForFunction(() => document.getElementById("live").textContent === "verbunden", { timeout: 10000 }).catch(() => {});
  const seen = await teacher.evaluate(() => [document.getElementById("code").textContent,
                                            document.querySelectorAll("#pupils tbody tr").length,
                                            document.getElementById("live").textContent]);
  await teacher.setViewport({ width: 1200, height: 900 });
  await teacher.screenshot({ path: path.join(outDir, "class-teacher.png") });
  check(seen[0] === code && seen[1] === 33 && seen[2] === "verbunden", `the teacher's page shows the class live ${JSON.stringify(seen)}`);
  check(pupils.every((p) => p.errors.length === 0), `no errors in the pupils' pages ${pupils.map((p) => p.errors.join(" | ")).join(" ")}`);
  // SIGTERM (as Ctrl+C and the terminal's close) ends the server with everything kept.
  const ended = new Promise((resolve) => server.child.on("exit", (code) => resolve(code)));
  let said = "";
  server.child.stdout.on("data", (d) => { said += d; });
  server.child.kill("SIGTERM");
  const exitCode = await ended;
  const after = await startServer(port);
  const kept = (await request(port, "GET", "/lehrer/ergebnisse.csv")).body.split("\r\n").filter((l) => /;Kind \d+;/.test(l)).length;
  server = after;
  check(exitCode === 0 && /Beendet; alle Antworten sind in/.test(said) && kept === 360,
        `SIGTERM ends the server (exit ${exitCode}), and its answers are kept (${kept})`);
}, async () => {
  await browser.close();
  server.child.kill("SIGTERM");
  fs.rmSync(profile, { recursive: true, force: true });
});
