#pragma once
// The lobby's proxy of the program's StartGame object, and the marshalling of IStartGame
// (the lobby's interface to every game program) on both sides.

#include "common/IStartGame.h"
#include "platform/com/ComInterfaceMarshaller.h"

const ComInterfaceMarshaller& StartGameMarshaller();
