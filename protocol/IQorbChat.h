#pragma once
// The chat component (CQorbChatImp) as the play table uses it: received messages offered,
// its own lines shown, typed lines sent.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/sys/WinTypes.h"

struct ChatLineFormat;
struct SystemLineRecord;

class IQorbChat {
public:
    // TRUE for the in-table chat lines (3009, 3021, 3819), also when a line is too short to
    // show; the receive path then asks for the next header. nLength is the header's.
    virtual BOOL OnGameMessage(uint16_t nType, uint32_t nLength, std::span<const uint8_t> data) = 0;
    virtual void ShowChatLine(const ChatLineFormat& format, const std::string& text) = 0;
    // A system line of the play table; the record stays the caller's.
    virtual void ShowSystemMessage(const SystemLineRecord& record) = 0;
    // A typed line to the table as 3021.
    virtual void SendChat(const ChatLineFormat& format, int32_t nSecond, std::string_view text) = 0;

protected:
    ~IQorbChat() = default;
};
