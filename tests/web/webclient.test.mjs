// The page's web client keeps a request's bounds as the desktop's does: a loopback server
// (another origin, so it allows any) answers, answers too much (announced or not) or not at
// all, and each ends with its status or the bound it hit.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, before, test } from 'node:test';
import { newPage, openBrowser, openGame } from './support.mjs';

let site, page, server, origin;
before(async () => {
  server = createServer((request, response) => {
    const headers = { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain' };
    const big = 'x'.repeat(100 * 1024);
    switch (request.url) {
      case '/text': response.writeHead(200, headers).end('hello'); break;
      case '/missing': response.writeHead(404, headers).end('none'); break;
      case '/big': response.writeHead(200, { ...headers, 'Content-Length': big.length }).end(big); break;
      case '/unannounced':  // chunked: its length is known only by reading it
        response.writeHead(200, headers);
        for (let i = 0; i < 10; ++i) response.write(big.slice(0, 10 * 1024));
        response.end();
        break;
      default: break;  // /silent: never answers
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  origin = `http://127.0.0.1:${server.address().port}`;
  site = await openBrowser();
  page = await newPage(site.browser);
  await openGame(page, site.url);
});
after(async () => {
  if (site) await site.close();
  server.closeAllConnections();
  server.close();
});

const Cases = [
  ['/text', { status: 200, bytes: 5, error: '' }],
  ['/missing', { status: 404, bytes: 4, error: '' }],
  ['/big', { status: 0, bytes: 0, error: 'answer larger than 65536 bytes' }],
  ['/unannounced', { status: 0, bytes: 0, error: 'answer larger than 65536 bytes' }],
  ['/silent', { status: 0, bytes: 0, error: 'no connection within 1 s' }],
];

for (const [route, expected] of Cases) {
  test(`GET ${route} ends with ${expected.status || expected.error}`, async () => {
    const result = await page.evaluate((url) => window.zemrold.get(url, 65536, 1), origin + route);
    assert.deepEqual(result, expected);
  });
}
