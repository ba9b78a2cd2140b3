// Serves a folder's files on 127.0.0.1 only, for the web page of the demonstration (GET and HEAD,
// no listings; .wasm as application/wasm, which the browser's streaming compile needs).
//
//   node scripts/web_server.mjs build-web [PORT]    # prints the address (default port 8080), serves until ended
//
// Also a module: serve(dir, port) resolves to the running server once it listens (port 0: any
// free port; server.address().port tells which).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { resolve, extname, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
};

export function serve(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = resolve(root, '.' + path);
    // Nothing outside the folder, whatever the path holds (.., encoded slashes).
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, {
        'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-store',
      });
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node scripts/web_server.mjs DIR [PORT]');
    process.exit(2);
  }
  let server;
  try {
    server = await serve(dir, Number(port ?? 8080));
  } catch (e) {
    console.error(`web_server.mjs: cannot serve on 127.0.0.1:${port ?? 8080}: ${e.message}`);
    process.exit(1);
  }
  console.log(`Open http://127.0.0.1:${server.address().port}/ in a browser (Ctrl+C ends the server)`);
  const stop = () => {
    server.closeAllConnections();
    server.close(() => process.exit(0));
  };
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}
