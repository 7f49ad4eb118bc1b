#include "engine/core/RememberedCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace {

class CBase {
public:
    virtual ~CBase() = default;
};

class CService {
public:
    virtual ~CService() = default;
    int value = 7;
};

// Not a service, though it stands where one might.
class CPlain : public CBase {};

class CProvider : public CBase, public CService {};

// Asks for the service while its own constructor and destructor run, when the object is not yet (or no
// longer) a provider.
class CEarlyAsker : public CBase {
public:
    CEarlyAsker() { duringConstruction = RememberedCast<CService>(static_cast<CBase*>(this)); }
    ~CEarlyAsker() override { *duringDestruction = RememberedCast<CService>(static_cast<CBase*>(this)); }
    CService* duringConstruction = nullptr;
    CService** duringDestruction = nullptr;
};

class CLateProvider : public CEarlyAsker, public CService {};

}  // namespace

TEST(RememberedCast, AnswersAsDynamicCastForEachObjectAskedInTurn) {
    CProvider first;
    CPlain plain;
    CProvider second;
    // Asked again and again, and in every order, each object gets what dynamic_cast gives it.
    for (int round = 0; round < 3; ++round) {
        for (CBase* object : {static_cast<CBase*>(&first), static_cast<CBase*>(&plain),
                              static_cast<CBase*>(&second), static_cast<CBase*>(&second)}) {
            EXPECT_EQ(RememberedCast<CService>(object), dynamic_cast<CService*>(object));
        }
    }
    EXPECT_EQ(RememberedCast<CService>(static_cast<CBase*>(nullptr)), nullptr);
    EXPECT_EQ(RememberedCast<CService>(static_cast<CBase*>(&second))->value, 7);
}

TEST(RememberedCast, AnotherObjectWhereADestroyedOneStoodIsCastAnew) {
    static_assert(sizeof(CPlain) <= sizeof(CProvider) && alignof(CPlain) <= alignof(CProvider));
    alignas(CProvider) unsigned char room[sizeof(CProvider)];
    CBase* provider = new (room) CProvider;
    ASSERT_NE(RememberedCast<CService>(provider), nullptr);
    provider->~CBase();
    // Same address, a type without the service: the remembered answer must not be handed out.
    CBase* plain = new (room) CPlain;
    ASSERT_EQ(static_cast<void*>(plain), static_cast<void*>(provider));
    EXPECT_EQ(RememberedCast<CService>(plain), nullptr);
    plain->~CBase();
    CBase* again = new (room) CProvider;
    EXPECT_EQ(RememberedCast<CService>(again), dynamic_cast<CService*>(again));
    again->~CBase();
}

TEST(RememberedCast, AnObjectIsNoProviderWhileItsBasesAreBuiltOrTornDown) {
    CService* afterwards = nullptr;
    CService unset;
    CService* whileTornDown = &unset;
    {
        auto object = std::make_unique<CLateProvider>();
        object->duringDestruction = &whileTornDown;
        EXPECT_EQ(object->duringConstruction, nullptr);
        CBase* asBase = object.get();
        afterwards = RememberedCast<CService>(asBase);
        EXPECT_EQ(afterwards, static_cast<CService*>(object.get()));
    }
    EXPECT_EQ(whileTornDown, nullptr);
}
