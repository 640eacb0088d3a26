// packc: compiles a resource-pack manifest into a resource library file.
//
//   packc <manifest> <output>
//
// Manifest lines (blank lines and lines starting with '#' are skipped):
//   string <id> <text>      the rest of the line, UTF-8, stored as GBK
//   dialog <id> <file>      a dialog template's script (platform/ui/DialogTemplate.h) in
//                           UTF-8, checked and stored as GBK
//   bitmap <NAME> <file>    files are relative to the manifest's folder
//   icon <NAME> <file>
//   wave <NAME> <file>

#include "platform/sys/Path.h"
#include "platform/sys/ResourcePackWriter.h"
#include "platform/sys/Text.h"
#include "platform/ui/DialogTemplate.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

using namespace platform;

namespace {

// Cuts the next word off the front of rest and returns it as a view into the same text. Only
// spaces separate words, and just one space after the word is dropped: "12  two" gives "12" and
// leaves " two", so further leading spaces of a string's text survive. At the end of the text both
// the word and rest are empty.
std::string_view NextWord(std::string_view& rest)
{
    size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    // Without a following space find returns npos, and min turns that into the end of the text.
    size_t end = std::min(rest.find(' '), rest.size());
    std::string_view word = rest.substr(0, end);
    // The +1 skips the separating space. After the last word there is none, and min keeps the
    // removal within the view.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return word;
}

// The error of one line, or nothing when it was added.
std::optional<uint32_t> Id(std::string_view word)
{
    uint32_t id = 0;
    // The whole word must be a decimal number that fits 32 bits. "12x" and "0x10" stop at the x
    // and are refused, and so are "-1" and 4294967296.
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), id);
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return id;
}

std::string FilePath(std::string_view folder, std::string_view file)
{
    return folder.empty() ? std::string(file) : std::string(folder) + "/" + std::string(file);
}

// Compiles one manifest line into the writer. Strings and dialogs have a numeric id and are stored
// as GBK text; the other kinds have a name and their file's bytes are stored as read.
std::optional<std::string> CompileLine(std::string_view line, std::string_view folder, ResourcePackWriter& writer)
{
    std::string_view rest = line;
    std::string_view kindWord = NextWord(rest);
    if (kindWord == "string" || kindWord == "dialog") {
        std::string_view idWord = NextWord(rest);
        std::optional<uint32_t> id = Id(idWord);
        if (!id)
            return "bad " + std::string(kindWord) + " id \"" + std::string(idWord) + "\"";
        // For a string this is the text itself, inner spaces included. For a dialog it is replaced
        // by the contents of the file named there.
        std::optional<std::string> utf8 = std::string(rest);
        if (kindWord == "dialog") {
            std::string path = FilePath(folder, NextWord(rest));
            utf8 = ReadWholeFile(path);
            if (!utf8)
                return "cannot read " + path;
        }
        std::string text = GbkFromUtf8(*utf8);
        // Converting back and comparing finds characters that GBK cannot hold, such as an emoji,
        // before a damaged text is stored.
        if (Utf8FromGbk(text) != *utf8)
            return "text has characters without a GBK form";
        // The parsed template is thrown away; the text is what goes into the pack. Parsing here
        // makes a bad script fail the build.
        if (kindWord == "dialog" && !ParseDialogTemplate(text))
            return "the dialog template is refused (QORB_DEBUG=1 tells why)";
        if (!writer.Add(kindWord == "string" ? ResourceKind::String : ResourceKind::Dialog, *id, text))
            return "repeated " + std::string(kindWord) + " id " + std::to_string(*id);
        return std::nullopt;
    }
    ResourceKind kind;
    if (kindWord == "bitmap")
        kind = ResourceKind::Bitmap;
    else if (kindWord == "icon")
        kind = ResourceKind::Icon;
    else if (kindWord == "wave")
        kind = ResourceKind::Wave;
    else
        return "unknown entry \"" + std::string(kindWord) + "\"";
    std::string_view name = NextWord(rest);
    std::string_view file = NextWord(rest);
    // Exactly two words must follow the kind. A file name with a space is refused: in "bitmap LOGO
    // my logo.bmp" the word logo.bmp is one too many.
    if (name.empty() || file.empty() || !NextWord(rest).empty())
        return "expected: " + std::string(kindWord) + " NAME file";
    std::string path = FilePath(folder, file);
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes)
        return "cannot read " + path;
    if (!writer.Add(kind, name, *bytes))
        return "bad or repeated name \"" + std::string(name) + "\"";
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: packc <manifest> <output>\n");
        return 2;
    }
    std::string_view manifestPath = argv[1];
    std::optional<std::string> manifest = ReadWholeFile(manifestPath);
    if (!manifest) {
        std::fprintf(stderr, "packc: cannot read %s\n", argv[1]);
        return 1;
    }
    ResourcePackWriter writer;
    std::string_view rest = *manifest;
    bool failed = false;
    // Skipped lines are counted too, because continue still runs the increment, so the number in a
    // message matches the line in an editor.
    for (int number = 1; !rest.empty(); ++number) {
        size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The blank test comes first because front() needs a line that is not empty. A '#' after
        // leading spaces does not make a comment; such a line is compiled and refused.
        if (line.find_first_not_of(' ') == std::string_view::npos || line.front() == '#')
            continue;
        // An error does not end the loop, so one run reports all the bad lines.
        if (std::optional<std::string> error = CompileLine(line, FolderOf(manifestPath), writer)) {
            std::fprintf(stderr, "%s:%d: %s\n", argv[1], number, error->c_str());
            failed = true;
        }
    }
    std::string pack;
    if (!failed && !writer.Write(pack)) {
        std::fprintf(stderr, "packc: %s: pack too large\n", argv[1]);
        failed = true;
    }
    if (failed)
        return 1;
    // Reached only when all lines compiled and the pack was built, so a failed manifest leaves the
    // output file untouched.
    if (!WriteFileAtomically(argv[2], pack)) {
        std::fprintf(stderr, "packc: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
