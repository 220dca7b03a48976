/*
 * Synthesises each sound of the pack from tones and filtered noise and encodes the samples as MP3.
 * A table pairs each file name with a function that builds its samples; soundSamples runs one
 * entry directly, while addSoundRecipes registers a closure per entry that builds and encodes when
 * called. The builders keep one order: start from silence, mix in layers, cut a loop if the sound
 * repeats, and call finish last, because mixing can push samples past full scale. Layer gains
 * therefore only set the balance within one sound.
 */
#include "Sounds.h"

#include <lame/lame.h>

#include <cmath>
#include <functional>
#include <map>

#include "Recipes.h"

namespace assets {

namespace {

// Equal temperament from MIDI 69 at 440 Hz: 12 steps up double the frequency, so 81 gives 880 Hz
// and 72 gives about 523 Hz.
double note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A chime of notes one after another, `gap` seconds apart.
void chimes(Samples& s, double start, std::initializer_list<int> notes, double gap, double gain,
            double bell) {
    // Notes last 0.5 s, longer than the gaps used here, so they ring over each other. addTone
    // lengthens the buffer when needed, so a late note is not cut off.
    double t = start;
    for (int n : notes) {
        addTone(s, {.start = t,
                    .length = 0.5,
                    .f0 = note(n),
                    .f1 = note(n),
                    .gain = gain,
                    .decay = 0.14,
                    .bell = bell});
        t += gap;
    }
}

Samples click() {
    Samples s = silence(0.08);
    addNoise(s, {.length = 0.012, .low = 1500.0, .high = 9000.0, .gain = 0.6, .decay = 0.003, .seed = 3});
    addTone(s, {.length = 0.06, .f0 = 2200.0, .f1 = 1800.0, .gain = 0.5, .attack = 0.001, .decay = 0.012});
    // The zero edge skips the fade-in, which would otherwise soften the 1 ms attack that makes
    // this a click.
    finish(s, 0.8, 0.0);
    return s;
}

Samples tock() {
    Samples s = silence(0.15);
    addTone(s, {.length = 0.12, .f0 = 900.0, .f1 = 700.0, .gain = 0.7, .attack = 0.001, .decay = 0.03});
    addTone(s, {.length = 0.05, .f0 = 1800.0, .f1 = 1500.0, .gain = 0.3, .attack = 0.001, .decay = 0.01});
    finish(s, 0.8, 0.0);
    return s;
}

Samples pop() {
    Samples s = silence(0.2);
    // The fast drop from 1000 to 180 Hz within 90 ms makes the pop; the short noise burst only
    // roughens its start.
    addTone(s, {.length = 0.09, .f0 = 1000.0, .f1 = 180.0, .gain = 0.8, .attack = 0.001, .decay = 0.03});
    addNoise(s, {.length = 0.03, .low = 400.0, .high = 5000.0, .gain = 0.5, .decay = 0.008, .seed = 9});
    finish(s, 0.85, 0.0);
    return s;
}

Samples sparkleChime(std::initializer_list<int> notes, double gap, double shimmer) {
    // The last note starts at gap * (n - 1) and lasts 0.5 s, so this leaves 0.2 s plus one gap to
    // spare. Five notes 0.06 s apart end at 0.74 s in a 1.0 s buffer.
    Samples s = silence(0.2 + gap * double(notes.size()) + 0.5);
    chimes(s, 0.0, notes, gap, 0.4, 0.8);
    // A shimmer of 0 leaves the notes bare, without the layer of high noise.
    if (shimmer > 0.0)
        addNoise(s, {.length = 0.5,
                     .low = 5000.0,
                     .high = 12000.0,
                     .gain = shimmer,
                     .attack = 0.02,
                     .decay = 0.15,
                     .seed = 21});
    finish(s, 0.75, 0.01);
    return s;
}

// Approximates a sweeping filter with 12 short noise bursts, each in a band around a centre that
// moves from `from` towards `to`. For 2000 to 6000 Hz the first band is 1200 to 3200 Hz, and the
// last is centred on about 5667 Hz, since i stops at 11 of 12.
Samples swish(double from, double to, double length, std::uint32_t seed) {
    Samples s = silence(length + 0.05);
    int steps = 12;
    for (int i = 0; i < steps; ++i) {
        double t = length * i / steps, f = from + (to - from) * i / steps;
        // Each burst runs 1.6 steps, so neighbours overlap and leave no gaps. The sine arch makes
        // the middle loudest, and seed + i gives each burst its own noise instead of a repeated
        // copy. The last one ends at 1.05 * length, which must stay inside the 0.05 s of spare
        // buffer or the buffer grows.
        addNoise(s, {.start = t,
                     .length = length / steps * 1.6,
                     .low = f * 0.6,
                     .high = f * 1.6,
                     .gain = 0.25 * std::sin(3.14159 * (i + 0.5) / steps),
                     .attack = 0.01,
                     .seed = seed + i});
    }
    finish(s, 0.7, 0.01);
    return s;
}

// Works on its own copy of `s` and rescales the whole mix, so the input may be raw layers or an
// already finished sound. The input's level still matters: it sets the balance against the chime's
// fixed gain of 0.25.
Samples withChime(Samples s, double at, std::initializer_list<int> notes) {
    chimes(s, at, notes, 0.07, 0.25, 0.8);
    finish(s, 0.75, 0.01);
    return s;
}

Samples playJingle() {
    Samples s = silence(0.9);
    chimes(s, 0.0, {72, 76, 79, 84}, 0.09, 0.45, 0.5);
    // The fifth note falls where the run would continue, 4 * 0.09 = 0.36 s, but is added
    // separately for its longer decay and stronger bell partials.
    addTone(s, {.start = 0.36,
                .length = 0.5,
                .f0 = note(88),
                .f1 = note(88),
                .gain = 0.3,
                .decay = 0.2,
                .bell = 1.0});
    finish(s, 0.8, 0.01);
    return s;
}

Samples tink() {
    Samples s = silence(0.35);
    addNoise(s, {.length = 0.02, .low = 3000.0, .high = 12000.0, .gain = 0.5, .decay = 0.005, .seed = 33});
    // Starts 10 ms into the 20 ms noise burst, so the strike and the ring blend into one sound.
    addTone(s, {.start = 0.01,
                .length = 0.3,
                .f0 = 3200.0,
                .f1 = 3150.0,
                .gain = 0.35,
                .attack = 0.001,
                .decay = 0.06,
                .bell = 1.0});
    finish(s, 0.75, 0.0);
    return s;
}

Samples scribble() {
    Samples s = silence(0.45);
    // Four strokes of 0.07 s start 0.1 s apart, leaving 0.03 s pauses. The chime at 0.3 s lands on
    // the last stroke and extends the buffer past 0.45 s.
    for (int i = 0; i < 4; ++i)
        addNoise(s, {.start = i * 0.1,
                     .length = 0.07,
                     .low = 1500.0,
                     .high = 7000.0,
                     .gain = 0.4,
                     .attack = 0.01,
                     .decay = 0.03,
                     .seed = 40u + i});
    return withChime(s, 0.3, {88});
}

Samples kiss() {
    Samples s = silence(0.5);
    addNoise(s, {.length = 0.06,
                 .low = 300.0,
                 .high = 3000.0,
                 .gain = 0.6,
                 .attack = 0.005,
                 .decay = 0.02,
                 .seed = 51});
    // The rising tone begins before the noise has ended and is over at 0.16 s, just ahead of the
    // chime at 0.18 s.
    addTone(s, {.start = 0.04, .length = 0.12, .f0 = 600.0, .f1 = 1400.0, .gain = 0.5, .decay = 0.05});
    return withChime(s, 0.18, {84, 88});
}

Samples zip() {
    Samples s = silence(0.45);
    addTone(s, {.length = 0.2,
                .f0 = 500.0,
                .f1 = 2500.0,
                .gain = 0.35,
                .attack = 0.01,
                .decay = 0.1,
                .square = 0.5});
    // The chime starts at 0.2 s, exactly where the upward glide ends.
    return withChime(s, 0.2, {91});
}

// Five quick notes whose order depends on `seed`, so two sounds can share this builder and still
// differ.
Samples jingle(int seed) {
    Samples s = silence(0.6);
    for (int i = 0; i < 5; ++i) {
        // Stepping by 5 modulo 9 gives five different notes between 86 and 94. Seed 1 plays 93,
        // 89, 94, 90, 86 and seed 4 plays 87, 92, 88, 93, 89. The seed must not be negative, or
        // the remainder could fall below 0 and the note below 86.
        int n = 86 + (seed * 7 + i * 5) % 9;
        addTone(s, {.start = i * 0.05,
                    .length = 0.3,
                    .f0 = note(n),
                    .f1 = note(n),
                    .gain = 0.25,
                    .attack = 0.001,
                    .decay = 0.06,
                    .bell = 1.0});
    }
    finish(s, 0.75, 0.01);
    return s;
}

// The loops: scrubbing (a bristly rasp going back and forth), the shower's hiss with drips, and a
// soft towel rub; each joins its end to its start without a click.
Samples scrubLoop() {
    // The 2.2 s are the 2.0 s loop plus the 0.2 s overhang that makeLoop reads; change the three
    // lengths together.
    Samples s = silence(2.2);
    addNoise(s, {.length = 2.2, .low = 1200.0, .high = 6000.0, .gain = 0.5, .seed = 61});
    // 5 Hz makes 10 whole swings in the 2.0 s loop, so the overhang is in step with the start it
    // is faded into. A rate that does not fit would make the rhythm stumble at the join.
    tremolo(s, 5.0, 0.9);
    Samples loop = makeLoop(s, 2.0, 0.2);
    finish(loop, 0.6, 0.0);
    return loop;
}

Samples showerLoop() {
    Samples s = silence(3.3);
    addNoise(s, {.length = 3.3, .low = 800.0, .high = 11000.0, .gain = 0.45, .seed = 71});
    for (int i = 0; i < 24; ++i) {
        // Spaces the drips 0.137 s apart and wraps them after 3.1 s, keeping starts between 0.1
        // and 3.2 s so that each drip ends within the 3.3 s of material. Drip 22 starts at 3.114
        // s, in the overhang, and is faded into the loop's start; drip 23 wraps round to 0.151 s.
        double t = 0.1 + (i * 0.137) - std::floor(i * 0.137 / 3.1) * 3.1;
        addTone(s, {.start = t,
                    .length = 0.05,
                    .f0 = 1400.0 + (i * 131) % 900,
                    .f1 = 2600.0,
                    .gain = 0.12,
                    .attack = 0.002,
                    .decay = 0.015});
    }
    Samples loop = makeLoop(s, 3.0, 0.3);
    finish(loop, 0.55, 0.0);
    return loop;
}

Samples towelLoop() {
    Samples s = silence(2.2);
    addNoise(s, {.length = 2.2, .low = 150.0, .high = 1800.0, .gain = 0.6, .seed = 81});
    // 3 Hz gives 6 whole swings in 2.0 s, which keeps the rub even across the join.
    tremolo(s, 3.0, 0.8);
    Samples loop = makeLoop(s, 2.0, 0.2);
    finish(loop, 0.55, 0.0);
    return loop;
}

// A cheerful 24-second tune (12 bars at 120 beats a minute, C - Am - F - G) that loops cleanly.
Samples backgroundTune() {
    const double beat = 0.5, bar = 4.0 * beat;
    const int bars = 12;
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int melody[4][8] = {{76, 79, 81, 79, 76, 74, 72, 74},
                              {72, 76, 79, 76, 72, 71, 69, 71},
                              {69, 72, 77, 76, 74, 72, 69, 72},
                              {71, 74, 79, 77, 74, 76, 74, 71}};
    Samples s = silence(bars * bar + 1.5);
    for (int b = 0; b < bars; ++b) {
        // The four chords repeat three times; `c` picks the same row in both tables, so chord and
        // melody rows must stay paired.
        int c = b % 4;
        double t0 = b * bar;
        // Each beat has a bass note an octave below the chord's root, then the chord and a noise
        // tick half a beat (0.25 s) later. The ticks' seeds run from 100 to 147 without repeating.
        for (int k = 0; k < 4; ++k) {
            int bass = chords[c][0] - 12;
            addTone(s, {.start = t0 + k * beat,
                        .length = 0.45,
                        .f0 = note(bass),
                        .f1 = note(bass),
                        .gain = 0.28,
                        .attack = 0.005,
                        .decay = 0.2});
            for (int n : chords[c])
                addTone(s, {.start = t0 + k * beat + beat / 2.0,
                            .length = 0.22,
                            .f0 = note(n),
                            .f1 = note(n),
                            .gain = 0.06,
                            .attack = 0.005,
                            .decay = 0.08,
                            .square = 0.3});
            addNoise(s, {.start = t0 + k * beat + beat / 2.0,
                         .length = 0.05,
                         .low = 6000.0,
                         .high = 14000.0,
                         .gain = 0.08,
                         .decay = 0.012,
                         .seed = std::uint32_t(100 + b * 4 + k)});
        }
        // The melody in eighths; the middle four bars add a harmony under it, the last bar breathes.
        bool lastBar = b == bars - 1;
        for (int k = 0; k < 8; ++k) {
            // Leaves out the last two eighths, so the melody rests for 0.5 s before the tune
            // starts again.
            if (lastBar && k >= 6) continue;
            int n = melody[c][k];
            double t = t0 + k * beat / 2.0;
            addTone(s, {.start = t,
                        .length = 0.3,
                        .f0 = note(n),
                        .f1 = note(n),
                        .gain = 0.18,
                        .attack = 0.01,
                        .decay = 0.16,
                        .bell = 0.4});
            // The harmony lies five semitones below the melody, for example 71 under 76, and at
            // less than half its gain.
            if (b >= 4 && b < 8)
                addTone(s, {.start = t,
                            .length = 0.3,
                            .f0 = note(n - 5),
                            .f1 = note(n - 5),
                            .gain = 0.08,
                            .attack = 0.01,
                            .decay = 0.16,
                            .bell = 0.2});
        }
    }
    // Cuts to exactly 12 * 2.0 = 24 s and mixes whatever lies beyond back into the start. The edge
    // of 0 in finish matters here: a fade would be heard as a dip on each repeat.
    Samples loop = foldLoop(s, bars * bar);
    finish(loop, 0.7, 0.0);
    return loop;
}

const std::map<std::string, std::function<Samples()>>& soundTable() {
    // Built on the first call and constant afterwards. The keys are the exact file names,
    // including case and spaces, and the map hands them to addSoundRecipes in sorted order.
    static const std::map<std::string, std::function<Samples()>> table = {
        {"BG.mp3", backgroundTune},
        {"Plybtn.mp3", playJingle},
        {"Button.mp3", click},
        {"Bottoms.mp3", tock},
        {"Purse.mp3", [] { return jingle(1); }},
        {"Bracelet.mp3", [] { return jingle(4); }},
        {"Dress.mp3",
         [] {
             return sparkleChime({79, 83, 86, 91, 95}, 0.06, 0.12);
         }},
        {"Necklace.mp3",
         [] {
             return sparkleChime({96, 91, 88, 84}, 0.07, 0.1);
         }},
        {"Shoes.mp3",
         [] {
             return withChime(tock(), 0.12, {84, 91});
         }},
        {"Hair.mp3",
         [] {
             return withChime(swish(2000.0, 6000.0, 0.35, 90), 0.3, {88, 93});
         }},
        {"iball1.mp3",
         [] {
             return sparkleChime({93, 98}, 0.1, 0.0);
         }},
        {"Blush.mp3", [] { return withChime(swish(800.0, 2500.0, 0.25, 110), 0.2, {86}); }},
        {"Eyeshadow.mp3",
         [] {
             return withChime(swish(3000.0, 1500.0, 0.3, 120), 0.25, {90, 95});
         }},
        {"eyebrow.mp3", scribble},
        {"Lips.mp3", kiss},
        {"iliner.mp3", zip},
        {"Scrubber.mp3", scrubLoop},
        {"Shower.mp3", showerLoop},
        {"towel rub.mp3", towelLoop},
        {"Pimple Burst.mp3", pop},
        {"Twizzer.mp3", tink},
    };
    return table;
}

}  // namespace

// Returns an empty string if the encoder refuses the settings. Samples are expected within -1 to
// 1, which the builders ensure by ending with finish.
std::string encodeMp3(const Samples& samples, int kbps) {
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kSampleRate);
    // Naming the output rate stops lame from picking a lower one to suit a low bit rate.
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_mode(lame, MONO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    // Reserves the first frame for the info tag, even at a constant bit rate. An ID3 tag in front
    // would move that frame away from offset 0, where the replace below expects it.
    lame_set_bWriteVbrTag(lame, 1);
    lame_set_write_id3tag_automatic(lame, 0);
    std::string bytes;
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return bytes;
    }
    // The worst case lame documents for one call: 1.25 bytes per sample plus 7200. One second
    // needs 55125 + 7200 = 62325 bytes.
    std::vector<unsigned char> buffer(samples.size() * 5 / 4 + 7200);
    int written = lame_encode_buffer_ieee_float(lame, samples.data(), samples.data(), int(samples.size()),
                                                buffer.data(), int(buffer.size()));
    // A negative result is an error code; cast to size_t it would become a huge length.
    if (written >= 0) bytes.append(reinterpret_cast<char*>(buffer.data()), size_t(written));
    // Fetches the frames still held inside the encoder; without this the end of the sound would be
    // missing.
    written = lame_encode_flush(lame, buffer.data(), int(buffer.size()));
    if (written >= 0) bytes.append(reinterpret_cast<char*>(buffer.data()), size_t(written));
    // The info frame lame reserved at the start now gets its real content (length, delay, padding).
    size_t tag = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
    // Overwrites the same number of bytes, so the audio frames behind the tag keep their
    // positions.
    if (tag > 0 && tag <= bytes.size()) bytes.replace(0, tag, reinterpret_cast<char*>(buffer.data()), tag);
    lame_close(lame);
    return bytes;
}

Samples soundSamples(const std::string& name) {
    auto found = soundTable().find(name);
    // Builds the samples anew on each call; nothing is cached.
    return found == soundTable().end() ? Samples{} : found->second();
}

void addSoundRecipes(Registry& registry) {
    for (const auto& [name, make] : soundTable()) {
        int kbps = name == "BG.mp3" ? 96 : 80;
        // The closure holds its own copy of the builder and the bit rate, so it stays valid after
        // the loop moves on. Synthesis and encoding happen only when it is called.
        registry.file(name, AssetKind::Sound, [make = make, kbps] { return encodeMp3(make(), kbps); });
    }
}

}  // namespace assets
