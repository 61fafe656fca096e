#pragma once
// The defaults of a board: an asset listing entries, each a key with a typed value, a priority, a
// read-only flag and a category. Seeding a board writes the entries in entry order (higher
// priority first, then category, then key, texts compared byte by byte) through the board's write
// rule, so of two entries of one key the higher priority wins (the other is refused with the
// board's warning), and of two equal ones the later in the list.

#include "engine/core/color.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

class Blackboard;

enum class BlackboardValueType : int32_t {
    Int = 0,
    Float = 1,
    Bool = 2,
    String = 3,
    Vector3 = 4,
    Color = 5,
    Object = 6,
};
LANESPLIT_ENUM_NAMES(BlackboardValueType, Int, Float, Bool, String, Vector3, Color, Object)

class BlackboardData : public engine::Object {
public:
    struct BlackboardEntry {
        std::string key;
        // Which of the value fields below is written.
        BlackboardValueType valueType = BlackboardValueType::Int;
        int32_t priority = 0;
        std::string category;
        bool isReadOnly = false;
        // A note for the author.
        std::string description;
        int32_t intValue = 0;
        float floatValue = 0.0f;
        bool boolValue = false;
        std::string stringValue;
        engine::Vector3 vector3Value;
        engine::Color colorValue;
        engine::Ref<engine::Object> objectValue;

        BlackboardEntry Clone() const { return *this; }
        // The entry order: higher priority first, then category, then key.
        static bool Before(const BlackboardEntry& a, const BlackboardEntry& b);
    };

    BlackboardData() = default;
    BlackboardData(const BlackboardData&) = default;
    ~BlackboardData() override;

    // Run when the asset is loaded (by its factory): sorts the entries.
    void OnEnable() { SortEntries(); }

    // Sorts the entries in entry order; equal entries keep their order.
    void SortEntries();
    // The first entry of the key, or nullptr.
    const BlackboardEntry* GetEntry(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    std::vector<BlackboardEntry> GetEntriesByCategory(std::string_view category) const;
    std::vector<BlackboardEntry> GetEntriesByPriority(int32_t priority) const;

    // Sorts the entries, then writes each to the board, with its priority and read-only flag; a
    // read-only entry whose key the board holds already is skipped without a word.
    void SetDefaultValues(Blackboard& blackboard);

    std::vector<BlackboardEntry> entries;
};

} // namespace Zarvo
