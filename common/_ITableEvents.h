#pragma once
// The card-table control's events, a dispatch interface: the host's sink receives them
// through Invoke with these DISPIDs. Addresses (the cards of RequestSend) travel as VT_PTR.

#include "platform/com/IDispatch.h"

struct _ITableEvents : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{2D7EBCD5-3651-495D-9EC2-BA8CE3A9A78A}");

protected:
    ~_ITableEvents() = default;
};

// SendCard, DClick, AutoSend, NextTrick, Pause and the review events are declared and never
// raised by the control.
enum : DISPID {
    DISPID_TABLE_SENDCARD = 1,     // (short num, long cards)
    DISPID_TABLE_REQUESTSEND = 2,  // (short num, long cards)
    DISPID_TABLE_TIMEOUT = 3,      // (short loc)
    DISPID_TABLE_REQUESTDEAL = 4,  // ()
    DISPID_TABLE_DCLICK = 5,       // (short px, short ly)
    DISPID_TABLE_AUTOSEND = 6,     // ()
    DISPID_TABLE_GUOPAI = 7,       // ()
    DISPID_TABLE_PRETRICK = 10,    // ()
    DISPID_TABLE_NEXTTRICK = 11,   // ()
    DISPID_TABLE_SAVE = 12,        // ()
    DISPID_TABLE_PRENO = 13,       // ()
    DISPID_TABLE_NEXTNO = 14,      // ()
    DISPID_TABLE_PAUSE = 15,       // ()
    DISPID_TABLE_AUTOREVIEW = 16,  // ()
    DISPID_TABLE_SELECTACTION = 17 // ()
};
