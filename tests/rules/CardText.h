/*
 * Turns short card texts into cards and back, so that tests can state hands and compare them as
 * strings. Cards gives each card a value and a colour, and Text writes the values alone, so the
 * way back loses the colours.
 */
#pragma once
// Cards written by value ("5 5 10 J A 2 SJ BJ"); repeated values get colours 0, 1, 2, 3 in turn.

#include "common/card.h"

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

inline std::vector<card> Cards(const std::string& text)
{
    static const std::map<std::string, int> named{{"J", 11}, {"Q", 12}, {"K", 13}, {"A", 14}, {"SJ", 17}, {"BJ", 18}};
    std::vector<card> cards;
    std::map<int, int> seen;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        const auto it = named.find(word);
        const int value = it != named.end() ? it->second : std::stoi(word);
        // The jokers have fixed colours, 4 and 5. Other values count their repeats within one
        // call, so "5 5" gives colours 0 and 1, and a fifth equal card starts again at 0.
        const int color = value == 17 ? 4 : value == 18 ? 5 : seen[value]++ % 4;
        cards.push_back({color, value});
    }
    return cards;
}

inline std::string Text(const std::vector<card>& cards)
{
    static const std::map<int, std::string> named{{11, "J"}, {12, "Q"}, {13, "K"}, {14, "A"}, {17, "SJ"}, {18, "BJ"}};
    std::string text;
    for (const card& c : cards) {
        if (!text.empty())
            text += ' ';
        const auto it = named.find(c.m_nValue);
        text += it != named.end() ? it->second : std::to_string(c.m_nValue);
    }
    return text;
}
