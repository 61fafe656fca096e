#pragma once
// The data registry module (Main::Data()): records in memory, grouped by the record type the caller
// names, with lookup, queries by predicate and removal, each step reported in the framework's log
// ("{0}" below is the full name of T):
//
//   Main::Data()->Add<LevelRecord>(std::make_shared<LevelRecord>(3));
//   auto level = Main::Data()->Query<LevelRecord>([](const LevelRecord& r) { return r.number == 3; });
//
// Records compare by their own operator== when their class has one, else by identity.

#include "framework/Core/Data/IData.h"
#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/TypeName.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Zarvo {

class DataManager : public GameFrameworkComponent {
public:
    template <typename T>
    using Predicate = std::function<bool(const T&)>;

    DataManager() = default;
    DataManager(const DataManager&) = default;
    ~DataManager() override;

    void OnInit() override { }

    // Appends the record unless the store holds an equal one ("Data of type {0} already exists.").
    template <std::derived_from<IData> T>
    void Add(std::shared_ptr<T> data)
    {
        Records* store = Store<T>();
        if (store == nullptr) {
            Logg::Log("Creating data store for type " + Name<T>() + ".", engine::Color::green);
            store = &k_DataStore[std::type_index(typeid(T))];
        }
        if (!data) {
            return;
        }
        if (std::any_of(
                store->begin(), store->end(), [&data](const auto& record) { return Same(*data, record); })) {
            Logg::LogWarning("Data of type " + Name<T>() + " already exists.");
            return;
        }
        Logg::Log("Adding data of type " + Name<T>() + ".", engine::Color::green);
        store->push_back(std::move(data));
    }

    // Appends every record of the list, in order, without a duplicate check.
    template <std::derived_from<IData> T>
    void Add(const std::vector<std::shared_ptr<T>>& dataList)
    {
        Records& store = k_DataStore[std::type_index(typeid(T))];
        Logg::Log("Adding list of type " + Name<T>() + ".", engine::Color::green);
        for (const auto& data : dataList) {
            if (data) {
                store.push_back(data);
            }
        }
    }

    // The first record; nullptr with "No data found of type {0}." when there is none.
    template <std::derived_from<IData> T>
    std::shared_ptr<T> Get()
    {
        const Records* store = Store<T>();
        if (store == nullptr || store->empty()) {
            LogNotFound<T>();
            return nullptr;
        }
        Logg::Log("Data of type " + Name<T>() + " found.", engine::Color::green);
        return std::static_pointer_cast<T>(store->front());
    }

    // Every record; empty, with "No data found of type {0}.", when T has no store.
    template <std::derived_from<IData> T>
    std::vector<std::shared_ptr<T>> GetAll()
    {
        std::vector<std::shared_ptr<T>> all;
        const Records* store = Store<T>();
        if (store == nullptr) {
            LogNotFound<T>();
            return all;
        }
        Logg::Log("Data of type " + Name<T>() + " found.", engine::Color::green);
        all.reserve(store->size());
        for (const auto& record : *store) {
            all.push_back(std::static_pointer_cast<T>(record));
        }
        return all;
    }

    // The first record, in store order, that satisfies the predicate, or nullptr.
    template <std::derived_from<IData> T>
    std::shared_ptr<T> Query(const Predicate<T>& query)
    {
        const Records* store = Store<T>();
        if (store == nullptr) {
            LogNotFound<T>();
            return nullptr;
        }
        Logg::Log("Querying data of type " + Name<T>() + ".", engine::Color::green);
        for (const auto& record : *store) {
            if (query(static_cast<const T&>(*record))) {
                return std::static_pointer_cast<T>(record);
            }
        }
        return nullptr;
    }

    // Every record that satisfies the predicate, in store order.
    template <std::derived_from<IData> T>
    std::vector<std::shared_ptr<T>> QueriesAll(const Predicate<T>& query)
    {
        std::vector<std::shared_ptr<T>> found;
        const Records* store = Store<T>();
        if (store == nullptr) {
            LogNotFound<T>();
            return found;
        }
        Logg::Log("Querying all data of type " + Name<T>() + ".", engine::Color::green);
        for (const auto& record : *store) {
            if (query(static_cast<const T&>(*record))) {
                found.push_back(std::static_pointer_cast<T>(record));
            }
        }
        return found;
    }

    // Removes the first record equal to `data`.
    template <std::derived_from<IData> T>
    void Remove(const std::shared_ptr<T>& data)
    {
        Records* store = Store<T>();
        if (store == nullptr) {
            return;
        }
        Logg::Log("Removing data of type " + Name<T>() + ".");
        if (!data) {
            return;
        }
        const auto found = std::find_if(
            store->begin(), store->end(), [&data](const auto& record) { return Same(*data, record); });
        if (found != store->end()) {
            store->erase(found);
        }
    }

    // Removes every record that satisfies the predicate.
    template <std::derived_from<IData> T>
    void Remove(const Predicate<T>& query)
    {
        Records* store = Store<T>();
        if (store == nullptr) {
            return;
        }
        Logg::Log("Removing data of type " + Name<T>() + ".");
        std::erase_if(*store, [&query](const auto& record) { return query(static_cast<const T&>(*record)); });
    }

private:
    using Records = std::vector<std::shared_ptr<IData>>;

    template <typename T>
    Records* Store()
    {
        const auto found = k_DataStore.find(std::type_index(typeid(T)));
        return found != k_DataStore.end() ? &found->second : nullptr;
    }
    template <typename T>
    static std::string Name()
    {
        return TypeName::Full(typeid(T));
    }
    template <typename T>
    static void LogNotFound()
    {
        Logg::LogWarning("No data found of type " + Name<T>() + ".");
    }
    // The record's own equality when its class has one, else identity.
    template <typename T>
    static bool Same(const T& data, const std::shared_ptr<IData>& record)
    {
        if constexpr (std::equality_comparable<T>) {
            return data == static_cast<const T&>(*record);
        } else {
            return &data == record.get();
        }
    }

    // A store, once made, stays even when it empties.
    std::unordered_map<std::type_index, Records> k_DataStore;
};

} // namespace Zarvo
