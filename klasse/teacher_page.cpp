#include "klasse/teacher_page.h"

// The page fetches nothing but its own server's /lehrer/ addresses; the live state comes
// as Server-Sent Events, and the line at its top says whether that connection stands.
const char* const TEACHER_PAGE = R"page(<!DOCTYPE html>
<html lang="de"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Tobralux Klasse</title>
<style>
  body { font-family: sans-serif; margin: 1em 2em; color: #111; background: #fff; }
  header { display: flex; gap: 2em; align-items: center; flex-wrap: wrap; }
  #qr { width: 14em; height: 14em; image-rendering: pixelated; }
  #code { font-size: 5em; font-weight: bold; letter-spacing: 0.1em; margin: 0; }
  #addresses { font-size: 1.8em; margin: 0.2em 0; }
  #live { font-size: 1em; color: #060; } #live.lost { color: #a00; }
  table { border-collapse: collapse; margin: 0.5em 0 1.5em; }
  th, td { border: 1px solid #999; padding: 3px 8px; text-align: left; }
  td.n { text-align: right; } td.c { text-align: center; }
  td.ok { background: #d7f5d7; } td.miss { background: #f8dcdc; }
  button { font-size: 1em; padding: 0.4em 0.8em; margin: 0 0.4em 0.4em 0; min-height: 44px; }
  .note { color: #444; }
</style></head><body>
<header>
  <img id="qr" src="/lehrer/qr.svg" alt="QR-Code der Adresse">
  <div>
    <p id="quiz"></p>
    <p>Code:</p><p id="code">----</p>
    <p id="addresses"></p>
    <p id="live" class="lost">verbinde …</p>
  </div>
</header>
<p>
  <button id="toggle">Anmeldung schließen</button>
  <button id="save">Ergebnisse speichern</button>
  <button id="print">Übersicht drucken</button>
  <button id="merge">Zwei Namen zusammenführen</button>
</p>
<h2>Schüler</h2>
<table id="pupils"><thead><tr><th>Name</th><th>beantwortet</th><th>gelöst</th><th>Stand</th><th></th></tr></thead><tbody></tbody></table>
<h2>Fragen</h2>
<table id="questions"><thead><tr><th>Nr.</th><th>Frage</th><th>Antwort</th><th>gelöst</th><th>Versuche</th><th>Sekunden</th><th>falsch</th></tr></thead><tbody></tbody></table>
<h2>Jede Frage jedes Schülers</h2>
<p class="note">✓ gelöst, Z Zeit um, M Monster, V verlassen; die Zahl: Versuche</p>
<table id="grid"><thead></thead><tbody></tbody></table>
<script>
"use strict";
(function () {
  let state = null;
  const $ = (id) => document.getElementById(id);
  const cell = (tag, text, cls) => {
    const e = document.createElement(tag);
    e.textContent = text;
    if (cls) e.className = cls;
    return e;
  };
  const post = (path, body) => fetch(path, { method: "POST", headers: { "Content-Type": "application/json" },
                                             body: JSON.stringify(body) })
    .then((r) => r.json()).then((j) => { if (j.fehler) alert(j.fehler); });
  const reason = (r) => r.solved ? "✓" : r.reason === "Zeit" ? "Z" : r.reason === "Monster" ? "M" :
                        r.reason === "verlassen" ? "V" : "✗";
  function show(s) {
    state = s;
    $("quiz").textContent = "Quiz: " + s.quiz;
    $("code").textContent = s.code;
    $("addresses").textContent = s.addresses.filter((a) => !/\/\/127\./.test(a)).join("  ·  ");
    $("toggle").textContent = s.open ? "Anmeldung schließen" : "Anmeldung öffnen";
    const total = s.questions.length;
    const pupils = $("pupils").tBodies[0];
    pupils.replaceChildren();
    for (const p of s.pupils) {
      const row = document.createElement("tr");
      const doing = p.answered >= total ? "fertig" : p.silentSeconds > 60 ? "seit " +
        Math.floor(p.silentSeconds / 60) + " min still" : p.answered === 0 ? "angemeldet" :
        "bei Frage " + (p.answered + 1);
      row.append(cell("td", p.name), cell("td", String(p.answered), "n"), cell("td", String(p.solved), "n"),
                 cell("td", doing + (p.devices > 1 ? " · " + p.devices + " Geräte" : "")));
      const remove = cell("button", "entfernen");
      remove.addEventListener("click", () => {
        if (confirm(p.name + " mit allen Antworten entfernen?")) post("/lehrer/entfernen", { name: p.name });
      });
      const td = document.createElement("td");
      td.append(remove);
      row.append(td);
      pupils.append(row);
    }
    const questions = $("questions").tBodies[0];
    questions.replaceChildren();
    s.questions.forEach((q, i) => {
      const row = document.createElement("tr");
      const share = q.answered ? Math.round(100 * q.solved / q.answered) + " % von " + q.answered : "-";
      row.append(cell("td", String(i + 1), "n"), cell("td", q.question), cell("td", q.answer), cell("td", share, "n"),
                 cell("td", q.answered ? (q.tries / q.answered).toFixed(1).replace(".", ",") : "-", "n"),
                 cell("td", q.answered ? (q.seconds / q.answered).toFixed(0) : "-", "n"), cell("td", q.wrong || "-"));
      questions.append(row);
    });
    const head = document.createElement("tr");
    head.append(cell("th", "Name"));
    s.questions.forEach((q, i) => { const th = cell("th", String(i + 1)); th.title = q.question; head.append(th); });
    $("grid").tHead.replaceChildren(head);
    const grid = $("grid").tBodies[0];
    grid.replaceChildren();
    for (const p of s.pupils) {
      const row = document.createElement("tr");
      row.append(cell("td", p.name));
      for (const q of s.questions) {
        const mine = s.rows.filter((r) => r.name === p.name && r.question === q.question);
        const text = mine.map((r) => reason(r) + r.tries).join("/");
        row.append(cell("td", text || "", "c" + (mine.length ? mine.some((r) => r.solved) ? " ok" : " miss" : "")));
      }
      grid.append(row);
    }
  }
  // The live connection; the browser's EventSource connects again by itself.
  function connect() {
    const events = new EventSource("/lehrer/ereignisse");
    events.onopen = () => { $("live").textContent = "verbunden"; $("live").className = ""; };
    events.onmessage = (e) => { $("live").textContent = "verbunden"; $("live").className = ""; show(JSON.parse(e.data)); };
    events.onerror = () => { $("live").textContent = "verbinde neu …"; $("live").className = "lost"; };
  }
  $("toggle").addEventListener("click", () => post("/lehrer/anmeldung", { offen: !(state && state.open) }));
  $("save").addEventListener("click", () => { location.href = "/lehrer/ergebnisse.csv"; });
  $("print").addEventListener("click", () => window.open("/lehrer/uebersicht.html"));
  $("merge").addEventListener("click", () => {
    const from = prompt("Welcher Name soll in einem anderen aufgehen?");
    if (!from) return;
    const into = prompt("In welchem Namen? (" + from + "s Antworten kommen dorthin)");
    if (into) post("/lehrer/zusammenfuehren", { von: from, nach: into });
  });
  fetch("/lehrer/stand.json").then((r) => r.json()).then(show).catch(() => {});
  connect();
})();
</script>
</body></html>
)page";
