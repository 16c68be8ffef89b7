// CPU use of the browser page in headless Chromium, in real time: 10 s with the menu
// standing, 10 s of play standing still (monsters held with m), 10 s turning (Left
// held, every frame new). Read from /proc as the CPU time of Chromium's renderer
// processes and of all its processes (the GPU process composites the canvas).
//   node bench/web_cpu.mjs build/web   (puppeteer-core from tests/web; Linux only)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchChromium, serveFolder } from "../tests/web/test_support.mjs";

const [webDir] = process.argv.slice(2);
const ticks = 100; // USER_HZ on Linux
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The browser's process and all its descendants, with their CPU time in ticks.
function processTree(root) {
  const parents = new Map();
  for (const pid of fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(pid), { ppid: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]) });
    } catch (e) { /* gone meanwhile */ }
  }
  const tree = [];
  const walk = (pid) => {
    for (const [child, info] of parents)
      if (info.ppid === pid) { tree.push({ pid: child, cpu: info.cpu }); walk(child); }
  };
  walk(root);
  return tree.map((p) => {
    let cmd = "";
    try { cmd = fs.readFileSync(`/proc/${p.pid}/cmdline`, "utf8"); } catch (e) { /* gone */ }
    return { ...p, renderer: cmd.includes("--type=renderer") };
  });
}

async function measure(label, root, seconds) {
  const before = processTree(root);
  await sleep(seconds * 1000);
  const after = processTree(root);
  const was = new Map(before.map((p) => [p.pid, p.cpu]));
  let renderer = 0, all = 0;
  for (const p of after) {
    const used = p.cpu - (was.get(p.pid) || 0);
    all += used;
    if (p.renderer) renderer += used;
  }
  const share = (t) => (100 * t / ticks / seconds).toFixed(1);
  console.log(`${label}: renderer ${share(renderer)} % of a core, all of Chromium ${share(all)} %`);
}

const { server, url } = await serveFolder(webDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tobralux-bench-"));
const browser = await launchChromium(profile);
const root = browser.process().pid;
const page = await browser.newPage();
await page.setViewport({ width: 900, height: 700 });
await page.goto(url);
await page.waitForSelector("#start:not([hidden])");
await measure("page just opened (a first visit keeps its files for offline play)", root, 10);
await measure("page before the game starts, settled", root, 10);
await page.click("#start");
await sleep(15000); // the title, then the menu
await measure("menu standing", root, 10);
await page.keyboard.press("Enter");
await sleep(500);
await page.keyboard.press("Enter"); // past the how-to page
await sleep(500);
await page.keyboard.press("m");
await sleep(6000); // the question
await measure("play standing", root, 10);
await page.keyboard.down("ArrowLeft");
await measure("turning", root, 10);
await page.keyboard.up("ArrowLeft");
await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
