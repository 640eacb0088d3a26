#pragma once
// The magic-action catalogue (CAction_Manager) as the handler of a received action uses it.

struct CMagicActionMessage;

class IAction_Manager {
public:
    // Plays the action's animation and announces it in the chat as a system line.
    virtual void ShowReceivedAction(const CMagicActionMessage& message) = 0;

protected:
    ~IAction_Manager() = default;
};
