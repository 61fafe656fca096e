/*
 * Keeps typed settings in a map and moves them to and from a JSON file. Construction loads the
 * file, or its backup when the file gives no usable values; after that the setters change only the
 * map, and Save turns it into text for AtomicWrite. Stored text enters through Parse, for Load and
 * Deserialize alike, and values set by code enter through Set, so the map holds only UTF-8 keys
 * and texts. The mutex is not recursive: code that already holds it calls SerializeLocked, not
 * Serialize. The static functions at the end forward to the current Runtime's store.
 */
#include "engine/io/preferences.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/atomic_write.h"
#include "engine/io/damaged_file.h"
#include "engine/io/data_folder.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace engine {

namespace io {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// These names are the type tags in the file. Parse and SerializeLocked share them, so changing one
// makes existing files fail with "unknown type".
constexpr std::string_view kInt = "int";
constexpr std::string_view kFloat = "float";
constexpr std::string_view kString = "string";

// Length of the valid UTF-8 sequence starting at `i`, 0 when none starts there.
size_t Utf8SequenceLength(std::string_view text, size_t i)
{
    // The cast matters where char is signed: a byte such as 0xE2 would be negative there and miss
    // the lead-byte tests.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        return 1;
    }
    size_t length = 0;
    // Smallest code point that needs this length. It rejects overlong forms: C0 80 decodes to 0,
    // which is below 0x80.
    uint32_t min = 0;
    uint32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
        code = lead & 0x07u;
    } else {
        // A continuation byte (80 to BF) or F8 and above cannot start a sequence.
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits. E2 82 AC starts with 2, becomes 0x82, then 0x20AC,
        // which is at least 0x800 and so valid with length 3.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return (code < min || code > 0x10FFFF || surrogate) ? 0 : length;
}

bool IsUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

// Each byte that starts no valid sequence becomes U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view text)
{
    std::string out;
    // A replacement turns one byte into three, so the extra 8 bytes cover four of them before the
    // string has to grow.
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a sequence cut short gives one mark per byte: E2 82 at
            // the end of the text becomes two U+FFFD.
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

std::string Quoted(std::string_view key)
{
    std::string text = "\"";
    text += key;
    text += '"';
    return text;
}

// How far reading got, not whether the content is valid: Read can still be followed by a failed
// Parse. Load treats the three cases differently, and only content that was read and did not parse
// counts as damaged.
enum class ReadStatus {
    Missing,
    Read,
    Failed,
};

ReadStatus ReadFile(const fs::path& path, std::string& out, std::string& reason)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Only a definite "not found" is Missing. Other status errors, such as a denied folder, go on
    // to the check below and end as Failed.
    if (status.type() == fs::file_type::not_found) {
        return ReadStatus::Missing;
    }
    std::ifstream in(path, std::ios::binary);
    // The type is tested as well because some standard libraries open a directory as a stream
    // without an error.
    if (!in || status.type() != fs::file_type::regular) {
        reason = "cannot be read";
        return ReadStatus::Failed;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        reason = "cannot be read";
        return ReadStatus::Failed;
    }
    return ReadStatus::Read;
}

} // namespace

PreferencesStore::PreferencesStore(fs::path file)
    : file_(std::move(file))
{
    Load();
}

std::unique_ptr<PreferencesStore> PreferencesStore::MakeDefault()
{
    return std::make_unique<PreferencesStore>(DataFolder() / "prefs.json");
}

// Tries the main file, then the backup, and builds one log line from what happened to both. It
// takes no lock because only the constructor calls it, before another thread can have the store.
void PreferencesStore::Load()
{
    fs::path backup = file_;
    // Appends to the whole name, so "prefs.json" gives "prefs.json.bak"; replace_extension would
    // give "prefs.bak".
    backup += ".bak";
    const std::string name = file_.filename().string();
    const std::string backupName = backup.filename().string();

    std::string text;
    std::string reason;
    const ReadStatus main = ReadFile(file_, text, reason);
    if (main == ReadStatus::Read && Parse(text, values_, reason)) {
        return;
    }
    // Only the backup is left: the main file is damaged or cannot be read, or it is missing after a
    // save that stopped before the new file was in place.
    std::string backupReason;
    const ReadStatus second = ReadFile(backup, text, backupReason);
    // The status is tested first because a missing backup leaves `text` with the main file's
    // content, which must not be parsed again as the backup's.
    const bool backupRead = second == ReadStatus::Read && Parse(text, values_, backupReason);

    // What became of the backup, the end of the one line.
    std::string fallback;
    if (backupRead) {
        fallback = "read the values of " + backupName;
    } else {
        if (second == ReadStatus::Missing) {
            fallback = backupName + " is missing; ";
        } else if (second == ReadStatus::Failed) {
            fallback = backupName + " cannot be read; ";
        } else {
            std::string error;
            // The backup parsed badly, so it is moved away before a later save can touch it. An
            // empty path means the move failed; the file is then listed for Save to try again.
            const fs::path kept = MoveDamagedFile(backup, error);
            fallback = backupName + " is damaged (" + backupReason + "), ";
            if (kept.empty()) {
                fallback += "cannot be kept aside (" + error + ") and stays where it is; ";
                damagedInPlace_.push_back(backup);
            } else {
                fallback += "kept as " + kept.filename().string() + "; ";
            }
        }
        // Reached only without a usable backup. With a damaged main file and no backup the ending
        // reads "prefs.json.bak is missing; starting empty".
        fallback += "starting empty";
    }

    // `reason` still describes the main file here, as the backup's trouble went to `backupReason`.
    // The main file is set aside even when the backup supplied the values.
    if (main == ReadStatus::Read) {
        if (KeepDamagedFile(file_, {.owner = "Preferences", .reason = reason, .fallback = fallback})
                .empty()) {
            damagedInPlace_.push_back(file_);
        }
    } else if (main == ReadStatus::Failed) {
        // An unreadable main file is reported but not moved, since its content was never seen to
        // be damaged.
        Debug::LogWarning("Preferences: " + name + " cannot be read; " + fallback);
    } else if (second != ReadStatus::Missing) {
        // With both files missing nothing is logged: that is the normal state before the first
        // save.
        Debug::LogWarning("Preferences: " + name + " is missing; " + fallback);
    }
}

// Checks the whole text before it touches `out`. The first bad entry rejects everything, so
// callers never see half a file.
bool PreferencesStore::Parse(std::string_view text, Values& out, std::string& reason)
{
    json document;
    try {
        // Empty text and invalid UTF-8 throw here too, so a file of zero bytes counts as damaged.
        document = json::parse(text.begin(), text.end());
    } catch (const json::exception& error) {
        reason = error.what();
        return false;
    }
    if (!document.is_object()) {
        reason = "not an object";
        return false;
    }
    Values values;
    for (const auto& item : document.items()) {
        // Named references, not a structured binding: the lambda below captures them.
        const std::string& key = item.key();
        const json& slot = item.value();
        const auto bad = [&](std::string_view why) {
            reason = "key " + Quoted(key) + ": " + std::string(why);
            return false;
        };
        // The single member's name is the type and its content the value, as in {"int": 5}. Two
        // members would leave the type ambiguous.
        if (!slot.is_object() || slot.size() != 1) {
            return bad("expected one typed value");
        }
        const auto entry = slot.begin();
        const std::string& type = entry.key();
        const json& value = entry.value();
        if (type == kInt) {
            // The library stores non-negative integers as unsigned, and is_number_integer is true
            // for those too. Testing unsigned first keeps a number above the int64_t range from
            // wrapping in the signed branch. 2147483648 is refused here, while -2147483648 passes
            // below.
            if (value.is_number_unsigned()) {
                const auto number = value.get<uint64_t>();
                if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                    return bad("int out of range");
                }
                values.emplace(key, static_cast<int32_t>(number));
            } else if (value.is_number_integer()) {
                const auto number = value.get<int64_t>();
                if (number < std::numeric_limits<int32_t>::min()
                    || number > std::numeric_limits<int32_t>::max()) {
                    return bad("int out of range");
                }
                values.emplace(key, static_cast<int32_t>(number));
            } else {
                // Numbers with a fraction or exponent end here, even 3.0, because the library
                // parses them as floating point.
                return bad("int is not an integer");
            }
        } else if (type == kFloat) {
            // The text form is what SerializeLocked writes. Unlike a JSON number it can also hold
            // "inf" and "nan", which from_chars accepts.
            if (value.is_string()) {
                const auto& digits = value.get_ref<const std::string&>();
                float number = 0.0f;
                const char* end = digits.data() + digits.size();
                const auto [ptr, error] = std::from_chars(digits.data(), end, number);
                // from_chars stops at the first character it cannot use, so `ptr` must reach the
                // end: "1.5x" would otherwise be read as 1.5.
                if (digits.empty() || error != std::errc() || ptr != end) {
                    return bad("float text is not a number");
                }
                values.emplace(key, number);
            } else if (value.is_number()) {
                const auto number = value.get<double>();
                // A plain JSON number is accepted too, but converting a double beyond float's
                // range is undefined. 1e39 is finite as a double and above float's limit of about
                // 3.4e38, so it is refused.
                if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
                    return bad("float out of range");
                }
                values.emplace(key, static_cast<float>(number));
            } else {
                return bad("float is not a number");
            }
        } else if (type == kString) {
            if (!value.is_string()) {
                return bad("string is not a text");
            }
            values.emplace(key, value.get<std::string>());
        } else {
            return bad("unknown type");
        }
    }
    // Everything passed, so the old content is replaced in one step.
    out = std::move(values);
    return true;
}

std::string PreferencesStore::Serialize() const
{
    std::lock_guard lock(mutex_);
    return SerializeLocked();
}

std::string PreferencesStore::SerializeLocked() const
{
    json document = json::object();
    for (const auto& [key, value] : values_) {
        json slot = json::object();
        if (const auto* i = std::get_if<int32_t>(&value)) {
            slot[kInt] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            // Stored as text, not as a JSON number, to match the string branch in Parse.
            slot[kFloat] = FloatToString(*f);
        } else {
            slot[kString] = std::get<std::string>(value);
        }
        document[key] = std::move(slot);
    }
    std::string text = document.dump(2, ' ', false, json::error_handler_t::replace);
    text += '\n';
    return text;
}

bool PreferencesStore::Deserialize(std::string_view text, std::string* reason)
{
    // Parsed into a local map without the lock, so other threads wait only for the final move.
    Values values;
    std::string why;
    if (!Parse(text, values, why)) {
        if (reason != nullptr) {
            *reason = std::move(why);
        }
        return false;
    }
    std::lock_guard lock(mutex_);
    values_ = std::move(values);
    return true;
}

void PreferencesStore::Set(std::string_view key, Value value)
{
    // A bad key is refused, not repaired: replacing bytes would turn the different keys FE and FF
    // into the same U+FFFD.
    if (!IsUtf8(key)) {
        Debug::LogError("Preferences: refused a key that is not UTF-8");
        return;
    }
    if (auto* text = std::get_if<std::string>(&value); text != nullptr && !IsUtf8(*text)) {
        Debug::LogWarning(
            "Preferences: the text of key " + Quoted(key) + " is not UTF-8; invalid bytes kept as U+FFFD");
        *text = ReplaceInvalidUtf8(*text);
    }
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end()) {
        // The new value may have another type. After SetInt and then SetFloat on one key, GetInt
        // returns its fallback.
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void PreferencesStore::SetInt(std::string_view key, int32_t value)
{
    Set(key, Value(std::in_place_type<int32_t>, value));
}

void PreferencesStore::SetFloat(std::string_view key, float value)
{
    Set(key, Value(std::in_place_type<float>, value));
}

void PreferencesStore::SetString(std::string_view key, std::string_view value)
{
    // The alternative is named because std::string's constructor from a string_view is explicit,
    // so the variant would not convert it by itself.
    Set(key, Value(std::in_place_type<std::string>, value));
}

int32_t PreferencesStore::GetInt(std::string_view key, int32_t fallback) const
{
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    // get_if gives null for another type, so a missing key and a wrong type both end in the
    // fallback.
    const auto* value = it != values_.end() ? std::get_if<int32_t>(&it->second) : nullptr;
    return value != nullptr ? *value : fallback;
}

float PreferencesStore::GetFloat(std::string_view key, float fallback) const
{
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    const auto* value = it != values_.end() ? std::get_if<float>(&it->second) : nullptr;
    return value != nullptr ? *value : fallback;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view fallback) const
{
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    const auto* value = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
    // The text is copied while the lock is held, so later changes to the key cannot affect the
    // result.
    return value != nullptr ? *value : std::string(fallback);
}

bool PreferencesStore::HasKey(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PreferencesStore::DeleteKey(std::string_view key)
{
    std::lock_guard lock(mutex_);
    if (const auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
    }
}

void PreferencesStore::DeleteAll()
{
    std::lock_guard lock(mutex_);
    // Only memory is cleared; the file keeps its values until Save.
    values_.clear();
}

size_t PreferencesStore::size() const
{
    std::lock_guard lock(mutex_);
    return values_.size();
}

// Holds the lock through the write, so saves from two threads run one after the other and values
// cannot change meanwhile.
bool PreferencesStore::Save()
{
    std::lock_guard lock(mutex_);
    // A damaged file that could not be moved aside when it was read is never saved over.
    while (!damagedInPlace_.empty()) {
        std::string error;
        const fs::path& damaged = damagedInPlace_.back();
        std::error_code gone;
        // symlink_status does not follow links, so a link with no target still counts as present.
        // A file that has since gone needs no move and just leaves the list.
        if (fs::exists(fs::symlink_status(damaged, gone)) && MoveDamagedFile(damaged, error).empty()) {
            Debug::LogError("Preferences: not saved: the damaged " + damaged.filename().string()
                + " cannot be kept aside (" + error + ")");
            // The path stays listed, so the next Save tries the move again.
            return false;
        }
        damagedInPlace_.pop_back();
    }
    return AtomicWrite(file_, SerializeLocked()).ok();
}

} // namespace io

void Preferences::SetInt(std::string_view key, int32_t value)
{
    if (auto* store = GetOrAddSubsystem<io::PreferencesStore>()) {
        store->SetInt(key, value);
    }
}

void Preferences::SetFloat(std::string_view key, float value)
{
    if (auto* store = GetOrAddSubsystem<io::PreferencesStore>()) {
        store->SetFloat(key, value);
    }
}

void Preferences::SetString(std::string_view key, std::string_view value)
{
    if (auto* store = GetOrAddSubsystem<io::PreferencesStore>()) {
        store->SetString(key, value);
    }
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue)
{
    const auto* store = GetOrAddSubsystem<io::PreferencesStore>();
    return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue)
{
    const auto* store = GetOrAddSubsystem<io::PreferencesStore>();
    return store != nullptr ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue)
{
    const auto* store = GetOrAddSubsystem<io::PreferencesStore>();
    return store != nullptr ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key)
{
    const auto* store = GetOrAddSubsystem<io::PreferencesStore>();
    return store != nullptr && store->HasKey(key);
}

void Preferences::DeleteKey(std::string_view key)
{
    if (auto* store = GetOrAddSubsystem<io::PreferencesStore>()) {
        store->DeleteKey(key);
    }
}

void Preferences::DeleteAll()
{
    if (auto* store = GetOrAddSubsystem<io::PreferencesStore>()) {
        store->DeleteAll();
    }
}

bool Preferences::Save()
{
    auto* store = GetOrAddSubsystem<io::PreferencesStore>();
    // False also when there is no Runtime, so a caller can tell that nothing was stored.
    return store != nullptr && store->Save();
}

} // namespace engine
