#pragma once
// The program's complete set of skin elements, owned by the application: the caption, the
// person-list and the chat elements that the components fetch from it.

#include "shell/skin/CCaptionShowElements.h"
#include "shell/skin/CChatShowElements.h"
#include "shell/skin/CTable_PersonListShowElements.h"

class CTableShowElements : public CMFCShowElement {
public:
    ~CTableShowElements() override;

    // Frees the caption's and the person list's pictures and libraries.
    void FreeResources() override;
    // The caption's pictures, then the person list's values; once the picture library is
    // loaded (which may have failed: a null library gives empty elements).
    void LoadResources(HMODULE pictureLibrary);

    CCaptionShowElements& GetCaptionShowElements() { return m_caption; }
    CTable_PersonListShowElements& GetPersonListShowElements() { return m_personList; }
    CChatShowElements& GetChatShowElements() { return m_chat; }

private:
    CCaptionShowElements m_caption;
    CTable_PersonListShowElements m_personList;
    CChatShowElements m_chat;
};

// The application's one set of skin elements.
CTableShowElements& GetTableShowElements();
