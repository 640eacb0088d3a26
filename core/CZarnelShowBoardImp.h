#pragma once
// The show-board room component. Without the platform's board control it hosts nothing,
// and the board's lines go nowhere.

#include "core/IShowBoard.h"
#include "core/VRoomImp.h"

class CZarnelShowBoardImp : public VRoomImp, public IShowBoard {
public:
    void Init() override {}
    void UpdateSettings() override {}
    BOOL Create(CWnd* /*pParent*/, CWnd* /*pSecond*/) override { return TRUE; }
    void Move(int /*x*/, int /*y*/, int /*cx*/, int /*cy*/) override {}

    void SetHandTrickTitle(int16_t /*nHand*/, int16_t /*nTrick*/) override {}
    void ClearRows() override {}
    void AddPlayRow(std::string_view /*name*/, std::span<const card> /*cards*/, int16_t /*nCardWidth*/,
                    int16_t /*nRowHeight*/, int16_t /*nGap*/, int16_t /*nFlag1*/, int16_t /*nFlag2*/) override
    {
    }
    void ClearSeatColumns() override {}
    void SetGameStatus(bool /*bRunning*/) override {}
};
