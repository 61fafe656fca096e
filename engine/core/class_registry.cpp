/*
 * Keeps one entry per C++ type in registration order and looks entries up by linear scan, by name,
 * type or mark. Entries are held by pointer, so a reference handed out stays valid when the vector
 * grows.
 */
#include "engine/core/class_registry.h"

#include <algorithm>

namespace engine {

bool ClassInfo::HasMark(std::string_view mark) const
{
    return std::find(marks.begin(), marks.end(), mark) != marks.end();
}

const ClassInfo& ClassRegistry::Add(std::unique_ptr<ClassInfo> info)
{
    // The type decides what a duplicate is, not the name: a second registration under another name
    // leaves the first name in place, and its info is dropped once the marks are merged.
    for (auto& existing : classes_) {
        if (existing->type == info->type) {
            for (auto& mark : info->marks) {
                if (!existing->HasMark(mark)) {
                    existing->marks.push_back(mark);
                }
            }
            return *existing;
        }
    }
    classes_.push_back(std::move(info));
    return *classes_.back();
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const
{
    // Qualified names get a full pass first, so a short name registered earlier can't hide an
    // exact match. Among equal short names the first registered wins.
    for (const auto& info : classes_) {
        if (info->qualifiedName == name) {
            return info.get();
        }
    }
    for (const auto& info : classes_) {
        if (info->shortName == name) {
            return info.get();
        }
    }
    return nullptr;
}

const ClassInfo* ClassRegistry::Find(std::type_index type) const
{
    for (const auto& info : classes_) {
        if (info->type == type) {
            return info.get();
        }
    }
    return nullptr;
}

std::vector<const ClassInfo*> ClassRegistry::WithMark(std::string_view mark) const
{
    std::vector<const ClassInfo*> out;
    for (const auto& info : classes_) {
        if (info->HasMark(mark)) {
            out.push_back(info.get());
        }
    }
    return out;
}

} // namespace engine
