// A static file server for one folder on 127.0.0.1, on a free port: enough to serve the built page to
// the browser. Only GET and HEAD of files inside the folder are answered; anything else is refused.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';

const kContentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.json': 'application/json',
    '.png': 'image/png',
    '.css': 'text/css; charset=utf-8',
};

// The file of `urlPath` inside `root`, or null when the path leaves the folder.
function fileOf(root, urlPath) {
    let decoded;
    try {
        decoded = decodeURIComponent(urlPath);
    } catch {
        return null;
    }
    const file = resolve(root, '.' + (decoded.endsWith('/') ? decoded + 'index.html' : decoded));
    return file === root || file.startsWith(root + sep) ? file : null;
}

export class StaticServer {
    constructor(folder) {
        this.root = resolve(folder);
        this.server = createServer((request, response) => this.answer(request, response));
    }

    // Starts listening; resolves to the base URL (ending in '/').
    async start() {
        await new Promise((done, fail) => {
            this.server.once('error', fail);
            this.server.listen(0, '127.0.0.1', done);
        });
        return `http://127.0.0.1:${this.server.address().port}/`;
    }

    async stop() {
        this.server.closeAllConnections();
        await new Promise((done) => this.server.close(done));
    }

    async answer(request, response) {
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405, { Allow: 'GET, HEAD' }).end();
            return;
        }
        const file = fileOf(this.root, new URL(request.url, 'http://localhost').pathname);
        const info = file ? await stat(file).catch(() => null) : null;
        if (!info || !info.isFile()) {
            response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
            return;
        }
        const body = await readFile(file);
        response.writeHead(200, {
            'Content-Type': kContentTypes[extname(file)] ?? 'application/octet-stream',
            'Content-Length': body.length,
            'Cache-Control': 'no-store',
        });
        response.end(request.method === 'HEAD' ? undefined : body);
    }
}

