#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One cell of a pattern: a note with its instrument, a volume and an effect command, each optional.
struct S3mCell {
    static constexpr uint8_t kNoNote = 255;
    static constexpr uint8_t kNoteCut = 254;

    uint8_t note = kNoNote;  // octave in the high nibble, semitone in the low one
    uint8_t instrument = 0;  // 1-based; 0 = none
    int16_t volume = -1;     // 0..64; -1 = none
    uint8_t command = 0;     // 1 = A (speed), 2 = B (jump to order), 20 = T (tempo); 0 = none
    uint8_t info = 0;
};

struct S3mPattern {
    static constexpr int32_t kRows = 64;
    static constexpr int32_t kChannels = 8;
    S3mCell cells[kRows][kChannels];
};

// An 8-bit unsigned instrument sample; C-4 plays it at c2spd Hz.
struct S3mInstrument {
    std::string name;
    std::vector<uint8_t> data;
    uint32_t c2spd = 8363;
    uint8_t volume = 64;
    bool loop = false;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0;
};

// The ScreamTracker 3 module note for a MIDI note number (60 = C-4).
uint8_t S3mNote(int32_t midiNote);

// Writes a ScreamTracker 3 module of up to 8 channels.
class CS3mWriter {
public:
    void SetTitle(const std::string& text) { title = text; }
    void SetInitialTiming(uint8_t newSpeed, uint8_t newTempo) {
        speed = newSpeed;
        tempo = newTempo;
    }
    // Both answer the 1-based instrument number or the 0-based pattern number.
    int32_t AddInstrument(const S3mInstrument& instrument);
    int32_t AddPattern(const S3mPattern& pattern);
    void SetOrders(const std::vector<uint8_t>& list) { orders = list; }

    std::vector<uint8_t> Build() const;
    bool Write(const std::string& path) const;

private:
    std::string title;
    uint8_t speed = 6;
    uint8_t tempo = 125;
    std::vector<S3mInstrument> instruments;
    std::vector<S3mPattern> patterns;
    std::vector<uint8_t> orders;
};
