// Headless Chromium from the system, with WebGL on its software renderer, showing the page at a phone's
// size; each session gets its own browser context, so its storage starts empty.
import puppeteer from 'puppeteer-core';

export const kPhoneViewport = {
    width: 390,
    height: 844,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
};

// The phone's screen in device pixels, the size the page draws at.
export const kPhonePixels = {
    width: kPhoneViewport.width * kPhoneViewport.deviceScaleFactor,
    height: kPhoneViewport.height * kPhoneViewport.deviceScaleFactor,
};

// The longest step the game's real-time clock makes in one frame, however long the frame took.
const kMaxFrameSeconds = 0.1;

const kChromiumFlags = [
    // The tests run as root in CI, where Chromium's sandbox cannot start.
    '--no-sandbox',
    '--use-gl=swiftshader',
    '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
    // A page that plays on its own must not be slowed down for being out of sight.
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
];

export class GameBrowser {
    static async launch(executablePath) {
        const browser = await puppeteer.launch({
            executablePath,
            headless: true,
            args: kChromiumFlags,
            protocolTimeout: 15 * 60 * 1000,
        });
        return new GameBrowser(browser);
    }

    constructor(browser) {
        this.browser = browser;
    }

    async version() {
        return this.browser.version();
    }

    async close() {
        await this.browser.close();
    }

    // A new page in a context of its own, at the phone's size, its console kept for failure reports.
    async openSession() {
        const context = await this.browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport(kPhoneViewport);
        const consoleLines = [];
        page.on('console', (message) => consoleLines.push(`${message.type()}: ${message.text()}`));
        page.on('pageerror', (error) => consoleLines.push(`pageerror: ${error.message}`));
        // The page's animation frames, counted from its start: a game on real time runs one frame each,
        // which tells how much game time has passed however slowly the software renderer draws.
        await page.evaluateOnNewDocument(() => {
            window.animationFrames = 0;
            const tick = () => {
                ++window.animationFrames;
                requestAnimationFrame(tick);
            };
            requestAnimationFrame(tick);
        });
        return new GameSession(context, page, consoleLines);
    }
}

// One page of the game: loads it with a command line and waits on its window.twinpaws state.
export class GameSession {
    constructor(context, page, consoleLines) {
        this.context = context;
        this.page = page;
        this.consoleLines = consoleLines;
    }

    async close() {
        await this.context.close();
    }

    // Loads `baseUrl` with the game's command line `args` and waits until its first frame is shown.
    async load(baseUrl, args, timeoutMs = 60000) {
        const url = `${baseUrl}?args=${encodeURIComponent(args.join(' '))}`;
        await this.page.goto(url, { waitUntil: 'load', timeout: timeoutMs });
        await this.waitForReady(timeoutMs);
    }

    async reload(timeoutMs = 60000) {
        await this.page.reload({ waitUntil: 'load', timeout: timeoutMs });
        await this.waitForReady(timeoutMs);
    }

    async waitForReady(timeoutMs) {
        await this.page.waitForFunction(
            () => window.twinpaws?.ready === true || window.twinpaws?.done === true,
            { timeout: timeoutMs, polling: 100 },
        );
    }

    // Waits for a run given --frames to end; resolves to { status, trace, log } of the page.
    async waitForDone(timeoutMs) {
        await this.page.waitForFunction(() => window.twinpaws?.done === true, {
            timeout: timeoutMs,
            polling: 250,
        });
        return this.page.evaluate(() => {
            const { status, trace, log } = window.twinpaws;
            return { status, trace, log };
        });
    }

    // Waits until the page's copies of its data folder to the browser's storage have stopped
    // (window.twinpaws.flushes unchanged for `quietMs`), so that a reload finds what the run stored.
    async waitForStorageSettled(timeoutMs, quietMs = 1000) {
        const deadline = Date.now() + timeoutMs;
        let flushes = await this.page.evaluate(() => window.twinpaws?.flushes);
        let quietSince = Date.now();
        while (Date.now() - quietSince < quietMs) {
            if (Date.now() > deadline) {
                throw new Error(`the page's storage was still being written after ${timeoutMs} ms`);
            }
            await new Promise((resolve) => setTimeout(resolve, 100));
            const now = await this.page.evaluate(() => window.twinpaws?.flushes);
            if (now !== flushes) {
                flushes = now;
                quietSince = Date.now();
            }
        }
    }

    // Waits until a game on real time has surely played `seconds` more, or its run has ended; true if the
    // time passed first. The game's clock advances each frame by the real time since the one before, at
    // most kMaxFrameSeconds, and animation frames come at most 60 a second: so `seconds` have passed once
    // there were 60 frames a second of them, or once they passed on the page's clock in frames of
    // kMaxFrameSeconds at most.
    async waitForGameTime(seconds, timeoutMs) {
        await this.page.waitForFunction(
            (wanted, maxFrameSeconds) => {
                const now = { frames: window.animationFrames, at: performance.now() / 1000 };
                window.gameTimeWait ??= now;
                const frames = now.frames - window.gameTimeWait.frames;
                const passed = now.at - window.gameTimeWait.at;
                const over =
                    frames >= wanted * 60 || (passed >= wanted && frames * maxFrameSeconds >= wanted);
                if (over || window.twinpaws?.done === true) {
                    window.gameTimeWait = undefined;
                    return true;
                }
                return false;
            },
            { timeout: timeoutMs, polling: 'raf' },
            seconds,
            kMaxFrameSeconds,
        );
        return this.page.evaluate(() => window.twinpaws?.done !== true);
    }

    // The text of a file of the running page, read through the file system of its WebAssembly runtime
    // (the page's global FS); null when the page has no such file.
    async readPageFile(path) {
        return this.page.evaluate((file) => {
            if (typeof window.FS?.readFile !== 'function') {
                throw new Error('the page has no FS to read its files through');
            }
            try {
                return window.FS.readFile(file, { encoding: 'utf8' });
            } catch {
                return null;
            }
        }, path);
    }

    async tap(point) {
        await this.page.touchscreen.tap(point.x, point.y);
    }

    // The canvas's box on the page, in CSS pixels.
    async canvasBox() {
        return this.page.evaluate(() => {
            const canvas = document.querySelector('canvas');
            if (!canvas) {
                return null;
            }
            const box = canvas.getBoundingClientRect();
            return { x: box.left, y: box.top, width: box.width, height: box.height };
        });
    }

    async screenshot() {
        return Buffer.from(await this.page.screenshot({ type: 'png', captureBeyondViewport: false }));
    }

    // The last lines of the page's console, for a failure's reason.
    consoleTail(count = 8) {
        return this.consoleLines.slice(-count).join('\n');
    }
}
