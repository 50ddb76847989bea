#pragma once

// One entry of a sound player's wait table: a sound waiting for its delay to pass, or a sound that
// has played and keeps its id blocked for a while.
struct SoundUO {
    int id = 0;
    // The volume asked for; a delayed sound plays at full volume whatever was asked.
    float vol = 1;
    // Engine time (seconds) when the entry was made; 0 until the player's clock has started.
    float lastTime = 0;
    // Seconds during which the id stays blocked after it played.
    float waitTime = 0;
    // Seconds to wait before playing; 0 once the sound has played.
    float delayTime = 0;
};
