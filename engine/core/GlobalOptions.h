#pragma once

#include <cstdint>

class CFileContext;
class CStream;

// The engine's options record, kept in "global.opt" in the save folder as one block, the body. The game
// derives its own record from this one: it passes its larger size, adds its fields after the base's in the
// body (EncodeBody, DecodeBody) and may check the body as read (DecodeBody answering false).
//
// Body layout, little-endian: 0 version (int32); 4 effects on (8-bit); 8 effects volume 0..100 (int32);
// 12 music on (8-bit); 16 music volume (int32); 20 mute all (8-bit); 24 key codes of game keys 0..31
// (32 x int32); 152 their remappable flags (32 x 8-bit); 184 screen orientation (int32). Other bytes are
// padding.
class CGlobalOptions {
public:
    static constexpr int32_t kKeyCount = 32;
    static constexpr int32_t kBaseRecordSize = 196;
    // The record's size counts a table pointer and the size word, as the record was first laid out in memory;
    // the body is the rest.
    static constexpr int32_t kRecordHeaderSize = 8;
    static constexpr int32_t kVersion = 555;

    CGlobalOptions() : CGlobalOptions(kBaseRecordSize) {}
    CGlobalOptions(const CGlobalOptions&) = delete;
    CGlobalOptions& operator=(const CGlobalOptions&) = delete;
    virtual ~CGlobalOptions() = default;

    // Game keys 1 to 5 (left, right, up, down, action) to their default codes, not remappable.
    virtual void ResetKeyBindings();
    // The defaults, then the base key bindings and the record's own (a virtual call).
    virtual void Reset();
    // The whole body; false when the stream holds more or fewer bytes, or the body is refused.
    virtual bool ReadBody(CStream* stream);
    virtual bool WriteBody(CStream* stream);

    // From the save folder's "global.opt"; never from a data pack.
    bool Load(CFileContext* app);
    // Replaces "global.opt" whole; false when it could not be written, and the old file then stands.
    bool Save(CFileContext* app);

    int32_t BodySize() const { return size - kRecordHeaderSize; }

    int32_t size;
    int32_t version = kVersion;
    bool soundOn = true;
    int32_t soundVolume = 50;
    bool musicOn = true;
    int32_t musicVolume = 50;
    bool muteAll = false;
    int32_t keyCodes[kKeyCount] = {};
    uint8_t keyRemappable[kKeyCount] = {};
    // 0 not chosen, -2 follow the device, 1 or 2 a chosen rotation.
    int32_t orientation = 0;

protected:
    explicit CGlobalOptions(int32_t recordSize) : size(recordSize) {}

    // The fields into a zeroed body of BodySize() bytes, and back. Decoding brings every field into its
    // range.
    virtual void EncodeBody(uint8_t* body) const;
    virtual bool DecodeBody(const uint8_t* body);
    // A host key code as read, or 0 (unbound) when it is no key code.
    static int32_t KeyCode(int32_t value);
};
