/*
 * Serves registry calls from one text file per hive. A call that touches the store turns its
 * handle into a hive and path, takes that hive's lock, parses the whole file into a map and works
 * on the map; a change is then serialized and written back before the lock is released. No store
 * content is kept in memory between calls: the shared state is the table of open handles, under
 * its own mutex. Since a handle holds just a path, its key may be deleted while the handle stays
 * open, and later calls find that out by looking the path up again.
 */
#include "platform/sys/Registry.h"

#include "platform/sys/Diagnostics.h"
#include "platform/sys/Path.h"
#include "platform/sys/Text.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

// A key handle names a hive and a key path; the store itself is read on every call.
struct HKEY__ {
    // Index into kHiveFiles, so it must be 0 or 1.
    int hive = 0;
    // Spelled as stored in the hive; empty for the hive's root.
    std::string path;
};

namespace {

// The predefined handles are the addresses of these two objects, so they never enter the handle
// table and closing them does nothing.
HKEY__ g_classesRoot{0, {}};
HKEY__ g_currentUser{1, {}};

// The order must match the hive numbers above.
constexpr const char* kHiveFiles[] = {"HKEY_CLASSES_ROOT.store", "HKEY_CURRENT_USER.store"};

// Store file: a header line, then records, then a trailer holding the record count and a
// checksum of every byte before it. Names and values are length-prefixed, so any byte may
// appear in them; a file without a matching trailer is refused whole.
//   qorb-registry 1\n
//   k <len>\n<path>\n
//   v <len> <len>\n<name><value>\n      (belongs to the last key record)
//   end <records> <fnv1a-64 hex>\n
constexpr std::string_view kHeader = "qorb-registry 1\n";

// ASCII letters folded; the second byte of a GBK character is left as it is.
std::string Lower(std::string_view text)
{
    // In GBK a second byte can fall in the range of 'A' to 'Z'. Folding byte by byte would turn
    // one character into another and let two different names share a map key. The length never
    // changes, which RegEnumKeys relies on.
    std::string lower(text);
    for (size_t i = 0; i < lower.size(); i += platform::GbkCharLength(static_cast<unsigned char>(lower[i])))
        if (lower[i] >= 'A' && lower[i] <= 'Z')
            lower[i] = static_cast<char>(lower[i] - 'A' + 'a');
    return lower;
}

uint64_t Fnv1a(std::string_view bytes)
{
    // The result is part of the file format: another constant or another order of the two steps
    // would make every existing store fail its check. The unsigned char keeps bytes from 0x80 up
    // from being sign-extended into the hash.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

struct StoredValue {
    // Keeps the spelling for writing back; lookups go by the folded map key.
    std::string name;
    std::string data;
};

struct StoredKey {
    std::string path;                          // as first created
    std::map<std::string, StoredValue> values; // by lower-case name
};

// Keys by lower-case path; the hive's root is the empty path and always exists.
using Hive = std::map<std::string, StoredKey>;

// A cursor over the store text. A step that fails leaves the position where it was, which lets
// Parse try one record type after another. m_at never passes the end of the text.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}
    bool Literal(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }
    std::optional<uint64_t> Number(int base = 10)
    {
        // Stops after 20 digits, the length of the largest 64-bit decimal number; a longer run
        // leaves a digit behind and the Literal that follows fails. In base 16 just lower-case
        // letters count, so "1f" gives 1 * 16 + 15 = 31.
        size_t start = m_at;
        uint64_t value = 0;
        while (m_at < m_text.size() && m_at - start < 20) {
            char c = m_text[m_at];
            int digit = c >= '0' && c <= '9' ? c - '0' : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0)
                break;
            value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
            ++m_at;
        }
        if (m_at == start)
            return std::nullopt;
        return value;
    }
    std::optional<std::string_view> Bytes(uint64_t count)
    {
        // Compared with what is left, not as m_at + count, because a huge length from the file
        // could make that sum wrap. The view returned points into the text, so Parse copies what
        // it keeps.
        if (count > m_text.size() - m_at)
            return std::nullopt;
        std::string_view bytes = m_text.substr(m_at, count);
        m_at += count;
        return bytes;
    }
    size_t Offset() const { return m_at; }
    bool AtEnd() const { return m_at == m_text.size(); }

private:
    std::string_view m_text;
    size_t m_at = 0;
};

std::optional<Hive> Parse(std::string_view text)
{
    // Any deviation from the format gives nullopt, never a partial hive. A repeated key record
    // adds to the same key, and a repeated value name replaces the earlier value.
    Reader in(text);
    if (!in.Literal(kHeader))
        return std::nullopt;
    Hive hive;
    hive[""];
    // Value records before the first key record go to the root. Map nodes don't move on insertion,
    // so the pointer stays valid as keys are added.
    StoredKey* current = &hive[""];
    uint64_t records = 0;
    for (;;) {
        // Taken before the record is consumed, because the checksum covers the bytes up to but not
        // including "end ".
        size_t recordStart = in.Offset();
        if (in.Literal("k ")) {
            auto len = in.Number();
            if (!len || !in.Literal("\n"))
                return std::nullopt;
            auto path = in.Bytes(*len);
            if (!path || !in.Literal("\n"))
                return std::nullopt;
            StoredKey& key = hive[Lower(*path)];
            key.path = *path;
            current = &key;
        } else if (in.Literal("v ")) {
            auto nameLen = in.Number();
            if (!nameLen || !in.Literal(" "))
                return std::nullopt;
            auto dataLen = in.Number();
            if (!dataLen || !in.Literal("\n"))
                return std::nullopt;
            auto name = in.Bytes(*nameLen);
            auto data = name ? in.Bytes(*dataLen) : std::nullopt;
            if (!data || !in.Literal("\n"))
                return std::nullopt;
            current->values[Lower(*name)] = {std::string(*name), std::string(*data)};
        } else if (in.Literal("end ")) {
            auto count = in.Number();
            if (!count || !in.Literal(" "))
                return std::nullopt;
            auto sum = in.Number(16);
            if (!sum || !in.Literal("\n") || !in.AtEnd())
                return std::nullopt;
            // The trailer doesn't count itself: one key with one value makes 2 records.
            if (*count != records || *sum != Fnv1a(text.substr(0, recordStart)))
                return std::nullopt;
            return hive;
        } else {
            return std::nullopt;
        }
        ++records;
    }
}

std::string Serialize(const Hive& hive)
{
    // Must stay the exact inverse of Parse. The key "Software" with value "a" set to "xy" becomes
    // "k 8\nSoftware\nv 1 2\naxy\n".
    std::string out(kHeader);
    uint64_t records = 0;
    for (const auto& [lower, key] : hive) {
        // The root gets no key record. Its empty path sorts first in the map, so its values come
        // before every key record, where Parse assigns them to the root.
        if (!lower.empty()) {
            out += "k " + std::to_string(key.path.size()) + "\n" + key.path + "\n";
            ++records;
        }
        for (const auto& [lowerName, value] : key.values) {
            out += "v " + std::to_string(value.name.size()) + " " + std::to_string(value.data.size()) + "\n";
            out += value.name + value.data + "\n";
            ++records;
        }
    }
    // The longest trailer needs 4 + 20 + 1 + 16 + 1 characters and a terminator, 43 bytes in all.
    char trailer[64];
    std::snprintf(trailer, sizeof trailer, "end %llu %llx\n", static_cast<unsigned long long>(records),
                  static_cast<unsigned long long>(Fnv1a(out)));
    return out + trailer;
}

std::string HivePath(int hive) { return platform::RegistryDir() + "/" + kHiveFiles[hive]; }

// Holds the hive's lock file with flock for the life of one call; shared for reads,
// exclusive for read-modify-write, so another process never interleaves a change.
class HiveLock {
public:
    // The lock sits on a file of its own, which stays in place when Save renames a damaged store
    // away. Each call opens the file anew, so flock also keeps threads of one process apart.
    HiveLock(int hive, bool exclusive)
    {
        std::string dir = platform::RegistryDir();
        // The lock file can't be created without its folder. Reads leave the folder uncreated.
        if (exclusive)
            platform::MakeFolders(dir, true);
        // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor and holding
        // the lock on after the close.
        m_fd = ::open((dir + "/" + kHiveFiles[hive] + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            ::flock(m_fd, exclusive ? LOCK_EX : LOCK_SH);
    }
    ~HiveLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // releases the lock
    }
    // A copy would close the same descriptor twice.
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;

private:
    int m_fd = -1;
};

struct Loaded {
    Hive hive;
    // Set when a file was read but Parse refused it; Save then moves that file aside first.
    bool corrupt = false;
};

Loaded Load(int hive)
{
    // The caller holds the hive's lock. With no file to read, as on first use, the hive is empty
    // and corrupt stays false.
    Loaded loaded;
    std::string path = HivePath(hive);
    std::optional<std::string> text = platform::ReadWholeFile(path);
    if (text) {
        std::optional<Hive> parsed = Parse(*text);
        if (parsed) {
            loaded.hive = std::move(*parsed);
        } else {
            platform::Diag("registry: store %s is damaged or truncated; treated as empty", path.c_str());
            loaded.corrupt = true;
        }
    }
    // Makes the root exist even for a missing or damaged store, so lookups through the predefined
    // handles find it.
    loaded.hive[""];
    return loaded;
}

LONG Save(int hive, const Loaded& loaded)
{
    // The caller must have held the exclusive lock since before its Load; otherwise a change made
    // by another process in between would be overwritten.
    std::string path = HivePath(hive);
    // A damaged store is kept aside rather than silently replaced, so it can still be looked at.
    if (loaded.corrupt)
        std::rename(path.c_str(), (path + ".damaged").c_str());
    if (!platform::MakeFolders(platform::RegistryDir(), true) || !platform::WriteFileAtomically(path, Serialize(loaded.hive))) {
        platform::Diag("registry: cannot write store %s", path.c_str());
        return ERROR_WRITE_FAULT;
    }
    return ERROR_SUCCESS;
}

// Handles returned by create/open; a handle not in this table (or a predefined one) is refused.
struct HandleTable {
    std::mutex mutex;
    // The handle is the address of the object it maps to, so an unknown handle is looked up by
    // address without being dereferenced.
    std::map<HKEY, std::unique_ptr<HKEY__>> open;
};

HandleTable& Handles()
{
    static HandleTable table;
    return table;
}

std::optional<HKEY__> Resolve(HKEY key)
{
    // Returns a copy in both cases, so the caller can go on using it without the mutex, even if
    // another thread closes the handle.
    if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER)
        return *key;
    HandleTable& table = Handles();
    std::lock_guard lock(table.mutex);
    auto it = table.open.find(key);
    if (it == table.open.end())
        return std::nullopt;
    return *it->second;
}

HKEY NewHandle(int hive, std::string path)
{
    // Opening the same key twice gives two handles, each to be closed on its own.
    auto handle = std::make_unique<HKEY__>(HKEY__{hive, std::move(path)});
    HKEY raw = handle.get();
    HandleTable& table = Handles();
    std::lock_guard lock(table.mutex);
    table.open.emplace(raw, std::move(handle));
    return raw;
}

// parent + '\' + sub, with empty components (leading, trailing or doubled '\') dropped.
std::string ChildPath(std::string_view parent, std::string_view sub)
{
    // With parent "P", the sub-key "\a\\b\" gives "P\a\b". An empty sub-key gives the parent's
    // path itself.
    std::string path(parent);
    size_t at = 0;
    while (at <= sub.size()) {
        size_t end = std::min(sub.find('\\', at), sub.size());
        if (end > at) {
            if (!path.empty())
                path += '\\';
            path += sub.substr(at, end - at);
        }
        at = end + 1;
    }
    return path;
}

} // namespace

HKEY const HKEY_CLASSES_ROOT = &g_classesRoot;
HKEY const HKEY_CURRENT_USER = &g_currentUser;

LONG RegCreateKey(HKEY parent, std::string_view subKey, HKEY* result)
{
    // An existing key is simply opened. *result is written only on success.
    std::optional<HKEY__> base = Resolve(parent);
    if (!base || !result)
        return ERROR_INVALID_HANDLE;
    std::string path = ChildPath(base->path, subKey);
    HiveLock lock(base->hive, true);
    Loaded loaded = Load(base->hive);
    // A parent deleted since it was opened is refused, not brought back.
    if (!loaded.hive.contains(Lower(base->path)))
        return ERROR_FILE_NOT_FOUND;
    // Every key on the way is created too, so enumeration sees each level.
    bool changed = loaded.corrupt;
    // Starts past the parent, which exists. From "Software" to "Software\tormica\insound" it
    // starts at 9 and visits "Software\tormica" (end 16), then the full path (end 24).
    for (size_t at = base->path.empty() ? 0 : base->path.size() + 1; at < path.size();) {
        size_t end = std::min(path.find('\\', at), path.size());
        std::string partial = path.substr(0, end);
        StoredKey& key = loaded.hive[Lower(partial)];
        // An empty path marks an entry that operator[] has just made; a key already there keeps
        // its first spelling.
        if (key.path.empty()) {
            key.path = partial;
            changed = true;
        }
        at = end + 1;
    }
    // Opening what already exists writes nothing, unless the store was damaged and has to be
    // replaced.
    if (changed) {
        if (LONG status = Save(base->hive, loaded); status != ERROR_SUCCESS)
            return status;
    }
    *result = NewHandle(base->hive, loaded.hive[Lower(path)].path);
    return ERROR_SUCCESS;
}

LONG RegOpenKey(HKEY parent, std::string_view subKey, HKEY* result)
{
    std::optional<HKEY__> base = Resolve(parent);
    if (!base || !result)
        return ERROR_INVALID_HANDLE;
    std::string path = ChildPath(base->path, subKey);
    HiveLock lock(base->hive, false);
    Loaded loaded = Load(base->hive);
    // Creates nothing on the way. An empty sub-key gives a second handle to the same key.
    auto it = loaded.hive.find(Lower(path));
    if (it == loaded.hive.end())
        return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(base->hive, it->second.path);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER)
        return ERROR_SUCCESS;
    HandleTable& table = Handles();
    std::lock_guard lock(table.mutex);
    // Erasing also frees the object behind the handle.
    return table.open.erase(key) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValue(HKEY key, std::string_view name, std::string& value)
{
    std::optional<HKEY__> base = Resolve(key);
    if (!base)
        return ERROR_INVALID_HANDLE;
    HiveLock lock(base->hive, false);
    Loaded loaded = Load(base->hive);
    auto it = loaded.hive.find(Lower(base->path));
    if (it == loaded.hive.end())
        return ERROR_FILE_NOT_FOUND;
    // A missing value gives the same code as a missing key, and the caller's string is left
    // untouched.
    auto found = it->second.values.find(Lower(name));
    if (found == it->second.values.end())
        return ERROR_FILE_NOT_FOUND;
    value = found->second.data;
    return ERROR_SUCCESS;
}

LONG RegSetValue(HKEY key, std::string_view name, std::string_view value)
{
    std::optional<HKEY__> base = Resolve(key);
    if (!base)
        return ERROR_INVALID_HANDLE;
    HiveLock lock(base->hive, true);
    Loaded loaded = Load(base->hive);
    auto it = loaded.hive.find(Lower(base->path));
    if (it == loaded.hive.end())
        return ERROR_FILE_NOT_FOUND; // deleted since it was opened
    // Creates the value if needed. Setting it again under another case changes the data but keeps
    // the first spelling.
    StoredValue& stored = it->second.values[Lower(name)];
    if (stored.name.empty())
        stored.name = name;
    stored.data = value;
    return Save(base->hive, loaded);
}

LONG RegDeleteValue(HKEY key, std::string_view name)
{
    std::optional<HKEY__> base = Resolve(key);
    if (!base)
        return ERROR_INVALID_HANDLE;
    HiveLock lock(base->hive, true);
    Loaded loaded = Load(base->hive);
    auto it = loaded.hive.find(Lower(base->path));
    // The erase happens inside this test, so nothing is written when there was nothing to remove.
    if (it == loaded.hive.end() || it->second.values.erase(Lower(name)) == 0)
        return ERROR_FILE_NOT_FOUND;
    return Save(base->hive, loaded);
}

LONG RegDeleteTree(HKEY parent, std::string_view subKey)
{
    std::optional<HKEY__> base = Resolve(parent);
    if (!base)
        return ERROR_INVALID_HANDLE;
    // An empty sub-key deletes the parent handle's own key with all below it. Handles to deleted
    // keys stay in the table until closed.
    std::string path = Lower(ChildPath(base->path, subKey));
    if (path.empty())
        return ERROR_ACCESS_DENIED; // a hive itself cannot be deleted
    HiveLock lock(base->hive, true);
    Loaded loaded = Load(base->hive);
    if (!loaded.hive.contains(path))
        return ERROR_FILE_NOT_FOUND;
    // The closing '\' protects siblings: deleting "software\tor" must not take "software\tormica"
    // along.
    std::string below = path + '\\';
    std::erase_if(loaded.hive, [&](const auto& entry) { return entry.first == path || entry.first.starts_with(below); });
    return Save(base->hive, loaded);
}

std::vector<std::string> RegEnumKeys(HKEY key)
{
    // An unknown handle, a deleted key and a key without sub-keys all give an empty list.
    std::vector<std::string> names;
    std::optional<HKEY__> base = Resolve(key);
    if (!base)
        return names;
    HiveLock lock(base->hive, false);
    Loaded loaded = Load(base->hive);
    std::string prefix = base->path.empty() ? std::string() : Lower(base->path) + '\\';
    for (const auto& [lower, stored] : loaded.hive) {
        if (lower.empty() || !lower.starts_with(prefix) || lower.size() == prefix.size())
            continue;
        // A further '\' means a deeper level: under "software\" (9 bytes), "software\tormica" is
        // listed and "software\tormica\insound" is not. The folded prefix length also fits the
        // stored path, as folding keeps lengths.
        if (lower.find('\\', prefix.size()) == std::string::npos)
            names.push_back(stored.path.substr(prefix.size()));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    return names;
}

namespace platform {

std::string RegistryDir()
{
    // Read from the environment on every call. An empty variable counts as unset, and
    // XDG_CONFIG_HOME is used only when absolute.
    if (const char* dir = std::getenv("QORB_REGISTRY_DIR"); dir && *dir)
        return dir;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return std::string(config) + "/tormica";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Without HOME, the home folder comes from the user's password entry, or is /tmp if there
        // is none.
        const passwd* user = ::getpwuid(::getuid());
        home = user && user->pw_dir ? user->pw_dir : "/tmp";
    }
    return std::string(home) + "/.config/tormica";
}

} // namespace platform
