/*
 * Finds and loads the head-icon library for one letter, then passes it to the base class for
 * numbering and release. A FALSE result ends the base's search, so a gap in the letters hides the
 * later libraries.
 */
#include "shell/skin/CTable_PersonListShowElements.h"

#include "platform/sys/Path.h"
#include "platform/sys/ResourceLibrary.h"
#include "shell/skin/SkinValues.h"

BOOL CTable_PersonListShowElements::LoadExtensionDll(char letter)
{
    // The stem is skin data and becomes part of a path.
    const std::string fileName = GetStem() + letter + ".dll";
    if (!GetStem().empty() && !platform::IsPlainFileName(GetStem(), "head-icon stem (1311)"))
        return FALSE;
    const std::string path = platform::JoinPath(platform::JoinPath(m_strCurrentDirectory, "room"), fileName);
    if (!platform::FileExists(path))
        return FALSE;
    HMODULE library = LoadLibrary(path);
    if (!library)
        return FALSE;
    // From here the base class owns the handle and frees it in FreeResources.
    AddHeadIconLibrary(library, ReadSkinNumber(library, IDS_HEADICON_COUNT, 256));
    return TRUE;
}
