#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class CCampaignRunner;
class CGameplayScreen;
class CTheGameGame;

// The two journeys from Lightning Bluff that come only as the town grows, once the north is the town's: the
// banker's arrival (a standing bank in a town of sixteen) and the mayor's disappearance (a mayor appointed,
// his gazebo and statue built). The hand works towards each first: sites staffed, the bank's chain of
// buildings raised with the gold and wood it needs, the town grown; the town hall, a mayor appointed there,
// his gazebo and his statue. Where the town does not get there in twenty minutes, the oracle starts the
// journey directly. From there the level plays on as a player finds it: the banker walks into town and the
// runner taps his bubble and takes his ride to Sweetwater Springs; the townsfolk miss the mayor, the sheriff
// and two deputies (hired by the hand if the town has fewer) pick up his trail, and the runner takes the
// townswoman's offer to follow it; a town without the Gold for them digs for it, and should that take
// minutes the oracle ends the wait. Every act of the oracle is written down in `acts`.
class CBluffJourneysStandIn {
public:
    explicit CBluffJourneysStandIn(CCampaignRunner& campaignRunner) : runner(campaignRunner) {}

    // One look a frame at Lightning Bluff, before the runner's step.
    void Play(CTheGameGame& game);

    // The hand's errands: "sites", "bank", "grow", "town hall", "mayor", "gazebo and statue", "sheriff",
    // "deputies".
    std::vector<std::string> done;
    // "banker rides in", "mayor gone", "mayor's posse waited for".
    std::vector<std::string> acts;

private:
    // The orders towards each journey's start, given while the hand is idle.
    void GrowForTheBanker(CGameplayScreen& screen);
    void AppointTheMayor(CGameplayScreen& screen);
    // The buildings of the chain raised in order, each once those before it stand (a site nobody builds
    // staffed first); true once all stand or go up.
    bool Raise(CGameplayScreen& screen, std::initializer_list<int32_t> chain, const char* part);
    void Supply(CGameplayScreen& screen, int32_t typeIndex);
    void Note(const char* part);

    CCampaignRunner& runner;
    int32_t frame = 0;
    int32_t lastOrders = -1000;
    int32_t bankerSince = -1;
    int32_t appointedSince = -1;
    int32_t mayorSince = -1;
    int32_t trailFrames = 0;
};
