/*
 * Turns board calls into text lines in call order, so a test can compare the whole sequence with
 * an expected list. A row line keeps the name and the number of cards; the cards themselves and
 * the five numbers are dropped.
 */
#pragma once
// The show board's lines as the play table hands them on, one per call.

#include "core/IShowBoard.h"

#include <span>
#include <string>
#include <vector>

class RecordingBoard final : public IShowBoard {
public:
    void SetHandTrickTitle(int16_t hand, int16_t trick) override
    {
        lines.push_back("title " + std::to_string(hand) + "," + std::to_string(trick));
    }
    void ClearRows() override { lines.push_back("clear"); }
    void AddPlayRow(const char* name, std::span<const card> cards, int16_t, int16_t, int16_t, int16_t,
                    int16_t) override
    {
        // A row named East with three cards gives "row East 3"; a null name gives "(none)",
        // because building a std::string from null is undefined.
        lines.push_back("row " + std::string(name ? name : "(none)") + " " + std::to_string(cards.size()));
    }
    void ResetSeatColumns() override { lines.push_back("columns"); }
    void SetGameStatus(bool running) override { lines.push_back(running ? "running" : "waiting"); }
    std::vector<std::string> lines;
};
