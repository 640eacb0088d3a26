/*
 * Fills in the store's defaults and searches its person list by linear scan. The look-ups return
 * plain pointers into m_persons, which owns the records, so a result is good only until its entry
 * or the whole list goes.
 */
#include "core/SetupStore.h"

#include "platform/sys/Text.h"

SetupStore::SetupStore() : m_strFontName(platform::gbk(u8"宋体"))
{
    FillPersonListCaptions(m_szPersonListCaptions);
}

TablePerson* SetupStore::FindPersonBySeat(int16_t seat, int16_t status, int* pIndex) const
{
    for (size_t i = 0; i < m_persons.size(); ++i) {
        TablePerson* person = m_persons[i].get();
        if (person->seatno == seat && person->status == status) {
            // On a miss pIndex is left untouched, so a caller must test the returned pointer
            // first.
            if (pIndex) *pIndex = static_cast<int>(i);
            return person;
        }
    }
    return nullptr;
}

TablePerson* SetupStore::FindPerson(int16_t desk, int16_t seat, int16_t status) const
{
    if (m_bReview || !m_bDoubleStyle) return FindPersonBySeat(seat, status);
    for (const auto& person : m_persons)
        if (person->deskno == desk && person->seatno == seat && person->status == status) return person.get();
    return nullptr;
}

void SetupStore::SetLevelName(TablePerson* person) const
{
    if (!person) return;
    // In 64 bits: 256 steps of a large score per level do not fit 32.
    const int64_t step = m_nScorePerLevel;
    const int64_t score = person->gamescore;
    size_t index = 0;
    if (step == 0 || score < step) {
        index = 0;
    } else if (score >= 256 * step) {
        index = 9;
    } else {
        // Each band is twice as wide as the one before. With a step of 100, 100 to 199 gives level
        // 1, 200 to 399 level 2 and 12800 to 25599 level 8; 25600 and above was taken as level 9
        // before.
        for (int k = 0; k < 8; ++k) {
            if (step * (int64_t(1) << k) <= score && score < step * (int64_t(1) << (k + 1))) {
                index = k + 1;
                break;
            }
        }
    }
    if (index < m_levelNames.size()) platform::WriteTextField(person->level_name, m_levelNames[index]);
}

void SetupStore::DeletePersons()
{
    // Cleared first, since it points into the list that is about to be freed.
    m_pMe = nullptr;
    m_persons.clear();
}
