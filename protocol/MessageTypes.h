#pragma once
// The message types of the game server: the game's own (601 to 632) and the platform's
// (from 3001), with the person and avatar list families of nine variants each.

#include <cstdint>

inline constexpr uint16_t MSG_GAME_START = 601;
inline constexpr uint16_t MSG_REQUEST_DEAL = 602;
inline constexpr uint16_t MSG_DEAL_CARDS = 606;
inline constexpr uint16_t MSG_SEND_POKE = 611;
inline constexpr uint16_t MSG_SEND_POKE_NOTIFY = 612;
inline constexpr uint16_t MSG_LEFT_CARDS = 616;
inline constexpr uint16_t MSG_HAND_SCORE = 623;
inline constexpr uint16_t MSG_GAME_STATE = 631;
inline constexpr uint16_t MSG_HAND_STATE = 632;

inline constexpr uint16_t MSG_ENTER_DESK = 3001;
inline constexpr uint16_t MSG_PERSON_STATUS = 3002;
inline constexpr uint16_t MSG_START_FAILED = 3003;
inline constexpr uint16_t MSG_CONNECT_REFUSED = 3004;
inline constexpr uint16_t MSG_LEAVE_BEFORE_START = 3005;
inline constexpr uint16_t MSG_CHAT_ONSTART = 3009;
inline constexpr uint16_t MSG_SESSION_START = 3010;
inline constexpr uint16_t MSG_HEARTBEAT = 3011;
inline constexpr uint16_t MSG_PERSON_OFFLINE = 3016;
inline constexpr uint16_t MSG_CHAT_INDESK = 3021;
inline constexpr uint16_t MSG_PLAYER_LEAVE = 3026;
inline constexpr uint16_t MSG_WATCHER_LEAVE = 3027;
inline constexpr uint16_t MSG_LEAVE_REQUEST = 3031;
inline constexpr uint16_t MSG_LEAVE_ANSWER = 3032;
inline constexpr uint16_t MSG_LEAVE_REFUSED = 3033;
inline constexpr uint16_t MSG_MAGIC_ACTION = 3040;
inline constexpr uint16_t MSG_MAGIC_ACTION_FAILED = 3041;
inline constexpr uint16_t MSG_PLAYTIME_WARNING = 3045;
inline constexpr uint16_t MSG_REFEREE_LIST = 3806;
inline constexpr uint16_t MSG_REFEREE_ENTER = 3817;
inline constexpr uint16_t MSG_REFEREE_CHAT = 3819;
inline constexpr uint16_t MSG_REFEREE_LEAVE = 3821;

// The in-table chat lines: before the game, during it and from a referee.
constexpr bool IsChatLineType(uint16_t nType)
{
    return nType == MSG_CHAT_ONSTART || nType == MSG_CHAT_INDESK || nType == MSG_REFEREE_CHAT;
}

// Variant k (0 to 8) of a family is its first type + 50 k.
inline constexpr uint16_t MSG_PERSON_LIST = 3106;
inline constexpr uint16_t MSG_PERSON_ENTER = 3107;
inline constexpr uint16_t MSG_AVATAR_LIST = 3110;
inline constexpr uint16_t MSG_AVATAR_ITEM = 3111;
inline constexpr int kListVariants = 9;
inline constexpr uint16_t kListVariantStep = 50;

// The variant of nType in the family that starts at nFirst, or -1 when it is not one of it.
constexpr int ListVariant(uint16_t nType, uint16_t nFirst)
{
    if (nType < nFirst || (nType - nFirst) % kListVariantStep != 0)
        return -1;
    const int k = (nType - nFirst) / kListVariantStep;
    return k < kListVariants ? k : -1;
}
