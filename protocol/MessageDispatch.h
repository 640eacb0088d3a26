#pragma once
// The receive path's offer of one received message body, after its trailer check: the
// generic dispatcher first, then the chat component, then the game's own handlers.

#include <cstdint>
#include <span>

class IQorbChat;
class IQorbPokePlayTable;
class IZarnelPlayTable;

enum class MessageResult {
    NotTaken, // nobody handles the type (or the game is stopped): no next read is asked for
    Handled,  // the handler ran: the receive path asks for the next header
    Dropped,  // the body was shorter than its record: dropped with a diagnostic line; the
              // framing is intact, so the receive path asks for the next header
};

// The platform's messages (the generic layer's OnMessage), with the timers they set or
// kill around their handlers and the heartbeat after the session start.
MessageResult DispatchPlatformMessage(IQorbPokePlayTable& playTable, uint16_t nType, std::span<const uint8_t> body);
// The game's own messages 601 to 632.
MessageResult DispatchGameMessage(IZarnelPlayTable& playTable, uint16_t nType, std::span<const uint8_t> body);
// The whole order, until one takes the message.
MessageResult DispatchReceivedMessage(IZarnelPlayTable& playTable, IQorbChat& chat, uint16_t nType,
                                      std::span<const uint8_t> body);
