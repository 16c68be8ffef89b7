// The pack maker's worker (put before the maker's program): a job {bytes, name,
// difficulty, learning} in, {progress: [done, total]} after each maze, and at the end
// {result: JSON of tobralux_make_pack}. One job at a time; a job sent while the program
// loads waits for it.
var Module = {
  onRuntimeInitialized: function () {
    Module.ready = true;
    if (Module.waiting) make(Module.waiting);
  }
};
function make(job) {
  const bytes = job.bytes;
  const at = Module._malloc(bytes.length + 1);
  if (!at) {
    postMessage({ result: JSON.stringify({ errors: ["Kein Speicher für " + bytes.length + " Bytes."] }) });
    return;
  }
  let answer;
  try {
    Module.HEAPU8.set(bytes, at);
    answer = Module.ccall("tobralux_make_pack", "string",
                          ["number", "number", "string", "string", "number"],
                          [at, bytes.length, job.name, job.difficulty, job.learning ? 1 : 0]);
  } catch (e) {
    answer = JSON.stringify({ errors: ["Das Quiz konnte nicht erzeugt werden: " + e] });
  } finally {
    Module._free(at);
  }
  postMessage({ result: answer });
}
self.onmessage = function (event) {
  if (Module.ready) make(event.data);
  else Module.waiting = event.data;
};
