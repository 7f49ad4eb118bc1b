/*
 * Keeps the engine's options in memory and moves them to and from the options file as one
 * fixed-size block. Save encodes the fields into a zeroed body, gathers it in a memory stream and
 * passes the finished bytes to an atomic file; Load brings the file into a memory stream, checks
 * its length and decodes it with range checks. Encoding, decoding and key bindings are virtual, so
 * a larger derived record takes the same path. A new record has no key bound until Reset or a
 * successful Load.
 */
#include "engine/core/GlobalOptions.h"

#include <algorithm>
#include <cstring>

#include "engine/core/AtomicFile.h"
#include "engine/core/FileContext.h"
#include "engine/core/HandheldKey.h"
#include "engine/core/HeapString.h"
#include "engine/core/HostFiles.h"
#include "engine/core/Memory.h"
#include "engine/core/MemoryStream.h"

namespace {

const char kOptionsFileName[] = "global.opt";
const char kOptionsUnreadable[] = "The options could not be read: %s cannot be opened as a file.";
constexpr int32_t kWriteBlockSize = 15000;
constexpr int32_t kBaseKeyCount = 5;
constexpr int32_t kBaseKeyCodes[kBaseKeyCount] = {kKeyCodeLeft, kKeyCodeRight, kKeyCodeUp, kKeyCodeDown,
                                                  kKeyCodeAction};

// Byte offsets into the body. The 32 key codes end where the flags start (24 + 32 * 4 = 152), the
// flags end at 184, and the orientation ends at 188: the base record size of 196 less its 8-byte
// header.
constexpr int32_t kVersionAt = 0;
constexpr int32_t kSoundOnAt = 4;
constexpr int32_t kSoundVolumeAt = 8;
constexpr int32_t kMusicOnAt = 12;
constexpr int32_t kMusicVolumeAt = 16;
constexpr int32_t kMuteAllAt = 20;
constexpr int32_t kKeyCodesAt = 24;
constexpr int32_t kRemappableAt = 152;
constexpr int32_t kOrientationAt = 184;

constexpr int32_t kMaxVolume = 100;
// Host key codes are bytes; 0 means the key is unbound.
constexpr int32_t kMaxKeyCode = 255;

void PutInt(uint8_t* body, int32_t at, int32_t value) {
    std::memcpy(body + at, &value, 4);
}

int32_t GetInt(const uint8_t* body, int32_t at) {
    int32_t value = 0;
    std::memcpy(&value, body + at, 4);
    return value;
}

int32_t Volume(int32_t value) {
    return std::clamp(value, 0, kMaxVolume);
}

int32_t Orientation(int32_t value) {
    return value == -2 || (value >= 0 && value <= 2) ? value : 0;
}

CHeapString OptionsPath(CFileContext* app) {
    CHeapString folder;
    app->GetSaveDirectory(folder);
    CHeapString path;
    // Concat adds no separator, so the folder has to end in one.
    CHeapString::Concat(path, folder, CHeapString(kOptionsFileName));
    return path;
}

}  // namespace

void CGlobalOptions::ResetKeyBindings() {
    for (int32_t k = 0; k < kBaseKeyCount; ++k) {
        // Game keys count from 1, so table entry 0 (left) goes to keyCodes[1]. The table follows
        // the game keys' order, not the codes': right (39) comes before up (38).
        keyCodes[k + 1] = kBaseKeyCodes[k];
        keyRemappable[k + 1] = 0;
    }
}

void CGlobalOptions::Reset() {
    soundOn = true;
    soundVolume = 50;
    musicOn = true;
    musicVolume = 50;
    muteAll = false;
    orientation = 0;
    // The qualified call binds the base keys even when a derived record overrides the method; the
    // virtual call then adds that record's own bindings, which win where both set the same key.
    CGlobalOptions::ResetKeyBindings();
    ResetKeyBindings();
}

void CGlobalOptions::EncodeBody(uint8_t* body) const {
    PutInt(body, kVersionAt, version);
    body[kSoundOnAt] = soundOn ? 1 : 0;
    PutInt(body, kSoundVolumeAt, soundVolume);
    body[kMusicOnAt] = musicOn ? 1 : 0;
    PutInt(body, kMusicVolumeAt, musicVolume);
    body[kMuteAllAt] = muteAll ? 1 : 0;
    for (int32_t k = 0; k < kKeyCount; ++k)
        PutInt(body, kKeyCodesAt + 4 * k, keyCodes[k]);
    std::memcpy(body + kRemappableAt, keyRemappable, kKeyCount);
    PutInt(body, kOrientationAt, orientation);
}

int32_t CGlobalOptions::KeyCode(int32_t value) {
    return value >= 0 && value <= kMaxKeyCode ? value : 0;
}

// The file is the player's to edit: every field comes back inside its range, and the direction and action
// keys are never left unbound, which would leave the game without a way to move or choose.
bool CGlobalOptions::DecodeBody(const uint8_t* body) {
    version = GetInt(body, kVersionAt);
    soundOn = body[kSoundOnAt] != 0;
    soundVolume = Volume(GetInt(body, kSoundVolumeAt));
    musicOn = body[kMusicOnAt] != 0;
    musicVolume = Volume(GetInt(body, kMusicVolumeAt));
    muteAll = body[kMuteAllAt] != 0;
    for (int32_t k = 0; k < kKeyCount; ++k) {
        keyCodes[k] = KeyCode(GetInt(body, kKeyCodesAt + 4 * k));
        keyRemappable[k] = body[kRemappableAt + k] != 0 ? 1 : 0;
    }
    // Must follow the loop above, which turns codes out of range into 0: a stored 400 for game key
    // 3 becomes 0 there and the default 38 here.
    for (int32_t k = 0; k < kBaseKeyCount; ++k) {
        if (keyCodes[k + 1] == 0) keyCodes[k + 1] = kBaseKeyCodes[k];
    }
    orientation = Orientation(GetInt(body, kOrientationAt));
    return true;
}

// The record changes only when the whole body arrived and was accepted.
bool CGlobalOptions::ReadBody(CStream* stream) {
    const int32_t bodySize = BodySize();
    auto* body = static_cast<uint8_t*>(MemAlloc(bodySize));
    if (body == nullptr) return false;
    // A longer file is refused as well as a shorter one: after the read the position must be the
    // stream's end.
    const bool whole = stream->Read(body, bodySize) == bodySize && stream->Tell() == stream->GetSize();
    const bool accepted = whole && DecodeBody(body);
    MemFree(body);
    return accepted;
}

bool CGlobalOptions::WriteBody(CStream* stream) {
    const int32_t bodySize = BodySize();
    auto* body = static_cast<uint8_t*>(MemAlloc(bodySize));
    if (body == nullptr) return false;
    // EncodeBody leaves the padding untouched, so without this the file would carry stray heap
    // bytes.
    std::memset(body, 0, static_cast<size_t>(bodySize));
    EncodeBody(body);
    const bool written = stream->Write(body, bodySize) == bodySize;
    MemFree(body);
    return written;
}

bool CGlobalOptions::Load(CFileContext* app) {
    if (app == nullptr) return false;
    CMemoryStream stream;
    const CHeapString path = OptionsPath(app);
    if (stream.LoadFile(app, path.CStr(), kOpenRead)) return stream.Seek(0, kSeekBegin) && ReadBody(&stream);
    // A missing file is a first run; anything else in its place the player should hear of.
    if (CHostFiles::Get().PathKind(path.CStr()) == kPathOther) {
        CHeapString message;
        message.Format(kOptionsUnreadable, CHostFiles::SystemPath(path.CStr()).CStr());
        ShowErrorMessage(message.CStr());
    }
    return false;
}

bool CGlobalOptions::Save(CFileContext* app) {
    if (app == nullptr) return false;
    CMemoryStream stream;
    // The stream does not grow: a body above 15000 bytes makes the write fail, and Save stops
    // before it touches the file.
    if (!stream.AllocBuffer(kWriteBlockSize) || !WriteBody(&stream)) return false;
    const CHeapString path = OptionsPath(app);
    CAtomicFile out;
    return out.Begin(path.CStr()) && out.Write(stream.GetBuffer(), stream.Tell()) && out.Commit();
}
