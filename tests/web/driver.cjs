// Drives the system's Chromium through the page (puppeteer-core, no browser download).
//   node driver.cjs NODE_MODULES BASE_URL run MANIFEST OUT    each .dat of the manifest through
//                                                           the hook ?dat=PATH&json=1
//   node driver.cjs NODE_MODULES BASE_URL measure N OUT       N cold loads: load to first
//                                                           interaction, in ms
//   node driver.cjs NODE_MODULES BASE_URL shots DAT DIR       pictures at 1366x768 and a phone's width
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
    if (errors.length) console.error(errors.join("\n"));
  }
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"],
  });
  try {
    await { run, measure, shots }[mode](browser);
  } finally {
    await browser.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
