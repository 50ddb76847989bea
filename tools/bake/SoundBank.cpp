/*
 * Synthesises short sound effects and a music loop from oscillators and noise, with no recorded
 * samples. Small helpers turn note numbers into pitches, lay out runs of notes and build bells;
 * the sound methods mix these into a SoundBuffer of fixed length, at start times given in seconds.
 * Effects gathers the finished clips and only then scales them to one peak, so the volumes inside
 * a recipe matter only relative to one another. No state is kept between calls and the random
 * placement is seeded, so a repeated run gives the same samples.
 */
#include "tools/bake/SoundBank.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "tools/bake/WavFile.h"

namespace bake {

namespace {

// Equal temperament: note 69 is 440 Hz and twelve notes double the frequency, so 81 gives 880 Hz
// and 57 gives 220 Hz.
double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Plays `notes` one after another, `step` seconds apart, each as a copy of `tone` at its pitch.
void Phrase(SoundBuffer& buffer, std::initializer_list<int> notes, double start, double step, Tone tone) {
    for (const int note : notes) {
        // Only the start pitch is replaced. An `endFrequency` set in the tone would be the same
        // absolute target for all the notes, so callers here leave it at 0.
        tone.frequency = Midi(note);
        buffer.Add(tone, start);
        // The step does not depend on the tone's duration: notes longer than the step overlap and
        // ring together.
        start += step;
    }
}

// A struck bell: a few inharmonic partials that die away at different speeds.
void Bell(SoundBuffer& buffer, double frequency, double start, double volume) {
    // Each row holds a frequency ratio, a level and a decay time in seconds. Higher partials are
    // quieter and fade sooner, so a strike starts bright and ends near its plain fundamental.
    const double partials[][3] = {{1.0, 1.0, 0.5}, {2.76, 0.45, 0.22}, {5.4, 0.2, 0.1}};
    for (const auto& [ratio, level, decay] : partials) {
        buffer.Add(Tone{.frequency = frequency * ratio,
                        .duration = 1.0,
                        .volume = volume * level,
                        .attack = 0.002,
                        .decay = decay},
                   start);
    }
}

// A small linear-congruential generator for placing crackles the same way every bake.
class Scatter {
  public:
    explicit Scatter(unsigned seed) : state_(seed) {}
    double Next() {
        // Unsigned 32-bit overflow is intended: the wrap is the generator's modulus.
        state_ = state_ * 1664525u + 1013904223u;
        // Drops the low eight bits, which repeat soonest in such a generator, and divides the
        // remaining 24 by 2 to the 24th, so the result is at least 0 and below 1.
        return (state_ >> 8) / 16777216.0;
    }

  private:
    std::uint32_t state_;
};

// Loudest sample after normalising. Music is set about 1.7 dB below the effects.
constexpr double kEffectPeak = 0.85;
constexpr double kMusicPeak = 0.7;

}  // namespace

SoundBuffer SoundBank::Click() {
    SoundBuffer sound(0.06, false);
    sound.Add(Noise{.duration = 0.012, .volume = 0.5, .highPass = true, .decay = 0.003}, 0);
    // With a 12 ms decay constant the tone is down to about 1.5 percent when its 50 ms are over,
    // so the cut is inaudible.
    sound.Add(Tone{.frequency = 1900,
                   .endFrequency = 1200,
                   .duration = 0.05,
                   .volume = 0.6,
                   .attack = 0.001,
                   .decay = 0.012},
              0);
    return sound;
}

SoundBuffer SoundBank::Pick() {
    SoundBuffer sound(0.14, false);
    // Rises by a fifth, a ratio of 1.5.
    sound.Add(Tone{.frequency = 620,
                   .endFrequency = 930,
                   .duration = 0.12,
                   .volume = 0.6,
                   .attack = 0.004,
                   .decay = 0.04},
              0);
    // A faint overtone, three times the starting pitch and an octave above the final one, joining
    // 10 ms late.
    sound.Add(Tone{.frequency = 1860, .duration = 0.08, .volume = 0.15, .attack = 0.002, .decay = 0.02},
              0.01);
    return sound;
}

SoundBuffer SoundBank::Buzz() {
    SoundBuffer sound(0.34, false);
    // The second burst starts 0.03 s after the first ends; that gap is what makes two buzzes
    // instead of one.
    for (const double start : {0.0, 0.17}) {
        // Two saws 7 Hz apart drift in and out of phase, which roughens the sound.
        for (const double frequency : {140.0, 147.0}) {
            sound.Add(Tone{.frequency = frequency,
                           .duration = 0.14,
                           .wave = Wave::kSaw,
                           .volume = 0.35,
                           .attack = 0.005,
                           .decay = 0.25},
                      start);
        }
    }
    return sound;
}

SoundBuffer SoundBank::Link() {
    SoundBuffer sound(0.5, false);
    // Notes of 0.3 s start every 0.055 s, so the arpeggio piles up into a chord. The last one ends
    // at 0.465 s, inside the buffer; a longer phrase needs a longer buffer or its end is dropped.
    Phrase(sound, {84, 88, 91, 96}, 0, 0.055,
           Tone{.duration = 0.3, .wave = Wave::kTriangle, .volume = 0.4, .attack = 0.003, .decay = 0.1});
    // The same four notes an octave higher, quieter and 10 ms behind, add sparkle.
    Phrase(sound, {96, 100, 103, 108}, 0.01, 0.055,
           Tone{.duration = 0.2, .volume = 0.1, .attack = 0.002, .decay = 0.06});
    return sound;
}

SoundBuffer SoundBank::Pop() {
    SoundBuffer sound(0.16, false);
    // The pitch climbs a little over two octaves in 90 ms.
    sound.Add(Tone{.frequency = 260,
                   .endFrequency = 1100,
                   .duration = 0.09,
                   .volume = 0.7,
                   .attack = 0.002,
                   .decay = 0.03},
              0);
    sound.Add(Noise{.duration = 0.03, .volume = 0.25, .smoothing = 0.5, .decay = 0.008}, 0.0);
    return sound;
}

SoundBuffer SoundBank::FallingPhrase() {
    SoundBuffer sound(1.0, false);
    double start = 0;
    for (const int note : {79, 76, 72, 67}) {
        // Written out instead of using Phrase because the end pitch depends on the note: each sags
        // by 3 percent, about half a semitone.
        sound.Add(Tone{.frequency = Midi(note),
                       .endFrequency = Midi(note) * 0.97,
                       .duration = 0.22,
                       .wave = Wave::kTriangle,
                       .volume = 0.5,
                       .attack = 0.01,
                       .decay = 0.18},
                  start);
        start += 0.17;
    }
    return sound;
}

SoundBuffer SoundBank::Fanfare() {
    SoundBuffer sound(1.5, false);
    const Tone lead{.duration = 0.16, .wave = Wave::kSquare, .volume = 0.3, .attack = 0.006, .decay = 0.2};
    Phrase(sound, {72, 76, 79}, 0, 0.13, lead);
    // The same three notes an octave below the lead. No decay is given, so they hold their level
    // until the closing fade.
    Phrase(sound, {60, 64, 67}, 0, 0.13, Tone{.duration = 0.16, .wave = Wave::kTriangle, .volume = 0.3});
    // The held final chord, with a little vibrato on top.
    for (const int note : {84, 79, 76, 72}) {
        // Only the top note is a square wave and slightly louder, so the melody stands out from
        // the triangle chord. It enters at 0.4 s, just before the run's last note ends at 0.42 s,
        // and stops at 1.45 s in a 1.5 s buffer.
        sound.Add(Tone{.frequency = Midi(note),
                       .duration = 1.05,
                       .wave = note == 84 ? Wave::kSquare : Wave::kTriangle,
                       .volume = note == 84 ? 0.28 : 0.22,
                       .attack = 0.01,
                       .decay = 0.6,
                       .vibratoDepth = 0.004},
                  0.4);
    }
    return sound;
}

SoundBuffer SoundBank::GameOverPhrase() {
    SoundBuffer sound(1.7, false);
    // Three semitone steps down, the last ending at 0.88 s, just before the final note at 0.9 s.
    Phrase(sound, {67, 66, 65}, 0, 0.3,
           Tone{.duration = 0.28, .wave = Wave::kTriangle, .volume = 0.45, .attack = 0.02, .decay = 0.5});
    // Continues the descent with a long note that slides down one more semitone under a wide, slow
    // vibrato. It ends exactly with the 1.7 s buffer, so lengthening it means lengthening the
    // buffer too.
    sound.Add(Tone{.frequency = Midi(64),
                   .endFrequency = Midi(63),
                   .duration = 0.8,
                   .wave = Wave::kTriangle,
                   .volume = 0.5,
                   .attack = 0.02,
                   .decay = 0.5,
                   .vibratoDepth = 0.012,
                   .vibratoRate = 5},
              0.9);
    // A bass note two octaves below the start of the slide.
    sound.Add(Tone{.frequency = Midi(40),
                   .duration = 0.8,
                   .wave = Wave::kSine,
                   .volume = 0.35,
                   .attack = 0.02,
                   .decay = 0.5},
              0.9);
    return sound;
}

SoundBuffer SoundBank::Chime() {
    SoundBuffer sound(1.2, false);
    Bell(sound, Midi(88), 0, 0.4);
    // The second bell is a fifth higher and strikes while the first still rings. It ends at 1.13
    // s, within the buffer.
    Bell(sound, Midi(95), 0.13, 0.35);
    return sound;
}

SoundBuffer SoundBank::Knock() {
    SoundBuffer sound(0.3, false);
    // The body of the knock is a fast pitch drop; the dull noise and the short 720 Hz tone below
    // supply the impact.
    sound.Add(Tone{.frequency = 170,
                   .endFrequency = 55,
                   .duration = 0.22,
                   .volume = 0.9,
                   .attack = 0.001,
                   .decay = 0.07},
              0);
    sound.Add(Noise{.duration = 0.05, .volume = 0.6, .smoothing = 0.85, .decay = 0.015}, 0);
    sound.Add(Tone{.frequency = 720,
                   .duration = 0.05,
                   .wave = Wave::kTriangle,
                   .volume = 0.2,
                   .attack = 0.001,
                   .decay = 0.012},
              0);
    return sound;
}

SoundBuffer SoundBank::Firework(unsigned seed, double bangSmoothing, int crackles, bool whistle) {
    // Both the whistle's length and the moment of the bang, so the bang follows without a gap. The
    // buffer grows with it: 1.45 s with a whistle, 1.1 s without.
    const double bang = whistle ? 0.35 : 0.0;
    SoundBuffer sound(bang + 1.1, false);
    if (whistle) {
        sound.Add(Tone{.frequency = 900,
                       .endFrequency = 2200,
                       .duration = bang,
                       .volume = 0.15,
                       .attack = 0.05,
                       .vibratoDepth = 0.01,
                       .vibratoRate = 18},
                  0);
    }
    // Heavier smoothing makes the bang duller and also quieter before normalising, as averaging
    // cancels much of the noise.
    sound.Add(
        Noise{.duration = 0.6, .volume = 1.0, .smoothing = bangSmoothing, .attack = 0.002, .decay = 0.12},
        bang);
    Scatter scatter(seed);
    for (int i = 0; i < crackles; ++i) {
        const double at = bang + 0.12 + scatter.Next() * 0.8;
        sound.Add(
            Noise{
                .duration = 0.012, .volume = 0.25 + 0.35 * scatter.Next(), .highPass = true, .decay = 0.003},
            at);
    }
    return sound;
}

std::vector<SoundClip> SoundBank::Effects() {
    // Ids run from 1 to 13 without repeats; the firework seeds happen to equal their ids but only
    // feed the scatter generator.
    std::vector<SoundClip> clips;
    clips.push_back({1, "button", Click()});
    clips.push_back({2, "select", Pick()});
    clips.push_back({3, "error", Buzz()});
    clips.push_back({4, "light", Link()});
    clips.push_back({5, "remove", Pop()});
    clips.push_back({6, "nomore", FallingPhrase()});
    clips.push_back({7, "win", Fanfare()});
    clips.push_back({8, "over", GameOverPhrase()});
    clips.push_back({9, "hint", Chime()});
    clips.push_back({10, "hammer", Knock()});
    clips.push_back({11, "fireworks1", Firework(11, 0.9, 24, false)});
    clips.push_back({12, "fireworks2", Firework(12, 0.8, 40, false)});
    clips.push_back({13, "fireworks3", Firework(13, 0.93, 18, true)});
    // Runs after mixing because overlapping layers add up to peaks that are not known beforehand.
    for (SoundClip& clip : clips) {
        clip.sound.Normalise(kEffectPeak);
    }
    return clips;
}

SoundBuffer SoundBank::Music() {
    // 144 beats a minute is a whole number of samples per beat, so bars stay sample-exact.
    constexpr std::size_t kSamplesPerBeat = kSampleRate * 60 / 144;
    constexpr int kBars = 8;
    // Derived from the whole sample count, not from 60 / 144, so beat times in seconds round back
    // to exact multiples of the beat's samples.
    constexpr double kBeat = static_cast<double>(kSamplesPerBeat) / kSampleRate;
    constexpr double kEighth = kBeat / 2;
    // The sample count is a std::size_t, which picks the exact-length constructor. The loop holds
    // 32 beats, about 13.3 s.
    SoundBuffer music(kSamplesPerBeat * 4 * kBars, true);

    // I - V - vi - IV, twice: bass root and chord per bar.
    const int roots[4] = {48, 43, 45, 41};
    // The first note of each chord is that bar's bass root an octave up.
    const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};
    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = bar * 4 * kBeat;
        const int chord = bar % 4;
        // Beats one and three get a long root that rings into the next beat; two and four get a
        // short, softer octave above it.
        for (const int beat : {0, 2}) {
            music.Add(Tone{.frequency = Midi(roots[chord]),
                           .duration = kBeat * 1.6,
                           .wave = Wave::kTriangle,
                           .volume = 0.45,
                           .attack = 0.005,
                           .decay = 0.5},
                      barStart + beat * kBeat);
            music.Add(Tone{.frequency = Midi(roots[chord] + 12),
                           .duration = kBeat * 0.4,
                           .wave = Wave::kTriangle,
                           .volume = 0.25,
                           .attack = 0.005,
                           .decay = 0.15},
                      barStart + (beat + 1) * kBeat);
        }
        // Off-beat chord stabs.
        for (int beat = 0; beat < 4; ++beat) {
            for (const int note : chords[chord]) {
                // Starts half a beat late and lasts just under an eighth, so a stab ends before
                // the next beat. Three squares sound together, hence the low volume for each.
                music.Add(Tone{.frequency = Midi(note),
                               .duration = kEighth * 0.9,
                               .wave = Wave::kSquare,
                               .volume = 0.07,
                               .attack = 0.004,
                               .decay = 0.08},
                          barStart + beat * kBeat + kEighth);
            }
        }
        // Kick on one and three, snare on two and four, hi-hat on every eighth.
        for (int beat = 0; beat < 4; ++beat) {
            const double at = barStart + beat * kBeat;
            if (beat % 2 == 0) {
                // A quick drop from 130 to 45 Hz reads as a drum hit, not as a note.
                music.Add(Tone{.frequency = 130,
                               .endFrequency = 45,
                               .duration = 0.16,
                               .volume = 0.7,
                               .attack = 0.001,
                               .decay = 0.06},
                          at);
            } else {
                music.Add(Noise{.duration = 0.14, .volume = 0.35, .smoothing = 0.4, .decay = 0.05}, at);
            }
            for (const double half : {0.0, kEighth}) {
                music.Add(
                    Noise{
                        .duration = 0.04, .volume = half > 0 ? 0.12 : 0.08, .highPass = true, .decay = 0.012},
                    at + half);
            }
        }
    }

    // The tune, in eighths from the start of the loop: {start, note, length}.
    const int tune[][3] = {
        {0, 76, 1},  {1, 79, 1},  {2, 84, 2},  {4, 79, 1},  {5, 76, 1},  {6, 79, 2},  {8, 74, 1},
        {9, 79, 1},  {10, 83, 2}, {12, 81, 1}, {13, 79, 1}, {14, 74, 2}, {16, 72, 1}, {17, 76, 1},
        {18, 81, 2}, {20, 79, 1}, {21, 76, 1}, {22, 72, 2}, {24, 77, 1}, {25, 81, 1}, {26, 84, 2},
        {28, 81, 1}, {29, 79, 1}, {30, 77, 1}, {31, 76, 1}, {32, 79, 2}, {34, 76, 1}, {35, 79, 1},
        {36, 84, 3}, {39, 83, 1}, {40, 81, 1}, {41, 79, 1}, {42, 74, 2}, {44, 79, 1}, {45, 81, 1},
        {46, 83, 2}, {48, 84, 1}, {49, 83, 1}, {50, 81, 2}, {52, 76, 1}, {53, 81, 1}, {54, 79, 2},
        {56, 77, 1}, {57, 76, 1}, {58, 74, 2}, {60, 76, 1}, {61, 77, 1}, {62, 79, 2},
    };
    // The start column must stay within 0 to 63, as the loop is 64 eighths long. The last note
    // starts at 62 and sounds for 1.9 eighths, so it is over before the seam.
    for (const auto& [start, note, length] : tune) {
        music.Add(Tone{.frequency = Midi(note),
                       .duration = length * kEighth * 0.95,
                       .wave = Wave::kTriangle,
                       .volume = 0.32,
                       .attack = 0.008,
                       .decay = 0.35,
                       .vibratoDepth = 0.003,
                       .vibratoRate = 5.5},
                  start * kEighth);
        // A soft sine an octave up, shorter than the melody note, brightens its beginning.
        music.Add(Tone{.frequency = Midi(note + 12),
                       .duration = length * kEighth * 0.6,
                       .volume = 0.06,
                       .attack = 0.005,
                       .decay = 0.1},
                  start * kEighth);
    }
    music.Normalise(kMusicPeak);
    return music;
}

}  // namespace bake
