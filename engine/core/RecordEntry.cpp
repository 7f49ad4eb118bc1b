/*
 * Frees the data block an entry owns when it is destroyed.
 */
#include "engine/core/RecordEntry.h"

#include "engine/core/Memory.h"

CRecordEntry::~CRecordEntry() {
    MemFree(data);
}
