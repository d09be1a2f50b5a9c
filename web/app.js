// The page of the browser build: the design-conditions window of the desktop program
// (the same window model, compiled with the core), the live status beside it, and the
// run of the conditions as entered, in this browser only (nothing is uploaded). The test hook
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
    // A pair's or a standard's messages name their case first ("地震時: error: ...",
    // "レベル1地震時: error: ...").
    const kind = /^([^:]+: )?(error|warning|note): /.exec(line);
    if (kind) {
      line = (kind[1] || "") + ({ error: "エラー: ", warning: "警告: ", note: "注: " })[kind[2]] + line.slice(kind[0].length);
      if (kind[2] !== "error") item.className = "warning";
    }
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
      // A check a standard only shows ("参考") is neither OK nor NO.
      if (row > 0 && col === s.VerdictColumn)
        td.className = s.Judged && !s.Judged[row - 1] ? "reference" : s.Ok[row - 1] ? "ok" : "no";
      tr.append(td);
    });
    table.append(tr);
  });
  // A standard's lines under the table: the governing check, each case's checks of the
  // standard, the checks only shown and the rules not checked.
  const notes = $("summary-notes");
  notes.replaceChildren(...(s.Notes || []).map((n) => el("li", {}, n)));
  notes.hidden = !(s.Notes && s.Notes.length);
}

// The figures of the run, drawn by the core's chart renderer as the figure export draws them.
function showFigures(figures) {
  const box = $("figures");
  box.replaceChildren(...figures.map((f) => {
    const figure = el("figure", { class: "figure" }, el("figcaption", {}, f.name));
    figure.insertAdjacentHTML("beforeend", f.svg);
    return figure;
  }));
  $("figures-box").hidden = figures.length === 0;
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
  showFigures(result.txt ? JSON.parse(call("stelvar_figures")) : []);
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

// ---- The design-conditions form ---------------------------------------------------------

const call = (f, ...args) => core.UTF8ToString(core.ccall(f, "number", args.map(() => "string"), args));
let states = {};        // the model's controls by name
let layout = null;
const views = {};       // name -> function(state) that shows the state
const derivedViews = {}; // name -> function(text): the derived value beside a box of (5)指定値
const groupsShown = []; // [element, control, index]
const pageTabs = [];    // [tab button, page element, sheet control]
let shownPage = 0;

function el(tag, props = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(props)) {
    if (k === "class") e.className = v;
    else if (k in e) e[k] = v;
    else e.setAttribute(k, v);
  }
  e.append(...children);
  return e;
}

// A change as the user makes it; the controls it changed are shown again and the live
// status follows.
function change(name, value, how) {
  const answer = JSON.parse(call("stelvar_form_set", name, String(value), how));
  Object.assign(states, answer.changed);
  for (const changed of Object.keys(answer.changed)) views[changed]?.(states[changed]);
  showGroups();
  if (answer.error) status(answer.error, true);
  updateLive();
  showDerived();
  return answer;
}

// The range check as the user leaves a box: the run's message under the box.
function boxMessage(name) {
  views[name]?.(states[name], call("stelvar_form_message", name));
}

function field(name, label, input) {
  const s = states[name];
  const f = el("div", { class: "field" }, el("label", { htmlFor: `c-${name}` }, label), input);
  if (s.range || s.hint) f.title = [s.range, s.hint].filter(Boolean).join("\n");
  return f;
}

function makeControl(item, groupTitle) {
  const name = item.name;
  const s = states[name];
  if (!s) return null;
  const label = item.label || s.label || s.caption || name;
  let root;
  if (item.flag) {
    // A box the desktop's window shows as a check box: "TRUE" when checked, else empty.
    const input = el("input", { id: `c-${name}`, type: "checkbox" });
    root = el("div", { class: "field check", "data-control": name }, el("label", {}, input, " ", label));
    input.addEventListener("change", () => change(name, input.checked ? "TRUE" : "", "text"));
    views[name] = (st) => { input.checked = st.text === "TRUE"; input.disabled = !st.enabled; };
    return root;
  }
  switch (s.kind) {
  case "edit":
  case "combo": {
    const input = el("input", { id: `c-${name}`, type: "text", autocomplete: "off", spellcheck: false });
    if (s.kind === "combo") {
      const list = el("datalist", { id: `l-${name}` });
      input.setAttribute("list", list.id);
      root = field(name, label, input);
      root.append(list);
      views[name] = (st) => list.replaceChildren(...st.items.map((t) => el("option", { value: t })));
    } else {
      root = field(name, label, input);
    }
    let override = null;
    if (item.derived) {
      const shown = el("span", { class: "derived", title: "導出値" });
      root.append(shown);
      derivedViews[name] = (text) => { shown.textContent = text; };
      // The desktop's check box before the box: checked while the box holds a value of the
      // engineer's. Cleared, it empties the box (the derived value counts) and remembers
      // the text; checked on an empty box, it starts from that text, else from the
      // derived value beside the box, else 0.
      override = el("input", { type: "checkbox", class: "override", title: "チェックした値が導出値に代わります" });
      override.setAttribute("aria-label", `${label}を指定する`);
      root.insertBefore(override, input);
      let kept = "";
      override.addEventListener("change", () => {
        const now = states[name].text;
        if (!override.checked) {
          if (now !== "") kept = now;
          change(name, "", "text");
        } else if (now === "") {
          const derived = shown.textContent;
          change(name, kept || (derived && derived !== "－" ? derived : "0"), "text");
        }
        input.value = states[name].text;
        override.checked = states[name].text !== "";
      });
    }
    input.addEventListener("input", () => change(name, input.value, "text"));
    input.addEventListener("change", () => boxMessage(name));
    const items = views[name];
    views[name] = (st, message) => {
      if (document.activeElement !== input && input.value !== st.text) input.value = st.text;
      input.disabled = !st.enabled;
      if (override) { override.checked = st.text !== ""; override.disabled = !st.enabled; }
      root.hidden = !st.visible;
      // The range the run holds the box to now (a key's boxes have one while there is a key).
      root.title = [st.range, st.hint].filter(Boolean).join("\n");
      if (message !== undefined) {
        // The run's message under the box itself as well, where the figure was typed.
        input.classList.toggle("invalid", !!message);
        let note = root.nextElementSibling?.classList.contains("field-message") ? root.nextElementSibling : null;
        if (message && !note) {
          note = el("p", { class: "field-message" });
          root.after(note);
        }
        if (note) {
          note.textContent = message.replace(/\r/g, "\n");
          note.hidden = !message;
        }
      }
      items?.(st);
    };
    break;
  }
  case "check": {
    const input = el("input", { id: `c-${name}`, type: "checkbox" });
    root = el("div", { class: "field check" }, el("label", {}, input, " ", item.label || s.caption || label));
    if (s.hint) root.title = s.hint;
    input.addEventListener("change", () => change(name, input.checked ? "1" : "0", "checked"));
    views[name] = (st) => { input.checked = st.checked; input.disabled = !st.enabled; root.hidden = !st.visible; };
    break;
  }
  case "radio":
  case "pages":
  case "tabs":
  case "list": {
    // A group titled as the choice shows its caption once.
    const caption = (item.label || s.caption || "") === groupTitle ? "" : item.label || s.caption || "";
    root = el("div", { class: `field choice ${s.kind}`, role: "radiogroup" });
    if (caption) root.append(el("span", { class: "caption" }, caption));
    const options = el("div", { class: "options" });
    root.append(options);
    views[name] = (st) => {
      options.replaceChildren(...st.items.map((text, i) => {
        if (s.kind === "radio") {
          const input = el("input", { type: "radio", name: `r-${name}`, checked: st.index === i, disabled: !st.enabled });
          input.addEventListener("change", () => change(name, i, "index"));
          return el("label", { class: "option" }, input, " ", text);
        }
        const b = el("button", { type: "button", class: st.index === i ? "option chosen" : "option", disabled: !st.enabled }, text);
        b.setAttribute("aria-pressed", st.index === i);
        b.addEventListener("click", () => change(name, i, "index"));
        return b;
      }));
      root.hidden = !st.visible;
    };
    break;
  }
  case "grid": {
    const table = el("table", { class: "grid" });
    root = el("div", { class: "field grid-field" });
    if (item.label) root.append(el("span", { class: "caption" }, item.label));
    root.append(table);
    views[name] = (st) => {
      table.replaceChildren(...st.cells.map((cells, r) => el("tr", {}, ...cells.map((text, c) => {
        const td = el("td", { class: r === 0 || c === 0 ? "head" : "" });
        if (name === "StringGrid2" && r > 0 && (c === 1 || c === 2)) {
          const input = el("input", { type: "text", value: text, size: 4 });
          input.addEventListener("change", () => change(name, input.value, `cell:${r},${c}`));
          td.append(input);
        } else {
          td.textContent = text;
          if (r > 0 && c > 0) td.addEventListener("click", () => change(name, `${r},${c}`, "cell"));
        }
        return td;
      }))));
    };
    break;
  }
  case "button": {
    root = el("button", { type: "button", class: "form-button" }, s.caption);
    root.addEventListener("click", () => change(name, "", "click"));
    views[name] = (st) => { root.disabled = !st.enabled; root.hidden = !st.visible; };
    break;
  }
  default:
    return null;
  }
  root.dataset.control = name;
  return root;
}

function showGroups() {
  for (const [e, control, index] of groupsShown) e.hidden = states[control].index !== index;
  for (const [tab, page, sheet] of pageTabs) {
    const hidden = sheet ? !states[sheet].visible : false;
    tab.hidden = hidden;
    if (hidden && !page.hidden) choosePage(0);
  }
}

// The derived values beside the boxes of (5)指定値, while that page shows (they take a run
// of their own per case).
function showDerived() {
  if (!pageTabs[shownPage] || !pageTabs[shownPage][1].querySelector(".derived")) return;
  const values = JSON.parse(call("stelvar_form_derived"));
  for (const [name, view] of Object.entries(derivedViews)) view(values[name] ?? "－");
}

function choosePage(index) {
  shownPage = index;
  pageTabs.forEach(([tab, page], i) => {
    tab.setAttribute("aria-selected", i === index);
    tab.classList.toggle("chosen", i === index);
    page.hidden = i !== index;
  });
  showDerived();
}

function buildForm() {
  layout = JSON.parse(call("stelvar_form_layout"));
  states = JSON.parse(call("stelvar_form_state"));
  const form = $("form");
  const tabs = $("tabs");
  layout.pages.forEach((p, i) => {
    const page = el("div", { class: "page", role: "tabpanel" });
    const tab = el("button", { type: "button", class: "tab", role: "tab" }, p.title);
    tab.addEventListener("click", () => choosePage(i));
    for (const g of p.groups) {
      const box = el("fieldset", { class: "group" }, el("legend", {}, g.title));
      for (const item of g.items) {
        const c = makeControl(item, g.title);
        if (c) box.append(c);
      }
      if (g.when) groupsShown.push([box, g.when, g.index]);
      page.append(box);
    }
    pageTabs.push([tab, page, p.sheet]);
    tabs.append(tab);
    form.append(page);
  });
  buildStandard();
  choosePage(0);
  showAll();
}

// ---- ６．設計基準 ------------------------------------------------------------------------

let standard = null;    // the row's state as the core gives it

function showStandard(state) {
  standard = state;
  const choice = $("standard-choice");
  if (choice.options.length !== state.entries.length + 1)
    choice.replaceChildren(...state.entries.map((name, i) => el("option", { value: i }, name)),
                           el("option", { value: "file" }, "ファイルから読み込む..."));
  choice.value = String(state.chosen);
  choice.title = state.tip;
  const unused = "この設計基準では使いません";
  const factor = $("standard-factor");
  if (document.activeElement !== factor && factor.value !== state.factor) factor.value = state.factor;
  factor.disabled = !state.asksFactor;
  factor.title = state.asksFactor ? "地域係数: 0より大きく2以下" : unused;
  $("standard-ground").value = String(state.ground);
  $("standard-zone").value = String(" ABC".indexOf(state.zone || " "));
  for (const id of ["standard-ground", "standard-zone"]) {
    $(id).disabled = !state.asksGround;
    $(id).title = state.asksGround ? "" : unused;
  }
}

function changeStandard(what, value) {
  showStandard(JSON.parse(call("stelvar_standard_set", what, String(value))));
  updateLive();
}

function buildStandard() {
  $("standard-choice").addEventListener("change", (e) => {
    if (e.target.value !== "file") { changeStandard("choose", e.target.value); return; }
    // ファイルから読み込む...: the choice stays as it is until a profile is read.
    showStandard(standard);
    $("standard-file").click();
  });
  $("standard-file").addEventListener("change", async (e) => {
    const file = e.target.files[0];
    e.target.value = "";
    if (!file) return;
    const path = `${WORK}/profiles/${file.name}`;
    core.FS.mkdirTree(`${WORK}/profiles`);
    core.FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
    const error = call("stelvar_standard_load", path);
    if (error) status(error.replace(/\r/g, "\n"), true);
    else status(`設計基準 ${file.name} を読み込みました。`);
    changeStandard("", "");
  });
  $("standard-factor").addEventListener("input", (e) => changeStandard("factor", e.target.value));
  $("standard-ground").addEventListener("change", (e) => changeStandard("ground", e.target.value));
  $("standard-zone").addEventListener("change", (e) => changeStandard("zone", e.target.value));
  $("standard").hidden = false;
}

function showAll() {
  states = JSON.parse(call("stelvar_form_state"));
  showStandard(JSON.parse(call("stelvar_standard_state")));
  for (const [name, view] of Object.entries(views)) view(states[name]);
  showGroups();
  for (const note of document.querySelectorAll(".field-message")) note.hidden = true;
  for (const box of document.querySelectorAll("#form input.invalid")) box.classList.remove("invalid");
  updateLive();
}

// ---- The live status --------------------------------------------------------------------

const SVG = "http://www.w3.org/2000/svg";
function svg(tag, attrs = {}) {
  const e = document.createElementNS(SVG, tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  return e;
}
const metres = (v) => `${v.toFixed(3)} m`;

// The section to scale, as the desktop's panel draws it.
function drawOutline(o, note) {
  const W = 320, H = 170;
  const root = svg("svg", { viewBox: `0 0 ${W} ${H}`, id: "outline-svg", role: "img", "aria-label": "擁壁の形状" });
  root.append(svg("rect", { x: 0, y: 0, width: W, height: H, fill: "#fff" }));
  if (!o) {
    const t = svg("text", { x: W / 2, y: H / 2, "text-anchor": "middle", fill: "#666", "font-size": 12 });
    t.textContent = "形状を描けません（入力を確認して下さい）";
    root.append(t);
    return root;
  }
  let xmin = -0.35 * Math.max(o.base, 1), xmax = o.base, ymin = 0, ymax = o.height;
  for (const [x, y] of o.body) { xmin = Math.min(xmin, x); xmax = Math.max(xmax, x); ymin = Math.min(ymin, y); ymax = Math.max(ymax, y); }
  for (const [x, y] of o.backfill) { xmax = Math.max(xmax, x); ymax = Math.max(ymax, y); }
  const noteHeight = note ? 18 : 0;
  const area = { left: 10, top: 8, width: W - 20, height: H - 8 - (24 + noteHeight) };
  const w = Math.max(xmax - xmin, 1e-6), h = Math.max(ymax - ymin, 1e-6);
  const scale = Math.min(area.width / w, area.height / h);
  const ox = area.left + (area.width - w * scale) / 2 - xmin * scale;
  const oy = area.top + area.height - (area.height - h * scale) / 2 + ymin * scale;
  const at = (x, y) => [ox + x * scale, oy - y * scale];
  const pts = (list) => list.map(([x, y]) => at(x, y).map((v) => v.toFixed(2)).join(",")).join(" ");
  const soil = "#8a6d3b", fill = "#eee4d0";
  const foot = o.body.length > 5 ? o.body[5] : [o.base, 0];
  const last = o.backfill[o.backfill.length - 1];
  root.append(svg("polygon", { points: pts([[foot[0], 0], foot, ...o.backfill, [last[0], 0]]), fill, stroke: "none" }));
  if (o.frontGround > 0)
    root.append(svg("polygon", { points: pts([[xmin, 0], [xmin, o.frontGround], [o.frontGroundEnd, o.frontGround], [0, 0]]), fill, stroke: "none" }));
  root.append(svg("polyline", { points: pts(o.backfill), fill: "none", stroke: soil, "stroke-width": 1.5 }));
  if (o.frontGround > 0)
    root.append(svg("polyline", { points: pts([[xmin, o.frontGround], [o.frontGroundEnd, o.frontGround]]), stroke: soil, "stroke-width": 1.5 }));
  root.append(svg("polyline", { points: pts([[xmin, 0], [last[0], 0]]), stroke: soil, "stroke-width": 1.5 }));
  if (o.water !== undefined)
    root.append(svg("polyline", { points: pts([[xmin, o.water], [xmax, o.water]]), stroke: "#1e5ac8", "stroke-dasharray": "4 3" }));
  root.append(svg("polygon", { id: "outline-body", points: pts(o.body), fill: "#c8c8c8", stroke: "#000", "stroke-width": 1.2 }));
  const dim = note ? "#ff0000" : "#000";
  const yDim = Math.max(at(0, ymin)[1], at(0, 0)[1]) + 5;
  const x0 = at(0, 0)[0], x1 = at(o.base, 0)[0];
  for (const [a, b] of [[[x0, yDim], [x1, yDim]], [[x0, yDim - 4], [x0, yDim + 4]], [[x1, yDim - 4], [x1, yDim + 4]]])
    root.append(svg("line", { x1: a[0], y1: a[1], x2: b[0], y2: b[1], stroke: dim, "stroke-width": note ? 1.6 : 1 }));
  const text = (x, y, content, anchor, colour, bold) => {
    const t = svg("text", { x, y, "text-anchor": anchor, fill: colour, "font-size": 11, "dominant-baseline": "hanging" });
    if (bold) t.setAttribute("font-weight", "bold");
    t.textContent = content;
    root.append(t);
  };
  text((x0 + x1) / 2, yDim + 1, `B = ${metres(o.base)}`, "middle", dim);
  const h0 = at(xmin, 0), h1 = at(xmin, o.height);
  root.append(svg("line", { x1: h0[0] + 4, y1: h0[1], x2: h1[0] + 4, y2: h1[1], stroke: "#000" }));
  text(h1[0] + 8, h1[1], `H = ${metres(o.height)}`, "start", "#000");
  if (note) text(W / 2, H - noteHeight, note, "middle", dim, true);
  return root;
}

// The summary's columns the panel shows: 照査項目, 照査値, 関係, 許容値, 比率, 判定; the case
// heads its rows.
const LIVE_COLUMNS = [1, 2, 3, 4, 6, 7];

function updateLive() {
  const live = JSON.parse(call("stelvar_form_live"));
  $("outline").replaceChildren(drawOutline(live.outline, live.widthNote));
  $("live-caption").textContent = live.standard ? `${live.standard}（計算開始と同じ照査）`
    : live.seismic ? "常時・地震時（一括計算と同じ照査）" : "常時（計算開始と同じ照査）";
  const table = $("live-rows");
  const messages = $("live-messages");
  if (live.refused) {
    table.replaceChildren();
    messages.replaceChildren(el("p", {}, "この条件では計算できません。"),
      ...live.messages.map((m) => el("p", {}, m.replace(/\r/g, "\n"))));
    messages.hidden = false;
  } else {
    messages.hidden = true;
    const rows = [el("tr", { class: "head" }, ...LIVE_COLUMNS.map((c) => el("th", {}, c === 3 ? "" : live.rows[0].cells[c])))];
    for (let r = 1; r < live.rows.length; ++r) {
      const row = live.rows[r];
      if (r === 1 || live.rows[r - 1].cells[0] !== row.cells[0])
        rows.push(el("tr", { class: "case" }, el("td", { colSpan: LIVE_COLUMNS.length }, row.cells[0])));
      rows.push(el("tr", { class: row.governing ? "governing" : "" }, ...LIVE_COLUMNS.map((c) => {
        const figure = c === 2 || c === 4 || c === 6;
        const td = el("td", { class: figure ? "figure" : c === 3 ? "relation" : "" }, row.cells[c]);
        if (figure && row.unit) td.title = row.unit;
        if (c === 7 && row.judged) td.className = row.ok ? "ok" : "no";
        return td;
      })));
    }
    table.replaceChildren(...rows);
  }
  showVerdict(live);
  window.stelvarPanelUpdates = (window.stelvarPanelUpdates || 0) + 1;
}

// The live status in one line, kept in sight on a narrow screen where the panel is under
// the form: how many checks fail, else the largest ratio.
function showVerdict(live) {
  const bar = $("verdict");
  if (live.refused) {
    bar.textContent = "照査状況: この条件では計算できません";
    bar.className = "verdict no";
    return;
  }
  const rows = live.rows.slice(1).filter((r) => r.judged);
  const failing = rows.filter((r) => !r.ok);
  let worst = null;
  for (const r of rows) {
    const ratio = parseFloat(r.cells[6]);
    if (!Number.isNaN(ratio) && (!worst || ratio > worst.ratio)) worst = { ratio, row: r };
  }
  const at = worst ? `（${worst.row.cells[0]} ${worst.row.cells[1]} 比率 ${worst.row.cells[6]}）` : "";
  bar.textContent = failing.length ? `照査状況: NO ${failing.length}件${at}` : `照査状況: すべてOK${at}`;
  bar.className = failing.length ? "verdict no" : "verdict ok";
}

// ---- Files and runs ---------------------------------------------------------------------

function runName() {
  return chosen ? chosen.name.slice(chosen.name.lastIndexOf("/") + 1) : "設計条件.dat";
}

// The form's bytes as the desktop program saves them (the same core function).
function formBytes() {
  removeIfThere(`${OUT}/form.dat`);
  FS_mkdir(OUT);
  const error = call("stelvar_form_save", `${OUT}/form.dat`);
  if (error) throw new Error(error);
  return core.FS.readFile(`${OUT}/form.dat`);
}

function FS_mkdir(folder) { core.FS.mkdirTree(folder); }

// 計算開始: the conditions as they stand in the form, run as `stelvar-cli FILE` runs the
// file they are saved as.
// The desktop program's question before a run; false when it is declined.
function ask(pair) {
  const question = core.UTF8ToString(core.ccall("stelvar_form_question", "number", ["number"], [pair ? 1 : 0]));
  return !question || window.confirm(question.replace(/\r/g, "\n"));
}

function runForm() {
  if (!core) return;
  if (standard && !standard.default) { runFormStandard(); return; }
  if (!ask(false)) return;
  status("計算しています…");
  try {
    show(runFile(runName(), formBytes(), true));
    reveal();
  } catch (e) {
    status(`計算できませんでした: ${e.message || e}`, true);
  }
}

// The results of a run asked for by a button come into sight, as the desktop's results
// window comes up; a refusal's messages stay at the top, beside the buttons.
function reveal() {
  if (!$("results").hidden) $("results").scrollIntoView({ block: "start" });
  else $("input").scrollIntoView({ block: "start" });
}

// A run of several cases through `entry` ("stelvar_run_pair", "stelvar_run_standard"),
// writing the text and PDF exports of all of them.
function runCases(entry, name, bytes) {
  const FS = core.FS;
  FS.mkdirTree(WORK);
  FS.writeFile(`${WORK}/${name}`, bytes);
  FS.chdir(WORK);
  FS_mkdir(OUT);
  const txtPath = `${OUT}/${TEXT_NAME}`, pdfPath = `${OUT}/${PDF_NAME}`;
  removeIfThere(txtPath);
  removeIfThere(pdfPath);
  const status = core.ccall(entry, "number", ["string", "string", "string"], [name, txtPath, pdfPath]);
  const read = (f) => core.UTF8ToString(core[`_${f}`]());
  const result = { name, status, stdout: read("stelvar_stdout"), stderr: read("stelvar_stderr"),
                   summary: read("stelvar_summary"), txt: null, pdf: null };
  if (status === 0) {
    result.txt = FS.readFile(txtPath);
    result.pdf = FS.readFile(pdfPath);
  }
  return result;
}

function runPair(name, bytes) {
  return runCases("stelvar_run_pair", name, bytes);
}

// Every case of the design standard the file keeps, as `stelvar-cli NAME --standard stored
// --txt --pdf --json` runs them.
function runStandard(name, bytes) {
  return runCases("stelvar_run_standard", name, bytes);
}

// 計算開始 or 一括計算 with a design standard chosen: the desktop's question with the
// standard's cases, the inputs the standard asks for refused as the desktop refuses them
// (before anything is saved: a box left out of the saved file would run otherwise), then
// every case of the standard as the conditions are saved.
function runFormStandard() {
  if (!ask(false)) return;
  const refusal = call("stelvar_standard_refusal");
  if (refusal) {
    $("results").hidden = true;
    showMessages("", "");
    status(refusal.replace(/\r/g, "\n"), true);
    reveal();
    return;
  }
  status("計算しています…");
  try {
    show(runStandard(runName(), formBytes()));
    reveal();
  } catch (e) {
    status(`計算できませんでした: ${e.message || e}`, true);
  }
}

// 一括計算: both cases of the conditions as entered (2.常時・地震時一括計算); with a design
// standard chosen, the standard says which cases there are, as on the desktop.
function runFormPair() {
  if (!core) return;
  if (standard && !standard.default) { runFormStandard(); return; }
  if (!ask(true)) return;
  status("計算しています…");
  try {
    show(runPair(runName(), formBytes()));
    reveal();
  } catch (e) {
    status(`計算できませんでした: ${e.message || e}`, true);
  }
}

// Opens a design-conditions file into the form, as the desktop's 設計条件読込 does.
function loadIntoForm(name, bytes) {
  const path = `${WORK}/${name.slice(name.lastIndexOf("/") + 1)}`;
  core.FS.mkdirTree(WORK);
  core.FS.writeFile(path, bytes);
  const error = call("stelvar_form_load", path);
  showAll();
  $("conditions-title").textContent = `設計条件 ${stem(name)}`;
  return error;
}

function saveForm() {
  try {
    download(formBytes(), chosen ? runName() : "設計条件.dat", "application/octet-stream");
    status("設計条件を保存しました。");
  } catch (e) {
    status(e.message || String(e), true);
  }
}

function wire() {
  $("file").addEventListener("change", async (e) => {
    const file = e.target.files[0];
    if (!file || !core) return;
    chosen = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
    e.target.value = "";
    $("file-name").textContent = file.name;
    const error = loadIntoForm(file.name, chosen.bytes);
    if (error) { status(error, true); return; }
    status("設計条件を読込みました。");
    // A file that keeps a design standard runs its cases, as 計算開始 would.
    show(standard && !standard.default ? runStandard(chosen.name, chosen.bytes) : runFile(chosen.name, chosen.bytes, true));
  });
  $("run").addEventListener("click", runForm);
  $("run-pair").addEventListener("click", runFormPair);
  $("save-dat").addEventListener("click", saveForm);
  document.addEventListener("keydown", (e) => {
    if (e.key === "F5" && core) { e.preventDefault(); runForm(); }
  });
  // Keystroke to the panel redrawn, for the page's timings.
  window.stelvarKeyTimes = [];
  document.addEventListener("keydown", (e) => {
    if (!(e.target instanceof HTMLInputElement) || e.target.type !== "text") return;
    const t0 = performance.now();
    const before = window.stelvarPanelUpdates;
    requestAnimationFrame(() => {
      if (window.stelvarPanelUpdates !== before) window.stelvarKeyTimes.push(performance.now() - t0);
    });
  }, true);
  $("save-txt").addEventListener("click", () => last?.txt && download(last.txt, TEXT_NAME, "text/plain;charset=shift_jis"));
  $("save-pdf").addEventListener("click", () => last?.pdf && download(last.pdf, PDF_NAME, "application/pdf"));
  $("save-json").addEventListener("click", () => last && download(last.stdout, `${stem(last.name)}.json`, "application/json"));
  $("print").addEventListener("click", () => window.print());
}

// The test hook: ?dat=PATH&json=1.
async function hook(params) {
  const name = params.get("dat");
  const response = await fetch(name);
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const bytes = new Uint8Array(await response.arrayBuffer());
  // The file stays chosen and fills the form, as after the file dialog.
  chosen = { name, bytes };
  $("file-name").textContent = name;
  const result = runFile(name, bytes, true);
  window.stelvarLast = result;
  if (params.get("json") === "1") {
    $("json").textContent = result.stdout;
    $("json").hidden = false;
  } else {
    loadIntoForm(name, bytes);
  }
  show(result);
}

async function start() {
  wire();
  const t0 = performance.now();
  core = await createStelvar();
  window.stelvarReadyMs = performance.now() - t0;
  const params = new URLSearchParams(location.search);
  // The hook's JSON runs (the page test, hundreds of walls) need no form.
  const jsonHook = params.has("dat") && params.get("json") === "1";
  if (!jsonHook) buildForm();
  window.stelvarReadyAt = performance.now();
  for (const id of ["run", "run-pair", "save-dat"]) $(id).disabled = false;
  status("設計条件を入力するか、設計条件ファイル（.dat）を読み込んで下さい。");
  if (params.has("dat")) {
    try {
      await hook(params);
    } catch (e) {
      status(`読み込めません: ${e.message || e}`, true);
    }
  }
  document.body.dataset.state = "ready";
  if (jsonHook) setTimeout(buildForm, 0);
  if ("serviceWorker" in navigator && location.protocol !== "file:" && !params.has("dat"))
    navigator.serviceWorker.register("sw.js").catch(() => {});
}

start().catch((e) => {
  status(`計算プログラムを読み込めません: ${e.message || e}`, true);
  document.body.dataset.state = "failed";
});
