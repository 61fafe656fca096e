/*
 * Keeps one list of raw pointers per kind of renderable, which drawers read through the header's
 * accessors. The lists own nothing, so a component has to be removed before it is destroyed or
 * readers meet a dangling pointer. Adding twice leaves a single entry, and removing an absent one
 * does nothing.
 */
#include "engine/graphics/render_world.h"

#include <algorithm>

namespace engine {

namespace {

// A repeated add keeps the item's first position. The search is linear in the length of the list.
template <typename T>
void AddOnce(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

} // namespace

void RenderWorld::Add(MeshRenderer* renderer)
{
    AddOnce(meshRenderers_, renderer);
}

void RenderWorld::Remove(MeshRenderer* renderer)
{
    std::erase(meshRenderers_, renderer);
}

void RenderWorld::Add(ParticleSystemRenderer* renderer)
{
    AddOnce(particleRenderers_, renderer);
}

void RenderWorld::Remove(ParticleSystemRenderer* renderer)
{
    std::erase(particleRenderers_, renderer);
}

void RenderWorld::Add(Light* light)
{
    AddOnce(lights_, light);
}

void RenderWorld::Remove(Light* light)
{
    std::erase(lights_, light);
}

void RenderWorld::Add(LensFlare* flare)
{
    AddOnce(flares_, flare);
}

void RenderWorld::Remove(LensFlare* flare)
{
    std::erase(flares_, flare);
}

// Unlike the other lists, a repeated add moves the controller to the back, where curvedWorld()
// looks. Adding A, B, then A again leaves B, A, so A is current; removing A hands over to B.
void RenderWorld::Add(CurvedWorldController* controller)
{
    std::erase(bends_, controller);
    bends_.push_back(controller);
}

void RenderWorld::Remove(CurvedWorldController* controller)
{
    std::erase(bends_, controller);
}

void RenderWorld::Add(SpriteRenderer* renderer)
{
    AddOnce(spriteRenderers_, renderer);
}

void RenderWorld::Remove(SpriteRenderer* renderer)
{
    std::erase(spriteRenderers_, renderer);
}

} // namespace engine
