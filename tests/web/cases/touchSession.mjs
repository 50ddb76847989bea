// A player's first touches on the page, copied from the native build's seeded autoplay at the page's
// pixel size: the menu's buttons, then the two tiles of the first pair the bot linked. The page is
// screenshot on the menu (before START) and in play (one tile of the pair selected). Played once; the
// screenshot and touch cases read the results.
import { kPhonePixels } from '../lib/GameBrowser.mjs';
import { eventsOf } from '../lib/Trace.mjs';
import { pagePointOf, secondsBetween, tapsOfRecording, tapsUpToFirstLink } from '../lib/Touches.mjs';
import { kSeedArgs } from './seededRuns.mjs';

const kPageTracePath = '/touch.jsonl';
// Game time after the last tap before the page's trace is read: time for the link to be made.
const kSecondsAfterLastTap = 2;
const kTimeoutMs = 120000;

export class TouchSession {
    constructor(world) {
        this.world = world;
        this.result = null;
    }

    // { native: { link, board, taps }, trace, menuShot, playShot, console } or { error }.
    async play() {
        if (!this.result) {
            this.result = await this.playOnce().catch((error) => ({ error: error.message }));
        }
        return this.result;
    }

    async playOnce() {
        const size = `${kPhonePixels.width}x${kPhonePixels.height}`;
        const game = await this.world.nativeGame();
        const reference = await game.play(['--autoplay', '--frames', '900', ...kSeedArgs, '--size', size], {
            record: true,
        });
        await game.dispose();
        const played = tapsUpToFirstLink(tapsOfRecording(reference.recording), reference.trace);
        if (!played || played.taps.length < 3) {
            return { error: 'the native autoplay linked no pair by taps within 900 frames' };
        }
        const board = eventsOf(reference.trace).find((event) => event.ev === 'level')?.board;
        const native = { link: played.link, board, taps: played.taps };

        const session = await this.world.browser.openSession();
        try {
            // Without --frames the page plays on real time, a frame per animation frame, as for a player.
            await session.load(this.world.baseUrl, [...kSeedArgs, '--trace', kPageTracePath], kTimeoutMs);
            const box = await session.canvasBox();
            if (!box) {
                return { native, error: 'the page has no canvas' };
            }
            let menuShot = null;
            let playShot = null;
            // The recording counts frames of 1/60 s from the run's first, which the page has just shown.
            let frame = 1;
            for (const [index, tap] of played.taps.entries()) {
                const gap = secondsBetween({ frame }, tap);
                frame = tap.frame;
                if (!(await session.waitForGameTime(gap, kTimeoutMs))) {
                    const error = `the page's run ended before tap ${index + 1} of ${played.taps.length}`;
                    return { native, error };
                }
                if (index === played.taps.length - 3) {
                    menuShot = await session.screenshot();
                } else if (index === played.taps.length - 1) {
                    playShot = await session.screenshot();
                }
                await session.tap(pagePointOf(tap, box));
            }
            await session.waitForGameTime(kSecondsAfterLastTap, kTimeoutMs);
            const trace = await session.readPageFile(kPageTracePath);
            return { native, trace, menuShot, playShot, console: session.consoleTail() };
        } finally {
            await session.close();
        }
    }
}
