/*
 * These are plain records with default values, read and written through the member names passed to
 * LANESPLIT_RECORD. FuzzRecord combines scalars, enums, optionals, lists, maps and engine value
 * types, and takes FuzzLeaf both as an optional and as a list element.
 */
#pragma once
// A record with a member of every kind the JSON and XML records handle, for the targets of both
// formats. `children` nests the record in itself, so the readers meet any depth.

#include "engine/core/boxed.h"
#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/io/json_record.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lanesplit::fuzz {

enum class FuzzKind : int32_t {
    None = 0,
    Coin = 1,
    // Values 2 to 6 have no name, so a stored 3 fits the int32_t yet matches no enumerator.
    Gem = 7,
};

enum class FuzzByte : uint8_t {
    Low = 0,
    High = 255,
};

struct FuzzLeaf {
    int32_t count = 0;
    std::optional<std::string> label;
    LANESPLIT_RECORD(FuzzLeaf, count, label)
};

struct FuzzRecord {
    bool flag = false;
    int8_t tiny = 0;
    uint8_t level = 0;
    int16_t small = 0;
    uint16_t port = 0;
    int32_t coins = 0;
    uint32_t mask = 0;
    int64_t score = 0;
    // Above 2^53 a double cannot hold every integer, so 9007199254740993 survives only if it never
    // passes through one.
    uint64_t id = 0;
    FuzzKind kind = FuzzKind::None;
    FuzzByte shade = FuzzByte::Low;
    float speed = 0.0f;
    double distance = 0.0;
    std::string name;
    std::optional<int32_t> best;
    std::optional<FuzzLeaf> leaf;
    std::vector<FuzzLeaf> leaves;
    std::vector<std::vector<float>> grid;
    std::vector<std::string> tags;
    std::map<std::string, int32_t> counters;
    std::map<int32_t, std::string> byNumber;
    std::map<FuzzKind, double> byKind;
    std::map<uint64_t, bool> byId;
    engine::Boxed extra;
    std::vector<engine::Boxed> extras;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Vector2Int cell;
    engine::Vector3Int block;
    engine::Quaternion rotation;
    engine::Color tint;
    engine::Color32 paint;
    // A vector may be declared while FuzzRecord is still incomplete; a direct or optional
    // FuzzRecord member would not compile.
    std::vector<FuzzRecord> children;
    LANESPLIT_RECORD(FuzzRecord, flag, tiny, level, small, port, coins, mask, score, id, kind, shade, speed,
        distance, name, best, leaf, leaves, grid, tags, counters, byNumber, byKind, byId, extra, extras, v2,
        v3, v4, cell, block, rotation, tint, paint, children)
};

} // namespace lanesplit::fuzz
