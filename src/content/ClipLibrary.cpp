/*
 * Synthesizes the game's sound effects and battle music from sines, other simple waves and
 * filtered noise, without loading audio files. Small helpers build decaying partials, metallic
 * notes and noise bursts; each make function mixes these into one buffer, shapes it, and
 * normalizes it as the last step, because summed layers have no fixed level. The public functions
 * keep each finished clip in a function-local static, so it is built on the first call and reused
 * afterwards. Noise seeds are fixed numbers, which keeps a clip the same from run to run.
 */
#include "content/ClipLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "platform/audio/Synth.h"

namespace laga::clips {

namespace {

using namespace laga::synth;

constexpr int kRate = kSampleRate;

// Turns a time into a sample count, used both as a length and as a mixing offset.
std::size_t at(float seconds) {
    return samplesFor(seconds, kRate);
}

/// A sine partial of `seconds` that falls to -60 dB after `ring` seconds.
std::vector<float> ringing(float frequency, float seconds, float ring, float amplitude,
                           float endFrequency = 0) {
    auto s = tone({.frequency = frequency,
                   .endFrequency = endFrequency,
                   .seconds = seconds,
                   .amplitude = amplitude});
    decay(s, ring);
    return s;
}

/// A struck bronze key: a fundamental with two inharmonic partials that die away sooner.
std::vector<float> metalNote(float frequency, float seconds, float amplitude) {
    auto s = ringing(frequency, seconds, seconds, amplitude);
    // For a note of 880 Hz these partials lie near 2429 and 4752 Hz and last a half and a fifth of
    // its length, so the strike is bright and the tail plain.
    mixInto(s, ringing(frequency * 2.76f, seconds * 0.5f, seconds * 0.35f, amplitude * 0.35f), 0);
    mixInto(s, ringing(frequency * 5.40f, seconds * 0.2f, seconds * 0.12f, amplitude * 0.15f), 0);
    // A soft mallet onset.
    for (std::size_t i = 0; i < std::min<std::size_t>(s.size(), at(0.003f)); ++i)
        s[i] *= static_cast<float>(i) / static_cast<float>(at(0.003f));
    return s;
}

/// A five-step, nearly equal-tempered pentatonic scale on D4; step 5 is the octave.
float pentatonic(int step) {
    // Step 5 gives 587.32 Hz, twice the base; negative steps go below it, so -1 is about 255.7 Hz.
    return 293.66f * std::pow(2.0f, static_cast<float>(step) / 5.0f);
}

// Noise limited to the band between lowCut and highCut. A nonzero endHighCut moves the upper limit
// there over the length of the sound, which makes it open up or close.
std::vector<float> filteredNoise(float seconds, uint32_t seed, float lowCut, float highCut,
                                 float endHighCut = 0) {
    auto s = noise({.seconds = seconds, .seed = seed});
    highPass(s, lowCut);
    lowPass(s, highCut, kRate, endHighCut);
    return s;
}

AudioClip makeSwing(int variant) {
    // Higher variants are brighter and longer: variant 0 opens to 2200 Hz in 0.28 s, variant 2 to
    // 3400 Hz in 0.34 s.
    const float top = 2200.0f + 600.0f * static_cast<float>(variant);
    const float seconds = 0.28f + 0.03f * static_cast<float>(variant);
    auto s = filteredNoise(seconds, 11u + static_cast<uint32_t>(variant), 350.0f, 500.0f, top);
    // The times are shares of the length and add up to 95 percent, so the envelope fits every
    // variant and the swish peaks just before its middle.
    envelope(s, {.attack = seconds * 0.45f,
                 .decay = seconds * 0.2f,
                 .sustain = 0.35f,
                 .release = seconds * 0.3f});
    normalize(s, 0.7f);
    return makeClip("swing" + std::to_string(variant), std::move(s));
}

AudioClip makeHit() {
    // The falling pitch, 140 to 45 Hz, gives the thump; the short noise burst mixed in below gives
    // the contact.
    auto s = ringing(140.0f, 0.25f, 0.2f, 1.0f, 45.0f);
    auto click = filteredNoise(0.015f, 23u, 2000.0f, 9000.0f);
    decay(click, 0.015f);
    mixInto(s, click, 0, 0.6f);
    normalize(s, 0.9f);
    return makeClip("hit", std::move(s));
}

AudioClip makeSkill(int n) {
    const float seconds = n == 3 ? 1.5f : 0.7f;
    // Skill 1 rises from 230 to 920 Hz, skill 2 from 300 to 1200 and skill 3 from 370 to 1480, the
    // last over 1.5 s instead of 0.7.
    const float base = 160.0f + 70.0f * static_cast<float>(n);
    auto s = tone({.wave = Wave::Saw,
                   .frequency = base,
                   .endFrequency = base * 4.0f,
                   .seconds = seconds,
                   .amplitude = 0.5f});
    // Starts at 1.5 times the base and rises by the same factor of 4, so the two voices keep their
    // interval all the way up.
    mixInto(s,
            tone({.wave = Wave::Triangle,
                  .frequency = base * 1.5f,
                  .endFrequency = base * 6.0f,
                  .seconds = seconds,
                  .amplitude = 0.35f}),
            0);
    // Filtered before the noise goes in; afterwards, this cutoff would also dull the noise, which
    // opens up to 5000 Hz.
    lowPass(s, 2500.0f);
    mixInto(s, filteredNoise(seconds, 31u + static_cast<uint32_t>(n), 300.0f, 600.0f, 5000.0f), 0,
            0.45f);
    if (n == 3) mixInto(s, ringing(70.0f, 1.2f, 1.0f, 0.8f), 0);  // the big one lands heavily
    // Applied after all layers are in, so they swell and fade together; the release is 0.21 s for
    // skills 1 and 2 and 0.45 s for skill 3.
    envelope(s, {.attack = 0.04f, .decay = 0.2f, .sustain = 0.7f, .release = seconds * 0.3f});
    normalize(s, 0.8f);
    return makeClip("skill" + std::to_string(n), std::move(s));
}

AudioClip makeEmote(int n) {
    static const std::array<std::vector<int>, 4> tunes = {{
        {0, 2, 4, 5},
        {5, 4, 2, 0},
        {0, 3, 1, 4, 5},
        {2, 2, 4, 7},
    }};
    // n has to be 1 to 4, as the index is not checked here; emote() passes just these constants.
    const auto& tune = tunes[static_cast<std::size_t>(n - 1)];
    const float spacing = 0.16f;
    std::vector<float> s;
    // The buffer starts empty and grows with each note. Notes last 0.5 s but start 0.16 s apart,
    // so they overlap, and a tune of four ends at 0.98 s. Adding 5 plays the tune an octave up.
    for (std::size_t i = 0; i < tune.size(); ++i)
        mixInto(s, metalNote(pentatonic(tune[i] + 5), 0.5f, 0.5f),
                at(spacing * static_cast<float>(i)));
    normalize(s, 0.7f);
    return makeClip("emot" + std::to_string(n), std::move(s));
}

AudioClip makeFootsteps() {
    auto s = silence(0.6f);
    for (int step = 0; step < 2; ++step) {
        // Each step has its own seed, so the two feet don't sound identical.
        auto scuff = filteredNoise(0.08f, 41u + static_cast<uint32_t>(step), 80.0f, 700.0f);
        decay(scuff, 0.08f);
        mixInto(scuff, ringing(95.0f, 0.06f, 0.05f, 0.6f, 60.0f), 0);
        // Steps start at 0.02 and 0.32 s in a 0.6 s clip, so when it loops the next comes at 0.62
        // s and the pace stays even.
        mixInto(s, scuff, at(0.02f + 0.3f * static_cast<float>(step)), 1.0f, true);
    }
    normalize(s, 0.5f);
    return makeClip("footsteps", std::move(s));
}

AudioClip makeKentongan() {
    std::vector<float> knock = ringing(520.0f, 0.35f, 0.25f, 1.0f);
    mixInto(knock, ringing(1370.0f, 0.12f, 0.08f, 0.5f), 0);
    auto click = filteredNoise(0.01f, 53u, 1500.0f, 6000.0f);
    decay(click, 0.01f);
    mixInto(knock, click, 0, 0.5f);
    auto s = silence(0.7f);
    mixInto(s, knock, 0);
    // The second, softer knock starts before the first has ended and is over at 0.57 s, within the
    // 0.7 s buffer.
    mixInto(s, knock, at(0.22f), 0.8f);
    normalize(s, 0.85f);
    return makeClip("kentongan", std::move(s));
}

AudioClip makeBedug() {
    auto s = ringing(75.0f, 1.5f, 1.3f, 1.0f, 52.0f);
    // Glides from 150 to 104 Hz while the main tone goes from 75 to 52, staying an octave above it
    // throughout.
    mixInto(s, ringing(150.0f, 0.6f, 0.5f, 0.4f, 104.0f), 0);
    auto skin = filteredNoise(0.1f, 61u, 30.0f, 250.0f);
    decay(skin, 0.08f);
    mixInto(s, skin, 0, 0.7f);
    normalize(s, 0.9f);
    return makeClip("bedug", std::move(s));
}

AudioClip makeRefusal() {
    auto pulse =
        tone({.wave = Wave::Square, .frequency = 150.0f, .seconds = 0.12f, .amplitude = 0.6f});
    lowPass(pulse, 1800.0f);
    envelope(pulse, {.attack = 0.004f, .decay = 0.02f, .sustain = 0.8f, .release = 0.02f});
    // Two equal buzzes around a short gap, 0.28 s in all. The envelope is applied before copying,
    // so each buzz has its own soft edges.
    const std::vector<float> parts[] = {pulse, silence(0.04f), pulse};
    auto s = concat(parts);
    normalize(s, 0.6f);
    return makeClip("ui_refusal", std::move(s));
}

AudioClip makeSuccess() {
    auto s = silence(0.6f);
    mixInto(s, metalNote(880.0f, 0.35f, 0.6f), 0);
    mixInto(s, metalNote(1318.5f, 0.45f, 0.6f), at(0.12f));
    // Fixes the length at 0.6 s; the second note starts at 0.12 s and ends at 0.57 s, so it is not
    // cut.
    s.resize(at(0.6f));
    normalize(s, 0.7f);
    return makeClip("ui_success", std::move(s));
}

AudioClip makeEquip() {
    // The silence sets the clip's length; both layers mixed in are shorter.
    auto s = silence(0.08f);
    auto click = filteredNoise(0.012f, 71u, 3000.0f, 12000.0f);
    decay(click, 0.012f);
    mixInto(s, click, 0, 0.8f);
    mixInto(s, ringing(2200.0f, 0.05f, 0.04f, 0.4f), 0);
    normalize(s, 0.6f);
    return makeClip("ui_equip", std::move(s));
}

AudioClip makeBattleMusic() {
    // Sixteen eighth notes at 120 beats a minute; everything rings over the seam into the start.
    constexpr float kBeat = 0.25f;
    // The loop is 16 times 0.25 s, 4 s long; the patterns below must keep to that length.
    auto s = silence(16 * kBeat);
    std::map<int, std::vector<float>> keys;  // one buffer per pitch, struck many times
    // Builds a pitch on its first strike and reuses it later, so `seconds` counts only the first
    // time; both parts pass 0.7. The returned reference stays valid as keys are added, because
    // std::map doesn't move its elements.
    auto key = [&](int step, float seconds) -> const std::vector<float>& {
        auto it = keys.find(step);
        if (it == keys.end())
            it = keys.emplace(step, metalNote(pentatonic(step), seconds, 0.5f)).first;
        return it->second;
    };
    static constexpr std::array<int, 16> kMelody = {0, 1, 2, 4, 2, 1, 0, -1,
                                                    0, 2, 4, 5, 4, 2, 1, 0};
    // The last note starts at 3.75 s and lasts 0.7 s, so its final 0.45 s is wrapped onto the
    // start of the loop. Without the wrap the seam would be heard.
    for (std::size_t i = 0; i < kMelody.size(); ++i)
        mixInto(s, key(kMelody[i], 0.7f), at(kBeat * static_cast<float>(i)), 1.0f, true);
    // A higher interlocking part on the off-beats.
    static constexpr std::array<int, 8> kHigh = {7, 9, 7, 6, 7, 9, 10, 9};
    // Entry i falls on eighth note 2i + 1: the first at 0.25 s, the last at 3.75 s, at half the
    // melody's strength.
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        mixInto(s, key(kHigh[i], 0.7f), at(kBeat * (2.0f * static_cast<float>(i) + 1.0f)), 0.5f,
                true);
    // The big gong opens the phrase; a smaller one marks its middle. Two close partials beat.
    auto gong = ringing(65.4f, 3.8f, 3.8f, 0.9f);
    // The partials are 0.9 Hz apart, so the gong swells about once every 1.1 s; this one dies
    // sooner, and the beating fades with it.
    mixInto(gong, ringing(66.3f, 3.8f, 3.0f, 0.5f), 0);
    mixInto(s, gong, 0, 1.0f, true);
    // Eight eighth notes in is 2 s, half of the loop.
    mixInto(s, ringing(98.0f, 1.8f, 1.6f, 0.5f), at(8 * kBeat), 1.0f, true);
    normalize(s, 0.8f);
    return makeClip("battle_music", std::move(s));
}

}  // namespace

AudioClip swing(int variant) {
    static const std::array<AudioClip, 3> all = {makeSwing(0), makeSwing(1), makeSwing(2)};
    const int n = static_cast<int>(all.size());
    // Wraps in both directions: 4 gives 1, and -1 gives 2. The second remainder is needed because
    // % keeps the sign of a negative variant.
    return all[static_cast<std::size_t>(((variant % n) + n) % n)];
}

AudioClip hit() {
    static const AudioClip clip = makeHit();
    return clip;
}

AudioClip skill(int n) {
    static const std::array<AudioClip, 3> all = {makeSkill(1), makeSkill(2), makeSkill(3)};
    // Out-of-range numbers are clamped, not wrapped: 0 plays skill 1 and 9 plays skill 3.
    return all[static_cast<std::size_t>(std::clamp(n, 1, 3) - 1)];
}

AudioClip emote(int n) {
    static const std::array<AudioClip, 4> all = {makeEmote(1), makeEmote(2), makeEmote(3),
                                                 makeEmote(4)};
    return all[static_cast<std::size_t>(std::clamp(n, 1, 4) - 1)];
}

AudioClip footsteps() {
    static const AudioClip clip = makeFootsteps();
    return clip;
}

AudioClip kentongan() {
    static const AudioClip clip = makeKentongan();
    return clip;
}

AudioClip bedug() {
    static const AudioClip clip = makeBedug();
    return clip;
}

AudioClip uiRefusal() {
    static const AudioClip clip = makeRefusal();
    return clip;
}

AudioClip uiSuccess() {
    static const AudioClip clip = makeSuccess();
    return clip;
}

AudioClip uiEquip() {
    static const AudioClip clip = makeEquip();
    return clip;
}

AudioClip battleMusic() {
    static const AudioClip clip = makeBattleMusic();
    return clip;
}

// Calling each function once builds its clip, so synthesis doesn't delay the first time it is
// played. A new clip has to be listed here too, or it is built at first use.
std::vector<AudioClip> preload() {
    return {swing(0),    swing(1), swing(2),    hit(),       skill(1),  skill(2),
            skill(3),    emote(1), emote(2),    emote(3),    emote(4),  footsteps(),
            kentongan(), bedug(),  uiRefusal(), uiSuccess(), uiEquip(), battleMusic()};
}

}  // namespace laga::clips
