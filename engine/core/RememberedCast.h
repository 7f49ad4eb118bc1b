#pragma once

#include <typeinfo>

// dynamic_cast<To*>(from), remembered for the last object each thread asked about. The game finds its
// services by casting the application and the open level to the interfaces they implement, many times a
// frame for every character; a cast across a class with several bases walks its whole hierarchy, while
// asking an object its type is one load. The answer is cast anew whenever the object or its dynamic type
// differs from the last one's, so an object under construction or destruction, which takes the type of the
// class being built or torn down, gets what dynamic_cast gives it then, and so does another object made
// where a destroyed one stood. Only for hierarchies without virtual bases: there a base under construction
// lies at the same place in whatever object it is built into.
template <typename To, typename From>
To* RememberedCast(From* from) {
    struct Last {
        From* from = nullptr;
        const std::type_info* type = nullptr;
        To* to = nullptr;
    };
    thread_local Last last;
    if (from == nullptr) return nullptr;
    const std::type_info* type = &typeid(*from);
    if (from != last.from || type != last.type) last = Last{from, type, dynamic_cast<To*>(from)};
    return last.to;
}
