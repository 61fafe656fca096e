/*
 * Sorts the template's entries into an object list and a value list, then answers lookups by
 * scanning them in order. CheckInit does the sorting once, from Awake or from GetRefObject,
 * whichever comes first. Foreach, GetValue and GetColor do not start it, so before that they find
 * nothing.
 */
#include "framework/Core/UI/BaseReferenceHolder.h"

#include "engine/core/exception.h"
#include "engine/core/log.h"

namespace Zarvo {

namespace {

// The result points into the list, so it holds only until the list grows or is cleared.
template <typename V>
const V* Lookup(const BaseReferenceHolder::NamedList<V>& list, std::string_view name)
{
    for (const auto& [key, value] : list) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

template <typename V>
void AddNamed(BaseReferenceHolder::NamedList<V>& list, const std::string& name, V value)
{
    if (Lookup(list, name) != nullptr) {
        throw engine::ArgumentException("An item with the same key has already been added. Key: " + name);
    }
    list.emplace_back(name, std::move(value));
}

} // namespace

void BaseReferenceHolder::CheckInit()
{
    if (hasInit) {
        return;
    }
    // Set before the loop, so a set-up stopped by a repeated name is not run again; a second run
    // would meet its own earlier entries.
    hasInit = true;
    for (const RefData& entry : DataRefs) {
        // An entry without an object counts as a value. Names are compared within one list only,
        // so an object and a value may share a name.
        if (entry.bindObj) {
            AddNamed(objectRefs, entry.name, entry.bindObj);
        } else {
            AddNamed(valueRefs, entry.name, entry.bindVal);
        }
    }
}

engine::Object* BaseReferenceHolder::GetRefObject(std::string_view name, bool isLog)
{
    CheckInit();
    if (const engine::Ref<engine::Object>* found = Lookup(objectRefs, name)) {
        // A held name whose object is gone gives nullptr without the "Miss Ref" line.
        return found->get();
    }
    if (!isLog) {
        engine::Debug::Log("Miss Ref " + std::string(name), this);
    }
    return nullptr;
}

void BaseReferenceHolder::Foreach(const Visitor& deal)
{
    for (const auto& [name, object] : objectRefs) {
        deal.Invoke(name, object.get());
    }
}

float BaseReferenceHolder::GetValue(std::string_view name) const
{
    const engine::Boxed* value = Lookup(valueRefs, name);
    return value != nullptr ? static_cast<float>(value->ToDouble()) : 0.0f;
}

engine::Color BaseReferenceHolder::GetColor(std::string_view name) const
{
    const engine::Boxed* value = Lookup(valueRefs, name);
    return value != nullptr ? value->ValueOr(engine::Color::white) : engine::Color::white;
}

void BaseReferenceHolder::Awake()
{
    CheckInit();
}

void BaseReferenceHolder::OnDestroy()
{
    // `hasInit` stays true, so a later lookup finds empty lists and does not fill them again.
    DataRefs.clear();
    objectRefs.clear();
    valueRefs.clear();
}

} // namespace Zarvo
