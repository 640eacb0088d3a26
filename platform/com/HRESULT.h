/*
 * Defines the result codes as compile-time constants and the two sign tests that callers use on
 * them. The failures are written as the unsigned hexadecimal values in which they are usually
 * quoted, and are converted to the signed type here.
 */
#pragma once
// Result codes of COM calls: 32 bits, negative for a failure.

#include "platform/sys/WinTypes.h"

#include <cstdint>

using HRESULT = int32_t;

// Tests the sign and not equality with S_OK, so S_FALSE counts as a success too.
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// The value does not fit a positive int32_t, so the cast wraps it: 0x80004005 becomes -2147467259.
// The top bit must be set, or the result would pass as a success.
constexpr HRESULT MakeFailure(uint32_t code) { return static_cast<HRESULT>(code); }

constexpr HRESULT S_OK = 0;
// A success that answers "no"; a caller that needs the difference must compare with S_OK.
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeFailure(0x80004001);
constexpr HRESULT E_NOINTERFACE = MakeFailure(0x80004002);
constexpr HRESULT E_POINTER = MakeFailure(0x80004003);
constexpr HRESULT E_ABORT = MakeFailure(0x80004004);
constexpr HRESULT E_FAIL = MakeFailure(0x80004005);
constexpr HRESULT E_UNEXPECTED = MakeFailure(0x8000FFFF);
constexpr HRESULT E_ACCESSDENIED = MakeFailure(0x80070005);
constexpr HRESULT E_OUTOFMEMORY = MakeFailure(0x8007000E);
constexpr HRESULT E_INVALIDARG = MakeFailure(0x80070057);
constexpr HRESULT CLASS_E_NOAGGREGATION = MakeFailure(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeFailure(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeFailure(0x80040154);
constexpr HRESULT CONNECT_E_NOCONNECTION = MakeFailure(0x80040200);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = MakeFailure(0x80040202);
constexpr HRESULT CO_E_CLASSSTRING = MakeFailure(0x800401F3);
constexpr HRESULT CO_E_DLLNOTFOUND = MakeFailure(0x800401F8);
constexpr HRESULT CO_E_ERRORINDLL = MakeFailure(0x800401F9);
constexpr HRESULT CO_E_OBJNOTCONNECTED = MakeFailure(0x800401FD);
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = MakeFailure(0x80080005);
constexpr HRESULT RPC_E_DISCONNECTED = MakeFailure(0x80010108);
constexpr HRESULT RPC_E_INVALID_DATAPACKET = MakeFailure(0x80010109);
constexpr HRESULT RPC_E_SERVERFAULT = MakeFailure(0x80010105);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeFailure(0x80020003);
constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeFailure(0x8002000E);
constexpr HRESULT TYPE_E_LIBNOTREGISTERED = MakeFailure(0x8002801D);
