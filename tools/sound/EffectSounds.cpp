/*
 * Synthesises the sound effects from sine sweeps, seeded noise and plucked strings. The helpers at
 * the top build reusable parts, and the functions after them layer such parts with MixInto, which
 * lengthens the signal as needed, and mostly end in Finish for a common fade and level. Levels may
 * pass 1 while mixing, as the final scaling brings the peak back. The table pairs each effect with
 * its function, and a compile-time check holds it to the order of the effect numbers. Fixed seeds
 * make the noise repeatable.
 */
#include "tools/sound/EffectSounds.h"

#include <cmath>

namespace {

// A sine with a quieter octave above it; the 4 ms attack avoids a click at the start, and the
// decay then halves the level every halfLife seconds.
Signal Tone(float hz, float seconds, int32_t rate, float halfLife) {
    Signal s = Sweep(hz, hz, seconds, rate);
    MixInto(s, Sweep(2 * hz, 2 * hz, seconds, rate), 0, 0.3f);
    Attack(s, rate, 0.004f);
    ExpDecay(s, rate, halfLife);
    return s;
}

// A plucked string over a thump an octave lower. The last decay halves the level four times in
// 0.12 s, down to a sixteenth.
Signal Knock(int32_t rate, float hz, uint32_t seed) {
    Signal s = Pluck(hz, 0.12f, rate, 0.9f, seed);
    MixInto(s, Tone(hz * 0.5f, 0.12f, rate, 0.02f), 0, 0.6f);
    ExpDecay(s, rate, 0.03f);
    return s;
}

Signal Shot(int32_t rate, float seconds, uint32_t seed) {
    Signal s = WhiteNoise(seconds, rate, seed);
    LowPass(s, rate, 3000.0f);
    ExpDecay(s, rate, 0.03f);
    // Mixed in after the decay, so the low thud keeps its full level for its 80 ms while the noise
    // dies away.
    MixInto(s, Sweep(180.0f, 60.0f, 0.08f, rate), 0, 0.8f);
    return s;
}

Signal Whistle(int32_t rate, float startHz, float endHz, float seconds) {
    Signal s = Sweep(startHz, endHz, seconds, rate);
    // A second pitch 1.26 times higher, about a major third, makes a two-note chord that glides in
    // parallel.
    MixInto(s, Sweep(startHz * 1.26f, endHz * 1.26f, seconds, rate), 0, 0.7f);
    Signal breath = WhiteNoise(seconds, rate, 77);
    HighPass(breath, rate, 2000.0f);
    MixInto(s, breath, 0, 0.15f);
    Attack(s, rate, 0.05f);
    FadeOut(s, rate, 0.2f);
    return s;
}

// Noise puffs at a changing rate. The sum beatsPerSecond + accelerate * t must stay above zero
// until the end, or t would stop advancing.
Signal Chug(int32_t rate, float seconds, float beatsPerSecond, float accelerate) {
    Signal s(static_cast<size_t>(SampleCount(seconds, rate)), 0.0f);
    float t = 0.0f;
    uint32_t seed = 100;
    while (t < seconds - 0.05f) {
        // A new seed per puff keeps the puffs from sounding identical.
        Signal puff = WhiteNoise(0.09f, rate, seed++);
        LowPass(puff, rate, 900.0f);
        ExpDecay(puff, rate, 0.025f);
        MixInto(s, puff, SampleCount(t, rate), 1.0f);
        // The gap follows the rate at the current time: from 2 beats with acceleration 4, puffs
        // fall at 0, 0.5 and 0.75 s.
        t += 1.0f / (beatsPerSecond + accelerate * t);
    }
    // A puff lasts 90 ms but may start up to 50 ms before the end, so its tail can lengthen the
    // signal; this cuts it back.
    s.resize(static_cast<size_t>(SampleCount(seconds, rate)));
    return s;
}

// Fades before scaling, so that the peak is measured on what remains after the fade. The last
// sample becomes zero.
Signal Finish(Signal s, float peak, int32_t rate) {
    FadeOut(s, rate, 0.01f);
    Normalize(s, peak);
    return s;
}

Signal BridgeBuild(int32_t rate) {
    Signal s;
    // Knocks of 0.12 s start every 0.22 s, each 15 Hz higher than the one before.
    for (int i = 0; i < 4; ++i)
        MixInto(s, Knock(rate, 420.0f + 15.0f * i, 3 + i), SampleCount(0.22f * i, rate), 1.0f);
    return Finish(s, 0.8f, rate);
}

Signal CharacterArrive(int32_t rate) {
    Signal s = Tone(587.3f, 0.25f, rate, 0.08f);
    MixInto(s, Tone(880.0f, 0.35f, rate, 0.1f), SampleCount(0.15f, rate), 1.0f);
    return Finish(s, 0.6f, rate);
}

Signal Completed(int32_t rate) {
    Signal s;
    // A rising C major chord; the notes last 0.5 s but start 0.12 s apart, so they ring into one
    // another.
    const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
    for (int i = 0; i < 4; ++i)
        MixInto(s, Tone(notes[i], 0.5f, rate, 0.15f), SampleCount(0.12f * i, rate), 1.0f);
    return Finish(s, 0.7f, rate);
}

Signal Construction(int32_t rate) {
    Signal s;
    // Four swelling noise strokes, the last ending at 1.06 s, before the closing knock at 1.15 s.
    for (int i = 0; i < 4; ++i) {
        Signal stroke = WhiteNoise(0.22f, rate, 20 + i);
        LowPass(stroke, rate, 2500.0f);
        Attack(stroke, rate, 0.08f);
        FadeOut(stroke, rate, 0.1f);
        MixInto(s, stroke, SampleCount(0.28f * i, rate), 1.0f);
    }
    MixInto(s, Knock(rate, 300.0f, 30), SampleCount(1.15f, rate), 1.2f);
    return Finish(s, 0.7f, rate);
}

Signal DestroyBuilding(int32_t rate) {
    Signal s = WhiteNoise(1.5f, rate, 40);
    LowPass(s, rate, 400.0f);
    ExpDecay(s, rate, 0.4f);
    // The knocks start between 0.1 and 0.9 s, so the last ends within the 1.5 s of rumble and the
    // length stays the same.
    for (int i = 0; i < 5; ++i)
        MixInto(s, Knock(rate, 180.0f + 40.0f * i, 41 + i), SampleCount(0.1f + 0.2f * i, rate), 0.4f);
    return Finish(s, 0.9f, rate);
}

Signal ExplosionDynamite(int32_t rate) {
    Signal s = WhiteNoise(1.6f, rate, 50);
    LowPass(s, rate, 700.0f);
    ExpDecay(s, rate, 0.25f);
    MixInto(s, Sweep(90.0f, 30.0f, 0.6f, rate), 0, 0.8f);
    return Finish(s, 0.95f, rate);
}

Signal Dynamite(int32_t rate) {
    Signal s = WhiteNoise(0.8f, rate, 60);
    HighPass(s, rate, 3000.0f);
    // A second noise source scales the hiss sample by sample between 0.6 and 1, which roughens it.
    CNoise crackle(61);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.6f + 0.4f * std::fabs(crackle.Next());
    Attack(s, rate, 0.05f);
    return Finish(s, 0.5f, rate);
}

Signal GotHome(int32_t rate) {
    Signal s = Tone(659.3f, 0.3f, rate, 0.1f);
    MixInto(s, Tone(523.3f, 0.35f, rate, 0.12f), SampleCount(0.15f, rate), 1.0f);
    return Finish(s, 0.5f, rate);
}

Signal Gunfire(int32_t rate) {
    Signal s;
    // Shots last 0.3 s and start 0.2 s apart, so each tail runs under the next shot.
    for (int i = 0; i < 3; ++i)
        MixInto(s, Shot(rate, 0.3f, 70 + i), SampleCount(0.2f * i, rate), 1.0f);
    return Finish(s, 0.9f, rate);
}

Signal Irrigation(int32_t rate) {
    Signal s = WhiteNoise(1.2f, rate, 80);
    LowPass(s, rate, 1200.0f);
    // A 7 Hz wobble of the level between 0.2 and 1.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.6f + 0.4f * std::sin(2.0f * kPi * 7.0f * static_cast<float>(i) / rate);
    // Six short upward chirps, the last from 950 to 1350 Hz at 1.0 s, already inside the 0.3 s
    // fade below.
    for (int i = 0; i < 6; ++i) {
        Signal drop = Sweep(500.0f + 90.0f * i, 900.0f + 90.0f * i, 0.05f, rate);
        ExpDecay(drop, rate, 0.015f);
        MixInto(s, drop, SampleCount(0.15f + 0.17f * i, rate), 0.5f);
    }
    Attack(s, rate, 0.1f);
    FadeOut(s, rate, 0.3f);
    return Finish(s, 0.6f, rate);
}

Signal NewTask(int32_t rate) {
    Signal s = Tone(1318.5f, 0.7f, rate, 0.15f);
    // The upper note has the shorter half-life, so the sound starts bright and mellows.
    MixInto(s, Tone(1975.5f, 0.7f, rate, 0.08f), 0, 0.4f);
    return Finish(s, 0.6f, rate);
}

Signal PickupWood(int32_t rate) {
    Signal s = Knock(rate, 240.0f, 90);
    MixInto(s, Knock(rate, 200.0f, 91), SampleCount(0.1f, rate), 0.8f);
    // The knocks end at 0.22 s; the padding to 0.3 s leaves the closing fade to fall on silence.
    s.resize(static_cast<size_t>(SampleCount(0.3f, rate)), 0.0f);
    return Finish(s, 0.7f, rate);
}

Signal PickupFood(int32_t rate) {
    Signal s = Sweep(300.0f, 700.0f, 0.12f, rate);
    ExpDecay(s, rate, 0.05f);
    MixInto(s, Tone(784.0f, 0.18f, rate, 0.05f), SampleCount(0.1f, rate), 0.6f);
    return Finish(s, 0.6f, rate);
}

Signal PickupGold(int32_t rate) {
    Signal s = Tone(1567.9f, 0.2f, rate, 0.06f);
    MixInto(s, Tone(2093.0f, 0.25f, rate, 0.08f), SampleCount(0.09f, rate), 1.0f);
    return Finish(s, 0.6f, rate);
}

Signal Rifle(int32_t rate) {
    Signal s = Shot(rate, 0.35f, 100);
    // One duller shot serves as both echoes, the second later and weaker.
    Signal echo = Shot(rate, 0.35f, 101);
    LowPass(echo, rate, 800.0f);
    MixInto(s, echo, SampleCount(0.25f, rate), 0.35f);
    MixInto(s, echo, SampleCount(0.5f, rate), 0.15f);
    return Finish(s, 0.9f, rate);
}

Signal TutorialPopup(int32_t rate) {
    Signal s = Tone(880.0f, 0.12f, rate, 0.04f);
    MixInto(s, Tone(1174.7f, 0.13f, rate, 0.04f), SampleCount(0.07f, rate), 0.8f);
    return Finish(s, 0.5f, rate);
}

Signal TrainPassing(int32_t rate) {
    // Six puffs a second for 2 s put the last at 1.83 s; the next would fall at 2.0 s, just where
    // the loop restarts, so the beat runs on evenly.
    Signal s = Chug(rate, 2.0f, 6.0f, 0.0f);
    Signal rumble = WhiteNoise(2.0f, rate, 110);
    LowPass(rumble, rate, 150.0f);
    MixInto(s, rumble, 0, 1.5f);
    // Played looped: no fades, so the loop point is not heard.
    Normalize(s, 0.7f);
    return s;
}

Signal Salute(int32_t rate) {
    Signal s;
    const float notes[] = {392.0f, 523.3f, 659.3f, 784.0f};
    const float starts[] = {0.0f, 0.18f, 0.36f, 0.54f};
    for (int i = 0; i < 4; ++i) {
        Signal horn = Sweep(notes[i], notes[i], i == 3 ? 0.6f : 0.17f, rate);
        // Overtones 2 to 5 at falling strength give the sine a brassy tone; the highest is 5 * 784
        // = 3920 Hz, which the sample rate must be able to carry.
        for (int h = 2; h <= 5; ++h)
            MixInto(horn, Sweep(notes[i] * h, notes[i] * h, i == 3 ? 0.6f : 0.17f, rate), 0, 0.5f / h);
        Attack(horn, rate, 0.02f);
        FadeOut(horn, rate, 0.05f);
        MixInto(s, horn, SampleCount(starts[i], rate), 1.0f);
    }
    return Finish(s, 0.7f, rate);
}

Signal DisasterStart(int32_t rate) {
    Signal s;
    for (int i = 0; i < 4; ++i) {
        // Three partials, the higher ones quieter and quicker to fade, as in struck metal.
        Signal clang = Tone(740.0f, 0.5f, rate, 0.12f);
        MixInto(clang, Tone(1109.0f, 0.5f, rate, 0.09f), 0, 0.6f);
        MixInto(clang, Tone(1661.0f, 0.5f, rate, 0.05f), 0, 0.3f);
        MixInto(s, clang, SampleCount(0.3f * i, rate), 1.0f);
    }
    return Finish(s, 0.8f, rate);
}

Signal TrainArriving(int32_t rate) {
    Signal s = Whistle(rate, 700.0f, 600.0f, 0.9f);
    Signal brakes = Sweep(3200.0f, 2600.0f, 0.8f, rate);
    Attack(brakes, rate, 0.2f);
    FadeOut(brakes, rate, 0.3f);
    MixInto(s, brakes, SampleCount(0.9f, rate), 0.25f);
    // Slows from 5 beats a second to about 1.7 at the end, so the rate stays positive. Chug and
    // brakes both end at 1.7 s.
    MixInto(s, Chug(rate, 1.7f, 5.0f, -2.0f), 0, 0.6f);
    return Finish(s, 0.8f, rate);
}

Signal TrainLeaving(int32_t rate) {
    Signal s = Whistle(rate, 650.0f, 700.0f, 0.6f);
    MixInto(s, Chug(rate, 1.8f, 2.0f, 4.0f), SampleCount(0.3f, rate), 0.8f);
    return Finish(s, 0.8f, rate);
}

}  // namespace

// The header's extern declaration lets other sources link to this table despite constexpr, which
// the check below needs to read it while compiling.
constexpr EffectSound kEffectSounds[kSfxCount] = {
    {kSfxBridgeBuild, BridgeBuild},
    {kSfxCharacterArrive, CharacterArrive},
    {kSfxCompleted, Completed},
    {kSfxConstruction, Construction},
    {kSfxDestroyBuilding, DestroyBuilding},
    {kSfxExplosionDynamite, ExplosionDynamite},
    {kSfxDynamite, Dynamite},
    {kSfxGotHome, GotHome},
    {kSfxGunfire, Gunfire},
    {kSfxIrrigation, Irrigation},
    {kSfxNewTask, NewTask},
    {kSfxPickupWood, PickupWood},
    {kSfxPickupFood, PickupFood},
    {kSfxPickupGold, PickupGold},
    {kSfxRifle, Rifle},
    {kSfxTutorialPopup, TutorialPopup},
    {kSfxTrainPassing, TrainPassing},
    {kSfxSalute, Salute},
    {kSfxDisaster, DisasterStart},
    {kSfxTrainArrive, TrainArriving},
    {kSfxTrainLeave, TrainLeaving},
};

namespace {

// The list of sounds may gain, lose or reorder effects; each must then be given its synthesiser here.
constexpr bool InTableOrder() {
    // A row left out at the end is zero-filled, so its null function fails the check.
    for (int32_t i = 0; i < kSfxCount; ++i)
        if (kEffectSounds[i].effect != i || kEffectSounds[i].make == nullptr) return false;
    return true;
}
static_assert(InTableOrder(), "one synthesiser per effect of data/sounds.txt, in its order");

}  // namespace
