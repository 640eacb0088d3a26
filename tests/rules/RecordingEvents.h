/*
 * Stands in for the listener of the rules engine and turns each event into one line of text, so
 * that a test can compare a whole sequence at once. Events pile up until a test clears the list.
 */
#pragma once
// Records the rules engine's events as text ("LightSend(1)"), in the order they arrive.

#include "rules/CArithmeticEventSource.h"

#include <functional>
#include <string>
#include <vector>

class RecordingEvents : public CArithmeticEventSource {
public:
    std::vector<std::string> events;
    // Optional; left empty, a new hand is just recorded.
    std::function<void(int16_t)> onStartNewHand;

    void Fire_StartNewHand(int16_t firstloc) override
    {
        // Recorded before the handler runs, so events fired from inside the handler come after it
        // in the list.
        Add("StartNewHand(" + std::to_string(firstloc) + ")");
        if (onStartNewHand)
            onStartNewHand(firstloc);
    }
    void Fire_StartNewTrick(int16_t loc) override { Add("StartNewTrick(" + std::to_string(loc) + ")"); }
    void Fire_ExitOneTrick(int16_t trickno, int32_t score, int16_t cardnum, int16_t firstloc) override
    {
        // The 0 is a fixed fourth field that no argument fills; the first seat follows it.
        Add("ExitOneTrick(" + std::to_string(trickno) + "," + std::to_string(score) + "," + std::to_string(cardnum) +
            ",0," + std::to_string(firstloc) + ")");
    }
    void Fire_OnReceiveCards(int16_t maxloc, int16_t nextloc) override
    {
        Add("OnReceiveCards(" + std::to_string(maxloc) + "," + std::to_string(nextloc) + ")");
    }
    void Fire_LightSend(int16_t issend) override { Add("LightSend(" + std::to_string(issend) + ")"); }
    void Fire_LightGuo(int16_t isguo) override { Add("LightGuo(" + std::to_string(isguo) + ")"); }
    void Fire_AutoKouPai() override { Add("AutoKouPai"); }
    void Fire_AutoGuoPai() override { Add("AutoGuoPai"); }
    void Fire_Bomb() override { Add("Bomb"); }

private:
    void Add(std::string event) { events.push_back(std::move(event)); }
};
