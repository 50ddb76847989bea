#pragma once

#include <string>
#include <vector>

#include "tools/bake/SoundBuffer.h"

namespace bake {

struct SoundClip {
    int id;
    std::string name;
    SoundBuffer sound;
};

// The game's sound effects by id and its music loop, each composed from tones and noise.
class SoundBank {
  public:
    static std::vector<SoundClip> Effects();
    // A cheerful loop of whole bars that joins seamlessly end to start.
    static SoundBuffer Music();

  private:
    static SoundBuffer Click();
    static SoundBuffer Pick();
    static SoundBuffer Buzz();
    static SoundBuffer Link();
    static SoundBuffer Pop();
    static SoundBuffer FallingPhrase();
    static SoundBuffer Fanfare();
    static SoundBuffer GameOverPhrase();
    static SoundBuffer Chime();
    static SoundBuffer Knock();
    // A firework: an optional rising whistle, the bang, then crackles scattered by `seed`.
    static SoundBuffer Firework(unsigned seed, double bangSmoothing, int crackles, bool whistle);
};

}  // namespace bake
