// The browser gives the page a WebGL context on its software renderer: without one the game cannot
// draw, and every later case would fail for the machine's sake rather than the page's.
export async function webgl(world) {
    const session = await world.browser.openSession();
    try {
        const found = await session.page.evaluate(() => {
            const canvas = document.createElement('canvas');
            const gl = canvas.getContext('webgl2') ?? canvas.getContext('webgl');
            if (!gl) {
                return null;
            }
            const info = gl.getExtension('WEBGL_debug_renderer_info');
            return {
                version: gl.getParameter(gl.VERSION),
                renderer: gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER),
            };
        });
        if (!found) {
            return { pass: false, reason: 'no WebGL context; console: ' + session.consoleTail() };
        }
        return { pass: true, reason: `${found.version} on ${found.renderer}` };
    } finally {
        await session.close();
    }
}
