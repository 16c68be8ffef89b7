// The page's pack maker ("Eigenes Quiz", tobralux-maker.js in a worker of its own) on
// question files, in headless Chromium (real time, served from 127.0.0.1): the time from
// the job sent to the pack's files back, per file and difficulty.
//   node bench/web_maker.mjs build/web FILE... (puppeteer-core from tests/web)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchChromium, serveFolder } from "../tests/web/test_support.mjs";

const [webDir, ...files] = process.argv.slice(2);
if (!webDir || files.length === 0) {
  console.error("usage: node bench/web_maker.mjs build/web FILE...");
  process.exit(2);
}
const { server, url } = await serveFolder(webDir);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tobralux-bench-"));
const browser = await launchChromium(profile);
const page = await browser.newPage();
await page.goto(url);
for (const file of files) {
  const bytes = [...fs.readFileSync(file)];
  for (const difficulty of ["leicht", "normal", "schwer"]) {
    const result = await page.evaluate(async (bytes, name, difficulty) => {
      const worker = new Worker("tobralux-maker.js");
      // The program's start is not the maker's work: one small job first.
      const run = (job) => new Promise((done) => {
        worker.onmessage = (event) => { if (event.data.result !== undefined) done(event.data.result); };
        worker.postMessage(job);
      });
      await run({ bytes: new TextEncoder().encode("Frage?\n= HUND\n"), name: "warm.txt",
                  difficulty, learning: false });
      const start = performance.now();
      const answer = JSON.parse(await run({ bytes: new Uint8Array(bytes), name, difficulty,
                                            learning: false }));
      const ms = performance.now() - start;
      worker.terminate();
      return { ms, files: Object.keys(answer.files || {}).length, errors: answer.errors || [] };
    }, bytes, path.basename(file), difficulty);
    console.log(`${path.basename(file)} ${difficulty}: ${result.ms.toFixed(0)} ms, ` +
                `${result.files} files${result.errors.length ? ", " + result.errors[0] : ""}`);
  }
}
await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
