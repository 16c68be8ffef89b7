// What the browser tests and the startup benchmark share: Chromium, a static server for a
// folder on 127.0.0.1, script keys as browser keys, our own indexed PNG shots as RGBA.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

// Debian's Chromium, headless, with its own profile folder and nothing fetched on its own.
export function launchChromium(profile, extraArgs = []) {
  return puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           ...extraArgs],
  });
}

// A headless script's key names as the browser's keys.
const SCRIPT_KEYS = { up: "ArrowUp", down: "ArrowDown", left: "ArrowLeft", right: "ArrowRight",
                      enter: "Enter", esc: "Escape", alt: "Alt", lshift: "Shift", space: " " };
export const browserKey = (name) => SCRIPT_KEYS[name] || name;

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
                ".png": "image/png" };

// Serves the folder's files by name (a folder's "/" is index.html); refused(name) true
// answers 404.
// Resolves to { server, url }.
export async function serveFolder(dir, refused = () => false) {
  const server = http.createServer((req, res) => {
    // Any folder serves the same files ("/a/" and "/b/": two copies of the page on one site).
    const pathname = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const name = (pathname.endsWith("/") ? "" : path.basename(pathname)) || "index.html";
    if (refused(name)) { res.writeHead(404); res.end(); return; }
    fs.readFile(path.join(dir, name), (err, body) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream" });
      res.end(body);
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// Our own indexed PNG (no filter) as RGBA.
export function readIndexedPng(file) {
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

// A page's clock on virtual time (DevTools' virtual time policy): pass(ms) lets ms of it
// go by, the page running as fast as it can meanwhile; at() is the time passed so far.
export function virtualClock(client) {
  let now = 0;
  return {
    pass: async (ms) => {
      if (ms <= 0) return;
      const expired = new Promise((resolve) => client.once("Emulation.virtualTimeBudgetExpired", resolve));
      await client.send("Emulation.setVirtualTimePolicy", { policy: "advance", budget: ms });
      await expired;
      now += ms;
    },
    at: () => now,
  };
}

// The end of a browser test: Chromium, the server and the profile folder gone.
export async function closeAll(browser, server, profile) {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

// A browser test's checks, each printed "ok …" or "FAIL …". run(body, close) runs the
// test's body, says an exception as a failure, closes what the test opened and ends the
// process: exit code 0 only when every check held.
export function browserTest() {
  const failures = [];
  const check = (ok, what) => {
    console.log(`${ok ? "ok" : "FAIL"} ${what}`);
    if (!ok) failures.push(what);
  };
  const run = async (body, close) => {
    let code = 1;
    try {
      await body();
      code = failures.length === 0 ? 0 : 1;
    } catch (e) {
      console.log(`FAIL ${e.stack || e}`);
    } finally {
      await close();
    }
    process.exit(code);
  };
  return { check, run };
}

// A headless script's key lines as the native run performs them: "press" is a down and,
// 100 ms later, an up; all in time order (a press's up may come after later lines).
export function keyEvents(scriptText) {
  const events = [];
  for (const line of scriptText.split("\n")) {
    const m = /^(\d+) (press|down|up) (\S+)/.exec(line);
    if (!m) continue;
    const t = Number(m[1]);
    if (m[2] === "press") {
      events.push({ t, down: true, key: m[3] }, { t: t + 100, down: false, key: m[3] });
    } else {
      events.push({ t, down: m[2] === "down", key: m[3] });
    }
  }
  return events.map((e, i) => ({ ...e, i })).sort((a, b) => a.t - b.t || a.i - b.i);
}
