/*
 * Every frame derives the pose afresh from the rest pose that Start records, so rounding errors do
 * not build up.
 */
#include "uikit/VFX/MeanderVFX.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <cmath>

MeanderVFX::~MeanderVFX() = default;

void MeanderVFX::Start()
{
    time = engine::Random::Range(0.0f, 10.0f);
    startRotation = transform()->rotation();
    startPosition = transform()->localPosition();
}

void MeanderVFX::Update()
{
    time += engine::Time::deltaTime();
    // At speed 2 a full swing takes 2π / 2, about 3.14 seconds.
    const float s = std::sin(time * speed);
    engine::Transform* own = transform();
    own->SetRotation(startRotation * engine::Quaternion::AngleAxis(angle * s, engine::Vector3::forward));
    own->SetLocalPosition(startPosition + engine::Vector3(pos * s, 0.0f, 0.0f));
}
