/*
 * Gives the catalogues a table to act on without a real one. A test adds persons, lets the
 * catalogue work through ICatalogueOwner, and then examines what was played, said or seated, each
 * kind in its own list and in order of arrival.
 */
#pragma once
// A play table for the catalogues' tests: a list of persons and a record of every call.

#include "common/CActionItem.h"
#include "common/SystemLineRecord.h"
#include "core/ICatalogueOwner.h"
#include "protocol/TablePerson.h"
#include "platform/sys/Text.h"
#include "tests/fixtures/ListedPerson.h"

#include <deque>
#include <string>
#include <vector>

struct FakeCatalogueOwner : ICatalogueOwner {
    struct Played {
        int32_t sender, receiver, value;
        // Kept as a pointer, so tests can compare identity, but the catalogue's item must outlive
        // the record. The text is copied because it arrives as a view.
        const CActionItem* item;
        std::string text;
    };
    struct Seated {
        int16_t seat;
        const CAvact_Adv_Item* entry;
    };

    TablePerson& Add(uint32_t id, const char* nickname, const char* username, int16_t status, int16_t seat,
                     int16_t sex = 1) {
        // Nickname and username change places here: ListedPerson takes the username first. The
        // returned reference lets a test alter the person afterwards.
        TablePerson& p = persons.emplace_back(ListedPerson(id, username, nickname, status, -1, seat));
        p.sex = sex;
        return p;
    }

    std::vector<const TablePerson*> GetListedPersons() override {
        // Built anew on each call, in the order of adding, with pointers to the stored persons, so
        // later changes to them are seen.
        std::vector<const TablePerson*> listed;
        for (const TablePerson& p : persons)
            listed.push_back(&p);
        return listed;
    }
    void PlayMagicAction(int32_t sender, int32_t receiver, int32_t value, const CActionItem* item,
                         std::string_view text) override {
        played.push_back({sender, receiver, value, item, std::string(text)});
    }
    void ShowSystemMessage(const SystemLineRecord& record) override { lines.push_back(record); }
    void SetSeatAvatar(int16_t seat, const CAvact_Adv_Item* entry) override { seated.push_back({seat, entry}); }

    std::deque<TablePerson> persons; // addresses stay put as persons are added
    std::vector<Played> played;
    std::vector<SystemLineRecord> lines;
    std::vector<Seated> seated;
};
