/*
 * Saves values as JSON text, optionally with shortened decimals and encryption, and loads them
 * back. A save serializes, formats, encrypts and then writes, in that order, inside GuardSave. A
 * load reverses the encryption, filters out texts that hold no value, and hands the rest to the
 * reader inside GuardLoad. Problems found by those filters are logged and end the load normally,
 * so the file stays in place; exceptions go through the damaged-file rule instead.
 */
#include "framework/Core/Storage/JsonSystem.h"

#include "framework/Core/Storage/IOUtility.h"
#include "framework/Core/Storage/Obfuscator.h"
#include "framework/Development/Debug/Logg.h"

#include "engine/io/crypto.h"
#include "engine/io/format.h"

#include <optional>

namespace Zarvo {

namespace {

// Compares with ASCII digits directly, so neither the locale nor a negative char value matters.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsBlank(std::string_view text)
{
    for (const char c : text) {
        if (!IsWhiteSpace(c)) {
            return false;
        }
    }
    return true;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The text of the file's bytes, without a leading byte-order mark.
std::string TextOf(const std::vector<uint8_t>& bytes)
{
    size_t start = 0;
    // The mark would otherwise count as content: a file holding nothing else would not be seen as
    // blank, and the comparison with "null" would fail.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        start = 3;
    }
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}

} // namespace

// Scans the text once, copying everything except numbers with a fraction, which are rewritten with
// the given number of decimals. With 2 places, {"a":1.2345,"b":7} becomes {"a":1.23,"b":7}: the
// integer is left alone.
std::string JsonSystem::FormatJsonDecimals(std::string_view json, int32_t decimalPlaces, bool isEncrypted)
{
    const std::string format = "F" + std::to_string(decimalPlaces);
    std::string out;
    out.reserve(json.size() + json.size() / 4);
    bool inString = false;
    size_t i = 0;
    while (i < json.size()) {
        const char c = json[i];
        if (inString) {
            out += c;
            // An escaped character is copied together with its backslash, so an escaped quote does
            // not end the string and digits after it stay untouched.
            if (c == '\\' && i + 1 < json.size()) {
                out += json[i + 1];
                i += 2;
                continue;
            }
            inString = c != '"';
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        // Signs and exponent letters are copied here too, so in -1.5e10 only 1.5 is reformatted,
        // and 10 passes as a separate run of digits.
        if (!IsDigit(c)) {
            out += c;
            ++i;
            continue;
        }
        // The digits of a number token, and its fraction when it has one.
        const size_t start = i;
        while (i < json.size() && IsDigit(json[i])) {
            ++i;
        }
        // A digit must follow the dot. The bounds test comes first so that text ending in a dot is
        // not read past its end.
        if (i + 1 < json.size() && json[i] == '.' && IsDigit(json[i + 1])) {
            i += 2;
            while (i < json.size() && IsDigit(json[i])) {
                ++i;
            }
            const std::string_view digits = json.substr(start, i - start);
            const std::optional<double> number = engine::TryParseDouble(digits, engine::NumberStyle::Any);
            // Digits that do not parse are kept as they were, so no number is dropped.
            out += number ? engine::FormatNumber(*number, format) : std::string(digits);
        } else {
            out += json.substr(start, i - start);
        }
    }
    Logg::Log(
        "[Format Json Decimals]: " + (isEncrypted ? std::string("(not shown: the file is encrypted)") : out),
        engine::Color::yellow);
    return out;
}

void JsonSystem::SaveJson(
    const std::string& fileName, bool ableEncrypt, const std::function<std::string()>& serialize)
{
    const std::string key = fileName + std::string(kExtension);
    GuardSave(key, "  ", [&] {
        const std::optional<std::string> path = IOUtility::FilePath(key);
        if (!path) {
            throw engine::ArgumentException("Invalid file name");
        }
        std::string text = serialize();
        // Formatting comes before encryption because it needs readable text. The stored numbers
        // carry the shortened decimals, so a later load does not get the full precision back.
        if (IsFormatDecimals) {
            text = FormatJsonDecimals(text, DecimalPlaces, ableEncrypt);
        }
        const std::string name = IOUtility::LastComponent(key);
        if (ableEncrypt) {
            WriteWhole(name, Obfuscator::Encrypt(engine::io::AsBytes(text), IOUtility::encryptKey()));
        } else {
            WriteWhole(name, engine::io::AsBytes(text));
        }
        Logg::Log("[Save File Success]: " + key + " \n " + *path, engine::Color::green);
    });
}

void JsonSystem::LoadJson(
    const std::string& fileName, bool ableEncrypt, bool keepDamaged, const ReadText& read)
{
    const std::string key = fileName + std::string(kExtension);
    GuardLoad(key, "\n", keepDamaged, [&](LoadState& state) {
        const std::string name = IOUtility::LastComponent(key);
        const std::optional<std::string> path = IOUtility::FilePath(key);
        if (!path || !Exists(name)) {
            Logg::LogError("[Load File Error]: " + key + " NOT found at " + path.value_or(""));
            return;
        }
        const std::vector<uint8_t> bytes = ReadWhole(name);
        // Recorded before decryption, so that a failure there is treated as damage to a file that
        // had content.
        state.hadBytes = !bytes.empty();
        std::string text;
        if (ableEncrypt) {
            if (bytes.empty()) {
                Logg::LogError("[Load File Error]: " + key + " is empty or corrupt");
                return;
            }
            const std::vector<uint8_t> plain = Obfuscator::Decrypt(bytes, IOUtility::encryptKey());
            // Set once decryption has succeeded; from then on ReadValue hides the reader's
            // message, which may quote the plain text.
            state.decrypted = true;
            text.assign(plain.begin(), plain.end());
        } else {
            text = TextOf(bytes);
        }
        // Also catches encrypted files whose decrypted text is blank, which the byte count above
        // cannot show.
        if (IsBlank(text)) {
            Logg::LogError("[Load File Error]: " + key + " is empty");
            return;
        }
        // Trimming lets " null\n" match as well. A null inside a record does not match and is left
        // to the reader.
        if (Trimmed(text) == "null") {
            Logg::LogError("[Load File Error]: " + key + " deserialized to null");
            return;
        }
        // The success line follows the reader, so a text that does not parse logs just the
        // failure.
        ReadValue(read, text, state, "the decrypted text does not read as the stored value");
        Logg::Log("[Load File Success]: " + key + "\n" + *path, engine::Color::green);
    });
}

} // namespace Zarvo
