#include "tools/sound/TitleTune.h"

#include <algorithm>
#include <cmath>

#include "tools/sound/Synth.h"

namespace {

constexpr int32_t kRate = 22050;
constexpr float kMiddleC = 261.63f;
constexpr int32_t kRowsPerBar = 16;
constexpr int32_t kBars = 8;
// MIDI note ranges of the parts.
constexpr int32_t kMelodyLow = 57;
constexpr int32_t kMelodyHigh = 77;
constexpr int32_t kChordLow = 55;
constexpr int32_t kBassLow = 36;

enum Channel { kLead, kBass, kChord1, kChord2, kChord3, kShaker, kDrum, kControl };

struct Instruments {
    int32_t pluck, bass, reed, shaker, drum;
};

struct TrackStyle {
    int32_t tonic;  // MIDI note of the key's tonic, octave 4
    bool minor;
    int32_t progression[kBars];  // scale degree (0-based) of each bar's chord
    uint8_t tempo;
    bool reedLead;     // the reed plays the melody (else the plucked string)
    bool strumChords;  // plucked chords on beats 2 and 4 (else held reed chords)
    int32_t drums;     // 0 none, 1 shaker only, 2 shaker and drum
    uint32_t seed;
};

// G major title, D major morning, C major menu, A minor trail, E minor bandits, F major homestead,
// D minor hard times, A major boomtown.
const TrackStyle kStyles[CTitleTune::kTracks] = {
    {67, false, {0, 3, 4, 0, 0, 3, 4, 0}, 120, false, true, 2, 11},
    {62, false, {0, 5, 3, 4, 0, 5, 4, 0}, 100, true, true, 1, 23},
    {60, false, {0, 3, 0, 4, 0, 3, 4, 0}, 110, false, false, 1, 37},
    {69, true, {0, 5, 6, 0, 0, 5, 6, 0}, 125, false, true, 2, 41},
    {64, true, {0, 3, 0, 4, 0, 3, 4, 0}, 140, true, true, 2, 53},
    {65, false, {0, 3, 4, 0, 0, 3, 4, 0}, 90, true, false, 1, 67},
    {62, true, {0, 5, 3, 4, 0, 5, 4, 0}, 85, true, false, 0, 71},
    {69, false, {0, 3, 4, 0, 0, 3, 4, 0}, 150, false, true, 2, 83},
};

const int32_t kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};
const int32_t kMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};

// Note onsets within a bar, in sixteenths; the melody takes one rhythm per bar.
const int32_t kRhythms[][8] = {
    {0, 4, 8, 12, -1}, {0, 4, 6, 8, 12, -1}, {0, 2, 4, 8, 10, 12, 14, -1}, {0, 6, 8, 12, -1}, {0, 8, -1},
};
constexpr int32_t kRhythmCount = sizeof kRhythms / sizeof kRhythms[0];

int32_t ScaleNote(const TrackStyle& style, int32_t degree) {
    const int32_t* scale = style.minor ? kMinorScale : kMajorScale;
    const int32_t octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return style.tonic + 12 * octave + scale[degree - 7 * octave];
}

// The note moved by whole octaves into the octave that starts at low.
int32_t IntoRange(int32_t note, int32_t low) {
    while (note < low)
        note += 12;
    while (note >= low + 12)
        note -= 12;
    return note;
}

S3mInstrument PluckInstrument() {
    Signal s = Pluck(kMiddleC, 1.1f, kRate, 0.996f, 5);
    FadeOut(s, kRate, 0.1f);
    Normalize(s, 0.9f);
    return {"banjo", ToUnsigned8(s), kRate, 64, false, 0, 0};
}

S3mInstrument BassInstrument() {
    Signal s = Sweep(kMiddleC, kMiddleC, 0.9f, kRate);
    Signal overtone = Sweep(2 * kMiddleC, 2 * kMiddleC, 0.9f, kRate);
    MixInto(s, overtone, 0, 0.3f);
    Attack(s, kRate, 0.005f);
    ExpDecay(s, kRate, 0.25f);
    FadeOut(s, kRate, 0.05f);
    Normalize(s, 0.9f);
    return {"bass", ToUnsigned8(s), kRate, 64, false, 0, 0};
}

// A reed organ tone: whole periods of an odd-harmonic wave, the last one looped. The playback rate is
// chosen so that a period of exactly kPeriod samples sounds middle C.
S3mInstrument ReedInstrument() {
    constexpr int32_t kPeriod = 84;
    constexpr int32_t kPeriods = 40;
    Signal s(static_cast<size_t>(kPeriod * kPeriods));
    for (size_t i = 0; i < s.size(); ++i) {
        const float phase = 2.0f * kPi * static_cast<float>(i % kPeriod) / kPeriod;
        s[i] = std::sin(phase) + 0.45f * std::sin(3 * phase) + 0.25f * std::sin(5 * phase) +
               0.1f * std::sin(2 * phase);
    }
    const int32_t rate = static_cast<int32_t>(std::lround(kMiddleC * kPeriod));
    Normalize(s, 0.85f);
    for (int32_t i = 0; i < kPeriod * 6; ++i)
        s[static_cast<size_t>(i)] *= static_cast<float>(i) / (kPeriod * 6);
    return {"reed",
            ToUnsigned8(s),
            static_cast<uint32_t>(rate),
            64,
            true,
            static_cast<uint32_t>(kPeriod * (kPeriods - 1)),
            static_cast<uint32_t>(kPeriod * kPeriods)};
}

S3mInstrument ShakerInstrument() {
    Signal s = WhiteNoise(0.07f, kRate, 9);
    HighPass(s, kRate, 4000.0f);
    ExpDecay(s, kRate, 0.015f);
    Normalize(s, 0.8f);
    return {"shaker", ToUnsigned8(s), kRate, 64, false, 0, 0};
}

S3mInstrument DrumInstrument() {
    Signal s = Sweep(150.0f, 45.0f, 0.18f, kRate);
    ExpDecay(s, kRate, 0.05f);
    Normalize(s, 0.95f);
    return {"drum", ToUnsigned8(s), kRate, 64, false, 0, 0};
}

void PutNote(S3mPattern& pattern, int32_t row, int32_t channel, int32_t midiNote, int32_t instrument,
             int16_t volume) {
    S3mCell& cell = pattern.cells[row][channel];
    cell.note = S3mNote(midiNote);
    cell.instrument = static_cast<uint8_t>(instrument);
    cell.volume = volume;
}

void PutCommand(S3mPattern& pattern, int32_t row, int32_t channel, uint8_t command, uint8_t info) {
    pattern.cells[row][channel].command = command;
    pattern.cells[row][channel].info = info;
}

class CTrackComposer {
public:
    CTrackComposer(const TrackStyle& trackStyle, const Instruments& ids)
        : style(trackStyle), instruments(ids), noise(trackStyle.seed) {}

    void Compose(S3mPattern halves[2]) {
        for (int32_t bar = 0; bar < kBars; ++bar) {
            S3mPattern& pattern = halves[bar / 4];
            const int32_t row = (bar % 4) * kRowsPerBar;
            Accompany(pattern, row, style.progression[bar]);
            if (bar == 4 || bar == 5) {
                CopyMelodyBar(halves[0], pattern, bar - 4, bar % 4);
            } else {
                Melody(pattern, row, style.progression[bar], bar == kBars - 1);
            }
        }
    }

private:
    int32_t Roll(int32_t n) {
        return static_cast<int32_t>((noise.Next() + 1.0f) * 0.5f * static_cast<float>(n)) % n;
    }

    void Accompany(S3mPattern& pattern, int32_t row, int32_t degree) {
        // Boom-chick: the root on beat one, the fifth below it on beat three.
        const int32_t root = IntoRange(ScaleNote(style, degree), kBassLow);
        PutNote(pattern, row, kBass, root, instruments.bass, 48);
        PutNote(pattern, row + 8, kBass, root - (ScaleNote(style, degree) - ScaleNote(style, degree - 3)),
                instruments.bass, 44);
        const int32_t shift = IntoRange(ScaleNote(style, degree), kChordLow) - ScaleNote(style, degree);
        const int32_t chord[3] = {ScaleNote(style, degree) + shift, ScaleNote(style, degree + 2) + shift,
                                  ScaleNote(style, degree + 4) + shift};
        for (int32_t voice = 0; voice < 3; ++voice) {
            if (style.strumChords) {
                PutNote(pattern, row + 4, kChord1 + voice, chord[voice], instruments.pluck, 22);
                PutNote(pattern, row + 12, kChord1 + voice, chord[voice], instruments.pluck, 18);
            } else {
                PutNote(pattern, row, kChord1 + voice, chord[voice] - 12, instruments.reed, 14);
            }
        }
        for (int32_t beat = 0; beat < 4 && style.drums > 0; ++beat) {
            PutNote(pattern, row + 4 * beat + 2, kShaker, 60, instruments.shaker, 18);
        }
        if (style.drums > 1) {
            PutNote(pattern, row, kDrum, 60, instruments.drum, 44);
            PutNote(pattern, row + 8, kDrum, 60, instruments.drum, 36);
        }
    }

    // Chord tones on the strong beats, steps along the scale in between.
    void Melody(S3mPattern& pattern, int32_t row, int32_t degree, bool lastBar) {
        const int32_t* rhythm = lastBar ? kRhythms[kRhythmCount - 1] : kRhythms[Roll(kRhythmCount)];
        const int32_t lead = style.reedLead ? instruments.reed : instruments.pluck;
        for (int32_t i = 0; rhythm[i] >= 0; ++i) {
            const int32_t onset = rhythm[i];
            if (lastBar && onset > 0) break;
            if (onset % 8 == 0) {
                // The chord tone (the tonic to end on) nearest the last note, so the line moves smoothly.
                const int32_t chordTone = lastBar ? 0 : degree + 2 * Roll(3);
                melodyDegree =
                    chordTone + 7 * static_cast<int32_t>(std::lround((melodyDegree - chordTone) / 7.0));
                while (ScaleNote(style, melodyDegree) > kMelodyHigh)
                    melodyDegree -= 7;
                while (ScaleNote(style, melodyDegree) < kMelodyLow)
                    melodyDegree += 7;
            } else {
                const int32_t step = Roll(2) == 0 ? (Roll(2) == 0 ? -1 : 1) : (Roll(2) == 0 ? -2 : 2);
                const int32_t note = ScaleNote(style, melodyDegree + step);
                // At the edge of the range the line turns back instead of repeating a note.
                melodyDegree += note < kMelodyLow || note > kMelodyHigh ? -step : step;
            }
            PutNote(pattern, row + onset, kLead, ScaleNote(style, melodyDegree), lead,
                    style.reedLead ? 40 : 56);
            if (style.reedLead) CutBefore(pattern, row + onset);
        }
    }

    // A held reed note ends just before the next one, so repeated notes are heard as two.
    static void CutBefore(S3mPattern& pattern, int32_t row) {
        if (row == 0 || pattern.cells[row - 1][kLead].note != S3mCell::kNoNote) return;
        pattern.cells[row - 1][kLead].note = S3mCell::kNoteCut;
    }

    static void CopyMelodyBar(const S3mPattern& from, S3mPattern& to, int32_t fromBar, int32_t toBar) {
        for (int32_t r = 0; r < kRowsPerBar; ++r) {
            to.cells[toBar * kRowsPerBar + r][kLead] = from.cells[fromBar * kRowsPerBar + r][kLead];
        }
    }

    const TrackStyle& style;
    const Instruments& instruments;
    CNoise noise;
    int32_t melodyDegree = 2;
};

}  // namespace

void CTitleTune::Compose(CS3mWriter& writer) {
    writer.SetTitle("Dustvale");
    writer.SetInitialTiming(6, kStyles[0].tempo);
    Instruments ids{};
    ids.pluck = writer.AddInstrument(PluckInstrument());
    ids.bass = writer.AddInstrument(BassInstrument());
    ids.reed = writer.AddInstrument(ReedInstrument());
    ids.shaker = writer.AddInstrument(ShakerInstrument());
    ids.drum = writer.AddInstrument(DrumInstrument());

    S3mPattern halves[kTracks][2];
    for (int32_t track = 0; track < kTracks; ++track) {
        CTrackComposer(kStyles[track], ids).Compose(halves[track]);
        S3mPattern* first = &halves[track][0];
        S3mPattern* second = &halves[track][1];
        // Speed 6 makes a row a sixteenth note at the tempo in beats per minute.
        PutCommand(*first, 0, kDrum, 1, 6);
        PutCommand(*first, 0, kControl, 20, kStyles[track].tempo);
        PutCommand(*first, S3mPattern::kRows - 1, kControl, 2, static_cast<uint8_t>(kTracks + track));
        PutCommand(*second, S3mPattern::kRows - 1, kControl, 2, static_cast<uint8_t>(track));
    }
    std::vector<uint8_t> orders;
    for (int32_t half = 0; half < 2; ++half) {
        for (int32_t track = 0; track < kTracks; ++track) {
            orders.push_back(static_cast<uint8_t>(writer.AddPattern(halves[track][half])));
        }
    }
    writer.SetOrders(orders);
}
