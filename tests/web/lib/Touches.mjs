// The touches of a native run's recording (--record), replayed on the page as a finger's taps.
import { eventsOf } from './Trace.mjs';

// The design space the game lays its pages out in, in design units. On a screen of a taller shape (a
// phone's), the game's camera shows it whole and centred, at the largest scale that fits.
const kDesignWidth = 480;
const kDesignHeight = 800;
const kFramesPerSecond = 60;

// The taps of a recording, in order: { frame, x, y } in design units. A tap is a press released at the
// same point; a press that moves before its release (a drag) ends the list, since a tap cannot replay it.
export function tapsOfRecording(text) {
    const taps = [];
    let pressed = null;
    for (const line of text.split('\n')) {
        const [frame, action, x, y] = line.trim().split(/\s+/);
        if (action === 'down') {
            pressed = { frame: Number(frame), x: Number(x), y: Number(y) };
        } else if (action === 'up' && pressed) {
            if (Number(x) !== pressed.x || Number(y) !== pressed.y) {
                break;
            }
            taps.push(pressed);
            pressed = null;
        } else if (action === 'move' && pressed) {
            break;
        }
    }
    return taps;
}

// The taps made before the first link of the trace, which ends on the tap that made it.
export function tapsUpToFirstLink(taps, trace) {
    const link = eventsOf(trace).find((event) => event.ev === 'link');
    if (!link) {
        return null;
    }
    const linkFrame = Math.round(link.t * kFramesPerSecond);
    return { link, taps: taps.filter((tap) => tap.frame <= linkFrame) };
}

// A design point on the page, in CSS pixels, for a canvas at `box` showing the design space centred.
export function pagePointOf(design, box) {
    const scale = Math.min(box.width / kDesignWidth, box.height / kDesignHeight);
    return {
        x: box.x + (box.width - kDesignWidth * scale) / 2 + design.x * scale,
        y: box.y + (box.height - kDesignHeight * scale) / 2 + design.y * scale,
    };
}

// The game time between two taps of the recording, in seconds of its 60 frames a second.
export function secondsBetween(earlier, later) {
    return (later.frame - earlier.frame) / kFramesPerSecond;
}
