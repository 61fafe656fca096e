#include "engine/core/rect_transform.h"

namespace engine {

RectTransform::~RectTransform() = default;

} // namespace engine
