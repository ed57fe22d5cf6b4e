// Serves the phone page from its build folder the way a real host should: the brotli or gzip
// copy the build wrote when the browser takes it, the types browsers insist on (wasm compiles
// while it downloads only as application/wasm), and revalidation, so a visit after the first
// downloads only what changed.
//   node serve.mjs FOLDER [--host ADDRESS] [--port PORT]
// Loopback only by default; --host 0.0.0.0 opens it to the local network and prints the
// addresses a phone can type.
import { createServer } from 'node:http';
import { stat, readFile } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

export const page = 'runway-rope.html';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ogg': 'audio/ogg',
  '.txt': 'text/plain; charset=utf-8',
};
// Best first; each is a copy beside the file, with this suffix.
const encodings = [
  ['br', '.br'],
  ['gzip', '.gz'],
];

// The file a request path names inside root, or null for anything that would leave it.
function fileOf(root, pathname) {
  let path;
  try {
    path = decodeURIComponent(pathname);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  if (path.endsWith('/')) path += page;
  const file = resolve(root, '.' + path);
  return file.startsWith(root + sep) ? file : null;
}

async function fileStat(file) {
  try {
    const info = await stat(file);
    return info.isFile() ? info : null;
  } catch {
    return null;
  }
}

function accepted(header, encoding) {
  return (header ?? '').split(',').some((part) => {
    const [name, ...params] = part.trim().split(';');
    const q = params.find((p) => p.trim().startsWith('q='));
    return name.trim() === encoding && (!q || Number(q.trim().slice(2)) > 0);
  });
}

async function respond(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const file = fileOf(root, new URL(request.url, 'http://host').pathname);
  const type = file && types[extname(file)];
  const info = type && (await fileStat(file));
  if (!info) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
    return;
  }
  let body = file;
  let encoding = null;
  for (const [name, suffix] of encodings) {
    if (accepted(request.headers['accept-encoding'], name) && (await fileStat(file + suffix))) {
      body = file + suffix;
      encoding = name;
      break;
    }
  }
  // The build replaces files whole, so size and time tell one version from another.
  const tag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
  const headers = {
    'Content-Type': type,
    // Always ask again, cheaply: the page's own worker keeps the offline copy.
    'Cache-Control': 'no-cache',
    ETag: tag,
    Vary: 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  if (request.headers['if-none-match'] === tag) {
    response.writeHead(304, headers).end();
    return;
  }
  const bytes = await readFile(body);
  if (encoding) headers['Content-Encoding'] = encoding;
  headers['Content-Length'] = bytes.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : bytes);
}

/// Starts serving folder; resolves to the listening server once it listens. before(request), if
/// given, is awaited before each answer (a test holds a download back with it).
export function serve(folder, { host = '127.0.0.1', port = 0, before = null } = {}) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    Promise.resolve(before && before(request)).then(() => respond(root, request, response)).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

/// The addresses other machines reach a server bound to host by.
export function addressesOf(host, port) {
  const wildcard = host === '0.0.0.0' || host === '::';
  const hosts = wildcard
    ? Object.values(networkInterfaces())
        .flat()
        .filter((a) => a.family === 'IPv4' && !a.internal)
        .map((a) => a.address)
    : [host];
  if (wildcard) hosts.unshift('localhost');
  return hosts.map((h) => `http://${h.includes(':') ? `[${h}]` : h}:${port}/`);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, ...rest] = process.argv.slice(2);
  const option = (name, fallback) => {
    const at = rest.indexOf(name);
    return at >= 0 && rest[at + 1] ? rest[at + 1] : fallback;
  };
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [--host ADDRESS] [--port PORT]');
    process.exit(2);
  }
  const host = option('--host', '127.0.0.1');
  const port = Number(option('--port', '8080'));
  try {
    const server = await serve(folder, { host, port });
    console.log('Serving the phone page (Ctrl-C stops) at');
    for (const address of addressesOf(host, server.address().port)) console.log(`  ${address}`);
  } catch (error) {
    console.error(`Cannot serve on ${host}:${port}: ${error.message}`);
    process.exit(1);
  }
}
