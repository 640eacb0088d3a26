#pragma once
// The avatar catalogue (CAvact_Manager) as the session start and the avatar lists fill it.

#include <string_view>

struct TablePerson;

class IAvact_Manager {
public:
    // At the session start: a default entry for every listed person who is not watching
    // and has none yet.
    virtual void AddDefaultAvatars() = 0;
    // From an avatar list: an entry for a playing person who has none, with the named
    // picture of the avatar folder or the default one.
    virtual void AddListedAvatar(const TablePerson& person, std::string_view fileName) = 0;
    virtual void AssignSeatAvatars() = 0;

protected:
    ~IAvact_Manager() = default;
};
