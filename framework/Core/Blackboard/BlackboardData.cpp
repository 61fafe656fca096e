/*
 * Orders a list of default entries and writes them to a board. SetDefaultValues sorts again before
 * it writes, since the list is public and may have changed after the last sort. The lookups scan
 * the list in its current order.
 */
#include "framework/Core/Blackboard/BlackboardData.h"

#include "framework/Core/Blackboard/Blackboard.h"

#include <algorithm>

namespace Zarvo {

BlackboardData::~BlackboardData() = default;

// Gives false both ways for entries equal in all three fields, as the sort requires. Priority 5,
// category "ui", key "a" comes before 5, "ui", "b", and both come before any entry of priority 3.
bool BlackboardData::BlackboardEntry::Before(const BlackboardEntry& a, const BlackboardEntry& b)
{
    if (a.priority != b.priority) {
        return a.priority > b.priority;
    }
    if (a.category != b.category) {
        return a.category < b.category;
    }
    return a.key < b.key;
}

void BlackboardData::SortEntries()
{
    std::stable_sort(entries.begin(), entries.end(), &BlackboardEntry::Before);
}

// The pointer leads into the entries list, so adding, removing or sorting entries can leave it
// dangling or on another entry.
const BlackboardData::BlackboardEntry* BlackboardData::GetEntry(std::string_view key) const
{
    for (const BlackboardEntry& entry : entries) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

bool BlackboardData::HasKey(std::string_view key) const
{
    return GetEntry(key) != nullptr;
}

std::vector<BlackboardData::BlackboardEntry> BlackboardData::GetEntriesByCategory(
    std::string_view category) const
{
    std::vector<BlackboardEntry> found;
    for (const BlackboardEntry& entry : entries) {
        if (entry.category == category) {
            found.push_back(entry);
        }
    }
    return found;
}

std::vector<BlackboardData::BlackboardEntry> BlackboardData::GetEntriesByPriority(int32_t priority) const
{
    std::vector<BlackboardEntry> found;
    for (const BlackboardEntry& entry : entries) {
        if (entry.priority == priority) {
            found.push_back(entry);
        }
    }
    return found;
}

void BlackboardData::SetDefaultValues(Blackboard& blackboard)
{
    SortEntries();
    // A copy: callbacks of the writes may change the asset.
    const std::vector<BlackboardEntry> sorted = entries;
    for (const BlackboardEntry& entry : sorted) {
        // Holds for a key with a plain value as well, which then stays writable. Of two read-only
        // entries for one key, the first written stays, because the second finds the key held.
        if (entry.isReadOnly && blackboard.HasKey(entry.key)) {
            continue;
        }
        // Each case passes the field of its own type, and that type is the one to read it back
        // with: an Int entry of 3 is found by GetValue<int32_t>, while GetValue<float> logs a cast
        // error.
        switch (entry.valueType) {
        case BlackboardValueType::Int:
            blackboard.SetValue(entry.key, entry.intValue, entry.priority, entry.isReadOnly);
            break;
        case BlackboardValueType::Float:
            blackboard.SetValue(entry.key, entry.floatValue, entry.priority, entry.isReadOnly);
            break;
        case BlackboardValueType::Bool:
            blackboard.SetValue(entry.key, entry.boolValue, entry.priority, entry.isReadOnly);
            break;
        case BlackboardValueType::String:
            blackboard.SetValue(entry.key, entry.stringValue, entry.priority, entry.isReadOnly);
            break;
        case BlackboardValueType::Vector3:
            blackboard.SetValue(entry.key, entry.vector3Value, entry.priority, entry.isReadOnly);
            break;
        case BlackboardValueType::Color:
            blackboard.SetValue(entry.key, entry.colorValue, entry.priority, entry.isReadOnly);
            break;
        case BlackboardValueType::Object:
            blackboard.SetValue(entry.key, entry.objectValue, entry.priority, entry.isReadOnly);
            break;
        }
    }
}

} // namespace Zarvo
