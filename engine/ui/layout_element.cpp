/*
 * Holds the out-of-line destructor of LayoutElement, whose other members are defined inline.
 */
#include "engine/ui/layout_element.h"

namespace engine {

LayoutElement::~LayoutElement() = default;

} // namespace engine
