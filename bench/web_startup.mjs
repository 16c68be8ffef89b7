// Time from opening the browser page to its start button, and from the button to the
// title's first frame, in headless Chromium (real time, served from 127.0.0.1).
//   NODE_PATH=tests/web/node_modules node bench/web_startup.mjs build/web [RUNS]
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(path.resolve("tests/web/package.json"));
const puppeteer = require("puppeteer-core");
const [webDir, runsText = "3"] = process.argv.slice(2);
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const server = http.createServer((req, res) => {
  const name = path.basename(new URL(req.url, "http://x").pathname) || "index.html";
  fs.readFile(path.join(webDir, name), (err, body) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream" });
    res.end(body);
  });
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tobralux-bench-"));
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium", headless: true, userDataDir: profile,
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
for (let run = 0; run < Number(runsText); ++run) {
  const page = await browser.newPage();
  const opened = Date.now();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForSelector("#start:not([hidden])");
  const ready = Date.now();
  await page.click("#start");
  await page.waitForFunction(() => {
    const c = document.getElementById("canvas");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    for (let i = 0; i < d.length; i += 400) if (d[i] + d[i + 1] + d[i + 2] > 60) return true;
    return false;
  }, { polling: 10 });
  const title = Date.now();
  console.log(`run ${run + 1}: page to start button ${ready - opened} ms, ` +
              `button to the title's first frame ${title - ready} ms`);
  await page.close();
}
await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
