/*
 * Builds one catalogue item with fixed display settings and hands it over.
 */
#include "protocol/AvatarEntry.h"

#include <memory>

#include "common/CAvact_Adv_Item.h"
#include "platform/sys/Text.h"
#include "protocol/IAvact_Manager.h"

void AddAvatarEntry(IAvact_Manager& catalogue, int32_t nPersonId, std::string_view file)
{
    auto pItem = std::make_unique<CAvact_Adv_Item>();
    pItem->m_nPersonId = nPersonId;
    pItem->m_nShowSeconds = 60;
    pItem->m_nShowSeconds2 = 60;
    pItem->m_nAnimated = 1;
    pItem->m_rcCore = catalogue.GetCoreRect();
    // The path is cut to kAvactFileMax bytes before it goes into the item's field.
    platform::WriteTextField(pItem->m_szFile, platform::GbkCut(file, kAvactFileMax));
    // Ownership moves here, so pItem must not be used afterwards.
    catalogue.AddItem(std::move(pItem));
}
