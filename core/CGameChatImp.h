#pragma once
// The chat room component. Without the platform's chat control it hosts nothing; it takes
// the in-table chat lines of the receive path and shows them only as diagnostics.

#include "core/VRoomImp.h"
#include "protocol/IQorbChat.h"

#include <cstdint>
#include <span>

class CGameChatImp : public VRoomImp, public IQorbChat {
public:
    void Init() override {}
    void UpdateSettings() override {}
    BOOL Create(CWnd* /*pParent*/, CWnd* /*pSecond*/) override { return TRUE; }
    void Move(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/) override {}
    // TRUE for 3009, 3021 and 3819, also when the line is too short to show: a line that
    // nobody took would leave the receive path without a next read.
    BOOL OnGameMessage(uint16_t nType, uint32_t nLength, std::span<const uint8_t> data) override;
};
