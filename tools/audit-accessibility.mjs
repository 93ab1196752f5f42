// Serves HTML files on a port of the loopback and prints, for each, its
// Lighthouse accessibility score (0-100) and any audit that failed, for the
// test suite: "file NAME", "score N", "failed ID: TITLE" lines.
import http from 'node:http';
import fs from 'node:fs';
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';

const files = process.argv.slice(2);
const server = http.createServer((req, res) => {
  const file = files[Number(req.url.slice(1))];
  if (file === undefined) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
  res.end(fs.readFileSync(file));
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const chrome = await chromeLauncher.launch({
  chromePath: process.env.CHROME_PATH || '/usr/bin/chromium',
  chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu'],
});
try {
  for (const [i, file] of files.entries()) {
    const result = await lighthouse(`http://127.0.0.1:${server.address().port}/${i}`, {
      port: chrome.port, onlyCategories: ['accessibility'], logLevel: 'error', output: 'json',
    });
    const lhr = result.lhr;
    console.log(`file ${file}`);
    console.log(`score ${Math.round(lhr.categories.accessibility.score * 100)}`);
    for (const [id, audit] of Object.entries(lhr.audits))
      if (audit.scoreDisplayMode === 'binary' && audit.score !== null && audit.score < 1) console.log(`failed ${id}: ${audit.title}`);
  }
} finally {
  await chrome.kill();
  server.close();
}
