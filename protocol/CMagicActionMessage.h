#pragma once
// 3040: a magic action from one person to another or to everybody, with an optional note.

#include <cstddef>
#include <cstdint>
#include <string_view>

class CPacketBuffer;
class IQorbPokePlayTable;
struct PacketHeader;

struct CMagicActionMessage {
    int16_t m_nSeat = 0;
    int16_t m_nReserved1 = 0;
    int32_t m_nActionType = 0;
    int32_t m_nActionId = 0;
    int16_t m_nToAll = 0; // 1 when the receiver is everybody
    int16_t m_nReserved2 = 0;
    int32_t m_nSenderId = 0;
    int32_t m_nReceiverId = 0; // -1 everybody
    int16_t m_nValue = 0;      // the sender's choice; not read on receipt
    int16_t m_nNoteLength = 0; // 0: no note
    char m_szNote[200] = {};

    static constexpr int32_t kEverybody = -1;
    static constexpr size_t kNoteMax = 199;

    static constexpr uint32_t GetSize() { return 228; }
    void Init();
    // The note cut to 199 bytes on a character boundary, zero-filled, and its length.
    void SetNote(std::string_view note);
    CPacketBuffer& MakePacket(CPacketBuffer& buffer, PacketHeader& header) const;

    // Also makes the note a terminated text of at most 199 bytes whose length it carries.
    void NetToHost();
    void DealWithMessage(IQorbPokePlayTable& playTable) const;
};
static_assert(sizeof(CMagicActionMessage) == 228);
static_assert(offsetof(CMagicActionMessage, m_nActionType) == 4 && offsetof(CMagicActionMessage, m_nToAll) == 12);
static_assert(offsetof(CMagicActionMessage, m_nSenderId) == 16 && offsetof(CMagicActionMessage, m_nValue) == 24);
static_assert(offsetof(CMagicActionMessage, m_nNoteLength) == 26 && offsetof(CMagicActionMessage, m_szNote) == 28);
