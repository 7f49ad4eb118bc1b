#pragma once

#include <cstdint>

class CApplication;
class CWorldObject;

// Makes world objects by kind code. Objective markers and explosions live here beside the map; buildings and
// characters live in the library above it, whose factory derives from this one and makes them.
class CWorldObjectFactory {
public:
    static constexpr int32_t kKindCount = 8;

    explicit CWorldObjectFactory(CApplication* application) : app(application) {}
    virtual ~CWorldObjectFactory() = default;
    CWorldObjectFactory(const CWorldObjectFactory&) = delete;
    CWorldObjectFactory& operator=(const CWorldObjectFactory&) = delete;

    // A new object bound to the application, not yet initialised: the caller runs Init and deletes the object
    // when it fails. Null for an unknown kind or when memory runs out.
    CWorldObject* Create(int32_t kind);
    // The number of kind codes; the loader counts it among its steps.
    static int32_t GetKindCount() { return kKindCount; }

    CApplication* app;

protected:
    // Null here: a factory without the concrete objects makes none.
    virtual CWorldObject* NewBuilding();
    virtual CWorldObject* NewCharacter();
};
