#pragma once
// The answer to a tooltip's text request from a widget's tips, one per tool id from 1.

#include "shell/widgets/IToolTipCtrl.h"

#include <string>
#include <vector>

// Copies tip id - 1, cut on a character boundary to fit the request's buffer; FALSE (and no
// answer) for id 0 or an id past the tips.
BOOL CopyTipText(const std::vector<std::string>& tips, TOOLTIPTEXT* text);
