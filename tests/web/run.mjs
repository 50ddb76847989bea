// Tests of the browser build in headless Chromium: the page is served from its built folder, played
// through its command line and the touch screen, and compared with the native build.
//
//   node run.mjs [--site DIR] [--native BINARY] [--chromium BINARY] [--frames N] [--shots DIR]
//
// Each case prints PASS or FAIL with its reason; the last line counts them, and the exit status is 1
// when any failed.
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { GameBrowser } from './lib/GameBrowser.mjs';
import { NativeGame } from './lib/NativeGame.mjs';
import { StaticServer } from './lib/StaticServer.mjs';
import { autoplayTrace } from './cases/autoplayTrace.mjs';
import { persistence } from './cases/persistence.mjs';
import { screenshots } from './cases/screenshots.mjs';
import { SeededRuns } from './cases/seededRuns.mjs';
import { touchLink } from './cases/touchLink.mjs';
import { TouchSession } from './cases/touchSession.mjs';
import { webgl } from './cases/webgl.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

const kCases = [
    ['webgl', webgl],
    ['autoplay trace', autoplayTrace],
    ['persistence', persistence],
    ['touch link', touchLink],
    ['screenshots', screenshots],
];

function readOptions() {
    const { values } = parseArgs({
        options: {
            site: { type: 'string', default: join(repository, 'build-web/site') },
            native: { type: 'string', default: join(repository, 'build/app/twinpaws') },
            chromium: { type: 'string', default: '/usr/bin/chromium' },
            frames: { type: 'string', default: '20000' },
            shots: { type: 'string', default: join(repository, 'build-web/screenshots') },
        },
    });
    const frames = Number(values.frames);
    if (!Number.isInteger(frames) || frames <= 0) {
        throw new Error(`--frames ${values.frames}: a whole number above 0 is needed`);
    }
    const needed = [
        ['site', join(values.site, 'index.html')],
        ['native', values.native],
        ['chromium', values.chromium],
    ];
    for (const [what, path] of needed) {
        if (!existsSync(path)) {
            throw new Error(`--${what}: ${path} does not exist`);
        }
    }
    return { ...values, frames };
}

async function main() {
    const options = readOptions();
    const server = new StaticServer(options.site);
    const baseUrl = await server.start();
    const browser = await GameBrowser.launch(options.chromium);
    const version = await browser.version();
    console.log(`page ${baseUrl} from ${options.site}, ${version}, ${options.frames} frames of autoplay`);
    const world = {
        browser,
        baseUrl,
        frames: options.frames,
        shotsFolder: resolve(options.shots),
        nativeGame: () => new NativeGame(options.native).open(),
    };
    world.seededRuns = new SeededRuns(world);
    world.touchSession = new TouchSession(world);

    let passed = 0;
    let failed = 0;
    const started = Date.now();
    try {
        for (const [name, check] of kCases) {
            const caseStarted = Date.now();
            const outcome = await check(world).catch((error) => ({ pass: false, reason: error.message }));
            const seconds = ((Date.now() - caseStarted) / 1000).toFixed(1);
            console.log(`${outcome.pass ? 'PASS' : 'FAIL'} ${name} (${seconds} s): ${outcome.reason}`);
            outcome.pass ? ++passed : ++failed;
        }
    } finally {
        await world.seededRuns.close();
        await browser.close();
        await server.stop();
    }
    console.log(`browser tests took ${((Date.now() - started) / 1000).toFixed(1)} s`);
    console.log(`${passed} passed, ${failed} failed`);
    return failed === 0 ? 0 : 1;
}

main().then(
    (status) => process.exit(status),
    (error) => {
        console.error(`error: ${error.message}`);
        process.exit(2);
    },
);
