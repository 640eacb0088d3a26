#pragma once
// The chat component (CQorbChatImp) as the play table's receive path offers it messages.

#include <cstdint>
#include <span>

#include "platform/sys/WinTypes.h"

class IQorbChat {
public:
    // TRUE for the in-table chat lines (3009, 3021, 3819), also when a line is too short to
    // show; the receive path then asks for the next header. nLength is the header's.
    virtual BOOL OnGameMessage(uint16_t nType, uint32_t nLength, std::span<const uint8_t> data) = 0;

protected:
    ~IQorbChat() = default;
};
