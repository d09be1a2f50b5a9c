// Drives the system's Chromium through the page (puppeteer-core, no browser download).
//   node driver.cjs NODE_MODULES BASE_URL run MANIFEST OUT    each .dat of the manifest through
//                                                           the hook ?dat=PATH&json=1
//   node driver.cjs NODE_MODULES BASE_URL measure N OUT       N cold loads: load to first
//                                                           interaction, in ms
//   node driver.cjs NODE_MODULES BASE_URL shots DAT DIR       pictures at 1366x768 and a phone's width
//   node driver.cjs NODE_MODULES BASE_URL form DAT DIR        types into the form, runs, downloads the
//                                                           PDF and the .dat, opens DAT and saves it;
//                                                           what it saw goes to DIR/form.json
//   node driver.cjs NODE_MODULES BASE_URL keys N OUT          N times Backspace and a digit at the end
//                                                           of たて壁高さ (of $DAT when set): keystroke
//                                                           to the live panel redrawn, in ms
"use strict";
const fs = require("fs");
const path = require("path");

const [nodeModules, base, mode, arg, out] = process.argv.slice(2);
const puppeteer = require(path.join(nodeModules, "puppeteer-core"));

async function open(browser, url, viewport) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() => document.body.dataset.state, { timeout: 60000 });
  return { page, errors };
}

async function run(browser) {
  const walls = JSON.parse(fs.readFileSync(arg, "utf8"));
  const results = [];
  const { page } = await open(browser, `${base}/index.html`);
  for (const wall of walls) {
    await page.goto(`${base}/index.html?dat=${encodeURIComponent(wall)}&json=1`, { waitUntil: "load" });
    await page.waitForFunction(() => document.body.dataset.state, { timeout: 60000 });
    results.push(await page.evaluate(() => {
      const r = window.stelvarLast || {};
      const base64 = (bytes) => {
        if (!bytes) return null;
        let s = "";
        for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode(...bytes.subarray(i, i + 8192));
        return btoa(s);
      };
      return { state: document.body.dataset.state, json: document.getElementById("json").textContent,
               status: r.status, stderr: r.stderr, documentStderr: r.documentStderr || "",
               txt: base64(r.txt), pdf: base64(r.pdf) };
    }));
  }
  fs.writeFileSync(out, JSON.stringify(results));
}

async function measure(browser) {
  const times = [];
  for (let i = 0; i < Number(arg); ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(`${base}/index.html`, { waitUntil: "load" });
    await page.waitForFunction(() => document.body.dataset.state, { timeout: 60000 });
    times.push(await page.evaluate(() => ({ ready: window.stelvarReadyAt, core: window.stelvarReadyMs })));
    await context.close();
  }
  fs.writeFileSync(out, JSON.stringify(times));
}

async function shots(browser) {
  fs.mkdirSync(out, { recursive: true });
  for (const [name, viewport] of [["1366x768", { width: 1366, height: 768 }],
                                  ["phone", { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true }]]) {
    const { page, errors } = await open(browser, `${base}/index.html`, viewport);
    await page.screenshot({ path: path.join(out, `start-${name}.png`) });
    await page.goto(`${base}/index.html?dat=${encodeURIComponent(arg)}`, { waitUntil: "load" });
    await page.waitForFunction(() => document.body.dataset.state, { timeout: 60000 });
    await page.screenshot({ path: path.join(out, `results-${name}.png`) });
    await page.screenshot({ path: path.join(out, `results-${name}-full.png`), fullPage: true });
    // Every page of the form, with the live panel.
    const tabs = await page.$$eval("#tabs .tab", (t) => t.map((e) => e.textContent));
    for (let i = 0; i < tabs.length; ++i) {
      await page.evaluate((i) => document.querySelectorAll("#tabs .tab")[i].click(), i);
      const form = await page.$("#conditions");
      await form.screenshot({ path: path.join(out, `page${i}-${name}.png`) });
    }
    await page.evaluate(() => document.querySelectorAll("#tabs .tab")[1].click());
    await page.evaluate(() => document.getElementById("c-Edit37").scrollIntoView());
    await page.screenshot({ path: path.join(out, `form-${name}.png`) });
    const live = await page.$("#live");
    await live.screenshot({ path: path.join(out, `live-${name}.png`) });
    if (errors.length) console.error(errors.join("\n"));
  }
}

// The live panel as the page shows it: the outline's points and the ratios.
function panel(page) {
  return page.evaluate(() => ({
    body: document.getElementById("outline-body")?.getAttribute("points") || "",
    cells: [...document.querySelectorAll("#live-rows td")].map((td) => td.textContent),
    updates: window.stelvarPanelUpdates,
  }));
}

async function waitForFile(file) {
  for (let i = 0; i < 200; ++i) {
    if (fs.existsSync(file) && fs.statSync(file).size > 0) {
      await new Promise((r) => setTimeout(r, 100));
      return;
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`no download ${file}`);
}

async function chooseTab(page, lead) {
  await page.evaluate((lead) => [...document.querySelectorAll("#tabs .tab")].find((t) => t.textContent.startsWith(lead)).click(), lead);
}

async function form(browser) {
  fs.mkdirSync(out, { recursive: true });
  const { page, errors } = await open(browser, `${base}/index.html`, { width: 1366, height: 768 });
  const client = await page.createCDPSession();
  await client.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: path.resolve(out) });
  const seen = { errors, questions: [] };
  // The desktop's questions before a run, answered yes.
  page.on("dialog", (d) => { seen.questions.push(d.message()); d.accept(); });
  await chooseTab(page, "(1)");
  seen.before = await panel(page);
  // 天端幅 as a person types it: the box's text selected, then the digits one by one.
  await page.click("#c-Edit37", { clickCount: 3 });
  await page.keyboard.press("Backspace");
  await page.keyboard.type("650", { delay: 20 });
  await page.keyboard.press("Tab");
  seen.after = await panel(page);
  seen.crest = await page.$eval("#c-Edit37", (e) => e.value);
  // 背面勾配幅 so that the widths make the base again.
  await page.click("#c-Edit2", { clickCount: 3 });
  await page.keyboard.press("Backspace");
  await page.keyboard.type("750", { delay: 20 });
  await page.keyboard.press("Tab");
  // The wall type switch: the leaning wall's boxes come out, the gravity wall's go.
  await page.evaluate(() => [...document.querySelectorAll('[data-control="PageControl2"] button')][1].click());
  seen.leaning = await page.evaluate(() => ({
    leaning: !document.getElementById("c-Edit52").closest("fieldset").hidden,
    gravity: !document.getElementById("c-Edit37").closest("fieldset").hidden,
  }));
  seen.leaningPanel = await panel(page);
  await page.evaluate(() => [...document.querySelectorAll('[data-control="PageControl2"] button')][0].click());
  await page.click("#run");
  await page.waitForFunction(() => !document.getElementById("results").hidden, { timeout: 60000 });
  seen.summary = await page.$eval("#summary", (e) => e.textContent);
  seen.figures = await page.$$eval("#figures figure", (f) => f.map((e) => [e.querySelector("figcaption").textContent,
                                                                           e.querySelectorAll("svg polyline, svg line").length]));
  await page.click("#save-pdf");
  await waitForFile(path.join(out, "擁壁計算結果.pdf"));
  await page.click("#save-dat");
  await waitForFile(path.join(out, "設計条件.dat"));
  // A file opened fills the form; saved again it is the same file.
  const input = await page.$("#file");
  await input.uploadFile(arg);
  await page.waitForFunction(() => document.getElementById("file-name").textContent !== "（新規）", { timeout: 60000 });
  await page.waitForFunction(() => document.getElementById("status").textContent.includes("計算しました"), { timeout: 60000 });
  seen.opened = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll("#form input[type=text]")].map((e) => [e.id, e.value])));
  await page.click("#save-dat");
  await waitForFile(path.join(out, path.basename(arg)));
  await chooseTab(page, "(5)");
  seen.derived = await page.$$eval("#form .derived", (d) => d.map((e) => e.textContent));
  await page.click("#run-pair");
  await page.waitForFunction(() => document.getElementById("summary-title").textContent.includes("常時・地震時") ||
                                   document.getElementById("status").classList.contains("error"), { timeout: 60000 });
  seen.pairTitle = await page.$eval("#summary-title", (e) => e.textContent);
  // The form's bytes as 設計条件保存 writes them (the same function), and the text export
  // of the last run.
  const bytesOf = (what) => page.evaluate((what) => {
    const bytes = what === "form" ? formBytes() : last.txt;
    let s = "";
    for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode(...bytes.subarray(i, i + 8192));
    return btoa(s);
  }, what);
  // (5)指定値: the check box before 地震時 δ's box. Checked, the box takes the derived value beside
  // it and the run takes it; cleared, the box is empty again and the file is the opened
  // one; typed into, the box checks its check box.
  await chooseTab(page, "(5)");
  const user = () => page.$eval("#c-UserDeltaE", (e) => {
    const check = e.closest(".field").querySelector("input.override");
    return { text: e.value, checked: check ? check.checked : null, enabled: !e.disabled,
             derived: e.closest(".field").querySelector(".derived").textContent };
  });
  seen.user = { before: await user() };
  await page.click('[data-control="UserDeltaE"] input.override');
  seen.user.on = await user();
  seen.user.onBytes = await bytesOf("form");
  await page.click("#run");
  await page.waitForFunction(() => document.getElementById("status").textContent.includes("計算しました"), { timeout: 60000 });
  seen.user.onTxt = await bytesOf("txt");
  await page.click('[data-control="UserDeltaE"] input.override');
  seen.user.off = await user();
  seen.user.offBytes = await bytesOf("form");
  await page.click('[data-control="UserDeltaE"] input.override');
  seen.user.again = await user();
  await page.click('[data-control="UserDeltaE"] input.override');
  await page.click("#c-UserDeltaE");
  await page.keyboard.type("12.5", { delay: 10 });
  seen.user.typed = await user();
  seen.user.typedBytes = await bytesOf("form");
  await page.click('[data-control="UserDeltaE"] input.override');
  // ６．設計基準: 道路土工 chosen, its boxes filled; the live panel and 計算開始 run its cases.
  const row = () => page.evaluate(() => ({
    factor: !document.getElementById("standard-factor").disabled,
    ground: !document.getElementById("standard-ground").disabled,
    zone: !document.getElementById("standard-zone").disabled,
    caption: document.getElementById("live-caption").textContent,
    cases: [...document.querySelectorAll("#live-rows tr.case")].map((e) => e.textContent),
  }));
  seen.standard = { before: await row() };
  const road = await page.$$eval("#standard-choice option", (o) => o.find((e) => e.textContent.includes("道路土工")).value);
  await page.select("#standard-choice", road);
  seen.standard.chosen = await row();
  // 地盤種別 not chosen yet: 計算開始 refuses with the desktop's message, nothing run.
  await page.click("#run");
  await page.waitForFunction(() => document.getElementById("status").classList.contains("error"), { timeout: 60000 });
  seen.standard.refusal = await page.evaluate(() => ({ status: document.getElementById("status").textContent,
                                                       results: !document.getElementById("results").hidden }));
  await page.select("#standard-ground", "2");
  await page.select("#standard-zone", "1");
  seen.standard.filled = await row();
  await page.click("#run");
  await page.waitForFunction(() => document.getElementById("status").textContent.includes("計算しました") &&
                                   document.getElementById("summary-title").textContent.includes("道路土工"), { timeout: 60000 });
  seen.standard.summary = await page.$$eval("#summary tr", (r) => r.map((e) => [...e.children].map((td) => td.textContent)));
  seen.standard.notes = await page.$$eval("#summary-notes li", (l) => l.map((e) => e.textContent));
  seen.standard.figures = await page.$$eval("#figures figcaption", (f) => f.map((e) => e.textContent));
  seen.standard.bytes = await bytesOf("form");
  seen.standard.txt = await bytesOf("txt");
  seen.standard.json = await page.evaluate(() => last.stdout);
  seen.standard.question = seen.questions[seen.questions.length - 1];
  if (process.env.SHOTS) {
    await page.setViewport({ width: 1366, height: 768 });
    await page.$eval("#standard", (e) => e.scrollIntoView({ block: "center" }));
    await page.screenshot({ path: path.join(process.env.SHOTS, "standard-1366x768.png") });
    await page.$eval("#results", (e) => e.scrollIntoView({ block: "start" }));
    await page.screenshot({ path: path.join(process.env.SHOTS, "standard-results-1366x768.png") });
    await chooseTab(page, "(5)");
    await page.$eval("#conditions", (e) => e.scrollIntoView({ block: "start" }));
    await page.screenshot({ path: path.join(process.env.SHOTS, "user-1366x768.png") });
    // A phone's width (without the mobile flag, which would load the page again).
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2 });
    await page.$eval("#conditions", (e) => e.scrollIntoView({ block: "start" }));
    await page.screenshot({ path: path.join(process.env.SHOTS, "user-phone.png") });
    await page.$eval("#standard", (e) => e.scrollIntoView({ block: "start" }));
    await page.screenshot({ path: path.join(process.env.SHOTS, "standard-phone.png") });
    await page.$eval("#live", (e) => e.scrollIntoView({ block: "start" }));
    await page.screenshot({ path: path.join(process.env.SHOTS, "standard-live-phone.png") });
    await page.$eval("#results", (e) => e.scrollIntoView({ block: "start" }));
    await page.screenshot({ path: path.join(process.env.SHOTS, "standard-results-phone.png") });
    await page.setViewport({ width: 1366, height: 768 });
  }
  // A profile file of the engineer's own (ファイルから読み込む...): one that is refused
  // leaves the choice as it was with the desktop's message; one that is read is chosen.
  const profileInput = await page.$("#standard-file");
  const chosenName = () => page.$eval("#standard-choice", (e) => e.options[e.selectedIndex].textContent);
  await profileInput.uploadFile(path.join(path.dirname(arg), "bad-profile.json"));
  await page.waitForFunction(() => document.getElementById("status").textContent.includes("設計基準を読み込めません"), { timeout: 60000 });
  seen.standard.badProfile = { status: await page.$eval("#status", (e) => e.textContent), chosen: await chosenName() };
  await profileInput.uploadFile(path.join(path.dirname(arg), "profile.json"));
  await page.waitForFunction(() => document.getElementById("status").textContent.includes("を読み込みました"), { timeout: 60000 });
  seen.standard.profile = { chosen: await chosenName(), caption: await page.$eval("#live-caption", (e) => e.textContent),
                            bytes: await bytesOf("form") };
  // Back to the conditions' own run.
  await page.select("#standard-choice", "0");
  // A box left with a text that is no number: the run's own message under the form, the
  // panel refusing.
  await chooseTab(page, "地盤");
  await page.click("#c-Edit15", { clickCount: 3 });
  await page.keyboard.type("abc");
  await page.keyboard.press("Tab");
  seen.boxMessage = await page.$eval("#c-Edit15", (e) => {
    const note = e.closest(".field").nextElementSibling;
    return note && note.classList.contains("field-message") && !note.hidden ? note.textContent : "";
  });
  seen.liveMessages = await page.$eval("#live-messages", (e) => (e.hidden ? "" : e.textContent));
  seen.status = await page.$eval("#status", (e) => e.textContent);
  fs.writeFileSync(path.join(out, "form.json"), JSON.stringify(seen));
}

async function keys(browser) {
  const { page } = await open(browser, `${base}/index.html${process.env.DAT ? `?dat=${encodeURIComponent(process.env.DAT)}` : ""}`);
  await chooseTab(page, "(1)");
  // The last digit of たて壁高さ (3000 → 300 → 3001 …): every text a wall the run takes.
  await page.click("#c-Edit38");
  await page.keyboard.press("End");
  for (let i = 0; i < Number(arg); ++i) {
    await page.keyboard.press("Backspace");
    await page.keyboard.type(String(i % 10));
    await new Promise((r) => setTimeout(r, 30));
  }
  fs.writeFileSync(out, JSON.stringify(await page.evaluate(() => window.stelvarKeyTimes)));
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"],
  });
  try {
    await { run, measure, shots, form, keys }[mode](browser);
  } finally {
    await browser.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
