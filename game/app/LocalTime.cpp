/*
 * Reads the device clock and writes a moment as label text; if the time cannot be converted, the
 * zeroed defaults come back.
 */
#include "game/app/LocalTime.h"

#include <ctime>

LocalTime CurrentLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    LocalTime time;
    if (localtime_r(&now, &parts) == nullptr) return time;
    time.year = parts.tm_year + 1900;
    time.month = parts.tm_mon + 1;
    time.day = parts.tm_mday;
    time.hour = parts.tm_hour;
    time.minute = parts.tm_min;
    return time;
}

CHeapString DateTimeText(const LocalTime& time) {
    // Hours 0 and 12 both leave 0 and become 12; 15 becomes 3.
    const int32_t hour = time.hour % 12 == 0 ? 12 : time.hour % 12;
    CHeapString text;
    text.Format("(%d\\%d\\%d) %d:%02d%s", time.month, time.day, time.year, hour, time.minute,
                time.hour >= 12 ? "pm" : "am");
    return text;
}
