#pragma once

#include <cstdint>
#include <vector>

namespace bake {

enum class Wave { kSine, kTriangle, kSquare, kSaw };

// One oscillator note: a frequency glide from `frequency` to `endFrequency` (0 keeps it), a linear
// attack and an exponential decay, with an optional vibrato.
struct Tone {
    double frequency = 440;
    double endFrequency = 0;
    double duration = 0.1;
    Wave wave = Wave::kSine;
    double volume = 0.5;
    double attack = 0.005;
    // Time constant of the decay, seconds; 0 holds the level until the end.
    double decay = 0;
    double vibratoDepth = 0;
    double vibratoRate = 6;
};

// A burst of noise, smoothed by a one-pole low-pass (`smoothing` from 0, raw, toward 1, dull) or with
// the smoothed part taken away for a hiss (`highPass`).
struct Noise {
    double duration = 0.05;
    double volume = 0.3;
    double smoothing = 0;
    bool highPass = false;
    double attack = 0.001;
    double decay = 0.02;
};

// Mono samples being mixed. In a loop buffer whatever rings past the end continues at the start, so
// the loop joins without a click.
class SoundBuffer {
  public:
    SoundBuffer(double seconds, bool loop);
    // A buffer of an exact number of samples.
    SoundBuffer(std::size_t samples, bool loop);

    void Add(const Tone& tone, double start);
    void Add(const Noise& noise, double start);
    // Scales the whole buffer so that its loudest sample is `peak`.
    void Normalise(double peak);

    const std::vector<float>& Samples() const { return samples_; }
    double Seconds() const;

  private:
    void Mix(std::size_t index, double value);

    std::vector<float> samples_;
    bool loop_;
    std::uint32_t noiseState_ = 0x2545F491u;
};

}  // namespace bake
