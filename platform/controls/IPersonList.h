#pragma once
// The platform's person-list control as the system calls it. The person-list component
// does not call it yet; its operations come with that component.

#include "platform/com/IDispatch.h"

struct IPersonList : IDispatch {
    static constexpr IID iid = platform::MakeGuid("{59ADE1D6-BAFF-40EB-8857-2CDB2CF0331E}");
};

inline constexpr CLSID CLSID_PersonList = platform::MakeGuid("{9A00ED4F-05C2-491B-B9DE-BBC7C005A3FF}");
inline constexpr char kPersonListName[] = "CPersonList.KVPersonList";
