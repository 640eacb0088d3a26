#pragma once
// The platform's board control as the system calls it: a list of plays under a title. It
// keeps text items and card items by the ids its host gives them, top-level items and rows
// of items, and draws them; it raises no events. Operations in the order of the control's
// interface; texts are GBK with an explicit length.

#include "platform/com/IDispatch.h"
#include "platform/controls/BoardCard.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/sys/WinTypes.h"

#include <cstdint>

struct IBoard : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{438C137C-0A13-4765-9D71-F71F50C701BF}");

    // A text item under nParent (0: the top level, or a row); nFlag 1 makes a top-level item a
    // column heading. The four values between are not used.
    virtual HRESULT AddItem(int32_t nId, int32_t nParent, int32_t n1, int32_t n2, int32_t n3, int32_t n4,
                            int32_t nFlag) = 0;
    // A card item in row nRow; nStep is the distance between fanned cards, nLeft the space
    // before the first one. The other values are not used.
    virtual HRESULT AddCardItem(int32_t nId, int32_t nRow, int32_t nStep, int32_t nLeft, int32_t n1, int32_t n2,
                                int32_t n3, int32_t n4) = 0;
    // Appends a row.
    virtual HRESULT InsertRow(int32_t nRow, int32_t n1, int32_t n2) = 0;
    // The board's fill and the colour of its text.
    virtual HRESULT SetBkColor(uint32_t nColour, uint32_t nTextColour) = 0;
    virtual HRESULT SetResourceModule(HMODULE hModule, int32_t n) = 0;
    // Text of item nId under nParent; a top-level item that does not exist yet is made.
    virtual HRESULT SetItemText(int32_t nParent, int32_t nId, int32_t nLength, const char* pText) = 0;
    // The sheets of small card faces (13 x 5 cells) and of the card back; the control keeps the
    // handles, the caller keeps the bitmaps.
    virtual HRESULT SetCardBitmap(HBITMAP hSmallCards, HBITMAP hCardBack) = 0;
    virtual HRESULT SetItemHeight(int32_t nHeight) = 0;
    // Empties every text and card item; the items stay.
    virtual HRESULT Clear() = 0;
    virtual HRESULT SetItemCards(int32_t nId, int32_t nRow, int32_t nCount, const BoardCard* pCards, int32_t n) = 0;
    virtual HRESULT ClearItemCards(int32_t nId, int32_t nRow) = 0;
    virtual HRESULT SetValue(int32_t n1, int32_t n2) = 0;
    virtual HRESULT SetItemCardsEx(int32_t nId, int32_t nRow, int32_t n1, int32_t n2) = 0;
    virtual HRESULT SetStyle(int32_t nStyle) = 0;
    virtual HRESULT AddCardItemEx(int32_t nId, int32_t nRow, int32_t nStep, int32_t nLeft, int32_t n1, int32_t n2,
                                  int32_t n3, int32_t n4) = 0;
    virtual HRESULT AddItemEx(int32_t nId, int32_t nParent, int32_t n1, int32_t n2, int32_t n3, int32_t n4,
                              int32_t nFlag) = 0;
};

inline constexpr CLSID CLSID_Board = platform::MakeGuid("{53B37E1B-6D54-4284-BDEB-8BE6C9DC4E2D}");
// The type library of the board control, registered with the platform's controls.
inline constexpr GUID LIBID_ShowBoardLib = platform::MakeGuid("{8A61C0E4-3F2B-4D7A-9E55-2C7B1A09D3F6}");
inline constexpr uint16_t kShowBoardLibMajor = 1;
inline constexpr uint16_t kShowBoardLibMinor = 1;
inline constexpr char kBoardName[] = "ShowBoard.Board";
