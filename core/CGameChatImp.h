#pragma once
// The chat room component. Without the platform's chat control it hosts nothing and takes
// no message of the receive path.

#include "core/VRoomImp.h"

#include <cstdint>
#include <span>

class CGameChatImp : public VRoomImp {
public:
    void Init() override {}
    void UpdateSettings() override {}
    BOOL Create(CWnd* /*pParent*/, CWnd* /*pSecond*/) override { return TRUE; }
    void Move(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/) override {}
    // The chat messages of the receive path; TRUE when taken.
    virtual BOOL OnGameMessage(uint16_t /*nType*/, uint32_t /*nLength*/, std::span<const uint8_t> /*data*/) { return FALSE; }
};
