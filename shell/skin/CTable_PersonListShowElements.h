#pragma once
// The game's person-list element: its head icons come from the head-icon libraries
// "<working folder>\room\<stem><letter>.dll".

#include "shell/skin/CPersonListShowElements.h"

#include <string>

class CTable_PersonListShowElements : public CPersonListShowElements {
public:
    // The set-up's working folder; empty when it names none.
    void SetCurrentDirectory(std::string folder) { m_strCurrentDirectory = std::move(folder); }

    BOOL LoadExtensionDll(char letter) override;

private:
    std::string m_strCurrentDirectory;
};
