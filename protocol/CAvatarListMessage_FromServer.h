#pragma once
// The avatar lists of every variant (31x0): an avatar entry for each listed player who has
// none yet.

#include "protocol/CListMessage_FromServer.h"

class IQorbPokePlayTable;

class CAvatarListMessage_FromServer : public CListMessage_FromServer {
public:
    // The picture is "%s\kvshow\%s" of the catalogue's game folder; a name that is no plain
    // file name, or names no file, gives the default picture for the person's sex.
    void DealWithMessage(IQorbPokePlayTable& playTable) const;
};
