#pragma once
// The platform's board control as the system calls it. The show-board component does not
// call it yet; its operations come with that component.

#include "platform/com/IDispatch.h"

struct IBoard : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{438C137C-0A13-4765-9D71-F71F50C701BF}");
};

inline constexpr CLSID CLSID_Board = platform::MakeGuid("{53B37E1B-6D54-4284-BDEB-8BE6C9DC4E2D}");
inline constexpr char kBoardName[] = "ShowBoard.Board";
