#pragma once
// The socket control QorbSock: IGameSocket over the GameSocket engine, raising
// IGameSocketEvents from the UI loop. Its class stays inside the platform; callers hold it
// by its interfaces (IGameSocket, IConnectionPointContainer for the events).

#include "platform/com/CComPtr.h"
#include "platform/controls/IGameSocket.h"

namespace platform {

// A new socket control with its first reference.
CComPtr<IGameSocket> CreateQorbSock();

} // namespace platform
