// Time from opening the browser page to its start button, and from the button to the
// title's first frame, in headless Chromium (real time, served from 127.0.0.1).
//   node bench/web_startup.mjs build/web [RUNS]   (puppeteer-core from tests/web)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchChromium, serveFolder } from "../tests/web/test_support.mjs";

const [webDir, runsText = "3"] = process.argv.slice(2);
const { server, url } = await serveFolder(webDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tobralux-bench-"));
const browser = await launchChromium(profile);
for (let run = 0; run < Number(runsText); ++run) {
  const page = await browser.newPage();
  const opened = Date.now();
  await page.goto(url);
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
