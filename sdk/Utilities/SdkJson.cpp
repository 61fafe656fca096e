/*
 * Turns JSON text into a tree of Value and such a tree back into text. Reading is a recursive
 * descent: NextToken classifies what comes next, ParseByToken passes it to the reader of that
 * kind, and the list and map readers call both again for their contents. They share one position
 * in the text, so each step relies on exactly what the step before it consumed. Writing walks the
 * tree by the type each Value holds and appends to a single builder.
 */
#include "sdk/Utilities/SdkJson.h"

#include "engine/core/text.h"
#include "engine/text/text_markup.h"

#include <charconv>
#include <system_error>
#include <type_traits>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

constexpr bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The end marker kEnd lies outside these ranges too, so a caller that peeks past the text gets -1
// without a separate test.
int HexDigit(char32_t c)
{
    if (c >= '0' && c <= '9') {
        return static_cast<int>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<int>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<int>(c - 'A' + 10);
    }
    return -1;
}

// UTF-16 code units of \u escapes, joined into characters: a high surrogate waits for the low one
// that may follow; anything else after it, or a low one alone, is U+FFFD.
class Utf16Joiner {
public:
    explicit Utf16Joiner(std::string& out)
        : out_(out)
    {
    }
    void AddUnit(char32_t unit)
    {
        // The escapes D83D and DE00 join as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (high_ != 0 && IsLowSurrogate(unit)) {
            engine::AppendUtf8(out_, 0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
            high_ = 0;
            return;
        }
        // No pair was formed, so a high half still waiting is written as U+FFFD before the new
        // unit, which keeps the order. Of two high halves in a row, the first is replaced and the
        // second waits.
        Flush();
        if (IsHighSurrogate(unit)) {
            high_ = unit;
        } else {
            engine::AppendUtf8(out_, IsLowSurrogate(unit) ? kReplacement : unit);
        }
    }
    void AddCharacter(char32_t code)
    {
        // A plain character between two halves breaks the pair.
        Flush();
        engine::AppendUtf8(out_, code);
    }
    // Has to run when the string ends as well, or a high half in last place would vanish without a
    // trace.
    void Flush()
    {
        if (high_ != 0) {
            engine::AppendUtf8(out_, kReplacement);
            high_ = 0;
        }
    }

private:
    std::string& out_;
    // 0 means that nothing waits; no high surrogate has that value.
    char32_t high_ = 0;
};

// The whole word as a T, or nothing.
template <typename T>
bool ParseWhole(std::string_view word, T& value)
{
    const char* end = word.data() + word.size();
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(word.data(), end, value, std::chars_format::general);
    } else {
        result = std::from_chars(word.data(), end, value);
    }
    // Both tests are needed: from_chars stops at the first character it cannot use and still
    // reports success, so "12ab" would otherwise pass as 12. A number out of range fails by its
    // error code.
    return result.ec == std::errc{} && result.ptr == end;
}

} // namespace

// --- Map ---

SdkJson::Map::Map(std::initializer_list<Entry> entries)
{
    // Going through Set gives a key repeated in the initialiser its first place and its last
    // value.
    for (const Entry& entry : entries) {
        Set(entry.first, entry.second);
    }
}

// index_ holds each key's position in entries_. Entries are neither removed nor reordered, so a
// position stays right once it is stored; a method that erased an entry would have to renumber the
// index.
void SdkJson::Map::Set(std::string key, Value value)
{
    if (const auto found = index_.find(key); found != index_.end()) {
        entries_[found->second].second = std::move(value);
        return;
    }
    // The index takes its copy of the key, and the size as the coming position, before the next
    // line moves the key away and grows the vector.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the vector, so it holds only until a Set adds a new key, which may move
// the entries.
const SdkJson::Value* SdkJson::Map::Find(std::string_view key) const
{
    const auto found = index_.find(key);
    return found != index_.end() ? &entries_[found->second].second : nullptr;
}

size_t SdkJson::Map::size() const
{
    return entries_.size();
}

bool SdkJson::Map::empty() const
{
    return entries_.empty();
}

std::vector<SdkJson::Map::Entry>::const_iterator SdkJson::Map::begin() const
{
    return entries_.begin();
}

std::vector<SdkJson::Map::Entry>::const_iterator SdkJson::Map::end() const
{
    return entries_.end();
}

bool operator==(const SdkJson::Map& a, const SdkJson::Map& b)
{
    // The index follows from the entries, so it needs no comparison of its own.
    return a.entries_ == b.entries_;
}

// --- Value ---

SdkJson::Value::Value(char32_t value)
    : value_(std::string())
{
    // The initialiser has already put an empty text in the variant, so this std::get cannot throw.
    engine::AppendUtf8(std::get<std::string>(value_), value);
}

SdkJson::Value::Value(List value)
    : value_(std::move(value))
{
}

SdkJson::Value::Value(Map value)
    : value_(std::move(value))
{
}

SdkJson::Value::Value(const engine::Boxed& value)
{
    std::visit(
        [this, &value](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (
                std::is_same_v<T,
                    std::
                        monostate> || std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
                value_ = held;
            } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
                // Both widths become int64_t, the kind the parser makes, so a boxed 32-bit 5
                // equals a 5 read from text.
                value_ = static_cast<int64_t>(held);
            } else {
                // A held type with no alternative of its own in the variant is kept as its text
                // form.
                value_ = value.ToString();
            }
        },
        value.value());
}

bool operator==(const SdkJson::Value& a, const SdkJson::Value& b)
{
    // The variant compares the alternative first, so a signed 1 and an unsigned 1 are unequal too.
    return a.value_ == b.value_;
}

// --- Reading ---

SdkJson::Value SdkJson::Deserialize(std::string_view json)
{
    if (json.empty()) {
        return {};
    }
    return Parser::Parse(json);
}

SdkJson::Value SdkJson::Parser::Parse(std::string_view jsonString)
{
    Parser parser(jsonString);
    return parser.ParseByToken(parser.NextToken());
}

bool SdkJson::Parser::IsWhiteSpace(char32_t c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

char32_t SdkJson::Parser::CharReader::Peek() const
{
    if (AtEnd()) {
        return kEnd;
    }
    size_t length = 0;
    // The decoded length is dropped, so the position stays and the next Read returns the same
    // character.
    return engine::DecodeUtf8(text_, at_, length);
}

char32_t SdkJson::Parser::CharReader::Read()
{
    if (AtEnd()) {
        return kEnd;
    }
    size_t length = 0;
    const char32_t c = engine::DecodeUtf8(text_, at_, length);
    // The step is the character's length in bytes; a step of one would land inside a multi-byte
    // character.
    at_ += length;
    return c;
}

void SdkJson::Parser::EatWhitespace()
{
    while (!json.AtEnd() && IsWhiteSpace(json.Peek())) {
        json.Read();
    }
}

std::string_view SdkJson::Parser::NextWord()
{
    const size_t start = json.position();
    while (!json.AtEnd()) {
        const char32_t c = json.Peek();
        // Only ASCII is looked up, because the cast keeps just the low byte: U+012C would
        // otherwise turn into 0x2C, the comma, and cut the word.
        if (IsWhiteSpace(c)
            || (c < 0x80 && WORD_BREAK.find(static_cast<char>(c)) != std::string_view::npos)) {
            break;
        }
        json.Read();
    }
    return json.Slice(start, json.position());
}

// Commas, closing brackets and words are consumed here, since no reader follows to take them.
// Quotes, numbers, colons and opening brackets stay unread, because the code that handles them
// starts by reading them itself. A new token has to keep to one side of this split, or a character
// is skipped or met twice.
SdkJson::Parser::TOKEN SdkJson::Parser::NextToken()
{
    EatWhitespace();
    if (json.AtEnd()) {
        return TOKEN::NONE;
    }
    switch (json.Peek()) {
    case '"':
        return TOKEN::STRING;
    case ',':
        json.Read();
        return TOKEN::COMMA;
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9':
        return TOKEN::NUMBER;
    case ':':
        return TOKEN::COLON;
    case '[':
        return TOKEN::SQUARED_OPEN;
    case ']':
        json.Read();
        return TOKEN::SQUARED_CLOSE;
    case '{':
        return TOKEN::CURLY_OPEN;
    case '}':
        json.Read();
        return TOKEN::CURLY_CLOSE;
    default:
        break;
    }
    // The switch has a case for each WORD_BREAK character, so the word has at least one character.
    // The match is exact, and an unknown word is consumed and gives NONE, the same token as the
    // end of the text: [1, nope] therefore reads as none, not as a shorter list.
    const std::string_view word = NextWord();
    if (word == "false") {
        return TOKEN::FALSE;
    }
    if (word == "true") {
        return TOKEN::TRUE;
    }
    if (word == "null") {
        return TOKEN::NULL_;
    }
    return TOKEN::NONE;
}

SdkJson::Value SdkJson::Parser::ParseByToken(TOKEN token)
{
    switch (token) {
    case TOKEN::STRING:
        return ParseString();
    case TOKEN::NUMBER:
        return ParseNumber();
    case TOKEN::CURLY_OPEN:
        return ParseObject();
    case TOKEN::SQUARED_OPEN:
        return ParseArray();
    case TOKEN::TRUE:
        return true;
    case TOKEN::FALSE:
        return false;
    default:
        // null, and every token that is no value: nothing more is consumed.
        return {};
    }
}

namespace {

// One more level of lists and maps for the parse it belongs to.
class DepthGuard {
public:
    explicit DepthGuard(int32_t& depth)
        : depth_(depth)
    {
        // The limit keeps deeply nested text from using up the call stack, as each level is a
        // further recursion. Level 128 passes and level 129 throws.
        if (++depth_ > SdkJson::MaxDepth) {
            // A constructor that throws gets no destructor call, so the count is taken back by
            // hand.
            --depth_;
            throw SdkJson::ParseError(
                "SdkJson: the text nests more than " + std::to_string(SdkJson::MaxDepth) + " lists and maps");
        }
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int32_t& depth_;
};

} // namespace

SdkJson::Value SdkJson::Parser::ParseObject()
{
    // The guard gives the level back on each return and on an exception, so only nesting counts:
    // maps standing side by side do not add up.
    const DepthGuard guard(depth_);
    Map table;
    json.Read(); // {
    for (;;) {
        switch (NextToken()) {
        case TOKEN::NONE:
            // The pairs read so far are dropped: {"a":1 without its closing bracket is none, not a
            // map with one key.
            return {};
        case TOKEN::COMMA:
            continue;
        case TOKEN::CURLY_CLOSE:
            return table;
        default: {
            // The string reader takes the next character as the opening quote, whatever it is.
            std::string name = ParseString();
            if (NextToken() != TOKEN::COLON) {
                return {};
            }
            json.Read(); // :
            // The value's token may be a comma, which is consumed and reads as none: {"a":,"b":1}
            // gives a none and b 1.
            table.Set(std::move(name), ParseByToken(NextToken()));
            break;
        }
        }
    }
}

SdkJson::Value SdkJson::Parser::ParseArray()
{
    const DepthGuard guard(depth_);
    List array;
    json.Read(); // [
    for (;;) {
        // The token is kept and handed on, because a second NextToken call could already have
        // moved past a word such as true.
        const TOKEN token = NextToken();
        switch (token) {
        case TOKEN::NONE:
            return {};
        case TOKEN::COMMA:
            // Commas separate nothing by themselves: [1,,2] has two elements.
            continue;
        case TOKEN::SQUARED_CLOSE:
            return array;
        case TOKEN::COLON:
            // Nothing consumes a ":" standing for an element: reading on would never end.
            return {};
        default:
            // null adds a none element, so [1,null] has two elements.
            array.push_back(ParseByToken(token));
            break;
        }
    }
}

std::string SdkJson::Parser::ParseString()
{
    std::string s;
    Utf16Joiner joiner(s);
    json.Read(); // the opening quote
    // A string without its closing quote runs to the end of the text and keeps what was read.
    while (!json.AtEnd()) {
        const char32_t c = json.Read();
        if (c == '"') {
            break;
        }
        if (c != '\\') {
            // Goes through the joiner and not straight into s, so a high surrogate waiting from an
            // earlier escape is settled first.
            joiner.AddCharacter(c);
            continue;
        }
        // A backslash as the very last character is dropped.
        if (json.AtEnd()) {
            break;
        }
        const char32_t escape = json.Read();
        switch (escape) {
        case '"':
        case '\\':
        case '/':
            joiner.AddCharacter(escape);
            break;
        case 'b':
            joiner.AddCharacter('\b');
            break;
        case 'f':
            joiner.AddCharacter('\f');
            break;
        case 'n':
            joiner.AddCharacter('\n');
            break;
        case 'r':
            joiner.AddCharacter('\r');
            break;
        case 't':
            joiner.AddCharacter('\t');
            break;
        case 'u': {
            char32_t unit = 0;
            for (int i = 0; i < 4; ++i) {
                // Peeked before it is read, so a character that is no digit stays in the text for
                // whatever reads next.
                const int digit = HexDigit(json.Peek());
                if (digit < 0) {
                    // Not four hexadecimal digits: the string ends here, and reading goes on
                    // with the character that is not one.
                    joiner.Flush();
                    return s;
                }
                json.Read();
                // The first digit is the highest: 00e9 runs through 0, 0, 14 and 14 * 16 + 9 =
                // 233, which is U+00E9.
                unit = unit * 16 + static_cast<char32_t>(digit);
            }
            joiner.AddUnit(unit);
            break;
        }
        default:
            // An escape it does not know: the backslash and the character both vanish.
            break;
        }
    }
    joiner.Flush();
    return s;
}

SdkJson::Value SdkJson::Parser::ParseNumber()
{
    const std::string_view word = NextWord();
    // The dot alone picks the kind, and only this branch understands an exponent: "1.5E3" is 1500.
    if (word.find('.') != std::string_view::npos) {
        double value = 0.0;
        // The returned flag has to decide, since a partial match such as "1.2x" has already
        // written 1.2 into value.
        return ParseWhole(word, value) ? value : 0.0;
    }
    int64_t value = 0;
    // An integer beyond the 64-bit range also ends as 0, as 9223372036854775808 does.
    return ParseWhole(word, value) ? value : int64_t{0};
}

// --- Writing ---

std::string SdkJson::Serialize(const Value& obj, bool prettyPrint)
{
    return Serializer::Serialize(obj, prettyPrint);
}

std::string SdkJson::Serializer::Serialize(const Value& obj, bool prettyPrint)
{
    Serializer serializer(prettyPrint);
    serializer.SerializeValue(obj);
    // A member is not moved on return by itself; without std::move the whole text would be copied.
    return std::move(serializer.builder);
}

void SdkJson::Serializer::SerializeValue(const Value& value)
{
    std::visit(
        [this](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                builder += "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                builder += held ? "true" : "false";
            } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>) {
                // The longest 64-bit integer takes 20 characters, with its sign or unsigned, so
                // the buffer always suffices and the error code needs no test.
                char digits[24];
                const auto result = std::to_chars(digits, digits + sizeof(digits), held);
                builder.append(digits, result.ptr);
            } else if constexpr (std::is_same_v<T, float>) {
                // Floats have a branch of their own because widening one to double first would
                // show its rounding: 0.1f would come out as 0.10000000149011612.
                builder += engine::FloatToString(held);
            } else if constexpr (std::is_same_v<T, double>) {
                builder += engine::DoubleToString(held);
            } else if constexpr (std::is_same_v<T, std::string>) {
                SerializeString(held);
            } else if constexpr (std::is_same_v<T, List>) {
                SerializeArray(held);
            } else {
                // Map is the one alternative left here; a type added to Variant needs its own
                // branch above, or it lands in this one.
                SerializeObject(held);
            }
        },
        value.variant());
}

void SdkJson::Serializer::Indent()
{
    builder.append(static_cast<size_t>(indentLevel) * 4, ' ');
}

void SdkJson::Serializer::LineBreakAndIndent()
{
    // Compact output skips both parts, so the callers need not test the mode.
    if (prettyPrint) {
        builder += '\n';
        Indent();
    }
}

void SdkJson::Serializer::SerializeArray(const List& list)
{
    builder += '[';
    // Raised before the elements and lowered before the closing bracket, which puts the elements
    // one level in and the bracket back in line with its opening.
    ++indentLevel;
    bool first = true;
    for (const Value& element : list) {
        if (!first) {
            builder += ',';
        }
        first = false;
        LineBreakAndIndent();
        SerializeValue(element);
    }
    // Together with the line break below, an empty list in pretty form is "[", an empty line and
    // "]".
    if (prettyPrint && list.empty()) {
        builder += '\n';
    }
    --indentLevel;
    LineBreakAndIndent();
    builder += ']';
}

void SdkJson::Serializer::SerializeObject(const Map& map)
{
    builder += '{';
    ++indentLevel;
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!first) {
            builder += ',';
        }
        first = false;
        LineBreakAndIndent();
        // Keys get the same quoting and escaping as text values.
        SerializeString(key);
        builder += ':';
        if (prettyPrint) {
            builder += ' ';
        }
        SerializeValue(value);
    }
    // As for lists, an empty map in pretty form has an empty line between its brackets.
    if (prettyPrint && map.empty()) {
        builder += '\n';
    }
    --indentLevel;
    LineBreakAndIndent();
    builder += '}';
}

void SdkJson::Serializer::SerializeString(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const auto appendUnit = [this](char32_t unit) {
        builder += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) {
            builder += kHex[(unit >> shift) & 0xF];
        }
    };
    builder += '"';
    size_t at = 0;
    while (at < text.size()) {
        size_t length = 0;
        // Works on whole characters and not bytes, so é gives one escape, not two.
        const char32_t c = engine::DecodeUtf8(text, at, length);
        at += length;
        switch (c) {
        case '"':
            builder += "\\\"";
            break;
        case '\\':
            builder += "\\\\";
            break;
        case '\b':
            builder += "\\b";
            break;
        case '\f':
            builder += "\\f";
            break;
        case '\n':
            builder += "\\n";
            break;
        case '\r':
            builder += "\\r";
            break;
        case '\t':
            builder += "\\t";
            break;
        default:
            if (c >= 32 && c <= 126) {
                builder += static_cast<char>(c);
            } else if (c < 0x10000) {
                appendUnit(c);
            } else {
                // The reverse of Utf16Joiner: U+1F600 less 0x10000 is 0xF600, whose upper bits
                // 0x3D give d83d and whose lower ten bits 0x200 give de00.
                appendUnit(0xD800 + ((c - 0x10000) >> 10));
                appendUnit(0xDC00 + ((c - 0x10000) & 0x3FF));
            }
            break;
        }
    }
    builder += '"';
}
