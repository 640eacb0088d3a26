#pragma once
// The chat component (CQorbChatImp) as the play table's receive path offers it messages.

#include <cstdint>
#include <span>

class IQorbChat {
public:
    // True for the in-table chat lines (3009, 3021, 3819), also when a line is too short to
    // show; the receive path then asks for the next header.
    virtual bool OnGameMessage(uint16_t nType, std::span<const uint8_t> body) = 0;

protected:
    ~IQorbChat() = default;
};
