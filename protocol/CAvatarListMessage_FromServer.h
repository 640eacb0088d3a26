#pragma once
// The avatar lists of every variant (31x0): each entry of a listed person goes to the
// avatar catalogue, which keeps the first entry of every player.

#include "protocol/CListMessage_FromServer.h"

class IQorbPokePlayTable;

class CAvatarListMessage_FromServer : public CListMessage_FromServer {
public:
    void DealWithMessage(IQorbPokePlayTable& playTable) const;
};
