#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CCampaignRunner;
class CTheGameGame;

// The two journeys from Lightning Bluff that come only as the town grows, made by the oracle while the
// town's players do not yet grow it that far: the banker's arrival (a standing bank in a town of sixteen)
// and the mayor's disappearance (a mayor appointed, his gazebo and statue built) are started directly once
// the north is the town's. From there the level plays on as a player finds it: the banker walks into town
// and the runner taps his bubble and takes his ride to Sweetwater Springs; the townsfolk miss the mayor, the
// sheriff and two deputies (hired by the hand if the town has fewer) pick up his trail, and the runner takes
// the townswoman's offer to follow it; a town without the Gold for them digs for it, and should that take
// minutes the oracle ends the wait. Every act of the oracle is written down in `acts`.
class CBluffJourneysStandIn {
public:
    explicit CBluffJourneysStandIn(CCampaignRunner& campaignRunner) : runner(campaignRunner) {}

    // One look a frame at Lightning Bluff, before the runner's step.
    void Play(CTheGameGame& game);

    // The hand's errands: "sheriff", "deputies".
    std::vector<std::string> done;
    // "banker rides in", "mayor gone", "mayor's posse waited for".
    std::vector<std::string> acts;

private:
    CCampaignRunner& runner;
    int32_t frame = 0;
    int32_t lastOrders = -1000;
    int32_t mayorSince = -1;
    int32_t trailFrames = 0;
};
