// (d) Taps on the page's touch screen link a pair: the page's trace shows the native build's first
// level board and, after the menu's taps and the two tiles' taps, the link of that pair.
import { eventsOf } from '../lib/Trace.mjs';

export async function touchLink(world) {
    const played = await world.touchSession.play();
    if (played.error) {
        return { pass: false, reason: played.error };
    }
    const { native, trace } = played;
    if (typeof trace !== 'string') {
        return { pass: false, reason: `the page wrote no trace; console: ${played.console}` };
    }
    const events = eventsOf(trace);
    const board = events.find((event) => event.ev === 'level')?.board;
    if (JSON.stringify(board) !== JSON.stringify(native.board)) {
        return {
            pass: false,
            reason: `the page's first board ${JSON.stringify(board)} is not ${JSON.stringify(native.board)}`,
        };
    }
    const cells = JSON.stringify(native.link.cells);
    const links = events.filter((event) => event.ev === 'link');
    const wrong = events.filter((event) => event.ev === 'wrong');
    if (links.length !== 1 || JSON.stringify(links[0].cells) !== cells) {
        const found = links.map((link) => JSON.stringify(link.cells)).join(' ');
        return {
            pass: false,
            reason:
                `expected one link of ${cells} after ${native.taps.length} taps, the trace has ` +
                `${links.length} links (${found}) and ${wrong.length} wrong pairs; ` +
                `console: ${played.console}`,
        };
    }
    return { pass: true, reason: `${native.taps.length} taps; the pair ${cells} linked and left the board` };
}
