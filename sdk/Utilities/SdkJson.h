#pragma once
// The SDK's own small JSON reader and writer for untyped values: maps from text to value, lists,
// texts, numbers, booleans and none. It is not the engine's JSON: the reader is lenient on purpose,
// because the texts it reads (the cross-promotion list) come from remote configuration.
//
// Reading takes the first value of the text and ignores whatever follows; commas are skipped
// wherever they stand; what cannot be read is none instead of an error. A number without a "."
// is a 64-bit integer and one with a "." a 64-bit float; a number word that does not parse reads
// as 0 of its kind ("1E5" is the integer 0). A repeated key keeps the last value read (in the
// place of the first). Strings are UTF-8: \u escapes (surrogate pairs too) become their
// characters, a lone surrogate and a byte that is no UTF-8 become U+FFFD.
//
// Where reading cannot go on: a ":" where a list element is expected makes that list none (the
// parse cannot step over it); a \u escape whose four hexadecimal digits are not all there ends the
// string at that point (the text after it is read on from there); nesting deeper than MaxDepth
// containers raises ParseError, the one error Deserialize raises.
//
// Writing is compact (no white space outside strings) or pretty (a line per element, four spaces
// per level). Strings keep printable ASCII and write every other character as \u and four
// lower-case hexadecimal digits (two surrogate escapes above U+FFFF). Numbers are written in the
// invariant culture: floats as the shortest text that reads back the same value ("0.1", "1E+20").
//
//     const SdkJson::Value games = SdkJson::Deserialize(R"([{"name": "Rally"}])");
//     if (const SdkJson::List* list = games.TryGet<SdkJson::List>()) { ... }
//     SdkJson::Serialize(SdkJson::Map{{"a", SdkJson::List{1, 2}}}, false); // {"a":[1,2]}

#include "engine/core/boxed.h"
#include "engine/core/enum_names.h"
#include "engine/core/exception.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class SdkJson {
    template <typename T>
    static constexpr bool IsCharacter
        = std::same_as<T,
              char> || std::same_as<T, wchar_t> || std::same_as<T, char8_t> || std::same_as<T, char16_t> || std::same_as<T, char32_t>;

public:
    class Value;
    using List = std::vector<Value>;

    // A map from text to value that keeps its keys in the order they were first set.
    class Map {
    public:
        using Entry = std::pair<std::string, Value>;

        Map() = default;
        Map(std::initializer_list<Entry> entries);

        // Sets the key's value; a key that is there already keeps its place.
        void Set(std::string key, Value value);
        // The key's value, nullptr when the map has no such key.
        const Value* Find(std::string_view key) const;
        bool Contains(std::string_view key) const { return Find(key) != nullptr; }

        size_t size() const;
        bool empty() const;
        std::vector<Entry>::const_iterator begin() const;
        std::vector<Entry>::const_iterator end() const;

        // Same keys in the same order with equal values.
        friend bool operator==(const Map& a, const Map& b);

    private:
        std::vector<Entry> entries_;
        std::map<std::string, size_t, std::less<>> index_;
    };

    // One value of a tree. The reader makes none, bool, int64_t, double, text, List and Map; the
    // writer also takes unsigned and 32-bit float numbers. Integers of every width (int8_t and
    // uint8_t among them), characters (char and char32_t, as one-character texts),
    // named enumerations (as their names) and boxed values (as what they hold, or their text form)
    // convert on the way in.
    class Value {
    public:
        using Variant
            = std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string, List, Map>;

        Value() = default;
        Value(std::nullptr_t) { }
        Value(bool value)
            : value_(value)
        {
        }
        template <std::signed_integral T>
        requires(!IsCharacter<T>) Value(T value)
            : value_(static_cast<int64_t>(value))
        {
        }
        template <std::unsigned_integral T>
        requires(!IsCharacter<T> && !std::same_as<T, bool>) Value(T value)
            : value_(static_cast<uint64_t>(value))
        {
        }
        // A one-character text.
        Value(char value)
            : value_(std::string(1, value))
        {
        }
        Value(char32_t value);
        Value(float value)
            : value_(value)
        {
        }
        Value(double value)
            : value_(value)
        {
        }
        Value(const char* value)
            : value_(std::string(value != nullptr ? value : ""))
        {
        }
        Value(std::string value)
            : value_(std::move(value))
        {
        }
        Value(std::string_view value)
            : value_(std::string(value))
        {
        }
        Value(List value);
        Value(Map value);
        template <engine::NamedEnum E>
        Value(E value)
            : value_(engine::EnumName(value))
        {
        }
        explicit Value(const engine::Boxed& value);

        bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
        template <typename T>
        bool Is() const
        {
            return std::holds_alternative<T>(value_);
        }
        // The value when it holds a T, else nullptr.
        template <typename T>
        const T* TryGet() const
        {
            return std::get_if<T>(&value_);
        }
        const Variant& variant() const { return value_; }

        // Same kind and equal value (the integer 1 and the float 1.0 differ).
        friend bool operator==(const Value& a, const Value& b);

    private:
        Variant value_;
    };

    // Raised by Deserialize for a text nested deeper than MaxDepth containers.
    class ParseError : public engine::Exception {
    public:
        using Exception::Exception;
    };

    // Lists and maps inside each other, the outermost counted as 1.
    static constexpr int32_t MaxDepth = 128;

    // The value of the first JSON value in the text; none for an empty text.
    static Value Deserialize(std::string_view json);
    // The tree as JSON text.
    static std::string Serialize(const Value& obj, bool prettyPrint = false);

    // One reading of one text.
    class Parser {
    public:
        // NULL_ stands for the JSON word null (NULL is taken by the C library).
        enum class TOKEN : int32_t {
            NONE = 0,
            CURLY_OPEN = 1,
            CURLY_CLOSE = 2,
            SQUARED_OPEN = 3,
            SQUARED_CLOSE = 4,
            COLON = 5,
            COMMA = 6,
            STRING = 7,
            NUMBER = 8,
            TRUE = 9,
            FALSE = 10,
            NULL_ = 11,
        };

        // A word ends before any of these or before white space.
        static constexpr std::string_view WORD_BREAK = "{}[],:\"";

        // As Deserialize, for a non-empty text.
        static Value Parse(std::string_view jsonString);

        // White space as Unicode has it (the C# char.IsWhiteSpace set).
        static bool IsWhiteSpace(char32_t c);

    private:
        // The input as characters (code points of its UTF-8), with one of lookahead.
        class CharReader {
        public:
            static constexpr char32_t kEnd = 0xFFFFFFFFu;

            explicit CharReader(std::string_view text)
                : text_(text)
            {
            }
            // The next character without consuming it; kEnd after the last.
            char32_t Peek() const;
            // The next character, consumed; kEnd after the last.
            char32_t Read();
            bool AtEnd() const { return at_ >= text_.size(); }
            size_t position() const { return at_; }
            std::string_view Slice(size_t from, size_t to) const { return text_.substr(from, to - from); }

        private:
            std::string_view text_;
            size_t at_ = 0;
        };

        explicit Parser(std::string_view jsonString)
            : json(jsonString)
        {
        }

        TOKEN NextToken();
        // The characters up to the next white space or WORD_BREAK, consumed.
        std::string_view NextWord();
        void EatWhitespace();
        Value ParseByToken(TOKEN token);
        Value ParseObject();
        Value ParseArray();
        std::string ParseString();
        Value ParseNumber();

        CharReader json;
        int32_t depth_ = 0;
    };

    // One writing of one tree.
    class Serializer {
    public:
        static std::string Serialize(const Value& obj, bool prettyPrint);

    private:
        explicit Serializer(bool pretty)
            : prettyPrint(pretty)
        {
        }

        void SerializeValue(const Value& value);
        void SerializeObject(const Map& map);
        void SerializeArray(const List& list);
        void SerializeString(std::string_view text);
        void LineBreakAndIndent();
        void Indent();

        std::string builder;
        bool prettyPrint = false;
        int32_t indentLevel = 0;
    };
};
