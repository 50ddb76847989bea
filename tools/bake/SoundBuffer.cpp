/*
 * Mixes synthesised tones and noise into a mono float buffer. Both Add methods turn seconds into
 * sample positions, shape a raw wave with Envelope and pass each sample to Mix, which adds it and
 * decides what happens past the end. Sums are not clipped, so Normalise belongs after the last
 * Add.
 */
#include "tools/bake/SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/bake/WavFile.h"

namespace bake {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Every note and burst fades in and out over at least this long, which keeps edges free of clicks.
constexpr double kEdgeFade = 0.004;

double Oscillator(Wave wave, double phase) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::kSine:
            return std::sin(kTwoPi * cycle);
        // Runs from -1 at the cycle's start to 1 at its middle and back.
        case Wave::kTriangle:
            return 1 - 4 * std::fabs(cycle - 0.5);
        case Wave::kSquare:
            // Rounded corners: a hard square sounds harsh and aliases at high pitch.
            return std::tanh(4 * std::sin(kTwoPi * cycle)) * 0.8;
        case Wave::kSaw:
            return 2 * cycle - 1;
    }
    return 0;
}

double Envelope(double t, double duration, double attack, double decay) {
    // Attacks shorter than the edge fade are stretched to it: 0.001 acts as 0.004.
    const double rise = std::min(1.0, t / std::max(attack, kEdgeFade));
    // The decay counts from the note's start, not from the end of the attack.
    const double fall = decay > 0 ? std::exp(-t / decay) : 1.0;
    const double tail = std::min(1.0, (duration - t) / kEdgeFade);
    return rise * fall * std::max(0.0, tail);
}

}  // namespace

SoundBuffer::SoundBuffer(double seconds, bool loop)
    : SoundBuffer(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), loop) {}

SoundBuffer::SoundBuffer(std::size_t samples, bool loop) : samples_(samples, 0.0f), loop_(loop) {}

double SoundBuffer::Seconds() const {
    return static_cast<double>(samples_.size()) / kSampleRate;
}

void SoundBuffer::Mix(std::size_t index, double value) {
    if (loop_) {
        // The modulo needs a loop buffer with at least one sample.
        index %= samples_.size();
    } else if (index >= samples_.size()) {
        return;
    }
    samples_[index] += static_cast<float>(value);
}

void SoundBuffer::Add(const Tone& tone, double start) {
    const auto first = static_cast<std::size_t>(std::lround(start * kSampleRate));
    const auto count = static_cast<std::size_t>(tone.duration * kSampleRate);
    // The glide divides by `frequency` and takes a power of the ratio, so `frequency` must be
    // above zero.
    const double endFrequency = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Exponential glide: equal musical steps in equal times.
        double frequency = tone.frequency * std::pow(endFrequency / tone.frequency, t / tone.duration);
        frequency *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t);
        // Phase is accumulated because the pitch changes along the way; frequency times elapsed
        // time would jump ahead during a glide.
        phase += frequency / kSampleRate;
        Mix(first + i,
            tone.volume * Envelope(t, tone.duration, tone.attack, tone.decay) * Oscillator(tone.wave, phase));
    }
}

void SoundBuffer::Add(const Noise& noise, double start) {
    const auto first = static_cast<std::size_t>(std::lround(start * kSampleRate));
    const auto count = static_cast<std::size_t>(noise.duration * kSampleRate);
    double smoothed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A fixed xorshift generator: the same noise every bake.
        noiseState_ ^= noiseState_ << 13;
        // The state belongs to the buffer, so later bursts continue the sequence, while a new
        // buffer starts it afresh.
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        // Xorshift never reaches zero from a nonzero state, so this stays strictly between -1 and
        // 1.
        const double white = noiseState_ / 2147483648.0 - 1.0;
        // A smoothing of 0.85 moves 15 percent of the way to each new value.
        smoothed += (white - smoothed) * (1 - noise.smoothing);
        const double value = noise.highPass ? white - smoothed : smoothed;
        const double t = static_cast<double>(i) / kSampleRate;
        Mix(first + i, noise.volume * Envelope(t, noise.duration, noise.attack, noise.decay) * value);
    }
}

void SoundBuffer::Normalise(double peak) {
    float loudest = 0;
    for (const float sample : samples_) {
        loudest = std::max(loudest, std::fabs(sample));
    }
    // A silent buffer has no peak to scale, and dividing by zero would spoil it.
    if (loudest <= 0) {
        return;
    }
    const auto gain = static_cast<float>(peak / loudest);
    for (float& sample : samples_) {
        sample *= gain;
    }
}

}  // namespace bake
