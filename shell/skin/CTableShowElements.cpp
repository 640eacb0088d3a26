/*
 * Passes loading and freeing on to the caption and person-list elements; the chat element takes no
 * part in either.
 */
#include "shell/skin/CTableShowElements.h"

CTableShowElements::~CTableShowElements()
{
    CTableShowElements::FreeResources();
}

void CTableShowElements::FreeResources()
{
    m_caption.FreeResources();
    m_personList.FreeResources();
}

void CTableShowElements::LoadResources(HMODULE pictureLibrary)
{
    m_caption.LoadResources(pictureLibrary);
    m_personList.LoadResources(pictureLibrary);
}

CTableShowElements& GetTableShowElements()
{
    // Built on the first call, then shared by every caller.
    static CTableShowElements elements;
    return elements;
}
