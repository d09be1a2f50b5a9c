// The page of the browser build: a design-conditions file (.dat) run by the same core as
// the desktop program, in this browser only (nothing is uploaded). The test hook
// index.html?dat=PATH&json=1 fetches PATH from this site, runs it as `stelvar-cli PATH
// --json` does and writes that JSON line into <pre id="json">; the run's outputs, the
// text export's Shift-JIS bytes among them, are kept in window.stelvarLast.
"use strict";

const TEXT_NAME = "擁壁.txt";
const PDF_NAME = "擁壁計算結果.pdf";
const WORK = "/work";
const OUT = "/out";

const $ = (id) => document.getElementById(id);
let core = null;
let chosen = null;      // {name, bytes} of the file from the dialog
let last = null;        // the last run's outputs

function status(text, error = false) {
  $("status").textContent = text;
  $("status").classList.toggle("error", error);
}

function removeIfThere(path) {
  try { core.FS.unlink(path); } catch (e) { /* not there */ }
}

// Runs `name` (a path relative to the work folder, as the headless program is given it)
// once for its JSON line and, with documents, once more writing the text and PDF
// exports, as `stelvar-cli NAME --json` and `stelvar-cli NAME --txt --pdf` do.
function runFile(name, bytes, documents) {
  const FS = core.FS;
  const path = name.startsWith("/") ? name : `${WORK}/${name}`;
  const folder = path.slice(0, path.lastIndexOf("/"));
  if (folder) FS.mkdirTree(folder);
  FS.writeFile(path, bytes);
  FS.chdir(WORK);
  const run = core.cwrap("stelvar_run", "number", ["string", "number", "string", "string"]);
  const read = (f) => core.UTF8ToString(core[`_${f}`]());
  const status = run(name, 1, "", "");
  const result = { name, status, stdout: read("stelvar_stdout"), stderr: read("stelvar_stderr"),
                   summary: read("stelvar_summary"), txt: null, pdf: null };
  if (documents && status === 0) {
    const txtPath = `${OUT}/${TEXT_NAME}`;
    const pdfPath = `${OUT}/${PDF_NAME}`;
    removeIfThere(txtPath);
    removeIfThere(pdfPath);
    const docStatus = run(name, 0, txtPath, pdfPath);
    result.documentStderr = read("stelvar_stderr");
    if (docStatus === 0) {
      result.txt = FS.readFile(txtPath);
      result.pdf = FS.readFile(pdfPath);
    }
  }
  return result;
}

// The headless program's messages as the page shows them: without its name and the
// file's, "error"/"warning" in Japanese.
function showMessages(stderr, name) {
  const list = $("messages");
  list.replaceChildren();
  const prefix = `stelvar-cli: ${name}: `;
  let item = null;
  for (let line of stderr.split("\n")) {
    if (!line) continue;
    // A message of several lines (a box's range after its error) stays one item.
    if (!line.startsWith("stelvar-cli: ") && item) {
      item.textContent += "\n" + line;
      continue;
    }
    if (line.startsWith(prefix)) line = line.slice(prefix.length);
    else line = line.slice(13);
    item = document.createElement("li");
    if (line.startsWith("error: ")) line = "エラー: " + line.slice(7);
    else if (line.startsWith("warning: ")) { line = "警告: " + line.slice(9); item.className = "warning"; }
    item.textContent = line;
    list.append(item);
  }
  list.hidden = list.children.length === 0;
}

function showSummary(summaryJson) {
  const table = $("summary");
  table.replaceChildren();
  if (!summaryJson) return;
  const s = JSON.parse(summaryJson);
  $("summary-title").textContent = `照査結果一覧（${s.Case}）`;
  s.Cells.forEach((cells, row) => {
    const tr = document.createElement("tr");
    if (row > 0 && s.Governing[row - 1]) tr.className = "governing";
    cells.forEach((text, col) => {
      const td = document.createElement("td");
      td.textContent = text;
      if (row > 0 && s.FigureColumns.includes(col)) td.className = "figure";
      if (col === s.RelationColumn) td.className = "relation";
      if (row > 0 && col === s.VerdictColumn) td.className = s.Ok[row - 1] ? "ok" : "no";
      tr.append(td);
    });
    table.append(tr);
  });
}

function show(result) {
  last = result;
  showMessages(result.stderr + (result.documentStderr || ""), result.name);
  if (result.status !== 0) {
    $("results").hidden = true;
    status(`${result.name}: 計算できません（入力を確認して下さい）。`, true);
    return;
  }
  showSummary(result.summary);
  $("document").textContent = result.txt ? new TextDecoder("shift_jis").decode(result.txt) : "";
  $("save-txt").disabled = !result.txt;
  $("save-pdf").disabled = !result.pdf;
  $("results").hidden = false;
  status(`${result.name}: 計算しました。`);
}

function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

function stem(name) {
  const base = name.slice(name.lastIndexOf("/") + 1);
  const dot = base.lastIndexOf(".");
  return dot > 0 ? base.slice(0, dot) : base;
}

function wire() {
  $("file").addEventListener("change", async (e) => {
    const file = e.target.files[0];
    if (!file) return;
    chosen = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
    $("file-name").textContent = file.name;
    $("run").disabled = core === null;
    runChosen();
  });
  $("run").addEventListener("click", runChosen);
  document.addEventListener("keydown", (e) => {
    if (e.key === "F5" && chosen && core) { e.preventDefault(); runChosen(); }
  });
  $("save-txt").addEventListener("click", () => last?.txt && download(last.txt, TEXT_NAME, "text/plain;charset=shift_jis"));
  $("save-pdf").addEventListener("click", () => last?.pdf && download(last.pdf, PDF_NAME, "application/pdf"));
  $("save-json").addEventListener("click", () => last && download(last.stdout, `${stem(last.name)}.json`, "application/json"));
  $("print").addEventListener("click", () => window.print());
}

function runChosen() {
  if (!chosen || !core) return;
  status("計算しています…");
  try {
    show(runFile(chosen.name, chosen.bytes, true));
  } catch (e) {
    status(`計算できませんでした: ${e.message || e}`, true);
  }
}

// The test hook: ?dat=PATH&json=1.
async function hook(params) {
  const name = params.get("dat");
  const response = await fetch(name);
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const bytes = new Uint8Array(await response.arrayBuffer());
  // The file stays chosen: 計算開始 runs it again, as after the file dialog.
  chosen = { name, bytes };
  $("file-name").textContent = name;
  $("run").disabled = false;
  const result = runFile(name, bytes, true);
  window.stelvarLast = result;
  if (params.get("json") === "1") {
    $("json").textContent = result.stdout;
    $("json").hidden = false;
  }
  show(result);
}

async function start() {
  wire();
  const t0 = performance.now();
  core = await createStelvar();
  window.stelvarReadyMs = performance.now() - t0;
  window.stelvarReadyAt = performance.now();
  $("run").disabled = chosen === null;
  status("設計条件ファイル（.dat）を選んで下さい。");
  const params = new URLSearchParams(location.search);
  if (params.has("dat")) {
    try {
      await hook(params);
    } catch (e) {
      status(`読み込めません: ${e.message || e}`, true);
    }
  }
  document.body.dataset.state = "ready";
  if ("serviceWorker" in navigator && location.protocol !== "file:" && !params.has("dat"))
    navigator.serviceWorker.register("sw.js").catch(() => {});
}

start().catch((e) => {
  status(`計算プログラムを読み込めません: ${e.message || e}`, true);
  document.body.dataset.state = "failed";
});
