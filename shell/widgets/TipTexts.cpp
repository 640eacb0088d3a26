/*
 * Answers a tooltip's text request by tool id; ids count from 1, so id 3 takes tips[2].
 */
#include "shell/widgets/TipTexts.h"

#include "platform/sys/Text.h"

BOOL CopyTipText(const std::vector<std::string>& tips, TOOLTIPTEXT* text)
{
    if (text->idFrom == 0 || text->idFrom > tips.size())
        return FALSE;
    platform::WriteTextField(text->szText, tips[text->idFrom - 1]);
    return TRUE;
}
