#pragma once
// The magic-action catalogue (CAction_Manager) as the handler of a received action uses it.

#include <cstdint>
#include <string_view>

class IAction_Manager {
public:
    // Plays the action's animation and announces it in the chat as a system line.
    virtual void ShowReceivedAction(int32_t nType, int32_t nId, int32_t nSenderId, int32_t nReceiverId, int32_t nValue,
                                    std::string_view note) = 0;

protected:
    ~IAction_Manager() = default;
};
