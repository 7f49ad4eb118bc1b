/*
 * One reader walks through the input record by record, and each complete record is then written to
 * a separate stream and read back. The same Record::Serialize serves reading and writing; the
 * Serializer passed in decides the direction. A difference after the round trip traps, while a
 * record that fails to read just ends the run.
 */
#include <cstdint>
#include <cstring>

#include "engine/core/MemoryStream.h"
#include "engine/core/Serializer.h"

// Reads records of strings and values from the input until one fails; each record that reads whole must write
// and read back the same.
namespace {

struct Record {
    CHeapString name;
    int32_t count = 0;
    Vec2 position;
    Rect area;
    bool flag = false;
    int16_t small = 0;
    CHeapString wide;
    uint8_t kind = 0;
    CHeapString label;

    // The order of these calls is the record's layout, for the input as well as for the round
    // trip.
    void Serialize(Serializer& io) {
        io.String(&name);
        io.Int(&count);
        io.Point(&position);
        io.Rect(&area);
        io.Bool(&flag);
        io.Short(&small);
        io.WideString(&wide);
        io.UChar(&kind);
        io.String(&label);
    }

    bool Equals(const Record& o) const {
        return name == o.name && count == o.count && position.x == o.position.x &&
               position.y == o.position.y && area.x == o.area.x && area.y == o.area.y && area.w == o.area.w &&
               area.h == o.area.h && flag == o.flag && small == o.small && wide == o.wide && kind == o.kind &&
               label == o.label;
    }
};

bool RoundTrips(Record& record) {
    CMemoryStream stream;
    // Leaves 64 bytes for the fixed parts and three for each unit of text length: lengths 10, 20
    // and 5 give 64 + 105 = 169. Being out of memory counts as a pass, since it says nothing about
    // the record.
    if (!stream.AllocBuffer(64 + 3 * (record.name.Length() + record.wide.Length() + record.label.Length())))
        return true;
    Serializer writer{&stream, true, true};
    record.Serialize(writer);
    if (!writer.ok || !stream.Seek(0, kSeekBegin)) return false;
    Record copy;
    Serializer reader{&stream, true, false};
    copy.Serialize(reader);
    return reader.ok && copy.Equals(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMemoryStream stream;
    if (!stream.AllocBuffer(static_cast<int32_t>(size))) return 0;
    if (size > 0) std::memcpy(stream.GetBuffer(), data, size);
    Serializer reader{&stream, true, false};
    // Each round starts with a new Record, and one that fails partway is dropped untested because
    // its fields are only partly read.
    while (reader.ok && stream.Tell() < stream.GetSize()) {
        Record record;
        record.Serialize(reader);
        if (reader.ok && !RoundTrips(record)) __builtin_trap();
    }
    return 0;
}
