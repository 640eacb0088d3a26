#pragma once
// The platform's chat control as the system calls it: the dual interface IGChat (in the
// order of its dispatch table) and the event interface IGChatEvents. Formats, texts and
// records are read in place during the call; texts are GBK and zero-terminated.

#include "platform/com/IDispatch.h"
#include "platform/gfx/GdiObjects.h"

#include <cstddef>
#include <cstdint>

// The format of a chat line as the control reads it: the sender, the face, the colour
// (0x00BBGGRR) and the size in points. The system's own format record has this layout.
struct GChatLineFormat {
    int32_t m_nSenderId = 0;
    int16_t m_nSeat = 0;
    int16_t m_nWatchNo = 0;
    char m_szFace[20] = {};
    int32_t m_nColor = 0;
    int16_t m_nSize = 9;
    int16_t m_nFlag[5] = {};
};
static_assert(sizeof(GChatLineFormat) == 44);
static_assert(offsetof(GChatLineFormat, m_szFace) == 8 && offsetof(GChatLineFormat, m_nColor) == 28);
static_assert(offsetof(GChatLineFormat, m_nSize) == 32);

// The part of a system line that the control shows: the kind, then the text at 16.
struct GChatSystemLine {
    uint8_t m_byKind = 1;
    int32_t m_nParam = 0;
    char m_reserved[8] = {};
    char m_szText[512] = {};
};
static_assert(offsetof(GChatSystemLine, m_szText) == 16);

struct IGChat : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{B0260F7B-F787-44D9-A3AB-09ADF3398426}");

    virtual HRESULT SetSkinValue1(int32_t value) = 0;
    virtual HRESULT SetSkinValue2(int32_t value) = 0;
    // One chat line; mine is 1 for the local person's own lines. E_POINTER without a format
    // or a text.
    virtual HRESULT ShowMessage(const void* format, int32_t mine, const char* text) = 0;
    virtual HRESULT SetSkinObject2(HANDLE object) = 0;
    virtual HRESULT SetSkinObject3(HANDLE object) = 0;
    virtual HRESULT SetSkinObject4(HANDLE object) = 0;
    virtual HRESULT SetSkinObject1(HANDLE object) = 0;
    virtual HRESULT SetBkColor(COLORREF colour) = 0;
    // An advertising line; with a link (may be null) the line opens it when clicked.
    virtual HRESULT ShowAdvMessage(const void* format, const char* link, const char* text) = 0;
    virtual HRESULT SetSkinObject5(HANDLE object) = 0;
    virtual HRESULT SetSkinValue3(int32_t value) = 0;
    // The person the next typed lines are meant for; shown beside the input line.
    virtual HRESULT SetChatTarget(const char* nickname) = 0;
    virtual HRESULT Command1() = 0;
    virtual HRESULT SetSkinObject6(HANDLE object) = 0;
    virtual HRESULT Command2() = 0;
    virtual HRESULT SetSkinObject7(HANDLE object) = 0;
    virtual HRESULT SetSkinObject8(HANDLE object) = 0;
    // A system line of the play table (a GChatSystemLine at the address); the second
    // argument is 0.
    virtual HRESULT ShowSystemMessage(const void* record, int32_t reserved) = 0;
};

// Dispatch events: 1 SendChat(format, second, text: addresses valid during the event),
// 2 ChatEvent2, 3 ChatEvent3, 4 SendPhrase(format, second, key), 5 SaveChat,
// 7 PlayChatFlash(item, second).
struct IGChatEvents : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{3E0E1E55-4B8B-4C53-9F1F-3A4B7C2D9E61}");
};

inline constexpr DISPID DISPID_GChat_SendChat = 1;
inline constexpr DISPID DISPID_GChat_ChatEvent2 = 2;
inline constexpr DISPID DISPID_GChat_ChatEvent3 = 3;
inline constexpr DISPID DISPID_GChat_SendPhrase = 4;
inline constexpr DISPID DISPID_GChat_SaveChat = 5;
inline constexpr DISPID DISPID_GChat_PlayChatFlash = 7;

inline constexpr CLSID CLSID_GChat = platform::MakeGuid("{1BB8FCEB-E7A0-4E19-B9C9-F62261C80417}");
inline constexpr char kGChatName[] = "Reroziro.VUroz";
