/*
 * Stores one hand as an archive stream, the head first and the play steps after it, and reads it
 * back. Each Serialize function holds both directions, so the two branches must keep the same
 * order of fields. Loading goes from LoadFromFile through LoadFrom, which fills a separate object
 * and moves it over this one only after the checks have passed.
 */
#include "core/CHandStorage.h"

#include "core/CArchive.h"
#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"

#include <utility>

namespace {

constexpr int16_t kStatusPlaying = 4;
// The fewest bytes of one person: five texts of at least their length byte, 18 longs and
// 16 words.
constexpr size_t kPersonMinBytes = 5 + 18 * 4 + 16 * 2;
// A review file holds one hand of a few kilobytes; anything this large is not one.
constexpr size_t kMaxReviewFileBytes = 1 << 20;

} // namespace

void CHandStorage::SerializeHead(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nMyId << std::string_view(m_strTableName) << m_nSubType << m_nSeatNum
           << static_cast<int32_t>(m_vecPersons.size());
        for (TablePerson& person : m_vecPersons)
            person.Serialize(ar);
        return;
    }
    ar >> m_nMyId >> m_strTableName >> m_nSubType >> m_nSeatNum;
    m_vecPersons.clear();
    // The least size of a person is 5 + 72 + 32 = 109 bytes.
    const size_t count = ar.ReadCount(kPersonMinBytes);
    // Stops at the first archive failure. The person being read at that moment is still appended,
    // so the lists count only if IsFailed is false afterwards, as LoadFrom checks.
    for (size_t i = 0; i < count && !ar.IsFailed(); ++i) {
        TablePerson person;
        person.Serialize(ar);
        m_vecPersons.push_back(person);
    }
}

void CHandStorage::Serialize(CArchive& ar) {
    SerializeHead(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_vecPlaySteps.size());
        for (PlayStep& step : m_vecPlaySteps)
            step.Serialize(ar);
        return;
    }
    m_vecPlaySteps.clear();
    const size_t count = ar.ReadCount(kPlayStepMinBytes);
    for (size_t i = 0; i < count && !ar.IsFailed(); ++i) {
        PlayStep step;
        step.Serialize(ar);
        m_vecPlaySteps.push_back(std::move(step));
    }
}

void CHandStorage::AddPlayerOfDesk(const TablePerson& person, int16_t nMyDesk, int16_t nMySeat) {
    if (person.status != kStatusPlaying || person.deskno != nMyDesk)
        return;
    m_vecPersons.push_back(person);
    // Persons turned away above never set the id; without a match it keeps its former value.
    if (person.seatno == nMySeat)
        m_nMyId = static_cast<int32_t>(person.id);
}

bool CHandStorage::SaveToFile(std::string_view path) {
    CArchive ar;
    // An archive made without data is a storing one, so this takes the writing branches and fills
    // what Stored returns.
    Serialize(ar);
    if (!platform::WriteFileAtomically(path, ar.Stored())) {
        platform::Diag("CHandStorage: cannot save %.*s", static_cast<int>(path.size()), path.data());
        return false;
    }
    return true;
}

bool CHandStorage::LoadFrom(std::span<const char> data) {
    CArchive ar(data);
    CHandStorage loaded;
    loaded.Serialize(ar);
    if (ar.IsFailed())
        return false;
    // The storage is the whole file: bytes after it mean the file is not what we wrote.
    if (ar.BytesLeft() != 0) {
        platform::Diag("CHandStorage: %zu bytes after the stored hand", ar.BytesLeft());
        return false;
    }
    *this = std::move(loaded);
    return true;
}

bool CHandStorage::LoadFromFile(std::string_view path) {
    // The limit is 1 << 20 = 1,048,576 bytes.
    const std::optional<std::string> content = platform::ReadWholeFile(path, kMaxReviewFileBytes);
    if (!content) {
        platform::Diag("CHandStorage: cannot open %.*s", static_cast<int>(path.size()), path.data());
        return false;
    }
    if (!LoadFrom(*content)) {
        platform::Diag("CHandStorage: %.*s is not a whole review file", static_cast<int>(path.size()), path.data());
        return false;
    }
    return true;
}
