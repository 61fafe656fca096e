/*
 * Update only decides when to shake, by marking the graphic's vertices dirty; the rebuild that
 * follows brings the mesh to ModifyMesh, which moves the corners. A rebuild with another cause
 * also draws new offsets, whatever the interval.
 */
#include "uikit/Text/TextShake.h"

#include "engine/core/random.h"
#include "engine/core/time.h"

namespace Plintra {

TextShake::~TextShake() = default;

void TextShake::Update()
{
    if (_updateInterval > 0.0f) {
        // With an interval of 0.1 and frames of 0.04 s, three frames gather 0.12 and the fourth
        // shakes. Subtracting the interval rather than resetting carries the remaining 0.02 into
        // the next wait.
        if (_updateInterval > _time) {
            _time += engine::Time::deltaTime();
            return;
        }
        _time -= _updateInterval;
    }
    if (engine::Graphic* target = graphic()) {
        target->SetVerticesDirty();
    }
}

void TextShake::ModifyMesh(engine::VertexHelper& vertexHelper)
{
    vertexHelper.GetUIVertexStream(_vertexList);
    for (size_t first = 0; first < _vertexList.size(); first += 6) {
        // Entries 0 and 5 are the same corner, as are 2 and 3, so each pair shares one draw.
        // Separate draws would tear the quad along its diagonal.
        ShakeCorner(first, {0, 5});
        ShakeCorner(first, {2, 3});
        ShakeCorner(first, {1});
        ShakeCorner(first, {4});
    }
    vertexHelper.Clear();
    vertexHelper.AddUIVertexTriangleStream(_vertexList);
}

void TextShake::ShakeCorner(size_t first, std::initializer_list<size_t> entries)
{
    const float x = engine::Random::Range(-_power, _power);
    const float y = engine::Random::Range(-_power, _power);
    _vector3Offset = engine::Vector3(x, y, 0.0f);
    for (const size_t entry : entries) {
        const size_t i = first + entry;
        if (i >= _vertexList.size()) {
            continue; // a stream that ends inside a quad
        }
        _vertex = _vertexList[i];
        _vector3 = _vertex.position + _vector3Offset;
        _vertex.position = _vector3;
        _vertexList[i] = _vertex;
    }
}

} // namespace Plintra
